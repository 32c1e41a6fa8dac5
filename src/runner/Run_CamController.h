#pragma once
// The game camera during the runner stage: the start pose at the track's start, the running pose
// when play is pressed, the follow of the squad (after every other per-frame step, its x held to
// limitPosX), the tilts on ramps, and the move to the board's view at the end of a won run.
#include <cstdint>
#include <functional>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace zg {
class GameObject;
}

enum class CameraType : int32_t { Up = 0, Down = 1, Forward = 2, Back = 3 };

class Run_CamController : public zg::Component {
public:
    static inline Run_CamController* Instance = nullptr;
    static constexpr float kToRunSeconds = 0.4f;
    static constexpr float kTiltSeconds = 1.0f;
    static constexpr float kMergeTurnSpeed = 40.0f;  // degrees per second
    static constexpr float kMergeMoveSpeed = 10.0f;  // units per second
    static constexpr float kBackwardMergeSeconds = 0.2f;

    zg::Vec3 posGameMerge{0, 17.32f, -13.88f};
    zg::Vec3 angleGameMerge{57.09f, 0, 0};
    zg::Ref<zg::GameObject> player;
    zg::Vec3 offsetStart{0, 9, -11}, angleX{35, 0, 0};
    zg::Vec3 offsetRun{0, 11, -12}, angleXRun{40, 0, 0};
    zg::Vec3 offsetBackward{0, 10, 12}, angleXBackward{38, 180, 0};
    zg::Vec3 offsetBackwardStart{0, 8, 10}, angleXBackwardStart{32, 180, 0};
    float speed = 0.0002f;
    zg::Vec2 limitPosX{-4, 4};
    zg::Vec3 angleUp{25, 0, 0}, angleDown{55, 0, 0};

    bool _isFollow = false;
    zg::Vec3 _velo{0};
    zg::Vec3 _curOffset{0};

    void SetCamera();
    void FollowPlayer(std::function<void()> action);
    void ChangeCamera(CameraType type);
    void MoveMerge(std::function<void()> action);

    void awake() override;
    void late_update() override;
    void on_disable() override;
    void on_destroy() override;

private:
    bool Forward() const;
    zg::Vec3 PlayerPos() const;
};
