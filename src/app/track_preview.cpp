/*
 * Draws a track from above as a picture and can write it as a PNG. The track's depth is cut into
 * side-by-side columns, each running upwards with growing z. TrackPicture measures the track and
 * picks the columns in its constructor; draw() then paints layer by layer, and the helpers turn
 * world positions into pixels and clip them to a column. The helpers work on the canvas that
 * draw() sets, so they are usable only while it runs.
 */
#include "app/track_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render/capture/screenshot_writer.h"

namespace zg {
namespace {

constexpr float kScale = 12;    // pixels per world unit
constexpr float kHalfView = 8;  // world units either side of x = 0 shown in a column
constexpr float kColumnLength = 50;
constexpr int kMaxColumns = 12;  // a longer track gets longer columns
constexpr float kColumnGap = 20;
constexpr float kMargin = 12;
constexpr float kHeader = 40;
constexpr float kFooter = kTrackPreviewLegendHeight;

constexpr Color rgb(int hex, float a = 1) {
    return Color(float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f, float(hex & 255) / 255.0f, a);
}

const Color kBackground = rgb(0x1C2230);
const Color kColumn = rgb(0x252C3B);
const Color kText = rgb(0xF2F4F8);
const Color kGateGood = rgb(0x2EAD4B);
const Color kGateBad = rgb(0xD23B3B);
const Color kRecruit = rgb(0x3D8BFF);
const Color kEnemy = rgb(0x8E1B22);
const Color kSaw = rgb(0xFF5A36);
const Color kHarmless = rgb(0x9098A6);
const Color kBridge = rgb(0x9A6A3A);
const Color kGap = rgb(0xFF2E2E, 0.45f);
const Color kTrigger = rgb(0xFFD23F);
const Color kSwitch = rgb(0x39D353);
const Color kDanger = rgb(0xF08A1A);
const Color kRamp = rgb(0xA66BFF);
const Color kBomb = rgb(0x111111);
const Color kKey = rgb(0xFFC300);
const Color kFence = rgb(0x3FE0F0);
const Color kLink = rgb(0xFFE45C, 0.8f);

bool is_gate_good(Calculator c) { return c == Calculator::Addition || c == Calculator::Multiplication; }

std::string gate_label(const InforObject& g) {
    // Indexed by the enum's number, so the order here must follow the order of Calculator. A
    // number outside the table gives "?" in place of a read past its end.
    static constexpr const char* kSymbol[] = {"+", "-", "x", "%"};
    const auto i = static_cast<size_t>(g.calculator);
    return std::string(i < 4 ? kSymbol[i] : "?") + std::to_string(g.count);
}

class TrackPicture {
public:
    // Keeps references to the track and the font, so both must outlive the picture.
    TrackPicture(const TrackFile& t, size_t index, const FontFace& font) : t_(t), index_(index), font_(font) {
        // The range starts from the start and finish points and is then widened by each piece's
        // near and far edge, so floor behind the start or past the finish is inside the picture.
        z_min_ = t.start.z, z_max_ = t.finish.pos.z;
        for (const TrackPiece& p : t.pieces) {
            z_min_ = std::min(z_min_, p.pos.z - p.size.z / 2);
            z_max_ = std::max(z_max_, p.pos.z + p.size.z / 2);
        }
        // At least 1, so that column_length_ is never 0 and column_of can divide by it.
        const float length = std::max(1.0f, z_max_ - z_min_);
        // Columns of about kColumnLength, shared out evenly so the last one is not left nearly empty.
        columns_ = std::clamp(static_cast<int>(std::ceil(length / kColumnLength - 1e-4f)), 1, kMaxColumns);
        // A track 120 long needs 2.4 columns, so it gets 3 of 40 each. One 700 long would need 14,
        // is held to 12, and each becomes about 58.3 long. The small amount taken off before
        // rounding up keeps a length a hair over 50 from opening a second column.
        column_length_ = length / static_cast<float>(columns_);
    }

    PreviewCanvas draw() {
        const float column_width = 2 * kHalfView * kScale;
        // Each column is 192 pixels wide, so three of them take 24 + 576 + 40 = 640 pixels with
        // margins and gaps.
        const int width = static_cast<int>(2 * kMargin + columns_ * column_width + (columns_ - 1) * kColumnGap);
        const int height = static_cast<int>(kHeader + column_length_ * kScale + kFooter);
        // One column alone would be 216 pixels wide; the minimum of 560 leaves the header and
        // legend more room.
        PreviewCanvas c(std::max(width, 560), height, kBackground);
        // The helpers draw through this pointer to a local canvas. It is cleared before the
        // return, because the local is gone afterwards.
        canvas_ = &c;
        for (int i = 0; i < columns_; ++i) {
            const float x0 = column_x(i);
            c.fill_rect(x0, kHeader, x0 + column_width, kHeader + column_length_ * kScale, kColumn);
        }
        // Later layers cover earlier ones: devices lie on the floor, gates and recruits on the
        // devices, and the action links over them.
        draw_pieces();
        draw_devices();
        draw_placed();
        draw_start_and_finish();
        draw_links();
        draw_header();
        draw_legend();
        canvas_ = nullptr;
        return c;
    }

private:
    // Left edges are 212 pixels apart: 12, 224, 436 and so on.
    float column_x(int column) const { return kMargin + column * (2 * kHalfView * kScale + kColumnGap); }
    int column_of(float z) const {
        // The clamp puts the far end of the track, which would come out one past the last column,
        // into the last one. Depths outside the range go to the nearest column.
        return std::clamp(static_cast<int>(std::floor((z - z_min_) / column_length_)), 0, columns_ - 1);
    }
    CanvasPoint map(int column, float x, float z) const {
        // Larger z is higher in the picture, hence the subtraction from the column length. With
        // columns of 40 and z_min_ 0, the point x 2, z 50 in column 1 lands at 224 + 120 = 344
        // across and 40 + 30 * 12 = 400 down. A point outside the column still gets a position,
        // which clipping relies on.
        return {column_x(column) + (x + kHalfView) * kScale,
                kHeader + (column_length_ - (z - z_min_ - column * column_length_)) * kScale};
    }
    CanvasPoint map(float x, float z) const { return map(column_of(z), x, z); }

    void clip_to(int column) {
        // Sets the clip to one column's rectangle. It stays on until clear_clip, so a caller that
        // draws elsewhere next must clear it.
        const float x0 = column_x(column);
        canvas_->set_clip(static_cast<int>(x0), static_cast<int>(kHeader),
                          static_cast<int>(x0 + 2 * kHalfView * kScale),
                          static_cast<int>(kHeader + column_length_ * kScale));
    }

    // Calls draw(column) for every column the depths z0..z1 reach, clipped to that column.
    template <typename Draw>
    void each_column(float z0, float z1, Draw draw) {
        // A box that crosses a column's end is drawn whole in both columns, and the clip keeps the
        // part that belongs to each.
        for (int i = column_of(z0); i <= column_of(z1); ++i) {
            clip_to(i);
            draw(i);
        }
        canvas_->clear_clip();
    }

    // An axis-aligned box seen from above.
    void box(const Vec3& pos, const Vec3& size, Color fill) {
        each_column(pos.z - size.z / 2, pos.z + size.z / 2, [&](int col) {
            const CanvasPoint a = map(col, pos.x - size.x / 2, pos.z - size.z / 2);
            const CanvasPoint b = map(col, pos.x + size.x / 2, pos.z + size.z / 2);
            canvas_->fill_rect(a.x, a.y, b.x, b.y, fill);
        });
    }

    void box_outline(const Vec3& pos, const Vec3& size, Color colour, float thickness = 2) {
        // Where a box continues in the next column its outline stays open at the cut, as the
        // missing edge falls outside the clip.
        each_column(pos.z - size.z / 2, pos.z + size.z / 2, [&](int col) {
            const CanvasPoint a = map(col, pos.x - size.x / 2, pos.z - size.z / 2);
            const CanvasPoint b = map(col, pos.x + size.x / 2, pos.z + size.z / 2);
            canvas_->outline_rect(a.x, b.y, b.x, a.y, thickness, colour);
        });
    }

    // A box turned about the vertical axis by its yaw.
    void turned_box(const Vec3& pos, const Vec3& size, float yaw_degrees, Color fill) {
        const float r = yaw_degrees * math::DegToRad, cs = std::cos(r), sn = std::sin(r);
        const float hx = size.x / 2, hz = size.z / 2;
        each_column(pos.z - std::max(hx, hz), pos.z + std::max(hx, hz), [&](int col) {
            std::vector<CanvasPoint> corners;
            // The corners go round the box in order, so the polygon does not cross itself. At a
            // yaw of 90 degrees the corner (2, 0.5) turns to (0.5, -2).
            for (const auto& [dx, dz] : {std::pair{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}}) {
                // Turning by yaw about +y maps (x, z) to (x cos + z sin, -x sin + z cos).
                corners.push_back(map(col, pos.x + dx * cs + dz * sn, pos.z - dx * sn + dz * cs));
            }
            canvas_->fill_polygon(corners, fill);
        });
    }

    // A line over the track from a to b (x, z), wrapped over the columns it runs through.
    void world_line(Vec3 a, Vec3 b, float thickness, Color colour, bool dashed) {
        // Puts the nearer end first, since the loop below counts columns upwards and would not run
        // the other way.
        if (b.z < a.z) std::swap(a, b);
        const auto x_at = [&](float z) {
            return b.z - a.z < 1e-4f ? a.x : a.x + (b.x - a.x) * (z - a.z) / (b.z - a.z);
        };
        for (int col = column_of(a.z); col <= column_of(b.z); ++col) {
            // Cuts the line at the column's ends. With columns of 40, a line from x 0, z 30 to x
            // 4, z 50 becomes two parts, 30 to 40 and 40 to 50, which meet at x 2.
            const float z0 = std::max(a.z, z_min_ + col * column_length_);
            const float z1 = std::min(b.z, z_min_ + (col + 1) * column_length_);
            const CanvasPoint p = map(col, x_at(z0), z0), q = map(col, x_at(z1), z1);
            clip_to(col);
            if (dashed) {
                canvas_->dashed_line(p.x, p.y, q.x, q.y, thickness, 6, colour);
            } else {
                canvas_->line(p.x, p.y, q.x, q.y, thickness, colour);
            }
            canvas_->clear_clip();
        }
    }

    // Calls draw(column) for the column of z and, when z is within a mark's reach of the column's
    // end, for the neighbour too, so a mark on a column's edge shows whole on one side or the other.
    template <typename Draw>
    void near_columns(float z, Draw draw) {
        constexpr float kReach = 1.5f;
        // With columns of 40, a mark at z 39 reaches from 37.5 to 40.5 and is drawn in columns 0
        // and 1; one at z 20 is drawn once. At the ends of the track column_of clamps, so no extra
        // column is asked for.
        for (int col = column_of(z - kReach); col <= column_of(z + kReach); ++col) {
            clip_to(col);
            draw(col);
        }
        canvas_->clear_clip();
    }

    void dot(float x, float z, float radius_units, Color fill, Color ring) {
        near_columns(z, [&](int col) {
            const CanvasPoint p = map(col, x, z);
            // The ring is a larger disc under the fill, 1.5 pixels wider all round whatever the
            // radius. The radius itself is in world units: 0.45 gives 5.4 pixels.
            canvas_->fill_circle(p.x, p.y, radius_units * kScale + 1.5f, ring);
            canvas_->fill_circle(p.x, p.y, radius_units * kScale, fill);
        });
    }

    void cross(float x, float z, Color colour) {
        near_columns(z, [&](int col) {
            const CanvasPoint p = map(col, x, z);
            canvas_->line(p.x - 6, p.y - 6, p.x + 6, p.y + 6, 3, colour);
            canvas_->line(p.x - 6, p.y + 6, p.x + 6, p.y - 6, 3, colour);
        });
    }

    void label(float x, float z, std::string_view s, Color colour, float height = 14) {
        // Height is in pixels, unlike x and z. The width is measured first to size the dark strip,
        // which is painted before the text so that it stays behind it.
        const float w = canvas_->text_width(font_, s, height);
        near_columns(z, [&](int col) {
            const CanvasPoint p = map(col, x, z);
            canvas_->fill_rect(p.x - w / 2 - 3, p.y - height * 0.8f, p.x + w / 2 + 3, p.y + height * 0.3f,
                               Color(0, 0, 0, 0.55f));
            canvas_->text(font_, s, p.x, p.y, height, colour, true);
        });
    }

    void draw_pieces() {
        // Floors go down before walls whatever their order in the file, so a floor cannot hide a
        // wall.
        for (const TrackPiece& p : t_.pieces) {
            if (p.kind == TrackPieceKind::Floor) box(p.pos, p.size, p.colour);
        }
        for (const TrackPiece& p : t_.pieces) {
            if (p.kind == TrackPieceKind::Wall) box(p.pos, p.size, p.colour);
        }
        // Raised floors get an edge so levels read apart.
        for (const TrackPiece& p : t_.pieces) {
            // Compares the top of the slab, not its centre, with the start's height. With the
            // start at 0, a slab centred at 0.5 and 0.4 thick has its top at 0.7 and gets an edge.
            if (p.kind == TrackPieceKind::Floor && p.pos.y + p.size.y / 2 > t_.start.y + 0.5f)
                box_outline(p.pos, p.size, Color(0, 0, 0, 0.35f), 2);
        }
    }

    void draw_devices() {
        // Bridges are drawn in a pass of their own, so that triggers and switches placed on one
        // are not covered by it.
        for (const TrackDevice& d : t_.devices) {
            switch (d.kind) {
                case TrackDeviceKind::Bridge: {
                    box(d.pos, d.size, Color(kBridge.r, kBridge.g, kBridge.b, 0.8f));
                    // Planks lie one unit apart, starting half a unit in: a bridge 4 deep gets
                    // four, at -1.5, -0.5, 0.5 and 1.5 from its centre.
                    for (float z = d.pos.z - d.size.z / 2 + 0.5f; z < d.pos.z + d.size.z / 2; z += 1.0f)
                        box({d.pos.x, d.pos.y, z}, {d.size.x, 0, 0.12f}, Color(0, 0, 0, 0.35f));
                    box_outline(d.pos, d.size, kBridge, 2);
                    cross(d.posRevive.x, d.posRevive.z, kSwitch);
                    break;
                }
                default: break;
            }
        }
        for (const TrackDevice& d : t_.devices) {
            switch (d.kind) {
                case TrackDeviceKind::Trigger: {
                    // The gap is the trigger that the track's bridge names by index. Comparing
                    // addresses works because d refers to the element inside t_.devices and not to
                    // a copy. A negative bridge index means no bridge and ends the test before it
                    // is used; otherwise triggerDie must be a valid index.
                    const bool gap =
                        t_.bridge >= 0 &&
                        &t_.devices[static_cast<size_t>(t_.devices[static_cast<size_t>(t_.bridge)].triggerDie)] == &d;
                    if (gap) {
                        box(d.pos, d.size, kGap);
                    } else {
                        box(d.pos, d.size, Color(kTrigger.r, kTrigger.g, kTrigger.b, 0.18f));
                        box_outline(d.pos, d.size, kTrigger, 2);
                    }
                    break;
                }
                case TrackDeviceKind::Switch:
                    box(d.pos, d.size, d.danger ? kDanger : kSwitch);
                    box_outline(d.pos, d.size, kText, 1.5f);
                    break;
                case TrackDeviceKind::Ramp: {
                    box(d.pos, d.size, kRamp);
                    // Arrows stand 3 units apart, starting 1.5 in from the side, so a ramp 6 wide
                    // gets two. Their tips point towards larger z.
                    for (float x = d.pos.x - d.size.x / 2 + 1.5f; x < d.pos.x + d.size.x / 2; x += 3) {
                        const int col = column_of(d.pos.z);
                        clip_to(col);
                        const CanvasPoint tip = map(col, x, d.pos.z + 0.9f);
                        const CanvasPoint l = map(col, x - 0.8f, d.pos.z - 0.5f);
                        const CanvasPoint r = map(col, x + 0.8f, d.pos.z - 0.5f);
                        canvas_->line(l.x, l.y, tip.x, tip.y, 2.5f, kText);
                        canvas_->line(r.x, r.y, tip.x, tip.y, 2.5f, kText);
                        canvas_->clear_clip();
                    }
                    // The dashed line joins the ramp to posTo, which the dot after it marks.
                    world_line(d.pos, d.posTo, 2.5f, kRamp, true);
                    dot(d.posTo.x, d.posTo.z, 0.5f, kRamp, kText);
                    label(d.pos.x, d.pos.z + d.size.z / 2 + 1.2f, d.flyUp ? "ramp up" : "ramp down", kText, 12);
                    break;
                }
                case TrackDeviceKind::Obstacle:
                    turned_box(d.pos, d.size, d.angle.y, d.isCollision ? kHarmless : kSaw);
                    break;
                case TrackDeviceKind::Bomb:
                    dot(d.pos.x, d.pos.z, 0.7f, kBomb, kDanger);
                    label(d.pos.x, d.pos.z + 1.6f, d.half ? (d.lotOf ? "half+1" : "half") : "dud", kDanger, 11);
                    break;
                // Drawn in the first pass already. It is named here so that the switch needs no
                // default and a new kind can draw a compiler warning.
                case TrackDeviceKind::Bridge: break;
            }
        }
    }

    void draw_placed() {
        // Fences and keys are stored relative to the obstacle parent, so their positions go
        // through track_obstacle_point, and a fence's yaw is added to the parent's. Recruits,
        // enemies and gates below use their localPos as it is.
        for (const PosAngleObj& f : t_.data.fences) {
            const Vec3 p = track_obstacle_point(t_, f.localPos);
            turned_box(p, {2, 0, 0.2f}, t_.obstacle_parent.localAngle.y + f.localAngle.y, kFence);
        }
        for (const PosAngleObj& k : t_.data.keys) {
            const Vec3 p = track_obstacle_point(t_, k.localPos);
            near_columns(p.z, [&](int col) {
                const CanvasPoint c = map(col, p.x, p.z);
                const float r = 0.7f * kScale;
                // The same diamond twice, the dark one 2 pixels larger, which leaves an edge round
                // the key.
                canvas_->fill_polygon({{c.x, c.y - r - 2}, {c.x + r + 2, c.y}, {c.x, c.y + r + 2}, {c.x - r - 2, c.y}},
                                      kBomb);
                canvas_->fill_polygon({{c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}}, kKey);
            });
        }
        for (const InforObject& o : t_.data.localObjOnMap) {
            // Addition marks a recruit; any other operation is drawn as an enemy. draw_header
            // counts by the same test.
            const bool recruit = o.calculator == Calculator::Addition;
            dot(o.localPos.x, o.localPos.z, 0.45f, recruit ? kRecruit : kEnemy, recruit ? kText : kBomb);
        }
        for (const InforObject& g : t_.data.boards) {
            const Vec3 size{4, 0, 0.6f};
            box(g.localPos, size, is_gate_good(g.calculator) ? kGateGood : kGateBad);
            box_outline(g.localPos, size, kText, 1);
            // The label goes above the panel, or below it where the column ends just above.
            const bool room = column_of(g.localPos.z + 2.2f) == column_of(g.localPos.z);
            // With columns of 40, a gate at z 39 has no room, as 41.2 falls in the next column, so
            // its label goes to z 37.4.
            label(g.localPos.x, g.localPos.z + (room ? 0.9f : -1.6f), gate_label(g), kText, 15);
        }
    }

    void draw_start_and_finish() {
        const TrackFinish& f = t_.finish;
        // A chequered band across the finish's box.
        const float cell = 1.0f;
        // The small amount taken off the limit stops rounding from adding another row of cells
        // when the side is a whole number of units.
        for (float x = f.pos.x - f.size.x / 2; x < f.pos.x + f.size.x / 2 - 1e-3f; x += cell) {
            for (float z = f.pos.z - f.size.z / 2; z < f.pos.z + f.size.z / 2 - 1e-3f; z += cell) {
                // Tested against 0 and not 1, because an odd sum below zero leaves -1. The colour
                // depends on the cell's place in the world, so neighbouring cells alternate.
                const bool dark = static_cast<int>(std::floor(x) + std::floor(z)) % 2 != 0;
                box({x + cell / 2, 0, z + cell / 2}, {cell, 0, cell}, dark ? kBomb : kText);
            }
        }
        // Props are placed relative to posCenter, not to the finish box's own position.
        for (const TrackProp& p : f.props) box(f.posCenter + p.pos, p.size, p.colour);
        cross(f.posCenter.x, f.posCenter.z, kText);
        label(f.pos.x, f.pos.z + f.size.z / 2 + 1.5f, t_.data.forward ? "FINISH" : "FINISH / last stand", kText, 13);

        const int col = column_of(t_.start.z);
        clip_to(col);
        const CanvasPoint s = map(col, t_.start.x, t_.start.z);
        // A triangle pointing up the column, towards larger z.
        canvas_->fill_polygon({{s.x, s.y - 14}, {s.x + 10, s.y + 6}, {s.x - 10, s.y + 6}}, kText);
        canvas_->clear_clip();
        label(t_.start.x, t_.start.z - 2.0f, t_.data.forward ? "START" : "START (chasers from behind)", kText, 13);
    }

    Vec3 target_point(const TrackAction& a) const {
        // The kind of target decides which list index refers to: keys, fences or, for other kinds,
        // devices. The index is not checked here, so it must be valid for that list.
        if (a.target == TrackTargetKind::Key)
            return track_obstacle_point(t_, t_.data.keys[static_cast<size_t>(a.index)].localPos);
        if (a.target == TrackTargetKind::Fence)
            return track_obstacle_point(t_, t_.data.fences[static_cast<size_t>(a.index)].localPos);
        return t_.devices[static_cast<size_t>(a.index)].pos;
    }

    void draw_links() {
        for (const TrackDevice& d : t_.devices) {
            for (const TrackAction& a : d.actions) {
                const Vec3 to = target_point(a);
                // The line runs from the device to what it acts on, and the dot marks the target's
                // end, so the direction can be read.
                world_line(d.pos, to, 2, kLink, false);
                const CanvasPoint q = map(to.x, to.z);
                canvas_->fill_circle(q.x, q.y, 3.5f, kLink);
            }
        }
    }

    void draw_header() {
        int recruits = 0, enemies = 0;
        for (const InforObject& o : t_.data.localObjOnMap)
            (o.calculator == Calculator::Addition ? recruits : enemies)++;
        char text[200];
        // The length shown is from start to finish, which can be less than the depth drawn, as
        // pieces may reach further. snprintf cuts a text that would not fit the buffer.
        std::snprintf(text, sizeof text,
                      "track %02zu   %s   %.0f long   %zu gates   %d recruits   %d enemies   %zu devices", index_,
                      t_.data.forward ? "forward" : "backward", static_cast<double>(t_.finish.pos.z - t_.start.z),
                      t_.data.boards.size(), recruits, enemies, t_.devices.size());
        canvas_->text(font_, text, kMargin, 26, 17, kText, false);
    }

    void draw_legend() {
        struct Entry {
            const char* name;
            Color colour;
            Color ring = Color::clear();
        };
        // These pairs are written out by hand, so a colour given a new use in the drawing code
        // needs its entry here as well.
        const Entry entries[] = {
            {"gate + x", kGateGood}, {"gate - %", kGateBad},  {"recruit", kRecruit},    {"enemy", kEnemy},
            {"saw", kSaw},           {"harmless", kHarmless}, {"bomb", kBomb, kDanger}, {"bridge", kBridge},
            {"gap", kGap},           {"trigger", kTrigger},   {"switch", kSwitch},      {"danger switch", kDanger},
            {"ramp", kRamp},         {"key", kKey},           {"fence", kFence},        {"action", kLink},
        };
        const float top = kHeader + column_length_ * kScale + 14;
        float x = kMargin, y = top;
        for (const Entry& e : entries) {
            // The 30 covers the 14 pixel swatch, 4 before the name and 12 after it.
            const float w = canvas_->text_width(font_, e.name, 12) + 30;
            // An entry that would pass the right margin starts a new row 20 pixels lower. The room
            // below the columns is the fixed kFooter, so more entries may need a larger one.
            if (x + w > canvas_->width() - kMargin) x = kMargin, y += 20;
            // The outer rectangle shows the ring colour when the entry has one. Its default is
            // transparent, in which case the swatch is one plain colour.
            canvas_->fill_rect(x, y, x + 14, y + 12, e.ring.a > 0 ? e.ring : e.colour);
            canvas_->fill_rect(x + 2.5f, y + 2.5f, x + 11.5f, y + 9.5f, e.colour);
            canvas_->text(font_, e.name, x + 18, y + 11, 12, kText, false);
            x += w;
        }
    }

    const TrackFile& t_;
    size_t index_;
    const FontFace& font_;
    PreviewCanvas* canvas_ = nullptr;
    float z_min_ = 0, z_max_ = 0, column_length_ = kColumnLength;
    int columns_ = 1;
};

}  // namespace

PreviewCanvas draw_track_preview(const TrackFile& track, size_t index, const FontFace& font) {
    return TrackPicture(track, index, font).draw();
}

bool write_track_preview(const TrackFile& track, size_t index, const std::string& png_path, std::string& error) {
    FontFace font;
    std::string font_error;
    font.load(kTrackPreviewFont, font_error);  // without it the picture has no labels, colours still tell
    const PreviewCanvas canvas = draw_track_preview(track, index, font);
    // Only a failure to write the PNG is reported to the caller; a font that did not load leaves
    // error untouched.
    return ScreenshotWriter::write_png(png_path, canvas.image(), error);
}

}  // namespace zg
