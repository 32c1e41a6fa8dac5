#pragma once
// A runner enemy: standing on the track, or chasing the squad on a backward track. It trades
// itself for the first member that touches it; the members' bullets wear it down.
#include "platform/object.h"
#include "runner/Run_Base_Character.h"

namespace zg {
class CharacterModel;
class Collider;
class ParticleEffect;
class Transform;
}  // namespace zg

class Run_Enemy : public Run_Base_Character {
public:
    static constexpr const char* kTag = "enemy";
    static constexpr int kFlickerFrames = 8;
    static constexpr float kReachDistance = 0.3f;  // a chaser this near the squad's centre has met it

    float hp = 3.0f;
    zg::Ref<zg::CharacterModel> skinnedMeshRenderer;  // flashes red when hit
    int32_t indexMes = 1;
    zg::Ref<zg::ParticleEffect> particleDie;

    bool _isChase = false;
    zg::Ref<zg::Collider> _collider;
    float _curHp = 0.0f;
    zg::Ref<zg::GameObject> _target;
    float _speed = 0.0f;

    void Init() override;
    void Damage(float dmg);
    void AttackPlayer(bool isStop);
    void SetDataChase();
    void Chase() { _isChase = true; }
    void AddHp() { _curHp = 100.0f; }
    bool dead() const { return dead_; }

    void awake() override;
    void update() override;
    void on_trigger_enter(zg::Collider& other) override;

private:
    void Die();
    zg::Sequence Flicker();
    zg::SequenceHandle flicker_;
    bool dead_ = false;
};
