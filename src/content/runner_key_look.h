#pragma once
// The key lying on a runner track: a gold key standing on its tip (a ring, a shaft with a collar,
// two teeth) that turns slowly and bobs over the track, so it catches the eye from the chase
// camera. The figure hangs under a child "model" of the key's root, which the pickup's own
// tweens (rise and shrink) move as a whole.
namespace zg {
class GameObject;
}

void build_key_look(zg::GameObject& root);
