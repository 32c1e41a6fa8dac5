#pragma once
// The squad: one physical box running towards +z at `speed`, steered sideways by the joystick,
// carrying its members as children. It adds and removes members, keeps the count badge, makes
// the members shoot on backward tracks, grants a short immunity after a revive, notices when the
// last member is gone, and at a won finish hands the survivors over to the battle board.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "runner/Run_StatePlayer.h"
#include "runner/SetNative.h"

class Ally;
class Run_Ally;
class Run_Formation;
namespace zg {
class BoxCollider;
class GameObject;
class Image;
class Joystick;
class ParticleEffect;
class Rigidbody;
class Text;
}  // namespace zg

class Run_Control : public zg::Component {
public:
    static inline Run_Control* Instance = nullptr;

    static constexpr float kForwardSpeed = 8.0f;
    static constexpr float kBackwardSpeed = 6.0f;
    static constexpr float kSideFactor = 1.2f;  // sideways speed per unit of forward speed
    static constexpr float kTurnRate = 10.0f;   // members turn towards their motion
    static constexpr float kImmortalSeconds = 2.0f;
    static constexpr float kHandOverSpeed = 10.0f;  // units per second, members walking to their cells
    static constexpr float kHandOverSeconds = 2.0f;
    // On the lesson levels (level_unlock below kLessonLevels) the survivors take no lesson cell:
    // cell 2 holds the first free unit and is moved to 12, 1 takes the first level's purchase, 11
    // the second's. The first lesson's move is taught among three units (the free one, one
    // survivor, the purchase): on the first level one survivor stands on the board, the rest fall.
    static constexpr int32_t kLessonLevels = 2;
    static constexpr int32_t kLessonCells[] = {1, 2, 11, 12};
    static constexpr size_t kFirstLessonSurvivors = 1;
    // More members than this are not added: the layout places 32 (the rest run at the centre),
    // the board takes 15, and a squad doubled gate after gate would otherwise outgrow any pool
    // and frame. A full squad shooting back at its chasers still fits a frame.
    static constexpr int32_t kMaxMembers = 500;

    bool forward = true;
    zg::Ref<zg::ParticleEffect> particleShield;
    zg::Ref<Run_Formation> runFormation;
    zg::Ref<zg::Joystick> joystick;  // without one, the input's joystick axis steers
    float speed = kForwardSpeed;
    zg::Vec3 posStart{0};
    zg::Ref<zg::GameObject> canvasCount;
    zg::Ref<zg::Image> rank;
    std::vector<RankSprite> ranks;  // at least 4
    zg::Ref<zg::Text> txtCount;
    std::vector<zg::Ref<Run_Ally>> allies;

    zg::Ref<zg::Rigidbody> _rigid;
    zg::Ref<zg::BoxCollider> _collider;
    bool _isMove = false;
    static inline const zg::Vec3 _centerLow{0, 0.2f, 0}, _sizeLow{1, 0.4f, 1};
    static inline const zg::Vec3 _centerHigh{0, 4, 0}, _sizeHigh{1, 2, 1};
    bool immortal = false;

    void SetData(const zg::Vec3& posStart);
    void Move();
    void Stop();
    void GoHorizontal(float dir);
    int32_t GetCount() const { return static_cast<int32_t>(allies.size()); }
    void CheckCanvas();
    void AddAlly(int32_t count);
    void AddAlly(Run_Ally& runAlly);
    // False when `ally` is no longer a member (another hit took it earlier in the same step).
    bool RemoveAlly(Run_Ally& ally, bool formationAndDelay);
    void RemoveAlly(int32_t count);
    void PlayAnimAllies(Run_StatePlayer statePlayer, bool nextIsRun);
    void Jump() { PlayAnimAllies(Run_StatePlayer::Jump, false); }
    void Landing() {}
    void SetLevelColliderAlly(int32_t level);
    void CheckShoot(bool checkDis);
    bool CheckMove() const;
    void CheckLose();
    void Immortal();
    void Fall();
    void Win();
    void MoveMerge();
    void DelayCall(float time, std::function<void()> action, bool realtime = false);

    // Puts the squad back on its feet at `pos` (a revive after a fall): held to its height again,
    // no gravity, shadows shown.
    void PlaceAt(const zg::Vec3& pos);
    // Every member leaves at once without the loss being announced (the track is rebuilt).
    void ClearSilently();
    bool finished() const { return finished_; }
    // The badge sprite index and box SetNativeSprite gets for a squad of n.
    static int32_t RankIndex(int32_t n);
    static zg::Vec2 RankBox(int32_t n);

    void awake() override;
    void update() override;
    void on_destroy() override;

private:
    void HandOver();
    void SetRunningBox();
    zg::Sequence IEImmortal();
    zg::SequenceHandle immortal_;
    bool lost_ = false;      // LoseRun was told; it is told again only after a member joins
    bool silent_ = false;    // members leave without the loss being announced
    bool finished_ = false;  // Win() ran for this track
};
