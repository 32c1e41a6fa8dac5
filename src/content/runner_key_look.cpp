/*
 * Builds the key pickup's figure from a generated ring and four boxes, all under one "model" child
 * of the given root. KeyHover rewrites that child's position and turn each frame, which leaves the
 * root free for other movement. The ring's mesh is made once and shared by every key.
 */
#include "content/runner_key_look.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene3d/mesh.h"
#include "platform/scene3d/mesh_renderer.h"

namespace {

const zg::Color kGold{1.0f, 0.76f, 0.18f, 1.0f};
const zg::Color kDeepGold{0.86f, 0.58f, 0.1f, 1.0f};
constexpr float kTurnDegreesPerSecond = 90.0f;
constexpr float kBobHeight = 0.12f;
constexpr float kBobPerSecond = 2.4f;  // radians
constexpr float kHoverHeight = 0.25f;  // the key's tip over the track

// The key's ring: a torus in the XY plane, its hole along Z.
std::shared_ptr<const zg::Mesh> ring_mesh(float major, float minor) {
    constexpr int kAround = 14, kTube = 6;
    std::vector<zg::MeshVertex> v;
    std::vector<uint16_t> idx;
    for (int i = 0; i < kAround; ++i) {
        const float a = 2.0f * zg::math::Pi * float(i) / kAround;
        const zg::Vec3 out{std::cos(a), std::sin(a), 0};
        for (int j = 0; j < kTube; ++j) {
            const float b = 2.0f * zg::math::Pi * float(j) / kTube;
            // out and Z are perpendicular unit vectors, so n has length 1 and serves as both the
            // normal and the offset from the tube's centre line.
            const zg::Vec3 n = out * std::cos(b) + zg::Vec3(0, 0, std::sin(b));
            v.push_back({out * major + n * minor, n, zg::Rgba8::from(zg::Color::white())});
        }
    }
    // Wraps both ways so the last segment joins the first: at(13, 5) is 83, the last of 84
    // vertices, and at(14, 6) is 0 again.
    const auto at = [](int i, int j) { return uint16_t((i % kAround) * kTube + j % kTube); };
    for (int i = 0; i < kAround; ++i)
        for (int j = 0; j < kTube; ++j) {
            zg::append_facing_triangle(v, idx, at(i, j), at(i + 1, j), at(i + 1, j + 1), 1e-12f);
            zg::append_facing_triangle(v, idx, at(i, j), at(i + 1, j + 1), at(i, j + 1), 1e-12f);
        }
    return std::make_shared<const zg::Mesh>(std::move(v), std::move(idx));
}

const std::shared_ptr<const zg::Mesh>& shared_ring() {
    static const std::shared_ptr<const zg::Mesh> ring = ring_mesh(0.2f, 0.065f);
    return ring;
}

zg::MeshRenderer* part(zg::GameObject& parent, const char* name, const zg::Vec3& pos, const zg::Vec3& scale,
                       const zg::Color& color) {
    zg::GameObject* o = parent.engine().create(name, &parent);
    o->transform().set_local_position(pos);
    o->transform().set_local_scale(scale);
    return o->add_component<zg::MeshRenderer>(zg::PrimitiveShape::Box, color);
}

// Turns and bobs the key's figure on the game clock, whatever the key's root is doing.
class KeyHover final : public zg::Component {
public:
    // Both values come straight from the clock, with nothing accumulated, so keys move in step and
    // anything else written to the model's position or rotation is overwritten.
    void late_update() override {
        const float t = engine().time().time();
        // The sine is mapped to 0..1, so the height runs from 0.25 to 0.37 and never dips below
        // kHoverHeight.
        transform().set_local_position({0, kHoverHeight + kBobHeight * (0.5f + 0.5f * std::sin(kBobPerSecond * t)), 0});
        transform().set_local_euler_angles({0, std::fmod(kTurnDegreesPerSecond * t, 360.0f), 0});
    }
};

}  // namespace

void build_key_look(zg::GameObject& root) {
    zg::GameObject* model = root.engine().create("model", &root);
    model->transform().set_local_position({0, kHoverHeight, 0});
    model->add_component<KeyHover>();
    zg::GameObject* bow = root.engine().create("bow", model);
    bow->transform().set_local_position({0, 0.86f, 0});
    // The box is only a starting shape; set_mesh replaces it with the ring.
    bow->add_component<zg::MeshRenderer>(zg::PrimitiveShape::Box, kGold)->set_mesh(shared_ring());
    // The parts overlap or meet: the blade spans y 0.07 to 0.57, the collar 0.57 to 0.63, and the
    // ring's lowest point is 0.86 - 0.265 = 0.595.
    part(*model, "collar", {0, 0.6f, 0}, {0.17f, 0.06f, 0.12f}, kDeepGold);
    part(*model, "blade", {0, 0.32f, 0}, {0.08f, 0.5f, 0.08f}, kGold);
    part(*model, "tooth_low", {0.09f, 0.12f, 0}, {0.12f, 0.08f, 0.07f}, kGold);
    part(*model, "tooth_high", {0.075f, 0.26f, 0}, {0.09f, 0.06f, 0.07f}, kGold);
}
