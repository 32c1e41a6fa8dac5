// The local analytics client: the asynchronous dependency check and the bounded logs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/services/analytics_file_log.h"
#include "platform/services/device_services.h"
#include "platform/services/local_analytics_client.h"
#include "platform/services/local_date_time.h"
#include "platform/store/store_fixture.h"
#include "service_fixture.h"

using namespace zg;
using zg::testing::Lines;

namespace {

// Exercises the local analytics client with the device clock set to a known time, so that event
// times can be compared exactly. Events go in through log_event() and are read back from the
// in-memory list or, when a file log is attached, from its lines of JSON. Both stores are bounded
// and keep the newest events. Tests that need a clean or differently built client replace the
// engine's own, and analytics() then returns the new one.
class AnalyticsTest : public zg::testing::ServiceTest {
protected:
    AnalyticsTest() { engine.device().clock().set(*parse_local_time("2024-05-01T10:00:00")); }
    LocalAnalyticsClient& analytics() { return dynamic_cast<LocalAnalyticsClient&>(engine.analytics()); }
};

// Returns the lines without their line breaks, and an empty list if the file cannot be opened.
std::vector<std::string> lines_of(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST_F(AnalyticsTest, TheDependencyCheckAnswersInTheNextFrame) {
    for (bool available : {true, false}) {
        // A new client for each pass, so the answer from the first cannot carry over into ready()
        // for the second.
        engine.set_analytics(std::make_unique<LocalAnalyticsClient>(engine));
        analytics().set_dependencies_available(available);
        journal.clear();
        mark();
        analytics().check_dependencies([this](bool ok) { note(ok ? "available" : "missing"); });
        EXPECT_TRUE(journal.empty());
        frames(2);
        EXPECT_EQ(journal, Lines{available ? "1 available" : "1 missing"});
        EXPECT_EQ(analytics().ready(), available);
    }
}

TEST_F(AnalyticsTest, EventsKeepTheirParameterAndWhenTheyHappened) {
    // Sixty frames move the clock from 10:00:00 to 10:00:01, so the expected time shows that
    // events are stamped when logged and not with the starting time.
    frames(60);  // one second on the device clock
    analytics().log_event("level_start", "level", "3");
    analytics().log_event("app_open");
    const std::vector<AnalyticsEvent> events = analytics().recent_events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "level_start");
    EXPECT_EQ(events[0].param_name, "level");
    EXPECT_EQ(events[0].value, "3");
    EXPECT_EQ(format_local_time(events[0].device_time), "2024-05-01T10:00:01");
    EXPECT_EQ(events[0].frame, engine.time().frame_count);
    EXPECT_EQ(events[1].param_name, "");
}

TEST_F(AnalyticsTest, TheMemoryLogKeepsTheLatestEvents) {
    // Five events more than the memory holds. Values run from 0 to n - 1, so 0 to 4 are pushed out
    // and "5" becomes the oldest left, while event_count() still counts all n.
    const size_t n = LocalAnalyticsClient::kMemoryLimit + 5;
    for (size_t i = 0; i < n; ++i) analytics().log_event("tick", "i", std::to_string(i));
    const std::vector<AnalyticsEvent> events = analytics().recent_events();
    ASSERT_EQ(events.size(), LocalAnalyticsClient::kMemoryLimit);
    EXPECT_EQ(events.front().value, "5");
    EXPECT_EQ(events.back().value, std::to_string(n - 1));
    EXPECT_EQ(analytics().event_count(), n);
}

TEST_F(AnalyticsTest, TheGamesNamesPassAndNamesTheServiceWouldRefuseAreWarnedAboutButKept) {
    std::vector<std::string> warnings;
    // The sink is handed a pointer to the local vector, so it must be taken down before the test
    // returns. That is done before the final checks.
    set_log_sink([](LogLevel, std::string_view text,
                    void* user) { static_cast<std::vector<std::string>*>(user)->emplace_back(text); },
                 &warnings);
    analytics().log_event("good_name", "param_1", "ok");
    // Spaces inside a name and names starting with a digit are accepted without a warning.
    analytics().log_event("level 4 rw at rw_add_coin_in_home", "4", "4");
    analytics().log_event("ads_count 2147483647 at btn_claim_daily_next_day", "run-7", "7");
    EXPECT_TRUE(warnings.empty());
    const std::string too_long(101, 'n');
    // An empty name, a space at either end, control characters, bytes outside ASCII and a length
    // of 101 are each warned about once.
    const char* bad[] = {"", " lead", "trail ", "tab\there", "bell\a", "caf\xc3\xa9", too_long.c_str()};
    for (const char* name : bad) analytics().log_event(name);
    // The event name is fine here, but the line break in the parameter name and the 101-character
    // value add a warning each. The total is 7 + 2 = 9.
    analytics().log_event("fine", "new\nline", std::string(101, 'v'));
    set_log_sink(nullptr, nullptr);
    EXPECT_EQ(warnings.size(), std::size(bad) + 2);
    // Nothing is dropped: seven bad names, the three good events and this last one make 11.
    EXPECT_EQ(analytics().recent_events().size(), std::size(bad) + 4);
}

TEST_F(AnalyticsTest, TheFileLogIsReadableAndBounded) {
    zg::testing::TempFolder dir;
    const std::string path = dir.file("analytics.jsonl");
    constexpr long kLimit = 2000;
    engine.set_analytics(
        std::make_unique<LocalAnalyticsClient>(engine, std::make_unique<AnalyticsFileLog>(path, kLimit)));
    // The quotes in the value have to be escaped in the file, or the line would not parse back to
    // the same text.
    analytics().log_event("shop_open", "from", "menu \"main\"");
    const std::vector<std::string> first = lines_of(path);
    ASSERT_EQ(first.size(), 1u);
    const nlohmann::json line = nlohmann::json::parse(first[0]);
    EXPECT_EQ(line["event"], "shop_open");
    EXPECT_EQ(line["param"], "from");
    EXPECT_EQ(line["value"], "menu \"main\"");
    EXPECT_EQ(line["time"], "2024-05-01T10:00:00");

    // Each line carries a 19-character time, so 500 of them come to at least 9500 bytes and must
    // overflow the 2000-byte limit. Older lines then sit in the ".1" file, which is allowed 200
    // bytes more than the current one.
    for (int i = 0; i < 500; ++i) analytics().log_event("tick", "i", std::to_string(i));
    ASSERT_TRUE(std::filesystem::exists(path + ".1"));
    EXPECT_LT(std::filesystem::file_size(path), static_cast<uintmax_t>(kLimit));
    EXPECT_LT(std::filesystem::file_size(path + ".1"), static_cast<uintmax_t>(kLimit + 200));
    // The newest event is the last line of the current file.
    EXPECT_EQ(nlohmann::json::parse(lines_of(path).back())["value"], "499");
    // The log's path is derived from the database's: same folder, with the fixed name
    // analytics.jsonl.
    EXPECT_EQ(analytics_log_path_beside(dir.file("progress.db")), path);
}

}  // namespace
