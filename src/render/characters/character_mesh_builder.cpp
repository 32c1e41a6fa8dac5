/*
 * Generates the triangles of simple shapes and merges them into the solid and glowing mesh of a
 * part. build_part() filters the pieces by detail level and hands each to add(), which sets the
 * piece's transform on a Builder and calls the generator for its shape. The generators work in
 * unit space, and the Builder places, turns and tints every vertex as it comes in. Order matters:
 * begin() before a piece's vertices, weld() after the last piece, and build() at the very end,
 * since it moves the buffers out.
 */
#include "render/characters/character_mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene3d/rgba8.h"

namespace zg {
namespace {

// Sides of round pieces from the finest level down; a piece with fewer_sides starts further in.
constexpr int kSides[] = {8, 6, 4, 3, 3};
// Both ring tables are indexed by the same step as kSides, so all three need the same length.
constexpr int kBallRings[] = {5, 3, 2, 2, 2};
constexpr int kDomeRings[] = {3, 2, 1, 1, 1};

// Collects the vertices and indices of many pieces. The transform and colour set by begin() hold
// until the next begin(), while the buffers keep growing.
class Builder {
public:
    void begin(const Piece& piece) {
        // Scale comes first, then rotation, then translation, so a size is measured along the
        // piece's own axes. No component of size may be zero, because normals divide by it; flat
        // pieces therefore pass 1 on the axis they do not use, as in {1.32, 1, 1.32} for a disc.
        const Mat4 rotation = glm::mat4_cast(math::euler(piece.euler));
        position_ = glm::translate(Mat4(1), piece.centre) * rotation * glm::scale(Mat4(1), piece.size);
        // Normals go through the inverse transpose: the rotation with the scale divided out.
        normal_ = glm::mat3(rotation) * glm::mat3(glm::scale(Mat4(1), 1.0f / piece.size));
        color_ = Rgba8::from(Color(piece.tint.x, piece.tint.y, piece.tint.z, 1));
    }
    // Returns the new vertex's index, which callers need for their triangles. It has 16 bits, so
    // one Builder must not hold more than 65536 vertices.
    uint16_t vertex(const Vec3& p, const Vec3& n) {
        vertices_.push_back({Vec3(position_ * Vec4(p, 1)), glm::normalize(normal_ * n), color_});
        return static_cast<uint16_t>(vertices_.size() - 1);
    }
    void triangle(uint16_t a, uint16_t b, uint16_t c) { append_facing_triangle(vertices_, indices_, a, b, c, 1e-14f); }
    void quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A flat face from its corners, facing `n`.
    void face(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n) {
        // C++ leaves the order of these four calls open. That does no harm, as each corner keeps
        // the index it was given.
        quad(vertex(a, n), vertex(b, n), vertex(c, n), vertex(d, n));
    }
    std::shared_ptr<const Mesh> build() {
        // A level without pieces gives nullptr instead of an empty mesh; append() and
        // FigureKey::of() rely on that.
        if (indices_.empty()) return nullptr;
        return std::make_shared<const Mesh>(std::move(vertices_), std::move(indices_));
    }
    // Corners in the same place with the same tint become one vertex with the mean normal: the
    // faces shade as one rounded surface, and the vertex stage runs once per corner, not once per
    // face meeting there.
    void weld() {
        std::vector<MeshVertex> merged;
        std::vector<Vec3> normal_sums;
        std::vector<uint16_t> remap(vertices_.size());
        for (size_t i = 0; i < vertices_.size(); ++i) {
            const MeshVertex& v = vertices_[i];
            // A linear search through what was kept so far. The cost grows with the square of the
            // vertex count, which is fine for the few vertices of the coarsest level.
            size_t j = 0;
            while (j < merged.size() &&
                   !(glm::distance(merged[j].position, v.position) < 1e-5f && merged[j].color == v.color))
                ++j;
            if (j == merged.size()) {
                merged.push_back(v);
                normal_sums.push_back(Vec3(0));
            }
            // Each vertex adds its normal with equal weight, whatever the size of its face. At a
            // cube's corner (1,0,0), (0,1,0) and (0,0,1) average to the diagonal.
            normal_sums[j] += v.normal;
            remap[i] = static_cast<uint16_t>(j);
        }
        // Opposite normals can cancel out, as on the two sides of a Sheet. The tiny upward term
        // keeps normalize() from dividing by zero, and such corners then point straight up.
        for (size_t j = 0; j < merged.size(); ++j)
            merged[j].normal = glm::normalize(normal_sums[j] + Vec3(0, 1e-6f, 0));
        for (uint16_t& index : indices_) index = remap[index];
        vertices_ = std::move(merged);
    }

private:
    Mat4 position_{1};
    glm::mat3 normal_{1};
    Rgba8 color_;
    std::vector<MeshVertex> vertices_;
    std::vector<uint16_t> indices_;
};

// Corner k of an n-sided polygon whose flat sides sit at radius r, one of them facing +Z.
Vec3 corner(int k, int n, float r, float y) {
    // Corners lie further out than the sides by 1 / cos(pi / n). With n = 4, r = 0.5 and k = 0 the
    // angle is 45 degrees and the distance 0.707, giving x = z = 0.5. Passing k = n lands on
    // corner 0 again.
    const float a = 2.0f * math::Pi * (float(k) + 0.5f) / float(n);
    const float out = r / std::cos(math::Pi / float(n));
    return {out * std::sin(a), y, out * std::cos(a)};
}
// The normal of the side between corners k and k + 1, halfway between their angles. For n = 4 and
// k = 0 that is 90 degrees, so +X.
Vec3 side_normal(int k, int n) {
    const float a = 2.0f * math::Pi * float(k + 1) / float(n);
    return {std::sin(a), 0, std::cos(a)};
}

void box(Builder& b, uint8_t skip) {
    const float h = 0.5f;
    struct Face {
        Vec3 n, u, v;
        uint8_t flag;
    };
    // In each row u x v = n, so the corners below run counter-clockwise seen from outside. The X
    // faces carry flag 0 and cannot be skipped. Flags refer to the box before its rotation.
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0},          {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, kSkipTop},   {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, kSkipBottom},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, kSkipFront}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}, kSkipBack},
    };
    for (const Face& f : faces) {
        if (f.flag & skip) continue;
        const Vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        b.face(c - u - v, c + u - v, c + u + v, c - u + v, f.n);
    }
}

void prism(Builder& b, int n, bool smooth, bool bottom, bool top) {
    if (smooth) {
        // Smooth sides share their corners: 2n vertices instead of 4n, stored as pairs with the
        // lower one first. `first` is needed because earlier pieces already fill the buffer.
        uint16_t first = 0;
        for (int k = 0; k < n; ++k) {
            const Vec3 lo = corner(k, n, 0.5f, -0.5f), hi = corner(k, n, 0.5f, 0.5f);
            const Vec3 radial = glm::normalize(Vec3(lo.x, 0, lo.z));
            const uint16_t i = b.vertex(lo, radial);
            b.vertex(hi, radial);
            if (k == 0) first = i;
        }
        // The modulo joins the last side to the first pair.
        for (int k = 0; k < n; ++k) {
            const uint16_t a = uint16_t(first + 2 * k), c = uint16_t(first + 2 * ((k + 1) % n));
            b.quad(a, c, uint16_t(c + 1), uint16_t(a + 1));
        }
    } else {
        for (int k = 0; k < n; ++k)
            b.face(corner(k, n, 0.5f, -0.5f), corner(k + 1, n, 0.5f, -0.5f), corner(k + 1, n, 0.5f, 0.5f),
                   corner(k, n, 0.5f, 0.5f), side_normal(k, n));
    }
    for (int end = 0; end < 2; ++end) {
        if (!(end == 0 ? bottom : top)) continue;
        const float y = end == 0 ? -0.5f : 0.5f;
        const Vec3 n_cap{0, end == 0 ? -1.0f : 1.0f, 0};
        // Caps get vertices of their own, so their edge stays sharp against the sides, and are
        // filled with a fan of n - 2 triangles.
        const uint16_t first = b.vertex(corner(0, n, 0.5f, y), n_cap);
        for (int k = 1; k < n; ++k) b.vertex(corner(k, n, 0.5f, y), n_cap);
        for (int k = 1; k + 1 < n; ++k) b.triangle(first, uint16_t(first + k), uint16_t(first + k + 1));
    }
}

void cone(Builder& b, int n) {
    const Vec3 apex{0, 0.5f, 0};
    for (int k = 0; k < n; ++k) {
        const Vec3 p = corner(k, n, 0.5f, -0.5f), q = corner(k + 1, n, 0.5f, -0.5f);
        // One normal per side, with the apex repeated for each, so cones stay faceted until weld()
        // merges them.
        const Vec3 normal = glm::normalize(glm::cross(q - p, apex - p));
        b.triangle(b.vertex(p, normal), b.vertex(q, normal), b.vertex(apex, normal));
    }
}

// Rings of latitude from `from` (radians above the equator, -pi/2 the south pole) to the north pole.
void sphere(Builder& b, int segments, int rings, float from) {
    std::vector<uint16_t> previous, current;
    for (int r = 0; r <= rings; ++r) {
        // Latitudes are evenly spaced: a ball with 5 rings has them at -90, -54, -18, 18, 54 and
        // 90 degrees. All vertices of a pole ring coincide, so each quad there has only one
        // triangle with an area.
        const float lat = from + (0.5f * math::Pi - from) * float(r) / float(rings);
        current.clear();
        for (int s = 0; s < segments; ++s) {
            // Odd rings are turned by half a segment, which staggers the corners from ring to
            // ring.
            const float lon = 2.0f * math::Pi * (float(s) + 0.5f * float(r % 2)) / float(segments);
            const Vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
            current.push_back(b.vertex(n * 0.5f, n));
        }
        if (r > 0)
            for (int s = 0; s < segments; ++s) {
                const int t = (s + 1) % segments;
                b.quad(previous[size_t(s)], previous[size_t(t)], current[size_t(t)], current[size_t(s)]);
            }
        previous.swap(current);
    }
}

void flat(Builder& b, int n, float inner, bool both_sides) {
    for (int side = 0; side < (both_sides ? 2 : 1); ++side) {
        const Vec3 normal{0, side == 0 ? 1.0f : -1.0f, 0};
        // No inner radius means a filled polygon made as a fan; otherwise each side of the ring is
        // a quad. Both faces list their corners in the same order, so only the normal tells them
        // apart.
        if (inner <= 0) {
            const uint16_t first = b.vertex(corner(0, n, 0.5f, 0), normal);
            for (int k = 1; k < n; ++k) b.vertex(corner(k, n, 0.5f, 0), normal);
            for (int k = 1; k + 1 < n; ++k) b.triangle(first, uint16_t(first + k), uint16_t(first + k + 1));
        } else {
            for (int k = 0; k < n; ++k)
                b.face(corner(k, n, inner, 0), corner(k + 1, n, inner, 0), corner(k + 1, n, 0.5f, 0),
                       corner(k, n, 0.5f, 0), normal);
        }
    }
}

void square(Builder& b, bool both_sides) {
    for (int side = 0; side < (both_sides ? 2 : 1); ++side) {
        const Vec3 n{0, 0, side == 0 ? 1.0f : -1.0f};
        b.face({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, n);
    }
}

void add(Builder& b, const Piece& piece, int level) {
    b.begin(piece);
    // The cap at 4 is the last table entry. Level 2 with fewer_sides = 2 just reaches it and gives
    // 3 sides.
    const int step = std::min(level + piece.fewer_sides, 4);
    const int sides = kSides[step];
    // Round shading on a square section looks like a rounded box under a flat light; keep it flat.
    const bool smooth = piece.smooth && sides >= 6;
    switch (piece.shape) {
        case PieceShape::Box: box(b, piece.skip); break;
        case PieceShape::Cyl: prism(b, sides, smooth, piece.bottom_cap, piece.top_cap); break;
        case PieceShape::Tube: prism(b, sides, smooth, false, false); break;
        case PieceShape::Cone: cone(b, sides); break;
        case PieceShape::Ball: sphere(b, sides, kBallRings[step], -0.5f * math::Pi); break;
        case PieceShape::Dome: sphere(b, sides, kDomeRings[step], 0.0f); break;
        case PieceShape::Disc: flat(b, sides, 0, true); break;
        case PieceShape::Ring: flat(b, sides, 0.4f, true); break;
        case PieceShape::Quad: square(b, false); break;
        case PieceShape::Sheet: square(b, true); break;
    }
}

}  // namespace

PartMeshes build_part(std::initializer_list<Piece> pieces, int level) {
    Builder solid, glow;
    for (const Piece& p : pieces)
        if (level >= p.finest && level <= p.coarsest) add(p.glow ? glow : solid, p, level);
    // Only the coarsest level is welded; finer ones keep their hard edges. Solid and glow are
    // welded apart because they become separate meshes.
    if (level == kCharacterDetailLevels - 1) {
        solid.weld();
        glow.weld();
    }
    return {solid.build(), glow.build()};
}

}  // namespace zg
