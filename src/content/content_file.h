#pragma once
// Reading a content file whole; an unreadable file is reported like any other content error.
#include <filesystem>
#include <optional>
#include <string>

// The file's bytes, or empty with `error` set to "<file>: cannot be read (...)".
std::optional<std::string> read_content_file(const std::filesystem::path& path, std::string& error);
