#pragma once
// A runner character of the player's side: a recruit waiting on the track (tag "ally_wait"), a
// member of the squad (tag "ally"), and at a won finish a battle unit: its object carries the
// battle Ally, switched off while it runs.
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "runner/Run_Base_Character.h"

class Ally;
namespace zg {
class BoxCollider;
class CharacterModel;
class GameObject;
class ParticleEffect;
}  // namespace zg

class Run_Ally : public Run_Base_Character {
public:
    static constexpr const char* kTagWait = "ally_wait";
    static constexpr const char* kTagMember = "ally";
    static constexpr float kMoveStep = 0.04f;      // of the way to its place, per frame
    static constexpr float kShootInterval = 0.5f;  // seconds between shots
    static constexpr float kTurnToSquadSeconds = 0.8f;

    // Set in the template.
    zg::Ref<zg::GameObject> gun;                     // shown only on backward tracks
    std::vector<zg::Ref<zg::GameObject>> gameMerge;  // shown only as a battle unit
    zg::Ref<zg::GameObject> shadow;
    zg::Ref<zg::GameObject> animObject;  // the model's root, turned by the animation
    zg::Ref<Ally> battleUnit;
    zg::Ref<zg::CharacterModel> figure;  // drawn as a crowd figure while it runs
    zg::Ref<zg::ParticleEffect> gunMuzzel;
    zg::Ref<zg::ParticleEffect> particleDie;

    // Found when created.
    zg::Ref<zg::BoxCollider> _colliderTrigger;
    zg::Ref<zg::GameObject> _posShoot;
    zg::Vec3 _initCenter{0}, _initSize{1};

    bool _isMove = false;
    bool _isShoot = false;
    zg::Vec3 _target{0};
    zg::Vec3 _cachePos{0};
    float _time = 0.0f;
    static inline const zg::Vec3 _scaleInit{0.8f, 0.8f, 0.8f};

    void Init() override;
    void Idle();
    void Run();
    void Attack();
    void Shadow(bool active);
    void JoinPlayer();
    void SetCollider(const zg::Vec3& center, const zg::Vec3& size);
    void Shoot();
    void SetMove(const zg::Vec3& target);
    void Die();
    void Complete();
    // The battle unit's pick and fight colliders: off while it runs, dies or waits for its cell;
    // on, as a unit standing on the board (picked, not yet fighting).
    void SetBoardColliders(bool on);

    void awake() override;
    void start() override;
    void update() override;

private:
    void ActiveAlly(bool active);
    zg::Sequence LoopShoot();
    zg::Sequence DelayMove();
};
