#include "runner/runner_layers.h"

#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/physics/physics_world.h"

void runner_layers::apply(zg::Engine& engine) {
    zg::layers::set_name(member, "run_member");
    zg::layers::set_name(bullet, "run_bullet");
    zg::PhysicsWorld& world = engine.physics();
    world.set_layer_collision(member, member, false);
    world.set_layer_collision(member, bullet, false);
    world.set_layer_collision(bullet, bullet, false);
}
