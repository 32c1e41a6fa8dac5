#pragma once
// An arithmetic gate of the track: "+5" adds five members, "-3" takes three, "x2" doubles the
// squad, "%2" takes half. Gates side by side are partners: passing one sinks them all.
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "runner/Run_DataMap.h"

namespace zg {
class Collider;
class Image;
class Text;
}  // namespace zg

class Run_BoardChange : public zg::Component {
public:
    static constexpr float kSinkDepth = 5.0f;
    static constexpr float kSinkSeconds = 3.0f;

    Calculator calculator = Calculator::Addition;
    int32_t count = 0;
    zg::Color red{0.9f, 0.2f, 0.2f, 0.85f};
    zg::Color green{0.2f, 0.8f, 0.3f, 0.85f};
    zg::Ref<zg::Image> bg;
    zg::Ref<zg::Text> txtCount;
    zg::Ref<Run_BoardChange> near;
    zg::Ref<zg::Collider> _collider;

    void SetData(Calculator c, int32_t n);
    void SetColor();
    void Hide();
    // The label a gate shows: "+5", "-3", "x2", "%2".
    static std::string Label(Calculator c, int32_t n);
    bool passed() const;

    void awake() override;
    void on_enable() override;
};
