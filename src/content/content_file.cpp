/*
 * Reads a file in binary chunks into one string, turning a failed open or read, or a thrown
 * exception, into an empty result plus a message.
 */
#include "content/content_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

std::optional<std::string> read_content_file(const std::filesystem::path& path, std::string& error) {
    const auto cannot = [&](const std::string& why) {
        error = path.string() + ": cannot be read (" + why + ")";
        return std::nullopt;
    };
    try {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) return cannot("it is a folder");
        std::ifstream in(path, std::ios::binary);
        if (!in) return cannot(std::strerror(errno));
        std::string bytes;
        // The last read usually comes up short and fails, yet gcount() still counts its bytes, so
        // the loop appends them before it stops.
        char chunk[16384];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<size_t>(in.gcount()));
        if (in.bad()) return cannot(std::strerror(errno));
        return bytes;
    } catch (const std::exception& e) {
        // Memory for a file far too large, or a path the system refuses.
        return cannot(e.what());
    }
}
