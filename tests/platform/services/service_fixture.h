#pragma once
// An engine on the fixed frame time with a journal that notes, for each callback, how many
// frames after the call under test it arrived (0 would mean inside the call itself).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

namespace zg::testing {

inline constexpr float kDt = 1.0f / 60.0f;

class ServiceTest : public ::testing::Test {
protected:
    ServiceTest() { frames(5); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    // Marks the frame the calls under test are made in.
    void mark() { marked_ = engine.time().frame_count; }
    void note(const std::string& what) {
        journal.push_back(std::to_string(engine.time().frame_count - marked_) + " " + what);
    }

    Engine engine;
    std::vector<std::string> journal;

private:
    uint64_t marked_ = 0;
};

using Lines = std::vector<std::string>;

}  // namespace zg::testing
