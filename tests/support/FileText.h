#pragma once
// The whole of a file as text (bytes as they are), or empty when it cannot be read.
// Header-only, like the rest of tests/support.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace support {

inline std::string ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace support
