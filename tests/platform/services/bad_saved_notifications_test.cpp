// Saved notifications that the service would never have written (put straight into the store's
// table): each is dropped with a warning and removed from the file at start-up, the game runs on
// without crashing or rewriting anything every frame, and the good ones still arrive.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/services/default_services.h"
#include "platform/services/device_services.h"
#include "platform/services/local_date_time.h"
#include "platform/services/notification_service.h"
#include "platform/store/sqlite_database.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_fixture.h"
#include "service_fixture.h"

using namespace zg;

namespace {

// Writes rows straight into the notifications table, starts the service on that file and watches
// what it does with them. Each bad row is planted beside two good ones, so a run shows both that
// the bad row goes and that the others are still delivered. Warnings are collected through a log
// sink that the fixture installs before the service starts. A second start on the same file then
// shows that the clean-up was saved.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// Must stay above kBadRows, whose fire times are worked out from it: globals in one source file
// are initialised in the order they are written.
const int64_t kStart = *parse_local_time("2024-05-01T10:00:00");

struct BadRow {
    // Also used as the test's name suffix, so it must be unique and made only of letters and
    // digits.
    const char* name;
    int64_t fire_time;
    std::optional<int64_t> repeat_seconds;
    const char* problem;  // part of the warning
    // The default is the value the good rows are inserted with, so a case sets it only when
    // something else is being tested.
    int64_t state = 1;
    const char* fire_time_text = nullptr;  // written instead of the number
};

// Rows at kStart - 60 are already due when the service starts. The int64 limits are there to catch
// overflow in date sums: with fire time 1 and repeat kMax - 1, one repeat lands exactly on kMax
// and a second would overflow. In the text case the 0 is not written, since the text takes its
// place.
const BadRow kBadRows[] = {
    {"NoRepeat", kStart - 60, 0, "the repeat must be a positive number of seconds"},
    {"NegativeRepeat", kStart - 60, -60, "the repeat must be a positive number of seconds"},
    {"EarliestFireTime", kMin, 3600, "is not on the device calendar"},
    {"LatestFireTime", kMax, 3600, "is not on the device calendar"},
    {"HugeRepeatLongAgo", 1, kMax - 1, "longer than the device calendar"},
    {"UnknownState", kStart - 60, std::nullopt, "not one this build writes", 7},
    {"FireTimeAsText", 0, std::nullopt, "not one this build writes", 1, "tomorrow"},
};

class BadSavedNotification : public zg::testing::ServiceTest, public ::testing::WithParamInterface<BadRow> {
protected:
    BadSavedNotification() {
        engine.device().clock().set(kStart);
        set_log_sink([](LogLevel level, std::string_view text,
                        void* user) { static_cast<BadSavedNotification*>(user)->log.emplace_back(level, text); },
                     this);
    }
    // The engine belongs to the base class and outlives this class's members. The service using
    // the store's database is therefore swapped for an in-memory one before store is destroyed,
    // and the sink is removed before log is.
    ~BadSavedNotification() override {
        engine.set_notifications(make_memory_notifications(engine));
        set_log_sink(nullptr, nullptr);
    }

    sqlite3* db() { return store->database()->handle(); }
    void insert(int32_t id, int64_t fire_time, std::optional<int64_t> repeat_seconds, int64_t state = 1,
                const char* fire_time_text = nullptr) {
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db(),
                                     "INSERT INTO zg_notifications(id, title, body, small_icon, large_icon, channel, "
                                     "fire_time, repeat_seconds, state, delivered_at) "
                                     "VALUES(?1, 'Reward ready', '', '', '', 'daily', ?2, ?3, ?4, NULL)",
                                     -1, &stmt, nullptr),
                  SQLITE_OK);
        sqlite3_bind_int64(stmt, 1, id);
        // SQLite may store text in a column meant for numbers, which is how the wrongly typed row
        // gets in. SQLITE_STATIC means the text is not copied, so it must last until the statement
        // has run.
        if (fire_time_text)
            sqlite3_bind_text(stmt, 2, fire_time_text, -1, SQLITE_STATIC);
        else
            sqlite3_bind_int64(stmt, 2, fire_time);
        // A parameter left unbound is NULL in SQLite, so a missing repeat is stored as NULL and
        // not as 0, which is one of the bad values.
        if (repeat_seconds) sqlite3_bind_int64(stmt, 3, *repeat_seconds);
        sqlite3_bind_int64(stmt, 4, state);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db());
        sqlite3_finalize(stmt);
    }
    // Asks the table itself, since the service could have forgotten a notification and still left
    // its row in the file.
    bool row_exists(int32_t id) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db(), "SELECT 1 FROM zg_notifications WHERE id = ?1", -1, &stmt, nullptr);
        sqlite3_bind_int64(stmt, 1, id);
        const bool found = sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
        return found;
    }
    // The service as the game brings it up on the store file.
    NotificationService& start_service() {
        engine.set_notifications(make_sqlite_notifications(engine, store->database()));
        engine.notifications().register_channel({"daily", "Daily", ""});
        return engine.notifications();
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& [level, text] : log)
            if (level == LogLevel::Warning) out.push_back(text);
        return out;
    }

    // Members are initialised in this order, and opening the store needs the folder. They are
    // destroyed in reverse, so the store goes before the folder.
    zg::testing::TempFolder dir;
    std::unique_ptr<SqliteStore> store = [this] {
        std::string error;
        auto s = SqliteStore::open(dir.file("progress.db"), error);
        EXPECT_TRUE(s) << error;
        return s;
    }();
    std::vector<std::pair<LogLevel, std::string>> log;
};

TEST_P(BadSavedNotification, IsDroppedWithAWarningAndTheGoodOnesStillArrive) {
    constexpr int32_t kBad = 9;
    // Due one second after the start, so it is delivered during the 90 frames below, which cover a
    // second and a half.
    insert(1, kStart + 1, std::nullopt);
    // Already 30 seconds late and repeating hourly, so it is delivered and then moved on to its
    // next time.
    insert(2, kStart - 30, 3600);
    const BadRow& bad = GetParam();
    insert(kBad, bad.fire_time, bad.repeat_seconds, bad.state, bad.fire_time_text);

    NotificationService& notifications = start_service();
    // With no warning, or more than one, this is left empty and both searches below fail, so
    // exactly one warning is required.
    const std::string warning = warnings().size() == 1 ? warnings()[0] : "";
    EXPECT_NE(warning.find("dropped the saved notification 9: "), std::string::npos) << warning;
    EXPECT_NE(warning.find(GetParam().problem), std::string::npos) << warning;
    EXPECT_EQ(notifications.state(kBad), NotificationState::Unknown);
    EXPECT_FALSE(row_exists(kBad));

    frames(90);
    EXPECT_EQ(notifications.state(1), NotificationState::Delivered);
    EXPECT_EQ(notifications.state(2), NotificationState::Delivered);
    // One repeat is added to the old fire time and not to the time of delivery, which gives 3570
    // seconds after kStart.
    EXPECT_EQ(notifications.find(2)->notification.fire_time, kStart - 30 + 3600);
    // Nothing is due now: the frames that follow write nothing to the file.
    const int changes = sqlite3_total_changes(db());
    // The next delivery is almost an hour away. SQLite's running total of changed rows would rise
    // if any of these frames wrote to the table.
    frames(30);
    EXPECT_EQ(sqlite3_total_changes(db()), changes);

    // The next start is clean.
    log.clear();
    // The log was emptied first, so a warning now would mean that the bad row was still in the
    // file. The two good notifications are listed again even though they have been delivered.
    start_service();
    EXPECT_EQ(warnings(), std::vector<std::string>{});
    EXPECT_EQ(engine.notifications().list().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Rows, BadSavedNotification, ::testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
