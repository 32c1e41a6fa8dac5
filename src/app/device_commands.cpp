// clock, network, pause, quit-event: the phone around the game.
#include <cstdint>

#include "app/automation_driver.h"
#include "app/number_text.h"
#include "app/standard_commands.h"
#include "platform/engine.h"
#include "platform/services/headless_device.h"
#include "platform/services/local_date_time.h"

namespace zg {
namespace {

// A century either way is more than any test of daily rewards or timers needs.
constexpr int64_t kMaxClockMinutes = 100LL * 366 * 24 * 60;
// The last time `clock set` takes.
constexpr LocalDateTime kLastClockTime{9999, 12, 31, 23, 59, 59};

// Reads the clock back, so the reply carries the time after the change its caller has just made.
Reply clock_reply(DeviceServices& device) {
    Reply r = ok_reply();
    r["clock"] = format_local_time(device.clock().now());
    return r;
}

// Works in two stages: the checks run here, against the clock as it stands now, and the returned
// action makes the change and replies. An empty action means the arguments were refused. Two
// arguments are a set or an advance; one is a signed count of minutes.
CommandAction parse_clock(AutomationDriver& d, CommandArgs& a) {
    if (!a.count(1, 2)) return {};
    DeviceServices& device = d.engine().device();
    if (a.size() == 2) {
        auto word = a.choice(0, "the first argument", {"set", "advance"});
        // choice gives the index of the matched word, so 1 is advance; set and an unknown word
        // both go on to the code below.
        if (word && *word == 1) {
            // The upper bound comes to 3,162,240,000 seconds, which needs 64 bits.
            auto seconds = a.integer(1, "SECONDS", 0, kMaxClockMinutes * 60);
            if (!seconds) return {};
            if (device.clock().now() + *seconds > *to_local_seconds(kLastClockTime)) {
                a.fail("the clock cannot go past the year 9999");
                return {};
            }
            // Frames are not run: the game sees the new time in its next frame.
            return [&device, s = *seconds] {
                device.clock().advance_seconds(s);
                return clock_reply(device);
            };
        }
        // After an unknown first word DATETIME is not read, and the next test refuses the command.
        auto when = word ? a.bare(1, "DATETIME") : std::nullopt;
        if (!when) return {};
        auto seconds = parse_local_time(*when);
        if (!seconds) {
            a.fail("DATETIME must be a local date and time YYYY-MM-DDTHH:MM:SS (from 1970), got '" +
                   std::string(*when) + "' (usage: " + std::string(a.usage()) + ")");
            return {};
        }
        return [&device, s = *seconds] {
            device.clock().set(s);
            return clock_reply(device);
        };
    }
    const CommandWord& w = a.word(0);
    std::optional<int64_t> minutes;
    // The sign is required and a quoted word does not count: a bare 30 or a quoted "+30" leaves
    // minutes empty and is refused below.
    if (!w.quoted && (w.text.starts_with('+') || w.text.starts_with('-'))) minutes = parse_integer(w.text, true);
    // Bounding the minutes here also keeps m * 60 below well within 64 bits.
    if (!minutes || *minutes < -kMaxClockMinutes || *minutes > kMaxClockMinutes) {
        a.fail("expects +MINUTES or -MINUTES, a whole number of minutes with its sign (up to a century), got '" +
               w.text + "' (usage: " + std::string(a.usage()) + ")");
        return {};
    }
    // Frames are not run: the game sees the new time in its next frame.
    const int64_t m = *minutes;
    const int64_t after = device.clock().now() + m * 60;
    // Local seconds count from 1970, so a negative sum lies before it. With the clock at 3600, -60
    // gives 0 and passes, while -61 gives -60 and is refused.
    if (after < 0) {
        a.fail("the clock cannot go back before 1970");
        return {};
    }
    if (after > *to_local_seconds(kLastClockTime)) {
        a.fail("the clock cannot go past the year 9999");
        return {};
    }
    return [&device, m] {
        device.clock().advance_minutes(m);
        return clock_reply(device);
    };
}

// Returns null, with the failure already recorded, when the engine runs on another kind of device;
// the caller must test for it.
HeadlessDevice* headless_device(AutomationDriver& d, CommandArgs& a) {
    auto* device = dynamic_cast<HeadlessDevice*>(&d.engine().device());
    if (!device) a.fail("not available: the device is not the headless one");
    return device;
}

CommandAction parse_network(AutomationDriver& d, CommandArgs& a) {
    auto on = a.count(1) ? a.choice(0, "STATE", {"on", "off"}) : std::nullopt;
    // The device is looked up once the argument is valid, so the one null test below covers both a
    // bad argument and the wrong device.
    HeadlessDevice* device = on ? headless_device(d, a) : nullptr;
    if (!device) return {};
    return [device, reachable = *on == 0] {
        device->set_network_reachable(reachable);
        Reply r = ok_reply();
        r["network"] = device->network_reachable();
        return r;
    };
}

CommandAction parse_pause(AutomationDriver& d, CommandArgs& a) {
    auto on = a.count(1) ? a.choice(0, "STATE", {"on", "off"}) : std::nullopt;
    if (!on) return {};
    LifecycleEvents& life = d.engine().device().lifecycle();
    const bool pause = *on == 0;
    // Asking for the state already in force is an error rather than a no-op, judged when the
    // command is parsed.
    if (life.paused() == pause) {
        a.fail(pause ? "the game is already paused" : "the game is not paused");
        return {};
    }
    return [&life, pause] {
        life.raise_pause(pause);
        Reply r = ok_reply();
        r["paused"] = life.paused();
        return r;
    };
}

// Raises the event without dispatching it; GameSession::shut_down checks for this and does not
// raise a second one.
CommandAction parse_quit_event(AutomationDriver& d, CommandArgs& a) {
    if (!a.count(0)) return {};
    LifecycleEvents& life = d.engine().device().lifecycle();
    return [&life] {
        life.raise_quit();
        return ok_reply();
    };
}

}  // namespace

void add_device_commands(CommandTable& t) {
    t.add({"clock", "clock +MINUTES | clock -MINUTES | clock advance SECONDS | clock set YYYY-MM-DDTHH:MM:SS",
           "moves or sets the device's local clock (no frames run)", parse_clock});
    t.add({"network", "network on|off", "makes the network reachable or not", parse_network});
    t.add({"pause", "pause on|off", "sends the game to the background or brings it back (delivered in the next frame)",
           parse_pause});
    t.add({"quit-event", "quit-event",
           "the phone tells the game it is closing (delivered in the next frame); the "
           "program keeps running",
           parse_quit_event});
}

}  // namespace zg
