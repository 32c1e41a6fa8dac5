#pragma once
// Where the player's progress lives by default.
#include <string>

namespace zg {

// $XDG_DATA_HOME/zorblin-gobbet/progress.db, or ~/.local/share/zorblin-gobbet/progress.db when
// XDG_DATA_HOME is unset or not absolute. Creates the folders; when that fails the path is still
// returned (and the failure logged), so opening it reports the problem with the file's name.
std::string default_store_path();

// The folder that holds `file_path` ("." for a bare file name): the game's other local files
// (the analytics log) are kept next to the store.
std::string folder_of(const std::string& file_path);

}  // namespace zg
