/*
 * Owns one prepared statement and takes it through its cycle: bind the parameters, step, read
 * columns while a row is current, then reset before binding again. run() covers the step and reset
 * for statements whose rows are not needed. When preparation failed the handle is null: binds and
 * resets do nothing and step() reports SQLITE_MISUSE, so the failure surfaces at execution.
 */
#include "platform/store/sqlite_statement.h"

#include <sqlite3.h>

#include <utility>

#include "platform/log.h"

namespace zg {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db) {
    // The persistent flag tells SQLite that the statement will be kept and reused for a long time.
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
        log_error(std::string("store: cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// The source is left with null handles, so its destructor finalizes nothing and the statement has
// a single owner.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test a self-move would finalize the statement the object still needs.
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

void SqliteStatement::bind(int index, int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
}

void SqliteStatement::bind(int index, std::string_view text) {
    // An empty view may have a null data pointer, which SQLite would bind as NULL.
    static const char kEmpty[] = "";
    const char* data = text.data() ? text.data() : kEmpty;
    // SQLITE_STATIC makes SQLite keep the caller's pointer, with the length passed separately
    // because a string_view need not end in a zero.
    if (stmt_) sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::bind_null(int index) {
    if (stmt_) sqlite3_bind_null(stmt_, index);
}

int SqliteStatement::step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }

// A row counts as success, though its contents are dropped. The error text is read before reset(),
// and the reset runs on failure too, so the statement can be bound again and no longer points at
// the caller's text.
bool SqliteStatement::run(const char* action, std::string_view subject) {
    const int rc = step();
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) {
        std::string line = std::string("store: ") + action;
        if (!subject.empty()) line += " \"" + std::string(subject) + "\"";
        line += " failed: ";
        line += stmt_ ? sqlite3_errmsg(db_) : "statement not prepared";
        log_error(line);
    }
    reset();
    return ok;
}

void SqliteStatement::reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bindings, so they are cleared separately; otherwise the statement
    // would hold pointers to text that may already be gone.
    sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::column_is_integer(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

bool SqliteStatement::column_is_text(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_TEXT; }

bool SqliteStatement::column_is_null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

int64_t SqliteStatement::column_int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string SqliteStatement::column_text(int column) const {
    // Fetch the text before its size: sqlite3_column_text may convert the value, and the byte
    // count must describe the converted form. Using that count also keeps zero bytes inside the
    // text. NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int bytes = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

std::optional<int64_t> SqliteStatement::column_optional_int(int column) const {
    // column_int() reads NULL as 0, so the NULL test must come first to tell a missing value from
    // a stored zero.
    if (column_is_null(column)) return std::nullopt;
    return column_int(column);
}

}  // namespace zg
