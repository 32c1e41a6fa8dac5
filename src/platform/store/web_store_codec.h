#pragma once
// How the web store lays the player's values out in the browser's item storage, where another
// page of the same origin (or a player with the browser's tools) can write as well.
//
// Every item of ours starts with "zg.": the mark "zg.mark" (our application id and layout
// number, "ZGOB 1"), the values "zg.v.<key>", the unfinished-save journal "zg.journal", and the
// services' items ("zg.n.<id>" notifications, "zg.a.*" analytics). A value item holds
// "i:<decimal>" for an integer or "s:<text>" for a text.
//
// The store's keys and texts are any bytes, but the browser's items are UTF-16 texts and pass
// through C strings, so keys and texts are escaped into valid UTF-8 without control
// characters: '%', every byte below 0x20 and every byte that is not part of a well-formed
// UTF-8 sequence becomes %XX (two upper-case hex digits); everything else stays as it is, so
// the items stay readable in the browser's tools.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zg::web_store_codec {

inline constexpr std::string_view kPrefix = "zg.";
inline constexpr std::string_view kMarkKey = "zg.mark";
inline constexpr std::string_view kValuePrefix = "zg.v.";
inline constexpr std::string_view kJournalKey = "zg.journal";
// The token of the page that opened the store last: the one page that may write (web_store.h).
inline constexpr std::string_view kSessionKey = "zg.session";
inline constexpr std::string_view kMarkWord = "ZGOB";  // our application id, as in the SQLite file's header
inline constexpr int32_t kLayoutVersion = 1;

void escape(std::string_view bytes, std::string& out);  // appends
std::optional<std::string> unescape(std::string_view text);

// The item key of a value's key, and back (nullopt: not a value item, or badly escaped).
std::string item_key(std::string_view key);
std::optional<std::string> key_of_item(std::string_view item_key);

// Writes the item text of a value into `out` (replacing it; its capacity is kept).
void encode_int(int32_t value, std::string& out);
void encode_string(std::string_view value, std::string& out);

struct Unreadable {
    bool operator==(const Unreadable&) const = default;
};
using Decoded = std::variant<Unreadable, int32_t, std::string>;
// A value item's text: an integer out of the 32-bit range, a bad escape or an unknown kind
// reads as Unreadable.
Decoded decode(std::string_view item);

std::string mark_text();
enum class MarkVerdict { Ours, Newer, Foreign };
// `problem` names what is wrong for Newer and Foreign.
MarkVerdict inspect_mark(std::string_view mark, std::string& problem);

// The writes of one save: an item set to a text, or removed (nullopt).
struct JournalEntry {
    std::string item_key;
    std::optional<std::string> item;
    bool operator==(const JournalEntry&) const = default;
};
// One line per entry: "+<item key>\t<item text>" or "-<item key>". Item keys and texts of ours
// hold neither a tab nor a line break, and write_journal refuses (nullopt) any that do.
std::optional<std::string> write_journal(const std::vector<JournalEntry>& entries);
std::optional<std::vector<JournalEntry>> read_journal(std::string_view text);

}  // namespace zg::web_store_codec
