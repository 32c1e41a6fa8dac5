#pragma once
// What a character figure is doing, as read from its Animator's state names. Content names its
// states freely ("Run", "run_01", "Base Layer.RunBackwards"), so the name is normalised (the part
// after the last '.', lower case, letters and digits only, trailing digits dropped) and looked up
// in a table of names and close variants; a name not in it poses idle.
#include <cstdint>
#include <string_view>

namespace zg {

enum class CharacterAction : uint8_t {
    Idle,
    Walk,
    Run,
    RunBack,
    Attack,
    Hit,      // flinch from a blow
    Die,      // falls over and stays down
    Victory,  // jumps and cheers
    Jump,
    FlyUp,
    FlyDown,
    Spin,
};
constexpr int kCharacterActionCount = 12;

CharacterAction character_action_for_state(std::string_view state_name);
const char* character_action_name(CharacterAction action);

// Seconds of one cycle (looping actions) or of the whole act, for states whose clip has no length.
float default_action_length(CharacterAction action);
// Actions that repeat (walk cycles); the others play once and hold their last pose.
bool action_cycles(CharacterAction action);

}  // namespace zg
