// Files the store must refuse, reporting the file and the problem, and leave byte-for-byte as
// they were.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/store/sqlite_database.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_schema.h"
#include "store_fixture.h"

using namespace zg;
using zg::testing::read_bytes;
using zg::testing::TempFolder;
using zg::testing::write_bytes;

namespace {

void run_sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    ASSERT_EQ(sqlite3_close(db), SQLITE_OK);
}

// A database of ours, then changed by `edit`.
void ours_then(const std::string& path, const std::string& edit) {
    {
        std::string error;
        ASSERT_TRUE(SqliteStore::open(path, error)) << error;
    }
    run_sql(path, edit);
}

// Leaves a write cut short on a database in the rollback journal: the child starts a write too
// big for its page cache, so SQLite spills pages into the file (their old contents saved in the
// journal), and dies before committing. The journal beside the file is then "hot".
void leave_write_unfinished(const std::string& path, const std::string& table) {
    pid_t pid = fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        const std::string sql =
            "PRAGMA journal_mode=DELETE; PRAGMA cache_size=10; BEGIN; "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO " +
            table + " SELECT 'unfinished' || i, hex(zeroblob(300)) FROM n;";
        const bool begun = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        _exit(begun ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(std::filesystem::file_size(path + "-journal"), 0u);
}

struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* problem;  // part of the error
};

std::string garbage() {
    std::string bytes;
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 251));
    return bytes;
}

const BadFile kBadFiles[] = {
    {"Garbage", [](const std::string& p) { write_bytes(p, garbage()); }, "not a SQLite database"},
    {"ShortText", [](const std::string& p) { write_bytes(p, "coins=10\n"); }, "not a SQLite database"},
    {"SqliteHeaderThenGarbage",
     [](const std::string& p) { write_bytes(p, std::string("SQLite format 3", 16) + garbage()); }, "cannot"},
    {"ForeignDatabase",
     [](const std::string& p) {
         run_sql(p, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     },
     "another program"},
    {"ForeignWalDatabase",
     [](const std::string& p) {
         run_sql(
             p,
             "PRAGMA journal_mode=WAL; CREATE TABLE settings(k TEXT, v TEXT); INSERT INTO settings VALUES('x','y');");
     },
     "another program"},
    {"ForeignDatabaseWithAnUncheckpointedLog",
     [](const std::string& p) {
         // Its program was killed: the newest rows are still only in the -wal file, which a
         // careless open would fold into the main file.
         pid_t pid = fork();
         if (pid == 0) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE log(line TEXT); INSERT INTO log VALUES('x');",
                          nullptr, nullptr, nullptr);
             _exit(0);
         }
         int status = 0;
         waitpid(pid, &status, 0);
         ASSERT_TRUE(std::filesystem::exists(p + "-wal"));
     },
     "another program"},
    {"ForeignDatabaseWithAWriteLeftUnfinished",
     [](const std::string& p) {
         run_sql(p, "CREATE TABLE scores(player TEXT, points); INSERT INTO scores VALUES('a', 1);");
         leave_write_unfinished(p, "scores");
     },
     "another program"},
    {"ForeignDatabaseWithOurTableName",
     [](const std::string& p) { run_sql(p, "CREATE TABLE zg_values(key TEXT, value);"); }, "another program"},
    {"ForeignTableNamedLikeSqlites", [](const std::string& p) { run_sql(p, "CREATE TABLE sqliteish(x);"); },
     "another program"},
    {"AnotherApplicationId", [](const std::string& p) { run_sql(p, "PRAGMA application_id = 1234;"); },
     "another program"},
    {"NewerLayout", [](const std::string& p) { ours_then(p, "PRAGMA user_version = 99;"); }, "newer version"},
    {"MissingTable", [](const std::string& p) { ours_then(p, "DROP TABLE zg_notifications;"); },
     "zg_notifications is missing"},
    // Ours, with every table and column in place, but writes would go nowhere.
    {"ValuesTableReplacedByAView",
     [](const std::string& p) {
         ours_then(p, "DROP TABLE zg_values; CREATE VIEW zg_values(key, value) AS SELECT 'coins', 10;");
     },
     "cannot be written: cannot modify zg_values because it is a view"},
    {"TriggerThatAbortsWrites",
     [](const std::string& p) {
         ours_then(p,
                   "CREATE TRIGGER frozen BEFORE INSERT ON zg_values BEGIN SELECT RAISE(ABORT, 'frozen values'); END;");
     },
     "cannot be written: frozen values"},
    {"TriggerThatDropsWrites",
     [](const std::string& p) {
         ours_then(p, "CREATE TRIGGER dropped BEFORE INSERT ON zg_notifications BEGIN SELECT RAISE(IGNORE); END;");
     },
     "cannot be written: a write to zg_notifications is not there when read back"},
};

class RefusedFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(RefusedFile, IsReportedAndLeftUntouched) {
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    GetParam().make(path);
    const std::string before = read_bytes(path);
    const bool had_wal = std::filesystem::exists(path + "-wal");
    const std::string wal_before = had_wal ? read_bytes(path + "-wal") : "";
    ASSERT_FALSE(before.empty());

    std::string error;
    EXPECT_EQ(SqliteStore::open(path, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
    EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
    EXPECT_EQ(error.find("read-only"), std::string::npos) << "only a read-only file says so: " << error;

    EXPECT_EQ(read_bytes(path), before);
    if (had_wal) {
        EXPECT_EQ(read_bytes(path + "-wal"), wal_before);
    }
    // Asking again gives the same answer: the first refusal changed nothing.
    std::string again;
    EXPECT_EQ(SqliteStore::open(path, again), nullptr);
    EXPECT_EQ(again, error);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreFile, AFolderInTheWayIsRefused) {
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    std::filesystem::create_directory(path);
    std::string error;
    EXPECT_EQ(SqliteStore::open(path, error), nullptr);
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

TEST(StoreFile, AMissingFolderIsReportedWithThePath) {
    TempFolder dir;
    const std::string path = dir.file("no/such/folder/progress.db");
    std::string error;
    EXPECT_EQ(SqliteStore::open(path, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

TEST(StoreFile, AWriteOfOursLeftUnfinishedIsRolledBackAndTheFileOpens) {
    // As a game killed while its first start lays the file out leaves it (that write goes to
    // the rollback journal, before the file switches to its write-ahead log).
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    {
        std::string error;
        auto store = SqliteStore::open(path, error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->set_int("kept", 7));
    }
    leave_write_unfinished(path, store_schema::kValuesTable);

    std::string error;
    auto store = SqliteStore::open(path, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->find_int("kept"), 7);
    EXPECT_EQ(store->find_string("unfinished1"), std::nullopt);
    EXPECT_EQ(store->keys(), std::vector<std::string>{"kept"});
    EXPECT_TRUE(store->database()->wal());
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

TEST(StoreFile, AnEmptyFileOrEmptyDatabaseBecomesOurs) {
    // Nothing to lose in either, so the store lays them out.
    TempFolder dir;
    const std::string empty_file = dir.file("empty.db");
    write_bytes(empty_file, "");
    const std::string empty_db = dir.file("emptydb.db");
    run_sql(empty_db, "CREATE TABLE t(x); DROP TABLE t;");
    for (const std::string& path : {empty_file, empty_db}) {
        std::string error;
        auto store = SqliteStore::open(path, error);
        ASSERT_TRUE(store) << error;
        EXPECT_TRUE(store->set_int("n", 1));
    }
}

}  // namespace
