// Animator state names as content writes them, mapped to what the figure acts out.
#include <gtest/gtest.h>

#include "platform/scene3d/character_action.h"

using namespace zg;

namespace {

struct NameCase {
    const char* state;
    CharacterAction action;
};

const NameCase kNames[] = {
    {"Idle", CharacterAction::Idle},
    {"idle", CharacterAction::Idle},
    {"IDLE", CharacterAction::Idle},
    {"Idle_01", CharacterAction::Idle},
    {"Walk", CharacterAction::Walk},
    {"Run", CharacterAction::Run},
    {"run 2", CharacterAction::Run},
    {"Sprint", CharacterAction::Run},
    {"RunBack", CharacterAction::RunBack},
    {"Run_Back", CharacterAction::RunBack},
    {"run-backwards", CharacterAction::RunBack},
    {"RunBackward", CharacterAction::RunBack},
    {"WalkBack", CharacterAction::RunBack},
    {"Attack", CharacterAction::Attack},
    {"attack2", CharacterAction::Attack},
    {"Shoot", CharacterAction::Attack},
    {"Throw", CharacterAction::Attack},
    {"Hit", CharacterAction::Hit},
    {"GetHit", CharacterAction::Hit},
    {"Die", CharacterAction::Die},
    {"Death", CharacterAction::Die},
    {"Dead", CharacterAction::Die},
    {"Victory", CharacterAction::Victory},
    {"Win", CharacterAction::Victory},
    {"Jump", CharacterAction::Jump},
    {"FlyUp", CharacterAction::FlyUp},
    {"Fly_Up", CharacterAction::FlyUp},
    {"FlyDown", CharacterAction::FlyDown},
    {"Fall", CharacterAction::FlyDown},
    {"Spin", CharacterAction::Spin},
    // The path a layered state machine gives its states.
    {"Base Layer.Run", CharacterAction::Run},
    {"Upper.Body.Attack", CharacterAction::Attack},
    // Anything else stands idle rather than freezing in some other pose.
    {"", CharacterAction::Idle},
    {"Dance of the Seven Veils", CharacterAction::Idle},
    {"Runner", CharacterAction::Idle},
    {"123", CharacterAction::Idle},
    {"RunBackRunBackRunBackRunBackRunBackRunBackRunBack", CharacterAction::Idle},
};

TEST(CharacterAction, StateNamesMapCaseInsensitivelyWithVariants) {
    for (const NameCase& c : kNames)
        EXPECT_EQ(character_action_for_state(c.state), c.action)
            << "'" << c.state << "' gave " << character_action_name(character_action_for_state(c.state));
}

TEST(CharacterAction, EveryActionIsReachableByItsOwnName) {
    for (int i = 0; i < kCharacterActionCount; ++i) {
        const auto action = static_cast<CharacterAction>(i);
        // "run back" -> "runback", "fly up" -> "flyup": the names read back through the table.
        EXPECT_EQ(character_action_for_state(character_action_name(action)), action) << character_action_name(action);
    }
}

}  // namespace
