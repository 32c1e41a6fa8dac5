#pragma once
// The runner stage's controller: it switches the scene between the battle and the runner
// presentations, chooses the current level's track, creates it and places on it the recruits,
// standing enemies, gates, keys and fences of its data, resets the squad and the camera, keeps
// the lists of live recruits, enemies and gates, and spawns the chasers of backward tracks.
//
// Its tracks come from outside: `maps` (templates) and the parallel `datas`. A scene without
// tracks plays its levels on the board alone: the camera comes back over it and the home screen
// is refreshed.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "runner/Run_DataMap.h"
#include "ui/LevelRoad.h"

class Run_Ally;
class Run_BoardChange;
class Run_Enemy;
class Run_Map;
namespace zg {
class GameObject;
class ParticleEffect;
class Prefab;
}  // namespace zg

class Run_LevelController : public zg::Component, public LevelRoad {
public:
    static inline Run_LevelController* instance = nullptr;
    static inline Run_LevelController*& Instance = instance;
    // Past the authored order, tracks are drawn from this index on.
    static constexpr int32_t kFirstDrawnTrack = 5;
    static constexpr float kChaseApproach = 35.0f;
    static constexpr float kChaseApproachFinal = 25.0f;
    static constexpr float kChaseApproachSeconds = 2.0f;
    static constexpr float kChaseSpreadX = 3.0f;
    static constexpr float kClearDamage = 1000.0f;
    static constexpr float kFinalWaveHp = 100.0f;
    static inline const zg::Vec3 _disPlayer{0, 0, -35};
    static inline const zg::Vec3 kKeyScale{2, 2, 2};

    // Set with the scene.
    std::vector<zg::Ref<zg::GameObject>> deActives;
    std::vector<zg::Ref<zg::GameObject>> runs;
    std::vector<const zg::Prefab*> maps;  // the track templates; they outlive the controller
    std::vector<Run_DataMap> datas;       // entry i: the data of maps[i]
    std::vector<zg::Ref<zg::ParticleEffect>> particleSkulls;

    // Run-time state.
    int32_t lv = 0;
    std::vector<zg::Ref<Run_Ally>> runAllies;
    std::vector<zg::Ref<Run_Enemy>> enemies;
    bool endBackWard = false;
    std::vector<zg::Ref<Run_BoardChange>> boardChanges;
    zg::Ref<zg::GameObject> _map;

    void ReloadRun() override;
    void SavePref() override;
    bool RunShown() const override;
    void InsMap();
    void RestartLv(bool restart);
    void SetInfor(zg::GameObject& obj, zg::GameObject& parent, const zg::Vec3& localPos, const zg::Vec3& localAngle);
    void ActiveGameRun(bool yes);
    void ClearRunAllyOnMap();
    void ClearEnemy();
    void ClearBoard();
    Run_Map* GetCurMap() const;
    void PlayParticle(const zg::Vec3& pos);

    // The chase of backward tracks.
    void EnemyChase();
    void InsEnemyChase();
    void EndBackWard();
    // The squad was emptied: the chase ends and a revive does not bring it back.
    void StopChase();

    // The data of the current track (an empty forward one when the lists are short).
    const Run_DataMap& CurData() const;
    // Counts the builds of the track: what waits on one attempt ends with it.
    int32_t attempt() const { return attempt_; }
    // How many keys and fences stand on the current track.
    size_t KeysPlaced() const;
    size_t FencesPlaced() const;
    // The key or fence placed for entry `index` of the current data's keys or fences, or null
    // (a key already taken, an index past the list): what a track's actions call at run time.
    zg::GameObject* PlacedKey(size_t index) const;
    zg::GameObject* PlacedFence(size_t index) const;

    void awake() override;
    void start() override;
    void on_destroy() override;

private:
    zg::Sequence IEStart();
    zg::Sequence EChase(int32_t attempt);
    void BoardOnly();
    // Hands every pooled piece still under the track back to the pool before the track goes.
    void ReleaseTrack();
    void ReturnPlaced(std::vector<zg::Ref<zg::GameObject>>& placed);

    int32_t attempt_ = 0;
    zg::SequenceHandle chase_;
    std::vector<zg::Ref<zg::GameObject>> keys_, fences_;
    std::vector<bool> collected_;  // keys of this track instance already picked up
    static const Run_DataMap kNoData;
};
