// The default place of the progress file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/store/store_path.h"
#include "store_fixture.h"
#include "support/scoped_env.h"

using namespace zg;

namespace {

using zg::testing::ScopedEnv;

TEST(StorePath, UsesTheDataFolderAndCreatesIt) {
    zg::testing::TempFolder dir;
    // Only the path is made here, so the folder found at the end was created by the call, parent
    // included.
    const std::string data = dir.file("data");
    ScopedEnv xdg("XDG_DATA_HOME", data.c_str());
    EXPECT_EQ(default_store_path(), data + "/zorblin-gobbet/progress.db");
    EXPECT_TRUE(std::filesystem::is_directory(data + "/zorblin-gobbet"));
}

TEST(StorePath, FallsBackToHomeWhenTheDataFolderIsUnsetOrRelative) {
    zg::testing::TempFolder dir;
    const std::string home = dir.file("home");
    ScopedEnv h("HOME", home.c_str());
    // The cast gives both list items one type, without which the loop would not compile. A
    // relative path must not be used, or the file would move with the working directory.
    for (const char* xdg : {static_cast<const char*>(nullptr), "relative/data"}) {
        ScopedEnv x("XDG_DATA_HOME", xdg);
        EXPECT_EQ(default_store_path(), home + "/.local/share/zorblin-gobbet/progress.db");
    }
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/zorblin-gobbet"));
}

TEST(StorePath, FolderOfAFile) {
    // A bare name gives the current folder, not an empty string.
    EXPECT_EQ(folder_of("/a/b/progress.db"), "/a/b");
    EXPECT_EQ(folder_of("progress.db"), ".");
}

}  // namespace
