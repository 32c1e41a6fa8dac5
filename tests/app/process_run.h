#pragma once
// The level's run played through the automation of a game process as a careful player would:
// play, then a quarter second at a time, steering with the joystick towards the better gate of
// the next row (or the next recruit) and round the saws and bombs ahead, until the survivors are
// on the board and the runner's screen is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "subprocess.h"

namespace zg::test {

inline nlohmann::json process_reply(Child& game, const std::string& command) {
    game.send(command + "\n");
    return nlohmann::json::parse(game.read_line(), nullptr, false);
}

// The reply to `command`, which the test expects to work: a refusal fails the test with the line.
inline nlohmann::json ask(Child& game, const std::string& command) {
    game.send(command + "\n");
    const std::string line = game.read_line();
    nlohmann::json reply = nlohmann::json::parse(line, nullptr, false);
    EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << command << " -> " << line;
    return reply;
}

// The squad's count after passing a gate.
inline double gate_result(double n, const nlohmann::json& gate) {
    const std::string op = gate.value("operation", "");
    const double k = gate.value("count", 0);
    if (op == "add") return n + k;
    if (op == "subtract") return n - k;
    if (op == "multiply") return n * 2;
    if (op == "divide") return k > 0 ? std::floor(n / k) : n;
    return n;
}

// Where to steer: the x the squad should make for, given the runner state.
inline double steer_target(const nlohmann::json& runner) {
    const nlohmann::json& squad = runner["squad"];
    const double x = squad.value("x", 0.0), z = squad.value("z", 0.0), n = squad.value("count", 1);
    double target = x;
    double row_z = 1e9;
    for (const auto& g : runner["gates"])
        if (g.value("z", 0.0) > z + 0.5) row_z = std::min(row_z, g.value("z", 0.0));
    if (row_z - z < 30.0) {
        double best = -1e9, best_x = x;
        for (const auto& g : runner["gates"]) {
            if (std::abs(g.value("z", 0.0) - row_z) > 0.1) continue;
            const double v = gate_result(n, g);
            if (v > best) best = v, best_x = g.value("x", 0.0);
        }
        if (best > n) {
            target = best_x;
        } else {
            // Nothing in the row is worth taking: pass beside its gates.
            constexpr double kClear = 3.0;
            for (const auto& g : runner["gates"]) {
                const double gx = g.value("x", 0.0);
                if (std::abs(g.value("z", 0.0) - row_z) <= 0.1 && std::abs(target - gx) < kClear)
                    target = gx + (gx <= 0 ? kClear + 0.5 : -kClear - 0.5);
            }
        }
    } else {
        double nearest = 1e9;
        for (const auto& r : runner["recruits"]) {
            const double dz = r.value("z", 0.0) - z;
            if (dz > 0.5 && dz < 20.0 && dz < nearest) nearest = dz, target = r.value("x", 0.0);
        }
    }
    for (const auto& h : runner["hazards"]) {
        const double dz = h.value("z", 0.0) - z, hx = h.value("x", 0.0), half = h.value("w", 1.0) / 2 + 1.3;
        if (dz < -1.0 || dz > 14.0 || std::abs(target - hx) >= half) continue;
        const double left = hx - half, right = hx + half;
        const bool left_ok = left > -5.0, right_ok = right < 5.0;
        if (left_ok && (!right_ok || std::abs(target - left) < std::abs(target - right)))
            target = left;
        else if (right_ok)
            target = right;
    }
    return std::clamp(target, -5.0, 5.0);
}

// True once the run is won and handed over; false if the squad is lost or two minutes pass.
inline bool play_run(Child& game) {
    if (!process_reply(game, "tap btnPlay").value("ok", false)) return false;
    for (int step = 0; step < 4 * 120; ++step) {
        const nlohmann::json runner = process_reply(game, "state runner")["state"];
        if (runner.value("lose", false)) return false;
        if (runner.value("outcome", "") == "won") {
            process_reply(game, "joystick 0");
            if (!runner.value("shown", true)) return true;
        } else if (runner.contains("squad")) {
            double push = std::clamp((steer_target(runner) - runner["squad"].value("x", 0.0)) * 0.6, -1.0, 1.0);
            if (!runner.value("forward", true)) push = -push;  // the camera looks back: the screen's right is -x
            process_reply(game, "joystick " + std::to_string(push));
        }
        process_reply(game, "advance 0.25");
    }
    return false;
}

}  // namespace zg::test
