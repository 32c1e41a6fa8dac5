// The built program with a store file: what it wrote survives a kill, and a file that is not a
// usable store, or one that would save nothing, is refused and left as it was.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "subprocess.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs the built program as a separate process and judges it by its output, its exit code and the
// bytes left on disk. One test kills a running game and reads the values back through a second
// process; the others start it on files it must refuse. For the refusals, file_bytes takes a copy
// of the file before and after, so a single changed byte fails the test. Each test works in a
// temporary folder of its own.
std::string file_bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(ZorblinProcess, AKilledGameKeepsWhatItWrote) {
    zg::testing::TempDir dir("zg_app_test");
    const std::string store = (dir.path / "player.db").string();
    {
        zg::test::Child game({ZG_BINARY, "--headless", "--demo", "--store", store});
        ASSERT_TRUE(game.running());
        game.send("set coins 41\n");
        // Reading each reply before going on means every command has been answered by the time of
        // the kill, so the test does not depend on how fast the process works.
        EXPECT_EQ(game.read_line(), R"({"ok":true,"key":"coins","value":41})");
        // The value is sent as a quoted string with its inner quotes escaped; what gets stored is
        // the plain text {"name":"Zed"}, and the reply escapes it again.
        game.send("set profile \"{\\\"name\\\":\\\"Zed\\\"}\"\n");
        EXPECT_EQ(game.read_line(), R"({"ok":true,"key":"profile","value":"{\"name\":\"Zed\"}"})");
        game.send("tap btn_start\n");
        EXPECT_EQ(game.read_line().rfind("{\"ok\":true", 0), 0u);
        // Deleting a key that was never set is a success, not an error.
        game.send("del nothing\n");
        EXPECT_EQ(game.read_line().rfind("{\"ok\":true", 0), 0u);
        game.kill_hard();  // no clean shutdown: only what was committed survives
    }
    // The second process is started without `--demo`, so the tap count of 1 can come only from the
    // store the first one left behind.
    zg::test::ProcessResult again = zg::test::run_process({ZG_BINARY, "--headless", "--store", store},
                                                          "get coins\nget profile\nget demo_taps\nquit\n");
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(again.out,
              "{\"ok\":true,\"key\":\"coins\",\"value\":41}\n"
              "{\"ok\":true,\"key\":\"profile\",\"value\":\"{\\\"name\\\":\\\"Zed\\\"}\"}\n"
              "{\"ok\":true,\"key\":\"demo_taps\",\"value\":1}\n"
              "{\"ok\":true,\"quit\":true}\n");
}

TEST(ZorblinProcess, AnUnusableStoreFileIsRefusedAndLeftUntouched) {
    zg::testing::TempDir dir("zg_app_test");
    const fs::path text = dir.path / "notes.db";
    {
        std::ofstream f(text, std::ios::binary);
        f << "these are somebody's notes, not a database\n";
    }
    const std::string before = file_bytes(text);
    zg::test::ProcessResult r = zg::test::run_process({ZG_BINARY, "--headless", "--store", text.string()},
                                                      "set k 1\nquit\n");
    EXPECT_EQ(r.exit_code, 1);
    // Empty output means the refusal came before any command was read: even `set k 1` got no
    // reply.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("zorblin: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(text.string()), std::string::npos) << "the message names the file: " << r.err;
    EXPECT_EQ(file_bytes(text), before);
    // SQLite's write-ahead log would sit beside the file under this name, so none may be left
    // behind either.
    EXPECT_FALSE(fs::exists(text.string() + "-wal"));

    // A folder, and a file in a folder that does not exist.
    for (const fs::path& p : {dir.path, dir.path / "missing" / "x.db"}) {
        zg::test::ProcessResult bad = zg::test::run_process({ZG_BINARY, "--headless", "--store", p.string()}, "quit\n");
        EXPECT_EQ(bad.exit_code, 1) << p;
        EXPECT_NE(bad.err.find(p.string()), std::string::npos) << bad.err;
    }
}

TEST(ZorblinProcess, AStoreThatWouldSaveNothingIsRefusedAtStartUp) {
    zg::testing::TempDir dir("zg_app_test");
    const std::string store = (dir.path / "player.db").string();
    // A normal first run creates a valid store, including the zg_values table that the trigger
    // below is attached to.
    ASSERT_EQ(zg::test::run_process({ZG_BINARY, "--headless", "--store", store}, "set coins 3\nquit\n").exit_code, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    // The trigger aborts every insert into zg_values but leaves reading alone, so the file still
    // opens as a good database and only an attempt to write shows the trouble.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER frozen BEFORE INSERT ON zg_values BEGIN SELECT RAISE(ABORT, 'frozen'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the bytes are read, so this connection is finished with the file by the time
    // the program opens it.
    sqlite3_close(db);
    const std::string before = file_bytes(store);

    zg::test::ProcessResult r = zg::test::run_process({ZG_BINARY, "--headless", "--store", store}, "set k 1\nquit\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("zorblin: cannot use the store file \"" + store + "\": it cannot be written"),
              std::string::npos)
        << r.err;
    // Finding out that the store cannot be written must itself leave no trace in the file.
    EXPECT_EQ(file_bytes(store), before);
}

}  // namespace
