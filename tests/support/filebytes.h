// Whole files as bytes, for tests that write fixtures and check what arrived.
#pragma once

#include <filesystem>
#include <string>

// The file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
// Creates or replaces the file with exactly these bytes.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
