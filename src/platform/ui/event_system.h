#pragma once
namespace zg {
class Engine;
class Input;
class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}
    void process(Input& input) { (void)input; }
private:
    Engine& engine_;
};
}  // namespace zg
