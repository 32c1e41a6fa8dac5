#pragma once
namespace zg {
class AudioSystem {
public:
    virtual ~AudioSystem() = default;
};
}  // namespace zg
