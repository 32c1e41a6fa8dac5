#include "runner/runner_layers.h"

#include "core/game_layers.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/physics/physics_world.h"

void runner_layers::apply(zg::Engine& engine) {
    zg::layers::set_name(member, "run_member");
    zg::layers::set_name(bullet, "run_bullet");
    zg::layers::set_name(squad, "run_squad");
    zg::layers::set_name(recruit, "run_recruit");
    zg::layers::set_name(enemy, "run_enemy");
    zg::PhysicsWorld& world = engine.physics();
    // Nothing on these pairs listens: members and shots touch the track's pieces and the chasers
    // only, and a recruit only the squad's box (and what stands on the track).
    for (int a : {member, bullet, recruit})
        for (int b : {member, bullet, recruit, game_layers::ground}) world.set_layer_collision(a, b, false);
    world.set_layer_collision(member, squad, false);
    world.set_layer_collision(bullet, squad, false);
    for (int b : {enemy, squad, game_layers::ground}) world.set_layer_collision(enemy, b, false);
    // A won run makes every member a board unit on the squad's centre, hundreds of them until
    // the hand-over; units listen only for their foes, so two allies never need a pair.
    world.set_layer_collision(game_layers::ally, game_layers::ally, false);
}
