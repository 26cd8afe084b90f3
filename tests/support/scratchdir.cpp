#include "tests/support/scratchdir.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <string>

ScratchDir::ScratchDir() : m_previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvix-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    m_path = pattern;
    std::filesystem::current_path(m_path);
}

ScratchDir::~ScratchDir() {
    std::filesystem::current_path(m_previous);
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
