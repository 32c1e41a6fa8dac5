/*
 * Turns an Animator's state name into the action a figure acts out, and holds the fixed facts
 * about an action: its label, its fallback length and whether it repeats. The name is reduced into
 * a small stack buffer and compared with a constant table, so a lookup allocates nothing. No state
 * is kept between calls. A name that finds no match comes back as Idle, so callers have no failure
 * to handle.
 */
#include "platform/scene3d/character_action.h"

#include <array>

namespace zg {
namespace {

// Entries are compared with a key that is already normalised, so a name written here with a
// capital, a space or a trailing digit could never match.
struct NameEntry {
    std::string_view name;  // normalised
    CharacterAction action;
};

using A = CharacterAction;
// clang-format off
constexpr NameEntry kNames[] = {
    {"idle", A::Idle},           {"stand", A::Idle},          {"standing", A::Idle},      {"wait", A::Idle},
    {"breathe", A::Idle},        {"walk", A::Walk},           {"walking", A::Walk},       {"move", A::Walk},
    {"moving", A::Walk},         {"run", A::Run},             {"running", A::Run},        {"sprint", A::Run},
    {"runforward", A::Run},      {"runback", A::RunBack},     {"runbackward", A::RunBack}, {"runbackwards", A::RunBack},
    {"backrun", A::RunBack},    {"walkback", A::RunBack},   {"walkbackward", A::RunBack},
    {"walkbackwards", A::RunBack}, {"backward", A::RunBack},  {"backwards", A::RunBack},  {"retreat", A::RunBack},
    {"attack", A::Attack},       {"attacking", A::Attack},    {"strike", A::Attack},
    {"swing", A::Attack},        {"slash", A::Attack},        {"shoot", A::Attack},       {"shooting", A::Attack},
    {"fire", A::Attack},         {"throw", A::Attack},        {"cast", A::Attack},        {"punch", A::Attack},
    {"beam", A::Attack},         {"laser", A::Attack},        {"hit", A::Hit},            {"hurt", A::Hit},
    {"damage", A::Hit},          {"damaged", A::Hit},         {"gethit", A::Hit},         {"die", A::Die},
    {"dead", A::Die},            {"death", A::Die},           {"dying", A::Die},          {"victory", A::Victory},
    {"win", A::Victory},         {"cheer", A::Victory},       {"celebrate", A::Victory},  {"dance", A::Victory},
    {"jump", A::Jump},           {"jumping", A::Jump},        {"hop", A::Jump},           {"flyup", A::FlyUp},
    {"fly", A::FlyUp},           {"flying", A::FlyUp},        {"rise", A::FlyUp},         {"up", A::FlyUp},
    {"flydown", A::FlyDown},     {"fall", A::FlyDown},        {"falling", A::FlyDown},    {"down", A::FlyDown},
    {"land", A::FlyDown},        {"spin", A::Spin},           {"spinning", A::Spin},      {"twirl", A::Spin},
    {"whirl", A::Spin},
};
// clang-format on

constexpr size_t kMaxName = 40;

}  // namespace

// "Base Layer.Run_01" is cut to "Run_01" at the dot, filtered to "run01" and stripped to "run",
// which gives Run. The whole key has to match, so "RunFast" gives Idle.
CharacterAction character_action_for_state(std::string_view state_name) {
    if (const size_t dot = state_name.rfind('.'); dot != std::string_view::npos) state_name.remove_prefix(dot + 1);
    std::array<char, kMaxName> buffer{};
    size_t n = 0;
    for (char c : state_name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const bool letter = c >= 'a' && c <= 'z', digit = c >= '0' && c <= '9';
        if (!letter && !digit) continue;
        // Exactly 40 letters and digits fit; one more ends the search before it could write past
        // the buffer. Trailing digits count towards the 40, since they are dropped only after the
        // loop.
        if (n == kMaxName) return A::Idle;  // no name we know is that long
        buffer[n++] = c;
    }
    while (n > 0 && buffer[n - 1] >= '0' && buffer[n - 1] <= '9') --n;
    // A name made of digits alone, or one that ends in a dot, leaves an empty key, which matches
    // no entry and so poses idle.
    const std::string_view key(buffer.data(), n);
    for (const NameEntry& e : kNames)
        if (e.name == key) return e.action;
    return A::Idle;
}

const char* character_action_name(CharacterAction action) {
    // Indexed by the enum's value, so the order must follow CharacterAction. Raising the count
    // without adding a name would leave a null pointer in the last place.
    static constexpr const char* kActionNames[kCharacterActionCount] = {
        "idle", "walk", "run", "run back", "attack", "hit", "die", "victory", "jump", "fly up", "fly down", "spin"};
    const auto i = static_cast<size_t>(action);
    return i < kCharacterActionCount ? kActionNames[i] : "?";
}

// evaluate_pose divides by this when a state has no length of its own, so each value must stay
// above zero.
float default_action_length(CharacterAction action) {
    switch (action) {
        case A::Idle: return 2.0f;
        case A::Walk: return 1.0f;
        case A::Run:
        case A::RunBack: return 0.6f;
        case A::Attack: return 0.6f;
        case A::Hit: return 0.35f;
        case A::Die: return 0.8f;
        case A::Victory: return 1.0f;
        case A::Jump: return 0.7f;
        case A::FlyUp:
        case A::FlyDown: return 0.8f;
        case A::Spin: return 0.5f;
    }
    return 1.0f;
}

bool action_cycles(CharacterAction action) {
    switch (action) {
        case A::Idle:
        case A::Walk:
        case A::Run:
        case A::RunBack:
        case A::Victory:
        case A::FlyUp:
        case A::FlyDown:
        case A::Spin: return true;
        // Attack, Hit, Die and Jump end here, and so would a new action until it is listed above.
        default: return false;
    }
}

}  // namespace zg
