/*
 * Reads and writes whole files in binary mode, so line endings and zero bytes pass through
 * unchanged; writing replaces any earlier content.
 */
#include "tests/support/filebytes.h"

#include <fstream>
#include <sstream>

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
