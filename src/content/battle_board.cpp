/*
 * Builds the battle scene from primitive shapes: the view and light, the field, the player's
 * cells, the enemy's slots, the themed surroundings and the effects. build_battle_board runs the
 * steps in turn over one BattleBoard, which collects the objects the caller needs. The steps share
 * the constants of battle_layout and the mesh helper, which makes one coloured shape under a
 * parent. World y = 0 is the surface that cells, slots and props stand on, and the player's half
 * lies towards negative z. Some objects are also handed to GridSelection and Level, whose lists
 * are filled in index order.
 */
#include "content/battle_board.h"

#include <string>

#include "battle/GridSelection.h"
#include "battle/Level.h"
#include "battle/Tutorial.h"
#include "content/battle_layout.h"
#include "core/game_layers.h"
#include "framework/ButtonCollider.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/scene3d/camera.h"
#include "platform/scene3d/light.h"
#include "platform/scene3d/mesh_renderer.h"
#include "platform/scene3d/render_settings.h"

using namespace zg;
using namespace battle_layout;

namespace {

const Color kGrass{0.42f, 0.70f, 0.33f};
const Color kEnemyGround{0.62f, 0.55f, 0.38f};
const Color kTile{0.36f, 0.58f, 0.30f};
const Color kHighlight{1.0f, 0.92f, 0.35f, 0.65f};
const Color kSlotMarker{0.85f, 0.25f, 0.22f};
const Color kFog{0.70f, 0.84f, 0.95f};

// Position and scale are local to the parent, so under a scaled parent they count in fractions of
// its size. A null parent places the object at the top of the scene.
GameObject* mesh(Engine& engine, GameObject* parent, std::string name, PrimitiveShape shape, const Color& color,
                 Vec3 position, Vec3 scale = Vec3(1.0f)) {
    GameObject* o = engine.create(std::move(name), parent);
    o->transform().set_local_position(position);
    o->transform().set_local_scale(scale);
    o->add_component<MeshRenderer>(shape, color);
    return o;
}

// Cell 0 is at the left end of the front row, and later rows step back towards negative z. Columns
// are centred on x = 0: five of them, for instance, would lie at -2, -1, 0, 1 and 2 pitches. Half
// the cell height as y puts the underside of the box on the ground.
Vec3 cell_position(int k) {
    const int row = k / kColumns;
    const int column = k % kColumns;
    return {(column - (kColumns - 1) * 0.5f) * kCellPitch, kCellHeight * 0.5f, kFrontRowZ - row * kCellPitch};
}

void build_camera_and_light(Engine& engine, BattleBoard& out) {
    GameObject* cam = engine.create("Main Camera");
    cam->set_tag(Camera::kMainTag);
    cam->transform().set_position(kBoardCameraPosition);
    cam->transform().set_euler_angles(kBoardCameraEuler);
    Camera* c = cam->add_component<Camera>();
    c->set_field_of_view(kCameraFieldOfView);
    // The same colour as the fog below, so distant ground fades into the background instead of
    // ending at a visible edge. Change both through kFog.
    c->set_clear_color(kFog);
    out.camera = cam;

    GameObject* sun = engine.create("Directional Light");
    sun->transform().set_euler_angles({50.0f, -30.0f, 0.0f});
    sun->add_component<Light>(Color{1.0f, 0.96f, 0.88f}, 1.0f);

    RenderSettings& settings = RenderSettings::of(engine);
    settings.set_ambient_color({0.45f, 0.47f, 0.52f, 1.0f});
    Fog fog;
    fog.enabled = true;
    fog.color = kFog;
    fog.start = 25.0f;
    fog.end = 60.0f;
    settings.set_fog(fog);
}

// The player's side of the field, dressed: mown stripes across it, tufts of grass and flowers
// along its edges and in front of the board, clear of the cells (|x| < 5, z -7 to 0) and of the
// reward chest and the gift at the ends of the halfway line.
void dress_field(Engine& engine, GameObject& ground) {
    // The ground object's origin is the middle of its box, so its surface is half the thickness up
    // in local terms.
    const float top = kGroundSize.y * 0.5f;
    const Color stripe{0.40f, 0.68f, 0.33f, 1.0f};
    // A plane scaled by 0.15 is 1.5 deep and the step is 3, so stripes and gaps are equally wide.
    // The seven centres run from z = -1.2 to -19.2. The lift of 0.001 keeps a stripe from
    // flickering against the grass at the same height.
    for (int i = 0; i < 7; ++i)
        mesh(engine, &ground, "stripe_" + std::to_string(i), PrimitiveShape::Plane, stripe,
             {0, top + 0.001f, -1.2f - 3.0f * static_cast<float>(i)}, {kGroundSize.x / 10.0f, 1.0f, 0.15f});
    struct Tuft {
        float x, z, size;
    };
    // These are local to the ground, which stands at x = 0 and z = 0, so they read as world
    // positions too.
    static constexpr Tuft kTufts[] = {
        {-6.2f, -1.8f, 0.5f}, {6.4f, -2.6f, 0.45f}, {-7.0f, -5.2f, 0.55f}, {6.9f, -6.0f, 0.5f},  {-5.8f, -8.6f, 0.5f},
        {5.6f, -9.2f, 0.55f}, {-2.6f, -9.8f, 0.4f}, {1.4f, -10.4f, 0.45f}, {-8.2f, -3.4f, 0.4f}, {8.4f, -4.1f, 0.45f}};
    const Color tuft{0.22f, 0.50f, 0.20f, 1.0f};
    for (size_t i = 0; i < std::size(kTufts); ++i) {
        const Tuft& t = kTufts[i];
        // The centre rises with the size: a tuft of 0.5 has its centre 0.25 above the surface and
        // is 0.3 wide.
        mesh(engine, &ground, "tuft_" + std::to_string(i), PrimitiveShape::Cone, tuft, {t.x, top + t.size * 0.5f, t.z},
             {t.size * 0.6f, t.size, t.size * 0.6f});
    }
    struct Flower {
        float x, z;
        Color colour;
    };
    static const Flower kFlowers[] = {
        {-6.6f, -2.4f, {1.0f, 0.55f, 0.75f, 1}},  {6.0f, -1.9f, {1.0f, 0.9f, 0.35f, 1}},
        {-7.4f, -6.0f, {1.0f, 1.0f, 1.0f, 1}},    {7.4f, -5.4f, {1.0f, 0.55f, 0.75f, 1}},
        {-4.8f, -9.0f, {1.0f, 0.9f, 0.35f, 1}},   {4.6f, -8.4f, {1.0f, 1.0f, 1.0f, 1}},
        {-0.8f, -10.2f, {1.0f, 0.55f, 0.75f, 1}}, {2.8f, -9.6f, {1.0f, 0.9f, 0.35f, 1}},
    };
    for (size_t i = 0; i < std::size(kFlowers); ++i) {
        const Flower& f = kFlowers[i];
        mesh(engine, &ground, "flower_" + std::to_string(i), PrimitiveShape::Sphere, f.colour, {f.x, top + 0.18f, f.z},
             Vec3(0.32f));
    }
}

void build_ground(Engine& engine) {
    GameObject* ground = engine.create("ground");
    ground->set_layer(game_layers::ground);
    // Sunk by half its thickness so that the top of the box is exactly y = 0, the height the cells
    // and slots assume.
    ground->transform().set_position({0.0f, -kGroundSize.y * 0.5f, 0.0f});
    BoxCollider* box = ground->add_component<BoxCollider>();
    // One box on the parent carries the collision for both halves; the planes below are only what
    // is seen.
    box->set_size(kGroundSize);
    // Plane primitives are 10 x 10.
    mesh(engine, ground, "grass", PrimitiveShape::Plane, kGrass, {0, kGroundSize.y * 0.5f, -kGroundSize.z * 0.25f},
         {kGroundSize.x / 10.0f, 1.0f, kGroundSize.z / 20.0f});
    // Each half is a plane half the field deep, centred a quarter of the depth from the middle.
    // With a depth of 40 they would be 20 deep at z = -10 and 10, meeting at z = 0. The extra
    // 0.002 lifts this one just above the grass.
    mesh(engine, ground, "enemy_ground", PrimitiveShape::Plane, kEnemyGround,
         {0, kGroundSize.y * 0.5f + 0.002f, kGroundSize.z * 0.25f},
         {kGroundSize.x / 10.0f, 1.0f, kGroundSize.z / 20.0f});
    // The box is centred on the surface, so only 0.02 of its 0.04 height stands out of the ground.
    mesh(engine, ground, "centre_line", PrimitiveShape::Box, Color{0.95f, 0.95f, 0.90f},
         {0, kGroundSize.y * 0.5f, 0.4f}, {11.0f, 0.04f, 0.15f});
    dress_field(engine, *ground);
}

void build_cells(Engine& engine, BattleBoard& out) {
    GameObject* grid_obj = engine.create("grid_obj");
    GridSelection* grid = engine.create("GridSelection")->add_component<GridSelection>();
    // GridSelection gets the parent of the cells here and their highlights in the loop, both
    // before the board is returned.
    grid->grid_obj = grid_obj;
    for (int k = 0; k < kColumns * kRows; ++k) {
        // The cell is its highlight: collider and highlight share the object, the tile is a child.
        GameObject* cell = mesh(engine, grid_obj, "grid_" + std::to_string(k), PrimitiveShape::Box, kHighlight,
                                cell_position(k), {kCellSize, kCellHeight, kCellSize});
        cell->set_layer(game_layers::grid);
        cell->add_component<BoxCollider>();
        MeshRenderer* highlight = cell->get_component<MeshRenderer>();
        // Only the renderer is switched off. Deactivating the whole cell would take its collider
        // and its tile with it.
        highlight->set_enabled(false);
        // Sizes are fractions of the cell. The tile's top is at -0.1 + 0.4 = 0.3 of the cell's
        // height, below the highlight's 0.5, so a lit highlight covers the tile.
        mesh(engine, cell, "tile", PrimitiveShape::Box, kTile, {0, -0.1f, 0}, {0.9f, 0.8f, 0.9f});
        // Added in the order of k, so a highlight's index in the list is its cell number.
        grid->grid_sprites.emplace_back(highlight);
    }
    // The chest beside the board that the third level unlocks.
    GameObject* reward = mesh(engine, nullptr, "reward", PrimitiveShape::Box, Color{0.85f, 0.62f, 0.18f},
                              kRewardPosition, {0.9f, 0.7f, 0.65f});
    // Also in fractions of the chest: 0.6 of its height of 0.7 puts the lid's centre 0.42 above
    // the chest's, and it overhangs the sides slightly.
    mesh(engine, reward, "lid", PrimitiveShape::Box, Color{0.95f, 0.78f, 0.25f}, {0, 0.6f, 0}, {1.05f, 0.25f, 1.05f});
    grid->reward = reward;
    out.grid = grid;
}

void build_enemy_half(Engine& engine, BattleBoard& out) {
    GameObject* half = engine.create("Level");
    Level* level = half->add_component<Level>();
    // The row length comes from the table of column positions, so adding a column there also
    // changes how the slots wrap into rows.
    constexpr int kPerRow = static_cast<int>(std::size(kEnemyColumnX));
    // There are as many enemy slots as player cells, whatever the length of an enemy row.
    for (int k = 0; k < kColumns * kRows; ++k) {
        GameObject* slot = engine.create("slot_" + std::to_string(k), half);
        // The remainder picks the column and the whole division the row: slot kPerRow is back in
        // the first column, one kEnemyRowPitch on from the front.
        slot->transform().set_position(
            {kEnemyColumnX[k % kPerRow], 0.0f, kEnemyFrontZ + (k / kPerRow) * kEnemyRowPitch});
        // The flattened disc is a child and the slot itself stays unscaled, so anything else put
        // under the slot is not squashed with it.
        mesh(engine, slot, "marker", PrimitiveShape::Cylinder, kSlotMarker, {0, 0.02f, 0}, {1.2f, 0.02f, 1.2f});
        level->slots.emplace_back(slot);
    }
    out.level = level;
}

// Eleven looks for the board's surroundings, one per three levels: each a palette and a mix of
// props along both sides.
struct MapTheme {
    const char* name;
    Color ground_prop;  // rocks, fences
    Color foliage;
    // Also colours the fence posts, while the rail takes ground_prop.
    Color trunk;
    // The sum of the three is how many places the map uses up, since the kinds share one run of
    // positions in build_maps.
    int trees, rocks, fences;
    PrimitiveShape crown;
};

// A row's position is its map index, both in the object's name and in Level's list, so reordering
// rows changes which look has which number.
const MapTheme kThemes[kMapCount] = {
    {"meadow", {0.60f, 0.60f, 0.58f}, {0.25f, 0.62f, 0.25f}, {0.45f, 0.30f, 0.18f}, 6, 2, 0, PrimitiveShape::Sphere},
    {"farm", {0.72f, 0.52f, 0.30f}, {0.35f, 0.68f, 0.28f}, {0.45f, 0.30f, 0.18f}, 3, 0, 6, PrimitiveShape::Sphere},
    {"pine_wood", {0.55f, 0.55f, 0.55f}, {0.12f, 0.42f, 0.22f}, {0.38f, 0.25f, 0.15f}, 8, 1, 0, PrimitiveShape::Cone},
    {"autumn", {0.62f, 0.55f, 0.50f}, {0.90f, 0.50f, 0.15f}, {0.40f, 0.26f, 0.15f}, 6, 2, 2, PrimitiveShape::Sphere},
    {"rocky_pass", {0.50f, 0.48f, 0.46f}, {0.30f, 0.50f, 0.25f}, {0.40f, 0.28f, 0.18f}, 1, 8, 0, PrimitiveShape::Cone},
    {"desert", {0.86f, 0.72f, 0.45f}, {0.30f, 0.60f, 0.30f}, {0.30f, 0.60f, 0.30f}, 4, 4, 0, PrimitiveShape::Capsule},
    {"snowfield", {0.92f, 0.94f, 0.98f}, {0.85f, 0.92f, 0.96f}, {0.35f, 0.25f, 0.20f}, 6, 3, 0, PrimitiveShape::Cone},
    {"swamp", {0.35f, 0.38f, 0.30f}, {0.28f, 0.36f, 0.18f}, {0.25f, 0.22f, 0.15f}, 5, 3, 2, PrimitiveShape::Sphere},
    {"blossom", {0.70f, 0.66f, 0.64f}, {0.96f, 0.62f, 0.78f}, {0.42f, 0.28f, 0.20f}, 6, 1, 2, PrimitiveShape::Sphere},
    {"volcano", {0.28f, 0.22f, 0.22f}, {0.90f, 0.32f, 0.10f}, {0.20f, 0.16f, 0.16f}, 2, 8, 0, PrimitiveShape::Cone},
    {"crystal", {0.55f, 0.40f, 0.80f}, {0.50f, 0.85f, 0.95f}, {0.45f, 0.35f, 0.60f}, 5, 5, 0, PrimitiveShape::Cone},
};

void build_maps(Engine& engine, Level& level) {
    GameObject* maps = engine.create("maps");
    for (int m = 0; m < kMapCount; ++m) {
        const MapTheme& t = kThemes[m];
        GameObject* map = engine.create("map_" + std::to_string(m) + "_" + t.name, maps);
        // Shared by the three loops below and raised by each call of spot, so rocks go on where
        // the trees stopped and do not land on their places. In the meadow, trees take 0 to 5 and
        // the first rock is 6.
        int prop = 0;
        // Props fill a band behind the enemy rows and along their sides, spread evenly and
        // alternating sides so every map reads as a whole, whatever its mix.
        const auto spot = [&prop](float jitter) {
            // Even numbers go left and odd ones right, so a pair such as 4 and 5 shares step 2
            // and, with equal jitter, mirrors across the middle.
            const float side = prop % 2 == 0 ? -1.0f : 1.0f;
            const int step = prop / 2;
            ++prop;
            // The jitter is a fixed push outwards for each kind of prop, not a random one, so a
            // map looks the same every time it is built.
            const float across = kPropsSideX + 0.9f * static_cast<float>(step % 3) + jitter;
            // Steps of 5 modulo 9 scatter neighbours along the side: steps 0, 1, 3 and 4 give 0,
            // 5, 6 and 2. Nine steps pass before a value repeats.
            const float z = kPropsNearZ + static_cast<float>((step * 5) % 9);
            // Every third prop stands behind the army instead of beside it.
            if (step % 3 == 2) return Vec3(side * (1.5f + jitter), 0.0f, kPropsFarZ - static_cast<float>(step % 4));
            // Taking off 4 turns the spread of 0 to 8 into -4 to 4 around kPropsNearZ.
            return Vec3(side * across, 0.0f, z - 4.0f);
        };
        for (int i = 0; i < t.trees; ++i) {
            const Vec3 at = spot(1.2f);
            // The tree is an unscaled holder, so trunk and crown keep their own proportions and
            // move as one.
            GameObject* tree = engine.create("tree_" + std::to_string(i), map);
            tree->transform().set_position(at);
            mesh(engine, tree, "trunk", PrimitiveShape::Cylinder, t.trunk, {0, 0.6f, 0}, {0.35f, 0.6f, 0.35f});
            mesh(engine, tree, "crown", t.crown, t.foliage, {0, 1.8f, 0}, {1.4f, 1.6f, 1.4f});
        }
        for (int i = 0; i < t.rocks; ++i) {
            const Vec3 at = spot(1.5f);
            // Sizes cycle through 0.6, 0.85 and 1.1, and the height of the centre follows the
            // size.
            const float s = 0.6f + 0.25f * static_cast<float>(i % 3);
            mesh(engine, map, "rock_" + std::to_string(i), PrimitiveShape::Sphere, t.ground_prop,
                 at + Vec3(0, s * 0.35f, 0), {s * 1.3f, s * 0.8f, s});
        }
        for (int i = 0; i < t.fences; ++i) {
            // Without jitter, fences stand closer in than trees or rocks would at the same step.
            const Vec3 at = spot(0.0f);
            GameObject* fence = engine.create("fence_" + std::to_string(i), map);
            fence->transform().set_position(at);
            mesh(engine, fence, "rail", PrimitiveShape::Box, t.ground_prop, {0, 0.55f, 0}, {0.15f, 0.12f, 2.6f});
            // The posts stand at 1.2 either side of the middle, just inside the ends of the 2.6
            // long rail, which runs along z.
            mesh(engine, fence, "post_a", PrimitiveShape::Box, t.trunk, {0, 0.4f, -1.2f}, {0.2f, 0.8f, 0.2f});
            mesh(engine, fence, "post_b", PrimitiveShape::Box, t.trunk, {0, 0.4f, 1.2f}, {0.2f, 0.8f, 0.2f});
        }
        // Maps are added in theme order and none is hidden here.
        level.maps.emplace_back(map);
    }
}

void build_props_and_effects(Engine& engine, BattleBoard& out) {
    // The gift on the enemy side of the board; pressing it is the gift popup's way in.
    GameObject* gift = mesh(engine, nullptr, "gift", PrimitiveShape::Box, Color{0.90f, 0.25f, 0.35f}, kGiftPosition,
                            {0.7f, 0.7f, 0.7f});
    mesh(engine, gift, "ribbon", PrimitiveShape::Box, Color{1.0f, 0.85f, 0.30f}, {0, 0, 0}, {1.05f, 1.05f, 0.2f});
    gift->add_component<BoxCollider>();
    ButtonCollider* press = gift->add_component<ButtonCollider>();
    // The handler keeps a Ref and tests it at each press instead of holding the raw pointer.
    // out.level must already be set, so the enemy half is built first.
    const Ref<Level> level(out.level);
    press->onClick.add([level] {
        if (level) level->OnClickGift();
    });

    GameObject* bonus = engine.create("level_bonus");
    const Color gold{1.0f, 0.82f, 0.25f};
    for (int i = 0; i < kBonusDecorationCount; ++i) {
        GameObject* d = engine.create("level_bonus_" + std::to_string(i), bonus);
        // Stepping by 2 visits only -1 and 1, which puts the pair at x = -6.5 and 6.5.
        for (int side = -1; side <= 1; side += 2) {
            const PrimitiveShape shape = i == 0   ? PrimitiveShape::Cylinder
                                         : i == 1 ? PrimitiveShape::Sphere
                                                  : PrimitiveShape::Cone;
            mesh(engine, d, side < 0 ? "left" : "right", shape, gold, {side * 6.5f, 0.8f, 2.0f}, {0.8f, 1.6f, 0.8f});
        }
        // Each decoration starts hidden, and switching on this parent shows its left and right
        // shapes together. Its index in level_bonus is i: cylinders at 0, spheres at 1, cones from
        // 2 on.
        d->set_active(false);
        out.level_bonus.push_back(d);
    }

    // Both effects share one look and differ in name, place, colour and particle count; neither is
    // started here.
    const auto effect = [&engine](const char* name, Vec3 at, const Color& color, int count) {
        GameObject* o = engine.create(name);
        o->transform().set_position(at);
        ParticleEffect* p = o->add_component<ParticleEffect>();
        p->look.color = color;
        p->look.count = count;
        p->look.speed = 5.0f;
        p->look.lifetime = 1.6f;
        p->look.size = 0.3f;
        p->look.gravity = 0.4f;
        p->set_duration(2.0f);
        return p;
    };
    out.win_par = effect("win_par", {0.0f, 3.0f, -3.0f}, Color{1.0f, 0.85f, 0.3f}, 80);
    out.gold_level_bonus = effect("gold_level_bonus", {0.0f, 1.0f, 4.0f}, gold, 120);

    // The tutorial's coins fly to the counter from the middle of the board.
    GameObject* tutorial = engine.create("Tutorial");
    // Uses the same formula as the cells, so this point follows cell 7 if the board's layout
    // changes.
    tutorial->transform().set_position(cell_position(7));
    out.tutorial = tutorial->add_component<Tutorial>();
}

}  // namespace

BattleBoard build_battle_board(Engine& engine) {
    BattleBoard out;
    build_camera_and_light(engine, out);
    build_ground(engine);
    build_cells(engine, out);
    build_enemy_half(engine, out);
    // Dereferences the Level made by build_enemy_half, so it cannot move above that call.
    build_maps(engine, *out.level);
    build_props_and_effects(engine, out);
    return out;
}
