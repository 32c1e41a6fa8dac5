/*
 * Recognises, lays out and test-writes the SQLite file that holds the game's values and
 * notifications. `inspect` reads the two numbers in the file's header and the names of its objects
 * and settles on one verdict; `create` gives an empty file the tables and the two numbers that
 * `inspect` later accepts; `prove_writable` runs a fixed list of trial writes over those tables.
 * The create SQL, the expected columns and the trial writes each spell out the same layout, so a
 * change to one has to be made in the others. Failures come back as text for the caller, which
 * also owns the surrounding transaction.
 */
#include "platform/store/store_schema.h"

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace zg::store_schema {
namespace {

// The column values are typeless on purpose: an integer stays an integer and a text stays a
// text, so the kind of an entry is the SQLite type of its value.
constexpr const char* kCreateSql =
    "CREATE TABLE zg_values("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID;"
    "CREATE TABLE zg_notifications("
    "  id INTEGER PRIMARY KEY NOT NULL,"
    "  title TEXT NOT NULL,"
    "  body TEXT NOT NULL,"
    "  small_icon TEXT NOT NULL,"
    "  large_icon TEXT NOT NULL,"
    "  channel TEXT NOT NULL,"
    "  fire_time INTEGER NOT NULL,"
    "  repeat_seconds INTEGER,"
    "  state INTEGER NOT NULL,"
    "  delivered_at INTEGER"
    ");";

struct TableLayout {
    const char* name;
    std::vector<const char*> columns;
};

// Built on the first call and kept for the life of the program. A column left out here is not
// looked for when a file is inspected, so the lists have to follow kCreateSql.
const std::vector<TableLayout>& expected_tables() {
    static const std::vector<TableLayout> tables = {
        {kValuesTable, {"key", "value"}},
        {kNotificationsTable,
         {"id", "title", "body", "small_icon", "large_icon", "channel", "fire_time", "repeat_seconds", "state",
          "delivered_at"}},
    };
    return tables;
}

// Runs a query and hands each row's first column as text to `row`; false with `error` set when
// SQLite refuses (a file that is not a database fails here).
template <class F>
bool query(sqlite3* db, const std::string& sql, std::string& error, F row) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        // The message belongs to the connection and later calls on it may replace it, so it is
        // copied before the statement is finalized.
        error = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        row(text ? std::string(text) : std::string(), sqlite3_column_int64(stmt, 0));
    }
    // A failure can come after some rows were already handed to `row`, so what the callback
    // gathered counts only when the result is true.
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

bool read_number(sqlite3* db, const char* pragma, int64_t& out, std::string& error) {
    return query(db, std::string("PRAGMA ") + pragma, error, [&](const std::string&, int64_t v) { out = v; });
}

bool exec(sqlite3* db, const char* sql, std::string& error, int& code) {
    char* message = nullptr;
    code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) return true;
    // sqlite3_exec returned a result code that may be the plain one; the connection is asked for
    // the extended code, which tells more about the cause.
    code = sqlite3_extended_errcode(db);
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// One step of the write check: a write as the store or the notifications make it, then a read
// of the row it touched, which must give `expect`.
struct WriteStep {
    // Used only to name the table in the error text; the statements below carry their own table
    // names.
    const char* table;
    const char* write;
    const char* read_back;
    // For the values table these are 1 after the insert, 2 after the overwrite and a row count of
    // 0 after the delete.
    int64_t expect;
};

// The key and the id are ones the game never uses; everything is rolled back anyway.
const WriteStep kWriteSteps[] = {
    {kValuesTable,
     "INSERT INTO zg_values(key, value) VALUES('zg.write_check', 1) "
     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
     "SELECT value FROM zg_values WHERE key = 'zg.write_check'", 1},
    {kValuesTable,
     "INSERT INTO zg_values(key, value) VALUES('zg.write_check', 2) "
     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
     "SELECT value FROM zg_values WHERE key = 'zg.write_check'", 2},
    {kValuesTable, "DELETE FROM zg_values WHERE key = 'zg.write_check'",
     "SELECT count(*) FROM zg_values WHERE key = 'zg.write_check'", 0},
    {kNotificationsTable,
     "INSERT OR REPLACE INTO zg_notifications(id, title, body, small_icon, large_icon, channel, fire_time, "
     "repeat_seconds, state, delivered_at) VALUES(-2147483648, '', '', '', '', '', 1, NULL, 1, NULL)",
     "SELECT fire_time FROM zg_notifications WHERE id = -2147483648", 1},
    {kNotificationsTable,
     "INSERT OR REPLACE INTO zg_notifications(id, title, body, small_icon, large_icon, channel, fire_time, "
     "repeat_seconds, state, delivered_at) VALUES(-2147483648, '', '', '', '', '', 2, NULL, 1, NULL)",
     "SELECT fire_time FROM zg_notifications WHERE id = -2147483648", 2},
    {kNotificationsTable, "DELETE FROM zg_notifications WHERE id = -2147483648",
     "SELECT count(*) FROM zg_notifications WHERE id = -2147483648", 0},
};

Inspection unusable(std::string problem) { return {Verdict::Unusable, std::move(problem)}; }

// The cast to 32 bits comes first so that a negative id keeps eight digits: -1 prints as
// 0xFFFFFFFF, not as sixteen digits.
std::string hex(int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%08llX", static_cast<unsigned long long>(static_cast<uint32_t>(v)));
    return buf;
}

// Goes from the cheapest test to the dearest: the layout number, then the tables and their
// columns, then SQLite's own check of the file. The first failure decides the message.
Inspection inspect_ours(sqlite3* db, int64_t layout) {
    std::string error;
    if (layout > kLayoutVersion)
        return unusable("it was written by a newer version of the game (layout " + std::to_string(layout) +
                        ", this build reads up to " + std::to_string(kLayoutVersion) + ")");
    if (layout < 1) return unusable("it has our mark but an unknown layout " + std::to_string(layout));
    for (const TableLayout& table : expected_tables()) {
        std::vector<std::string> have;
        if (!query(db, std::string("SELECT name FROM pragma_table_info('") + table.name + "')", error,
                   [&](const std::string& name, int64_t) { have.push_back(name); }))
            return unusable("it cannot be read: " + error);
        if (have.empty()) return unusable(std::string("it is damaged: table ") + table.name + " is missing");
        // Only presence is tested: extra columns or another column order pass.
        for (const char* column : table.columns) {
            bool found = false;
            for (const std::string& h : have) found = found || h == column;
            if (!found) return unusable(std::string("it is damaged: table ") + table.name + " has no column " + column);
        }
    }
    // quick_check answers with the single row "ok" or with rows describing problems. The first row
    // is enough for the message, and no row at all leaves this empty, which is refused as well.
    std::string verdict;
    if (!query(db, "PRAGMA quick_check", error, [&](const std::string& line, int64_t) {
            if (verdict.empty()) verdict = line;
        }))
        return unusable("it cannot be read: " + error);
    if (verdict != "ok") return unusable("it is corrupt: " + verdict);
    return {Verdict::Ours, {}};
}

}  // namespace

Inspection inspect(sqlite3* db) {
    std::string error;
    int64_t app_id = 0;
    int64_t layout = 0;
    std::vector<std::string> objects;
    // In LIKE an underscore matches any character, so it is escaped to skip just the names that
    // start with "sqlite_", which SQLite keeps for itself. Indexes, views and triggers are counted
    // along with tables.
    if (!read_number(db, "application_id", app_id, error) || !read_number(db, "user_version", layout, error) ||
        !query(db, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name", error,
               [&](const std::string& name, int64_t) { objects.push_back(name); }))
        return unusable("it cannot be read as a database: " + error);

    // Tested before the object list, so a file with our mark but no tables is reported as damaged
    // and is not taken for an empty one to lay out.
    if (app_id == kApplicationId) return inspect_ours(db, layout);
    if (app_id != 0) return unusable("it belongs to another program (application id " + hex(app_id) + ")");
    // A non-zero user_version is a sign that someone has used the file, so it is not Empty even
    // without tables.
    if (objects.empty() && layout == 0) return {Verdict::Empty, {}};
    std::string names;
    // At most four names go into the message: a, b, c, d and e give "a, b, c, d, ...".
    for (size_t i = 0; i < objects.size() && i < 4; ++i) names += (i ? ", " : "") + objects[i];
    if (objects.size() > 4) names += ", ...";
    return unusable("it is a SQLite database of another program (" +
                    (names.empty() ? std::string("no tables") : "its tables: " + names) + ")");
}

// sqlite3_exec stops at the first statement that fails and keeps the effects of those before it;
// undoing them is left to the caller's rollback. The two header numbers are set in the same run as
// the tables, so they commit together.
bool create(sqlite3* db, std::string& error) {
    const std::string sql = std::string(kCreateSql) + "PRAGMA application_id = " + std::to_string(kApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(kLayoutVersion) + ";";
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool prove_writable(sqlite3* db, std::string& error, int& code) {
    if (!exec(db, "SAVEPOINT zg_write_check", error, code)) return false;
    // The order matters: the second write must meet the row of the first to go through the
    // conflict branch, and the delete needs a row to remove.
    for (const WriteStep& step : kWriteSteps) {
        if (!exec(db, step.write, error, code)) return false;
        // Fresh for each step, so a missing row cannot pass with the value seen by the step
        // before, nor be mistaken for a count of 0.
        bool found = false;
        int64_t seen = 0;
        if (!query(db, step.read_back, error, [&](const std::string&, int64_t v) {
                found = true;
                seen = v;
            })) {
            // query() reports only text, so the code is fetched from the connection here.
            code = sqlite3_extended_errcode(db);
            return false;
        }
        // Catches writes that succeed without effect: if the overwrite were dropped, the read
        // would give 1 where 2 is expected.
        if (!found || seen != step.expect) {
            error = std::string("a write to ") + step.table + " is not there when read back";
            code = SQLITE_OK;
            return false;
        }
    }
    // ROLLBACK TO undoes the writes but leaves the savepoint open; RELEASE then closes it, so the
    // caller's transaction continues as it was.
    return exec(db, "ROLLBACK TO zg_write_check; RELEASE zg_write_check", error, code);
}

}  // namespace zg::store_schema
