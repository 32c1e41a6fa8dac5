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

SqliteStore::SqliteStore(std::shared_ptr<SqliteDatabase> db)
    : db_(std::move(db)),
      select_(db_->handle(), "SELECT value FROM zg_values WHERE key = ?1"),
      upsert_(db_->handle(),
              "INSERT INTO zg_values(key, value) VALUES(?1, ?2) "
              "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
      delete_(db_->handle(), "DELETE FROM zg_values WHERE key = ?1"),
      delete_all_(db_->handle(), "DELETE FROM zg_values"),
      keys_(db_->handle(), "SELECT key FROM zg_values ORDER BY key"),
      begin_(db_->handle(), "BEGIN IMMEDIATE"),
      commit_(db_->handle(), "COMMIT"),
      rollback_(db_->handle(), "ROLLBACK") {}

const std::string& SqliteStore::path() const { return db_->path(); }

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
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(v);
}

std::optional<std::string> SqliteStore::find_string(std::string_view key) const {
    StatementUse use(select_);
    if (!look_up(key) || !select_.column_is_text(0)) return std::nullopt;
    return select_.column_text(0);
}

bool SqliteStore::has_key(std::string_view key) const {
    StatementUse use(select_);
    return look_up(key);
}

bool SqliteStore::set_int(std::string_view key, int32_t value) {
    if (!write_allowed()) return false;
    upsert_.bind(1, key);
    upsert_.bind(2, static_cast<int64_t>(value));
    return wrote(upsert_.run("writing", key));
}

bool SqliteStore::set_string(std::string_view key, std::string_view value) {
    if (!write_allowed()) return false;
    upsert_.bind(1, key);
    upsert_.bind(2, value);
    return wrote(upsert_.run("writing", key));
}

bool SqliteStore::delete_key(std::string_view key) {
    if (!write_allowed()) return false;
    delete_.bind(1, key);
    return wrote(delete_.run("deleting", key));
}

bool SqliteStore::delete_all() {
    if (!write_allowed()) return false;
    return wrote(delete_all_.run("deleting every key"));
}

bool SqliteStore::open_transaction() { return begin_.run("beginning a transaction"); }

bool SqliteStore::close_transaction(bool keep) {
    // A failed write may have ended the transaction already: SQLite rolls the whole of it back
    // on some errors (a full disk, an I/O error), and then there is nothing left to end.
    const bool open = sqlite3_get_autocommit(db_->handle()) == 0;
    if (keep && open && commit_.run("committing")) return true;
    if (keep && !open) log_error("store: committing failed: the transaction had already ended");
    if (sqlite3_get_autocommit(db_->handle()) == 0) rollback_.run("rolling back");
    return false;
}

std::vector<std::string> SqliteStore::keys() const {
    std::vector<std::string> out;
    StatementUse use(keys_);
    int rc;
    while ((rc = keys_.step()) == SQLITE_ROW) out.push_back(keys_.column_text(0));
    if (rc != SQLITE_DONE) log_error(std::string("store: listing keys failed: ") + sqlite3_errmsg(db_->handle()));
    return out;
}

}  // namespace zg
