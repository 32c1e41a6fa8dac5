#pragma once
// data/tracks/track_NN.json: the runner tracks, one file each, the number the track's index.
// The rules a file must meet are in docs/content.md.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/track_file.h"

// The runner draws tracks from index 5 on once the player has passed the last one, so index 5
// must exist.
inline constexpr size_t kMinTrackCount = 6;
inline constexpr size_t kMaxTrackCount = 1000;

// Empty on success (`out` filled); otherwise "<file>: <field>: <what is wrong>" and `out` is
// left as it was.
std::string parse_track_data(std::string_view json_text, const std::string& file, TrackFile& out);
std::string load_track_data(const std::filesystem::path& path, TrackFile& out);

// Every track of `folder` (track_00.json, track_01.json, ... with no gap, at least
// kMinTrackCount), in index order. Empty on success; otherwise the first problem, naming the
// file, and `out` is left as it was.
std::string load_tracks(const std::filesystem::path& folder, std::vector<TrackFile>& out);

// "track_07.json" for index 7.
std::string track_file_name(size_t index);
