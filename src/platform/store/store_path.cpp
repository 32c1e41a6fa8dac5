/*
 * Works out where the store file lives by default and creates its folder. The data folder comes
 * from XDG_DATA_HOME when that is absolute, otherwise from the home folder.
 */
#include "platform/store/store_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/log.h"

namespace zg {
namespace {

// An empty HOME counts as unset. The user database comes next, then the current folder.
std::string home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string data_folder() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
    return home_folder() + "/.local/share";
}

}  // namespace

std::string default_store_path() {
    const std::filesystem::path folder = std::filesystem::path(data_folder()) / "zorblin-gobbet";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A failure is only logged and the path is still returned; a folder that already exists is no
    // error.
    if (ec) log_error("store: cannot create the folder \"" + folder.string() + "\": " + ec.message());
    return (folder / "progress.db").string();
}

// A bare "progress.db" has no parent and gives ".", while "/a/b.db" gives "/a".
std::string folder_of(const std::string& file_path) {
    const std::filesystem::path parent = std::filesystem::path(file_path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace zg
