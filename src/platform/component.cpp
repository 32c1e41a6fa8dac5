/*
 * Ties a component to its object and engine: activity depends on the owner, while hook delivery
 * and sequences are handed to the engine, so owner_ must be set before these calls.
 */
#include "platform/component.h"

#include "platform/engine.h"

namespace zg {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

bool Component::is_active_and_enabled() const { return enabled_ && owner_->active_in_hierarchy() && awakened_; }

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Storing the flag is enough here, as a later awakening or activation reads it.
    if (!owner_->active_in_hierarchy() || !awakened_ || destroy_pending_) return;
    if (enabled)
        engine().activate_component(this);
    else
        engine().deactivate_component(this);
}

SequenceHandle Component::start_sequence(Sequence sequence) {
    if (!owner_->active_in_hierarchy() || destroy_pending_) return {};
    return engine().sequences().start(std::move(sequence), this);
}

void Component::stop_sequence(SequenceHandle handle) { engine().sequences().stop(handle); }
void Component::stop_all_sequences() { engine().sequences().stop_all(this); }

}  // namespace zg
