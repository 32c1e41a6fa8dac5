#include "content/content_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

std::optional<std::string> read_content_file(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}
