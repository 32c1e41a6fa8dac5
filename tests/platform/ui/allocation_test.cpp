// The UI phase of a frame allocates nothing once its lists have grown: hit tests, hover changes,
// drags, presses, releases and clicks with listeners.
#include "platform/input.h"
#include "support/allocation_counter.h"
#include "ui_fixture.h"

using namespace zg;
using zg::testing::UiTest;

namespace {

// Counts what it is told, without allocating as the test's recorder does.
class Counter : public Component, public PointerHandler {
public:
    explicit Counter(bool drags) : drags_(drags) {}
    void on_pointer_enter(const PointerEvent&) override { ++events; }
    void on_pointer_exit(const PointerEvent&) override { ++events; }
    void on_pointer_down(const PointerEvent&) override { ++events; }
    void on_pointer_up(const PointerEvent&) override { ++events; }
    void on_begin_drag(const PointerEvent&) override { ++events; }
    void on_drag(const PointerEvent&) override { ++events; }
    void on_end_drag(const PointerEvent&) override { ++drag_ends; }
    bool handles_drag() const override { return drags_; }
    int events = 0;
    int drag_ends = 0;

private:
    bool drags_;
};

TEST_F(UiTest, TheUiPhaseAllocatesNothing) {
    GameObject& screen = layer(root(), "Screen");
    GameObject& list = place(screen, "list", {0, 800, 1080, 800})->game_object();
    Counter* dragged = list.add_component<Counter>(true);
    for (int i = 0; i < 6; ++i)
        place(list, "row", {0, i * 120.0f, 1080, 100})->game_object().add_component<Counter>(false);
    int clicks = 0;
    for (int i = 0; i < 5; ++i) {
        Button* b = make_button(screen, "b", "B");
        b->get_component<RectTransform>()->place({0, 1}, {i * 200.0f, -100}, {180, 100});
        b->on_click.add([&clicks] { ++clicks; });
    }
    Input& input = engine.input();
    auto ui_phase = [&] {
        input.begin_frame();
        ui().process(input);
    };
    // One round of everything, so the lists grow to their size.
    auto round = [&] {
        for (int i = 0; i < 5; ++i) {
            input.queue_press({i * 200.0f + 90, 150});
            input.queue_release();
            ui_phase();
        }
        input.queue_press({500, 850});
        ui_phase();
        for (int y = 850; y < 1600; y += 15) {
            input.queue_move({500, static_cast<float>(y)});
            ui_phase();
        }
        input.queue_release();
        ui_phase();
    };
    round();

    zg::testing::AllocationCounter allocations;
    round();
    allocations.stop();
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_EQ(clicks, 10);
    EXPECT_EQ(dragged->drag_ends, 2);
    EXPECT_GT(dragged->events, 100);
}

}  // namespace
