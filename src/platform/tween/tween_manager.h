#pragma once
namespace zg {
class Engine;
class TweenManager {
public:
    explicit TweenManager(Engine& engine) : engine_(engine) {}
    void update(float dt, float unscaled_dt) { (void)dt; (void)unscaled_dt; }
private:
    Engine& engine_;
};
}  // namespace zg
