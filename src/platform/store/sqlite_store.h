#pragma once
// The durable settings store: one SQLite file (see sqlite_database.h for the durability
// choice). Every write is committed before it returns, or with its batch.
#include <memory>
#include <string>

#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_statement.h"

namespace zg {

class SqliteDatabase;

class SqliteStore final : public KeyValueStore {
public:
    // Null with `error` (naming the file and the problem) when the file cannot be used; such a
    // file is left untouched.
    static std::unique_ptr<SqliteStore> open(const std::string& path, std::string& error);
    explicit SqliteStore(std::shared_ptr<SqliteDatabase> db);

    const std::string& path() const;
    // The connection, for the services that keep their tables in the same file.
    const std::shared_ptr<SqliteDatabase>& database() const { return db_; }

    std::optional<int32_t> find_int(std::string_view key) const override;
    std::optional<std::string> find_string(std::string_view key) const override;
    bool set_int(std::string_view key, int32_t value) override;
    bool set_string(std::string_view key, std::string_view value) override;
    bool has_key(std::string_view key) const override;
    bool delete_key(std::string_view key) override;
    bool delete_all() override;
    std::vector<std::string> keys() const override;
    void begin_batch() override;
    void end_batch() override;

private:
    // Steps the lookup of `key`; true when a row is ready to read.
    bool look_up(std::string_view key) const;

    std::shared_ptr<SqliteDatabase> db_;  // declared first: the statements are finalised before it closes
    mutable SqliteStatement select_;
    SqliteStatement upsert_;
    SqliteStatement delete_;
    SqliteStatement delete_all_;
    mutable SqliteStatement keys_;
};

}  // namespace zg
