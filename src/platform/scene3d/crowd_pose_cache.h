#pragma once
// The poses of a frame's crowd figures (CharacterModel::crowd()), each worked out once: figures
// of one build (proportions, grip, attack style) in the same state at the same point of its clip
// share one rig. Clip times are taken to the nearest 1/60 s, looping clips by their phase, so a
// squad that joined over several frames still shares a handful of poses; the pose a figure gets
// is the one of its rounded time, so every sharer draws exactly the same.
//
// Plain data, no GL: the renderer asks for each crowd figure's pose, and tests can too. Steady
// frames allocate nothing once the tables have grown.
#include <cstdint>
#include <vector>

#include "platform/scene3d/character_model.h"
#include "platform/scene3d/character_rig.h"

namespace zg {

class CrowdPoseCache {
public:
    static constexpr float kStepsPerSecond = 60.0f;

    struct Pose {
        CharacterRig rig;
        float item_shown = 1;
        float glow = 0;
    };

    // Forgets the last frame's poses.
    void clear();
    // The shared pose of `model` now, made the first time its build and moment are asked for.
    uint32_t pose_of(const CharacterModel& model);
    const Pose& operator[](uint32_t index) const { return poses_[index]; }
    size_t size() const { return poses_.size(); }

    // The source with its clip times rounded as sharing rounds them.
    static CharacterPoseSource rounded(const CharacterPoseSource& source);

private:
    // Every field four bytes, so the key hashes and compares as its bytes.
    struct Key {
        float height, girth, head_size, limb_thickness, item_size;
        uint32_t grip;               // item, off hand and attack style
        uint32_t current, previous;  // action and loop flag
        float current_time, current_length, previous_time, previous_length, weight;
        bool operator==(const Key&) const = default;
    };
    static Key key_of(const CharacterModel& model, const CharacterPoseSource& source);
    static uint64_t hash(const Key& key);
    void grow();

    std::vector<Key> keys_;
    std::vector<Pose> poses_;
    std::vector<uint32_t> table_;  // open addressing: pose index + 1, 0 for empty
};

}  // namespace zg
