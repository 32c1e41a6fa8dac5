// drag FROM TO: a finger picks the unit on board cell FROM and drops it on cell TO, through the
// main camera, over several frames as a player's drag would. bonus-swipe: a finger runs through
// the row of a bonus level, unit by unit, as the player's one stroke would.
#include <string>
#include <vector>

#include "app/automation_driver.h"
#include "app/battle_report.h"
#include "app/standard_commands.h"
#include "battle/Ally.h"
#include "battle/LevelBonus.h"
#include "battle/LevelControl.h"
#include "core/board_size.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene3d/camera.h"
#include "platform/ui/event_system.h"

namespace zg {
namespace {

// Frames the finger takes to travel from one cell to the other.
constexpr int kDragSteps = 8;
// The finger lands on the unit's body, a little above the cell's ground point.
constexpr float kPickHeight = 0.6f;

// Gives nothing when there is no main camera or the point is level with or behind it. The result
// is in canvas units, which is what the driver's press and move take.
std::optional<Vec2> canvas_point_of(Engine& engine, const Vec3& world) {
    Camera* cam = Camera::main(engine);
    if (!cam) return std::nullopt;
    const Vec3 s = cam->world_to_screen_point(world);
    // z is the depth in front of the camera. A point behind it would still project to some x and
    // y, and the finger would land in a meaningless place.
    if (s.z <= 0.0f) return std::nullopt;
    return engine.ui().screen_to_canvas({s.x, s.y});
}

CommandAction parse_drag(AutomationDriver& d, CommandArgs& a) {
    if (!a.count(2)) return {};
    auto from = a.integer(0, "FROM", 0, kBoardCellCount - 1);
    // TO is read only after FROM was accepted, so a bad FROM is not followed by a second
    // complaint.
    auto to = from ? a.integer(1, "TO", 0, kBoardCellCount - 1) : std::nullopt;
    if (!from || !to) return {};
    // The driver keeps a single pointer, so a drag begun while it is held would mix two strokes.
    if (d.pointer_down()) {
        a.fail("the pointer is down; release it first");
        return {};
    }
    LevelControl* battle = LevelControl::instance;
    GameObject* from_cell = battle ? battle->Cell(static_cast<int32_t>(*from)) : nullptr;
    GameObject* to_cell = battle ? battle->Cell(static_cast<int32_t>(*to)) : nullptr;
    // Covers both a scene without a LevelControl and one whose board lacks either cell.
    if (!from_cell || !to_cell) {
        a.fail("there is no battle board in this scene");
        return {};
    }
    // Both points are worked out once, before a frame runs, so a camera that moves during the drag
    // is not followed. The start is raised to meet the unit's body; the end stays on the ground of
    // the target cell.
    auto start = canvas_point_of(d.engine(), from_cell->transform().position() + Vec3(0, kPickHeight, 0));
    auto end = canvas_point_of(d.engine(), to_cell->transform().position());
    if (!start || !end) {
        a.fail("the board is not in front of the main camera");
        return {};
    }
    return [&d, from = *from, to = *to, start = *start, end = *end] {
        // The press gets a frame of its own, so it is taken in at the start point before the first
        // move is queued.
        d.press(start);
        d.run_frames(1);
        for (int i = 1; i <= kDragSteps; ++i) {
            // i starts at 1 because the press already covers the start, and at i = 8 the fraction
            // is 1, which is the end point. From x 100 to 180 the finger visits 110, 120 and so on
            // to 180. With the press and release frames that makes ten.
            d.move(start + (end - start) * (float(i) / float(kDragSteps)));
            d.run_frames(1);
        }
        d.release();
        d.run_frames(1);
        Reply r = ok_reply();
        r["from"] = from;
        r["to"] = to;
        r["frame"] = d.engine().time().frame_count;
        // Read again rather than captured, because the frames just run may have changed the scene.
        // Without a board the reply simply lacks the unit fields.
        if (LevelControl* b = LevelControl::instance) {
            Reply cells = board_cells_report(*b);
            // Both entries are taken before cells is moved into the reply, which would leave
            // nothing to index. A null entry means no unit of the battle's list stands on that
            // cell.
            r["from_unit"] = cells[static_cast<size_t>(from)];
            r["to_unit"] = cells[static_cast<size_t>(to)];
            r["cells"] = std::move(cells);
        }
        return r;
    };
}

CommandAction parse_gift(AutomationDriver& d, CommandArgs& a) {
    if (!a.count(0)) return {};
    if (d.pointer_down()) {
        a.fail("the pointer is down; release it first");
        return {};
    }
    GameObject* gift = d.engine().find("gift");
    // An inactive box, or one under an inactive parent, counts as absent, since it is not there to
    // be pressed.
    if (!gift || !gift->active_in_hierarchy()) {
        a.fail("there is no gift box on the board");
        return {};
    }
    auto at = canvas_point_of(d.engine(), gift->transform().position());
    if (!at) {
        a.fail("the gift box is not in front of the main camera");
        return {};
    }
    // Press and release get a frame each, so the engine sees a finger go down and then up rather
    // than both in the same frame.
    return [&d, at = *at] {
        d.press(at);
        d.run_frames(1);
        d.release();
        d.run_frames(1);
        Reply r = ok_reply();
        r["x"] = at.x;
        r["y"] = at.y;
        r["frame"] = d.engine().time().frame_count;
        return r;
    };
}

// Frames the finger takes from one unit of the row to the next.
constexpr int kSwipeSteps = 4;

CommandAction parse_bonus_swipe(AutomationDriver& d, CommandArgs& a) {
    if (!a.count(0)) return {};
    if (d.pointer_down()) {
        a.fail("the pointer is down; release it first");
        return {};
    }
    LevelBonus* bonus = LevelBonus::instance.get();
    if (!bonus) {
        a.fail("no bonus level is being played");
        return {};
    }
    // The row can be merged once; after that a stroke has nothing left to link.
    if (bonus->Merged()) {
        a.fail("the bonus row is already merged");
        return {};
    }
    // One point for each unit still active, in the order of the row's list, which is also the
    // order of the stroke. A single unit out of the camera's view refuses the whole command, so no
    // partial stroke is run.
    std::vector<Vec2> points;
    for (const Ref<Ally>& unit : bonus->allies) {
        const Ally* ally = unit.get();
        if (!ally || !ally->game_object().active_in_hierarchy()) continue;
        auto p = canvas_point_of(d.engine(), ally->transform().position() + Vec3(0, kPickHeight, 0));
        if (!p) {
            a.fail("the bonus row is not in front of the main camera");
            return {};
        }
        points.push_back(*p);
    }
    // The action presses on points.front(), which needs at least one point.
    if (points.empty()) {
        a.fail("the bonus row has no unit to swipe");
        return {};
    }
    return [&d, points = std::move(points)] {
        d.press(points.front());
        d.run_frames(1);
        // Leg i runs from point i - 1 to point i, so it starts at 1. Three units take 1 + 2 * 4 +
        // 1 = 10 frames; a single unit has no leg and is just pressed and released in two.
        for (size_t i = 1; i < points.size(); ++i)
            for (int step = 1; step <= kSwipeSteps; ++step) {
                d.move(points[i - 1] + (points[i] - points[i - 1]) * (float(step) / float(kSwipeSteps)));
                d.run_frames(1);
            }
        d.release();
        d.run_frames(1);
        Reply r = ok_reply();
        r["frame"] = d.engine().time().frame_count;
        // Looked up again after the frames, as the stroke may have ended the level; then neither
        // field is in the reply.
        if (const LevelBonus* b = LevelBonus::instance.get()) {
            r["linked"] = b->line_allies.size();
            r["merged"] = b->Merged();
        }
        return r;
    };
}

}  // namespace

// The frame counts in these help texts follow from kDragSteps and kSwipeSteps and have to change
// with them.
void add_battle_commands(CommandTable& t) {
    t.add({"gift", "gift", "presses the gift box on the board with the finger, through the camera (two frames)",
           parse_gift});
    t.add({"drag", "drag FROM TO",
           "drags the unit on board cell FROM onto cell TO with the finger, through the camera, over ten frames",
           parse_drag});
    t.add({"bonus-swipe", "bonus-swipe",
           "runs the finger through every unit of the bonus level's row in one stroke, four frames from unit to unit",
           parse_bonus_swipe});
}

}  // namespace zg
