// Notifications and analytics of the browser build, kept in the page's storage (a map standing
// in for it) beside the store's values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/default_services.h"
#include "platform/services/device_services.h"
#include "platform/services/local_analytics_client.h"
#include "platform/services/local_date_time.h"
#include "platform/services/notification_service.h"
#include "platform/services/web_analytics_log.h"
#include "platform/store/web_store.h"
#include "service_fixture.h"
#include "support/fake_item_storage.h"

using namespace zg;
using zg::testing::FakeItemStorage;
using zg::testing::ItemMap;

namespace {

// Runs the browser's notification and analytics services over a fake storage whose map, `items`,
// the tests can also read and edit directly. Building another service or log over the same storage
// plays the next run: what it knows of the past can come only from the items. Notifications are
// kept under "zg.n." and their id, analytics events under "zg.a." and their slot.
class WebServicesTest : public zg::testing::ServiceTest {
protected:
    WebServicesTest() { engine.device().clock().set(start); }
    // Members of this class are destroyed before the base's engine, so the services using the
    // storage are swapped out while it still exists.
    ~WebServicesTest() override {
        engine.set_notifications(make_memory_notifications(engine));
        engine.set_analytics(make_local_analytics(engine));
    }
    NotificationService& notifications() { return engine.notifications(); }
    Notification daily(int32_t id, int64_t fire_time) {
        return {id, "Reward ready", "Come back for it", "icon_small", "icon_large", "daily", fire_time, std::nullopt};
    }
    // The channel is registered after the swap, because it is the new service that has to accept
    // the schedules.
    void start_notifications() {
        engine.set_notifications(make_web_notifications(engine, storage));
        notifications().register_channel({"daily", "Daily reward", ""});
    }

    const int64_t start = *parse_local_time("2024-05-01T10:00:00");
    // Declared before `storage`, which is built from it.
    std::shared_ptr<ItemMap> items = std::make_shared<ItemMap>();
    std::shared_ptr<FakeItemStorage> storage = std::make_shared<FakeItemStorage>(items);
};

TEST_F(WebServicesTest, NotificationsAreKeptAcrossRunsBesideTheStoresValues) {
    std::string error;
    auto store = WebStore::open(storage, error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->set_int("coins", 5));
    Notification repeating = daily(2, start + 86400);
    repeating.repeat_seconds = 3600;
    // Letters outside ASCII and quotes have to survive the JSON text of the item.
    repeating.title = "Ünïcode \"quoted\"";
    start_notifications();
    ASSERT_TRUE(notifications().schedule(daily(1, start + 1)));
    ASSERT_TRUE(notifications().schedule(repeating));
    ASSERT_TRUE(notifications().schedule(daily(3, start + 5)));
    notifications().cancel(3);
    frames(60);
    ASSERT_EQ(notifications().state(1), NotificationState::Delivered);
    ASSERT_TRUE(store->delete_all());  // the store's values only
    EXPECT_TRUE(items->count("zg.n.1"));

    start_notifications();  // the next run
    EXPECT_EQ(notifications().find(1)->delivered_at, start + 1);
    EXPECT_EQ(notifications().find(2)->notification, repeating);
    EXPECT_EQ(notifications().state(3), NotificationState::Unknown);
    // The notification items are still in the storage, yet the store does not list them as its
    // keys.
    EXPECT_TRUE(WebStore::open(storage, error)->keys().empty());
}

TEST_F(WebServicesTest, ANotificationItemThisBuildWouldNotWriteIsDroppedAndRemoved) {
    start_notifications();
    ASSERT_TRUE(notifications().schedule(daily(1, start + 60)));
    // Text the service wrote itself, so the variants below are wrong just where they were changed.
    const std::string good = items->at("zg.n.1");
    // The good item of notification `id`, with one field changed.
    const auto with = [&](int id, const char* field, nlohmann::json value) {
        // The id is set first and the field second, so the field wins: with(3, "id", 4) gives an
        // item that says 4 under the key of 3.
        nlohmann::json j = nlohmann::json::parse(good);
        j["id"] = id;
        j[field] = std::move(value);
        return j.dump();
    };
    // Some fail on their content: no JSON, a wrong type, a null, a fraction, a state or repeat out
    // of range. Others fail on the key: 7 is written as "zg.n.7", never "zg.n.007", and "x" is no
    // id, however good the item.
    const ItemMap bad = {
        {"zg.n.2", "not json"},
        {"zg.n.3", with(3, "id", 4)},
        {"zg.n.007", with(7, "channel", "daily")},
        {"zg.n.8", with(8, "state", 7)},
        {"zg.n.9", with(9, "fire_time", "tomorrow")},
        {"zg.n.10", with(10, "title", nullptr)},
        {"zg.n.11", with(11, "repeat_seconds", 0)},
        {"zg.n.12", with(12, "fire_time", 1.5)},
        {"zg.n.x", good},
    };
    // Written behind the running service's back; the restart below is what reads them.
    for (const auto& [key, item] : bad) (*items)[key] = item;
    start_notifications();
    ASSERT_EQ(notifications().list().size(), 1u);
    EXPECT_EQ(notifications().list()[0].notification, daily(1, start + 60));
    for (const auto& [key, item] : bad) EXPECT_FALSE(items->count(key)) << key;
}

TEST_F(WebServicesTest, AnalyticsKeepTheLatestEventsInARingOfItems) {
    engine.set_analytics(std::make_unique<LocalAnalyticsClient>(engine, std::make_unique<WebAnalyticsLog>(storage)));
    for (int i = 0; i < 300; ++i) engine.analytics().log_event("tick", "i", std::to_string(i));
    WebAnalyticsLog again(storage);
    std::vector<std::string> lines = again.lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(WebAnalyticsLog::kSlots));
    // Events 44 to 299 are the latest 256, one for each slot; 0 to 43 were overwritten. lines()
    // gives the oldest first.
    EXPECT_EQ(nlohmann::json::parse(lines.front())["value"], "44");
    EXPECT_EQ(nlohmann::json::parse(lines.back())["value"], "299");
    EXPECT_EQ(nlohmann::json::parse(lines.back())["time"], "2024-05-01T10:00:00");
    // The extra item is the ring position under kNextKey.
    EXPECT_EQ(items->size(), static_cast<size_t>(WebAnalyticsLog::kSlots) + 1);

    // The next run goes on where this one stopped; a ring position edited by hand starts at 0.
    again.write({"next_run", "", "", start, 1});
    EXPECT_EQ(nlohmann::json::parse(again.lines().back())["event"], "next_run");
    (*items)[WebAnalyticsLog::kNextKey] = "9999";
    // Built after the edit, so it finds 9999, which lies outside the 256 slots, and begins again
    // at slot 0.
    WebAnalyticsLog edited(storage);
    edited.write({"edited", "", "", start, 1});
    EXPECT_EQ(nlohmann::json::parse(items->at("zg.a.0"))["event"], "edited");

    // With no room left the write must not throw; the failure shows in ok().
    storage->quota = 0;
    edited.write({"refused", "", "", start, 1});
    EXPECT_FALSE(edited.ok());
}

}  // namespace
