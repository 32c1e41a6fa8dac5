#pragma once
// One prepared SQLite statement, prepared once and reused. Values always travel as bound
// parameters: keys and texts come from outside and are never spliced into SQL.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zg {

class SqliteStatement {
public:
    SqliteStatement() = default;
    // Logs and stays invalid when the SQL cannot be prepared; every step of it then fails.
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool valid() const { return stmt_ != nullptr; }

    // Parameters are numbered from 1, as in the SQL (?1, ?2...).
    void bind(int index, int64_t value);
    // The text is not copied: it must stay alive until the statement is reset.
    void bind(int index, std::string_view text);
    void bind_null(int index);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Runs a statement that returns no rows, then resets it; false on failure, logged as
    // "<action> \"<subject>\" failed" (the message is only built when it fails).
    bool run(const char* action, std::string_view subject = {});
    // Ends the current use: releases the read snapshot a finished query would otherwise hold
    // (which would keep the WAL from being checkpointed) and clears the bindings.
    void reset();

    bool column_is_integer(int column) const;
    bool column_is_text(int column) const;
    bool column_is_null(int column) const;
    int64_t column_int(int column) const;
    std::string column_text(int column) const;
    std::optional<int64_t> column_optional_int(int column) const;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement when the scope that used it ends, whatever path it leaves by.
class StatementUse {
public:
    explicit StatementUse(SqliteStatement& s) : s_(s) {}
    ~StatementUse() { s_.reset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    SqliteStatement* operator->() { return &s_; }

private:
    SqliteStatement& s_;
};

}  // namespace zg
