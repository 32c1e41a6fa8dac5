// The SQLite file store: what survives closing, a second connection and a killed process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/store/sqlite_database.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_batch.h"
#include "store_fixture.h"

using namespace zg;
using zg::testing::TempFolder;

namespace {

std::unique_ptr<SqliteStore> open_or_fail(const std::string& path) {
    std::string error;
    auto store = SqliteStore::open(path, error);
    EXPECT_TRUE(store) << error;
    EXPECT_TRUE(error.empty());
    return store;
}

std::string journal_mode(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
    std::string mode = sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                                                        : "";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return mode;
}

std::string text_of(int i) { return std::string(600, 't') + std::to_string(i); }

TEST(SqliteStore, EverythingSurvivesReopening) {
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    {
        auto store = open_or_fail(path);
        ASSERT_TRUE(store->set_int("min", INT32_MIN));
        ASSERT_TRUE(store->set_int("max", INT32_MAX));
        ASSERT_TRUE(store->set_string("name", "Gobbet's \"best\" 🍄"));
        ASSERT_TRUE(store->set_string("kind", "text first"));
        ASSERT_TRUE(store->set_int("kind", 3));  // replaced by an integer
        ASSERT_TRUE(store->set_int("gone", 1));
        ASSERT_TRUE(store->delete_key("gone"));
        EXPECT_TRUE(store->database()->wal());
    }
    auto store = open_or_fail(path);
    EXPECT_EQ(store->find_int("min"), INT32_MIN);
    EXPECT_EQ(store->find_int("max"), INT32_MAX);
    EXPECT_EQ(store->find_string("name"), "Gobbet's \"best\" 🍄");
    EXPECT_EQ(store->find_int("kind"), 3);
    EXPECT_EQ(store->find_string("kind"), std::nullopt);
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"kind", "max", "min", "name"}));
    EXPECT_EQ(journal_mode(path), "wal");
}

TEST(SqliteStore, TwoConnectionsShareTheFile) {
    // As a second copy of the game (or a tool) would: each sees the other's committed writes.
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    auto first = open_or_fail(path);
    auto second = open_or_fail(path);
    ASSERT_TRUE(first->set_int("coins", 10));
    EXPECT_EQ(second->find_int("coins"), 10);
    ASSERT_TRUE(second->set_string("coins", "many"));
    EXPECT_EQ(first->find_string("coins"), "many");
    EXPECT_EQ(first->find_int("coins"), std::nullopt);
}

TEST(SqliteStore, AWriteWaitsForAnotherWriterInsteadOfFailing) {
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    auto store = open_or_fail(path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The other writer lets go after 100 ms, well inside the busy timeout.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(store->set_int("waited", 1));
    const auto waited = std::chrono::steady_clock::now() - start;
    release.join();
    sqlite3_close(other);
    EXPECT_GE(waited, std::chrono::milliseconds(50));
    EXPECT_EQ(store->find_int("waited"), 1);
}

TEST(SqliteStore, TheLogIsFoldedIntoTheFileWithoutLosingWrites) {
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    {
        auto store = open_or_fail(path);
        // Several times past the log's automatic checkpoint.
        for (int i = 0; i < 4000; ++i) ASSERT_TRUE(store->set_string("k" + std::to_string(i % 500), text_of(i)));
        EXPECT_TRUE(store->database()->checkpoint());
        EXPECT_EQ(store->find_string("k499"), text_of(3999));
    }
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));  // folded in and removed on close
    auto store = open_or_fail(path);
    for (int i = 3500; i < 4000; ++i) ASSERT_EQ(store->find_string("k" + std::to_string(i % 500)), text_of(i));
}

// The child writes until it is killed, telling the parent through a pipe after each write has
// returned. Every write it told of must be in the file afterwards.
TEST(SqliteStoreDurability, AKilledWriterLosesNothingItWrote) {
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        std::string error;
        auto store = SqliteStore::open(path, error);
        if (!store) _exit(2);
        for (int32_t i = 0;; ++i) {
            const std::string key = "k" + std::to_string(i);
            if (!store->set_int(key, i * 7) || !store->set_string(key + "t", "text " + std::to_string(i))) _exit(3);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
        }
    }
    close(fds[1]);
    int32_t acknowledged = -1;
    int32_t got;
    // Enough writes that the log is checkpointed on the way, so the kill may land in one.
    while (acknowledged < 1500 && read(fds[0], &got, sizeof got) == sizeof got) acknowledged = got;
    kill(pid, SIGKILL);
    // Writes acknowledged before the kill landed may still be in the pipe.
    while (read(fds[0], &got, sizeof got) == sizeof got) acknowledged = got;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
    ASSERT_GE(acknowledged, 1500);

    auto store = open_or_fail(path);
    for (int32_t i = 0; i <= acknowledged; ++i) {
        const std::string key = "k" + std::to_string(i);
        ASSERT_EQ(store->find_int(key), i * 7) << key;
        ASSERT_EQ(store->find_string(key + "t"), "text " + std::to_string(i)) << key;
    }
}

TEST(SqliteStoreDurability, AProcessThatExitsWithoutClosingLosesNothing) {
    // _exit skips every destructor: the store is never closed and the log never checkpointed.
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string error;
        auto* store = SqliteStore::open(path, error).release();
        bool ok = store != nullptr;
        for (int i = 0; ok && i < 50; ++i) ok = store->set_int("n" + std::to_string(i), i);
        ok = ok && store->set_string("last", "written");
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(path + "-wal"));

    auto store = open_or_fail(path);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(store->find_int("n" + std::to_string(i)), i);
    EXPECT_EQ(store->find_string("last"), "written");
}

// The child opens the store, writes "before" on its own, then runs `steps` and tells the parent,
// which kills it there. A batch's writes survive only when its outermost batch had ended.
TEST(SqliteStoreDurability, AKilledProcessKeepsABatchWholeOrNotAtAll) {
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> steps;
        bool kept;
    };
    const Case cases[] = {
        {"killed inside the batch",
         [](KeyValueStore& s) {
             s.begin_batch();
             s.set_int("coins", 5);
             s.set_string("team", "bought");
         },
         false},
        {"killed after an inner batch, inside the outer one",
         [](KeyValueStore& s) {
             s.begin_batch();
             s.set_int("coins", 5);
             {
                 StoreBatch inner(s);
                 s.set_string("team", "bought");
             }
         },
         false},
        {"killed after the batch",
         [](KeyValueStore& s) {
             StoreBatch batch(s);
             s.set_int("coins", 5);
             s.set_string("team", "bought");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir.file("progress.db");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            std::string error;
            auto store = SqliteStore::open(path, error);
            if (!store || !store->set_int("before", 1)) _exit(2);
            c.steps(*store);
            // Reads inside an open batch see its writes.
            if (store->find_int("coins") != 5) _exit(3);
            const char done = 1;
            if (write(fds[1], &done, 1) != 1) _exit(4);
            for (;;) pause();
        }
        close(fds[1]);
        char done = 0;
        ASSERT_EQ(read(fds[0], &done, 1), 1) << "the child stopped before its steps were done";
        kill(pid, SIGKILL);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);

        auto store = open_or_fail(path);
        EXPECT_EQ(store->find_int("before"), 1);
        EXPECT_EQ(store->find_int("coins"), c.kept ? std::optional<int32_t>(5) : std::nullopt);
        EXPECT_EQ(store->find_string("team"), c.kept ? std::optional<std::string>("bought") : std::nullopt);
    }
}

}  // namespace
