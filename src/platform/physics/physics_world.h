#pragma once
namespace zg {
class Engine;
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine) : engine_(engine) {}
    void advance(float dt) { (void)dt; }
private:
    Engine& engine_;
};
}  // namespace zg
