// The UI phase of a frame allocates nothing once its lists have grown: hit tests, hover changes,
// drags, presses, releases and clicks with listeners.
// GCC cannot see that the replaced operator new below is malloc, and warns where gtest's inline
// code deletes what it allocated.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/input.h"
#include "ui_fixture.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

// Replaced for this test program only, to count what the UI phase allocates.
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

    g_allocations = 0;
    g_counting = true;
    static void* volatile probe;
    probe = ::operator new(16);  // the counter itself works
    ::operator delete(probe);
    ASSERT_EQ(g_allocations.load(), 1);
    g_allocations = 0;
    round();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(clicks, 10);
    EXPECT_EQ(dragged->drag_ends, 2);
    EXPECT_GT(dragged->events, 100);
}

}  // namespace
