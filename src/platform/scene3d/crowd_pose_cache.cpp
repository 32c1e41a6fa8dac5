/*
 * Turns a crowd figure's exact moment into a shared pose index: the source is rounded, packed with
 * the figure's build into a key and looked up in a hash table, and a miss builds the rig. Keys and
 * poses sit at the same index in two arrays, and table slots hold that index plus one. Indices
 * hold until clear, while a reference to a pose lasts only until the next new pose, which may move
 * the array.
 */
#include "platform/scene3d/crowd_pose_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace zg {
namespace {

constexpr float kFadeSteps = 16.0f;

ActionTime rounded_time(ActionTime at) {
    const float length = at.length > 0 ? at.length : default_action_length(at.action);
    float t = std::max(at.time, 0.0f);
    if (at.loop && length > 0) t = std::fmod(t, length);
    t = std::min(t, 1000.0f);
    // In a looping 1 s clip, 2.51 s wraps to 0.51 and rounds to 31/60; 0.995 s rounds up to 1,
    // which the check below turns into 0.
    t = std::round(t * CrowdPoseCache::kStepsPerSecond) / CrowdPoseCache::kStepsPerSecond;
    // The end of a cycle is its start.
    if (at.loop && t >= length) t = 0;
    at.time = t;
    return at;
}

uint32_t action_bits(const ActionTime& at) { return uint32_t(at.action) | uint32_t(at.loop) << 8; }

}  // namespace

CharacterPoseSource CrowdPoseCache::rounded(const CharacterPoseSource& s) {
    CharacterPoseSource out;
    out.current = rounded_time(s.current);
    out.weight = std::round(std::clamp(s.weight, 0.0f, 1.0f) * kFadeSteps) / kFadeSteps;
    // A weight of 0.97 rounds to 1 (15.52 of 16 steps), so a nearly finished fade drops its
    // previous state and can share.
    if (out.weight < 1) out.previous = rounded_time(s.previous);
    return out;
}

CrowdPoseCache::Key CrowdPoseCache::key_of(const CharacterModel& model, const CharacterPoseSource& s) {
    const CharacterLook l = model.drawn_look();
    Key k{};
    k.height = l.height;
    k.girth = l.girth;
    k.head_size = l.head_size;
    k.limb_thickness = l.limb_thickness;
    k.item_size = l.item_size;
    k.grip = uint32_t(l.item) | uint32_t(l.off_hand) << 8 | uint32_t(resolved_attack_style(l)) << 16;
    k.current = action_bits(s.current);
    k.current_time = s.current.time;
    k.current_length = s.current.length;
    k.weight = s.weight;
    if (s.weight < 1) {
        k.previous = action_bits(s.previous);
        k.previous_time = s.previous.time;
        k.previous_length = s.previous.length;
    }
    return k;
}

uint64_t CrowdPoseCache::hash(const Key& key) {
    static_assert(sizeof(Key) == 13 * 4, "no padding: the key hashes as its bytes");
    uint32_t words[sizeof(Key) / 4];
    std::memcpy(words, &key, sizeof(Key));
    uint64_t h = 1469598103934665603ull;
    for (uint32_t w : words) h = (h ^ w) * 1099511628211ull;
    // The table index uses the low bits, so the high ones are folded into them.
    return h ^ (h >> 29);
}

void CrowdPoseCache::clear() {
    keys_.clear();
    poses_.clear();
    std::fill(table_.begin(), table_.end(), 0u);
}

void CrowdPoseCache::grow() {
    table_.assign(std::max<size_t>(64, table_.size() * 2), 0u);
    const size_t mask = table_.size() - 1;
    for (size_t i = 0; i < keys_.size(); ++i) {
        size_t at = hash(keys_[i]) & mask;
        while (table_[at]) at = (at + 1) & mask;
        table_[at] = static_cast<uint32_t>(i + 1);
    }
}

uint32_t CrowdPoseCache::pose_of(const CharacterModel& model) {
    const CharacterPoseSource source = rounded(model.pose_source());
    const Key key = key_of(model, source);
    // Growing past half full keeps an empty slot for the probe to stop at, and gives the first
    // call a table; the 33rd key takes 64 slots to 128.
    if ((keys_.size() + 1) * 2 > table_.size()) grow();
    const size_t mask = table_.size() - 1;
    size_t at = hash(key) & mask;
    while (const uint32_t slot = table_[at]) {
        if (keys_[slot - 1] == key) return slot - 1;
        at = (at + 1) & mask;
    }
    const auto index = static_cast<uint32_t>(keys_.size());
    keys_.push_back(key);
    const CharacterPose pose = model.pose_from(source);
    Pose& p = poses_.emplace_back();
    build_character_rig(model.drawn_look(), pose, p.rig);
    p.item_shown = pose.item_shown;
    p.glow = pose.glow;
    table_[at] = index + 1;
    return index;
}

}  // namespace zg
