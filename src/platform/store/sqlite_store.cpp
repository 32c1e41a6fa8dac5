/*
 * Serves the settings interface from the zg_values table, using statements prepared once in the
 * constructor and reused by every call. Reads share select_: a StatementUse guard is set up,
 * look_up() binds and steps, the caller reads column 0, and the guard resets the statement on
 * leaving. Writes bind and call run(), which resets by itself. Batches are passed on to the
 * database object, whose connection other services may share.
 */
#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <limits>

#include "platform/log.h"
#include "platform/store/sqlite_database.h"

namespace zg {

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::string& error) {
    std::shared_ptr<SqliteDatabase> db = SqliteDatabase::open(path, error);
    if (!db) return nullptr;
    return std::make_unique<SqliteStore>(std::move(db));
}

// Each statement is prepared on db_->handle(), so db_ has to be initialised before them. The
// upsert replaces the value of an existing key, whatever type it had.
SqliteStore::SqliteStore(std::shared_ptr<SqliteDatabase> db)
    : db_(std::move(db)),
      select_(db_->handle(), "SELECT value FROM zg_values WHERE key = ?1"),
      upsert_(db_->handle(),
              "INSERT INTO zg_values(key, value) VALUES(?1, ?2) "
              "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
      delete_(db_->handle(), "DELETE FROM zg_values WHERE key = ?1"),
      delete_all_(db_->handle(), "DELETE FROM zg_values"),
      keys_(db_->handle(), "SELECT key FROM zg_values ORDER BY key") {}

const std::string& SqliteStore::path() const { return db_->path(); }

// Leaves select_ standing on its row, so callers must hold a StatementUse on it for as long as
// they read the column. A missing key is an ordinary false; only an error code is logged.
bool SqliteStore::look_up(std::string_view key) const {
    select_.bind(1, key);
    const int rc = select_.step();
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        log_error("store: reading \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(db_->handle()));
    return false;
}

std::optional<int32_t> SqliteStore::find_int(std::string_view key) const {
    StatementUse use(select_);
    if (!look_up(key) || !select_.column_is_integer(0)) return std::nullopt;
    // Only this store writes the file, so a wider integer means somebody edited it by hand.
    const int64_t v = select_.column_int(0);
    // Checked before narrowing: a stored 2147483648 is one above the int32_t maximum and gives
    // nothing, where a plain cast would wrap it to a negative number.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(v);
}

std::optional<std::string> SqliteStore::find_string(std::string_view key) const {
    StatementUse use(select_);
    if (!look_up(key) || !select_.column_is_text(0)) return std::nullopt;
    // The returned string is an owned copy, built before the guard resets the statement and ends
    // the life of SQLite's buffer.
    return select_.column_text(0);
}

bool SqliteStore::has_key(std::string_view key) const {
    StatementUse use(select_);
    // Looks only for the row, so a key can be present here while find_int() gives nothing because
    // the value is text.
    return look_up(key);
}

bool SqliteStore::set_int(std::string_view key, int32_t value) {
    // The key is bound without a copy, which works because run() resets the statement before this
    // call returns.
    upsert_.bind(1, key);
    upsert_.bind(2, static_cast<int64_t>(value));
    return upsert_.run("writing", key);
}

bool SqliteStore::set_string(std::string_view key, std::string_view value) {
    upsert_.bind(1, key);
    upsert_.bind(2, value);
    return upsert_.run("writing", key);
}

bool SqliteStore::delete_key(std::string_view key) {
    delete_.bind(1, key);
    return delete_.run("deleting", key);
}

bool SqliteStore::delete_all() { return delete_all_.run("deleting every key"); }

// A SQLite transaction belongs to the connection, so writes made through other users of the same
// database object fall inside the batch too.
void SqliteStore::begin_batch() { db_->begin_batch(); }

void SqliteStore::end_batch() { db_->end_batch(); }

std::vector<std::string> SqliteStore::keys() const {
    std::vector<std::string> out;
    StatementUse use(keys_);
    int rc;
    while ((rc = keys_.step()) == SQLITE_ROW) out.push_back(keys_.column_text(0));
    // After an error the keys read so far are still returned, so the list may be partial.
    if (rc != SQLITE_DONE) log_error(std::string("store: listing keys failed: ") + sqlite3_errmsg(db_->handle()));
    return out;
}

}  // namespace zg
