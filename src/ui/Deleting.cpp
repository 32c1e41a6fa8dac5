/*
 * Keeps the shared `holding` flag and the zone's tint in step with the pointer, letting a leave
 * take effect through a short sequence.
 */
#include "ui/Deleting.h"

#include "platform/game_object.h"
#include "platform/ui/image.h"

using namespace zg;

void Deleting::Tint(const Color& color) {
    if (game_object().child_count() == 0) return;
    if (Image* picture = game_object().child(0)->get_component<Image>()) picture->set_color(color);
}

void Deleting::on_pointer_enter(const PointerEvent&) {
    // Without this, a release still pending from a quick exit would clear `holding` while the
    // finger is back inside.
    stop_sequence(ieLeave);
    holding = true;
    Tint(kOverColor);
}

void Deleting::on_pointer_exit(const PointerEvent&) {
    stop_sequence(ieLeave);
    ieLeave = start_sequence(IELeave());
}

Sequence Deleting::IELeave() {
    co_await next_frame();
    Release();
}

void Deleting::Release() {
    holding = false;
    Tint(kIdleColor);
}

void Deleting::on_disable() {
    stop_sequence(ieLeave);
    Release();
}
