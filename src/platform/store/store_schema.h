#pragma once
// The layout of the game's database file. The file is marked with our application id in its
// header and a layout number in user_version, so that a file of another program, or one written
// by a newer build of the game, is recognised and left alone instead of being "repaired".
#include <cstdint>
#include <string>

struct sqlite3;

namespace zg::store_schema {

inline constexpr int32_t kApplicationId = 0x5A474F42;  // "ZGOB"
inline constexpr int32_t kLayoutVersion = 1;

inline constexpr const char* kValuesTable = "zg_values";
inline constexpr const char* kNotificationsTable = "zg_notifications";

enum class Verdict {
    Empty,     // a database with nothing in it: ours to lay out
    Ours,      // our layout, usable as it is
    Unusable,  // anything else; `problem` says why
};

struct Inspection {
    Verdict verdict = Verdict::Unusable;
    std::string problem;
};

// Reads only; never writes to the file.
Inspection inspect(sqlite3* db);
// Lays out an empty database. Call inside a write transaction so that a crash leaves the file
// either empty or complete.
bool create(sqlite3* db, std::string& error);

// Proves that our tables take writes as the store and the notifications write them: a value and
// a notification are written, changed, deleted and read back between each step, inside a
// savepoint that is then rolled back, so nothing of it stays. A file can be ours and still not
// take them (a table replaced by a view, a trigger that aborts or drops writes, a read-only
// file). Call inside a write transaction. On failure `error` says what went wrong and `code` is
// SQLite's extended result code of the failing call (SQLITE_OK when a write was accepted but
// did not read back); the savepoint is left for the caller's rollback.
bool prove_writable(sqlite3* db, std::string& error, int& code);

}  // namespace zg::store_schema
