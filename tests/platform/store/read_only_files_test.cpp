// A store file or folder that cannot be written is refused before the game starts, saying it is
// read-only, and left as it was. Root writes past permission bits, so while the store opens the
// test gives up that power (CAP_DAC_OVERRIDE); a case the machine still lets it write is skipped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/sqlite_store.h"
#include "store_fixture.h"

using namespace zg;
using zg::testing::read_bytes;
using zg::testing::TempFolder;

namespace {

// Makes the permission bits bind this thread until it goes out of scope.
class PermissionsBind {
public:
    PermissionsBind() {
        if (::geteuid() != 0) return;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
        dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = syscall(SYS_capset, &header_, dropped) == 0;
    }
    ~PermissionsBind() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
    }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool dropped_ = false;
};

bool can_write_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}

bool can_create_in(const std::filesystem::path& folder) {
    const std::string probe = (folder / "probe").string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

struct ReadOnlyCase {
    const char* name;
    bool existing;  // a store of ours with a value in it, or no file yet
    bool read_only_file;
    bool read_only_folder;
    const char* problem;
};

const ReadOnlyCase kCases[] = {
    {"ReadOnlyFile", true, true, false, "it is read-only"},
    {"ReadOnlyFolder", true, false, true, "its folder is read-only"},
    {"NewFileInAReadOnlyFolder", false, false, true, "its folder is read-only"},
};

class ReadOnlyStore : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyStore, IsRefusedSayingSoAndLeftUntouched) {
    const ReadOnlyCase& c = GetParam();
    TempFolder dir;
    const std::string path = dir.file("progress.db");
    if (c.existing) {
        std::string error;
        auto store = SqliteStore::open(path, error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->set_int("coins", 12));
    }
    const std::string before = c.existing ? read_bytes(path) : "";
    if (c.read_only_file) ::chmod(path.c_str(), 0444);
    if (c.read_only_folder) ::chmod(dir.path().c_str(), 0555);

    std::string error;
    bool shown = false;
    {
        PermissionsBind bind;
        shown = c.read_only_folder ? !can_create_in(dir.path()) : !can_write_file(path);
        if (shown) {
            EXPECT_EQ(SqliteStore::open(path, error), nullptr);
        }
    }
    ::chmod(dir.path().c_str(), 0700);
    if (!shown) GTEST_SKIP() << "this machine lets the test write there whatever the permissions say";

    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    // Reading a write-ahead-logged file may leave SQLite's empty log beside it, never a write.
    if (std::filesystem::exists(path + "-wal")) {
        EXPECT_EQ(read_bytes(path + "-wal"), "");
    }
    if (!c.existing) {
        EXPECT_FALSE(std::filesystem::exists(path));
        return;
    }
    EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
    EXPECT_EQ(read_bytes(path), before);
    // Once it may be written again it is the player's store, as it was.
    ::chmod(path.c_str(), 0644);
    auto store = SqliteStore::open(path, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->find_int("coins"), 12);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadOnlyStore, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
