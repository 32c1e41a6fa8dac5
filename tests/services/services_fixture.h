/*
 * Runs an engine by hand in fixed steps and records what it logs and which analytics events go
 * out. The constructor routes the log into the fixture and the destructor unhooks it again, so two
 * of these fixtures must not be alive at once. Tests add the bootstrap and the adapter through the
 * helpers, advance time with frames(), and then compare events or log lines as exact strings.
 */
#pragma once
// An engine on the fixed frame time with the log captured, and helpers to reach our stand-in
// ad network and analytics client.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/services/device_services.h"
#include "platform/services/headless_device.h"
#include "platform/services/local_analytics_client.h"
#include "platform/services/stand_in_ads_network.h"
#include "platform/store/key_value_store.h"
#include "services/AdsAdapter.h"
#include "services/VantorRemote.h"

namespace services_test {

inline constexpr double kDt = 1.0 / 60.0;

struct LogLine {
    zg::LogLevel level;
    std::string text;
};

class ServicesTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so `log` exists by the time the sink can write to
    // it. Lines logged while the engine is being constructed are not captured.
    ServicesTest() {
        zg::set_log_sink(
            [](zg::LogLevel level, std::string_view text, void* user) {
                static_cast<ServicesTest*>(user)->log.push_back({level, std::string(text)});
            },
            this);
    }
    ~ServicesTest() override {
        // The sink holds a raw pointer to this fixture and must go before the members do. `log` is
        // declared after `engine` and so is destroyed first; a line logged during engine teardown
        // would otherwise land in a dead vector.
        zg::set_log_sink(nullptr, nullptr);
        // Puts logging back on for the next test in case this one switched it off.
        zg::set_logging_enabled(true);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }

    static AdsSettings test_settings(bool development = true) {
        AdsSettings s;
        s.app_key = "test-app-key";
        s.rewarded_ad_unit = "test-rewarded";
        s.app_open_ad_unit = "test-app-open";
        s.development_build = development;
        return s;
    }
    AdsAdapter* add_adapter(bool development = true, const std::string& name = "AdsAdapter") {
        return engine.create(name)->add_component<AdsAdapter>(test_settings(development));
    }
    // Analytics on: the bootstrap object's check answers in the next frame.
    void bring_up_analytics() {
        engine.create("VantorRemote")->add_component<VantorRemote>();
        frames(1);
        // On failure this returns from the helper alone; the calling test carries on.
        ASSERT_TRUE(VantorRemote::initialized(engine));
    }

    // A cast to a reference throws std::bad_cast when the engine holds another implementation, so
    // a wrong setup fails at once.
    zg::StandInAdsNetwork& ads() { return dynamic_cast<zg::StandInAdsNetwork&>(engine.ads()); }
    zg::LocalAnalyticsClient& analytics() { return dynamic_cast<zg::LocalAnalyticsClient&>(engine.analytics()); }
    zg::HeadlessDevice& device() { return dynamic_cast<zg::HeadlessDevice&>(engine.device()); }

    // "name key=value" for each event sent so far.
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const zg::AnalyticsEvent& e : analytics().recent_events())
            out.push_back(e.name + " " + e.param_name + "=" + e.value);
        return out;
    }
    // The log lines, without the client's warnings about event names with spaces.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const LogLine& l : log)
            if (l.text.rfind("analytics:", 0) != 0) out.push_back(l.text);
        return out;
    }
    size_t count_message(const std::string& text) const {
        size_t n = 0;
        // Compares the whole line, so a count of zero means something only if the expected text is
        // exactly what would be logged.
        for (const LogLine& l : log) n += l.text == text;
        return n;
    }

    zg::Engine engine;
    std::vector<LogLine> log;
};

using Lines = std::vector<std::string>;

}  // namespace services_test
