/*
 * Keeps notifications in a map by id, passes each change on to the storage, and delivers what is
 * due when pump runs. The earliest armed fire time is cached, so a pump with nothing due returns
 * without walking the map. Channels live only in memory, so they must be registered in each run
 * before anything is scheduled on them.
 */
#include "platform/services/local_notification_service.h"

#include <algorithm>
#include <limits>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/device_services.h"
#include "platform/services/notification_times.h"

namespace zg {
namespace {
// Means that nothing is armed; being the largest value, it gives way to any real fire time in
// std::min.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
}

LocalNotificationService::LocalNotificationService(Engine& engine, std::unique_ptr<NotificationStorage> storage)
    : engine_(engine), later_(engine.time()), storage_(std::move(storage)), next_fire_(kNever) {
    if (!storage_) storage_ = std::make_unique<MemoryNotificationStorage>();
    for (NotificationRecord& r : storage_->load_all()) {
        // Held to what schedule() accepts, so a bad row is gone by the next start instead of
        // stopping every one of them.
        if (const std::string problem = notification_time_problem(r.notification); !problem.empty()) {
            log_warning("notifications: dropped the saved notification " + std::to_string(r.notification.id) + ": " +
                        problem);
            storage_->remove(r.notification.id);
            continue;
        }
        // A saved time already past is kept as it is, and the first pump delivers it.
        records_[r.notification.id] = std::move(r);
    }
    update_next_fire();
}

LocalNotificationService::~LocalNotificationService() = default;

void LocalNotificationService::register_channel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        log_warning("notifications: a channel needs an id");
        return;
    }
    for (NotificationChannel& c : channels_) {
        if (c.id != channel.id) continue;
        c.name = channel.name;
        c.description = channel.description;
        return;  // like a phone: the importance is the player's to change once a channel exists
    }
    channels_.push_back(channel);
}

const NotificationChannel* LocalNotificationService::find_channel(std::string_view id) const {
    for (const NotificationChannel& c : channels_)
        if (c.id == id) return &c;
    return nullptr;
}

void LocalNotificationService::request_permission(std::function<void(bool)> done) {
    later_.post([this, done = std::move(done)] {
        // Decided once: later requests, and others already waiting, get the first answer even if
        // the automation's setting has changed since.
        if (permission_ == NotificationPermission::NotAsked)
            permission_ = grant_ ? NotificationPermission::Granted : NotificationPermission::Denied;
        if (done) done(permission_ == NotificationPermission::Granted);
    });
}

bool LocalNotificationService::schedule(const Notification& n) {
    auto refuse = [&](const std::string& why) {
        log_warning("notifications: cannot schedule " + std::to_string(n.id) + ": " + why);
        return false;
    };
    // Only a refusal blocks scheduling; a permission not yet asked for lets it through.
    if (permission_ == NotificationPermission::Denied) return refuse("the player refused notifications");
    if (!find_channel(n.channel_id)) return refuse("no channel \"" + n.channel_id + "\"");
    if (const std::string problem = notification_time_problem(n); !problem.empty()) return refuse(problem);
    // Finds the old record or makes a new one. Either way it is overwritten whole, so a replaced
    // id loses its delivered state and time.
    NotificationRecord& r = records_[n.id];
    r = {n, NotificationState::Scheduled, std::nullopt};
    storage_->save(r);
    // Moving an id to a later time can leave this too early, which is harmless: if 100 becomes
    // 500, the pump at 100 finds nothing due and works out 500.
    next_fire_ = std::min(next_fire_, n.fire_time);
    return true;
}

NotificationState LocalNotificationService::state(int32_t id) const {
    auto it = records_.find(id);
    return it == records_.end() ? NotificationState::Unknown : it->second.state;
}

std::optional<NotificationRecord> LocalNotificationService::find(int32_t id) const {
    auto it = records_.find(id);
    if (it == records_.end()) return std::nullopt;
    return it->second;
}

std::vector<NotificationRecord> LocalNotificationService::list() const {
    std::vector<NotificationRecord> out;
    out.reserve(records_.size());
    for (const auto& [id, r] : records_) out.push_back(r);
    return out;
}

void LocalNotificationService::cancel(int32_t id) {
    // An unknown id stops here, before the storage is touched.
    if (records_.erase(id) == 0) return;
    storage_->remove(id);
    update_next_fire();
}

void LocalNotificationService::cancel_all() {
    records_.clear();
    storage_->remove_all();
    next_fire_ = kNever;
}

// A one-time notification is spent once delivered but stays in the map for state and list. A
// repeating one remains armed even though its state says Delivered.
bool LocalNotificationService::armed(const NotificationRecord& r) {
    return r.state == NotificationState::Scheduled || r.notification.repeat_seconds.has_value();
}

void LocalNotificationService::pump() {
    // Callbacks run before the time check, so a notification that one of them schedules for now or
    // earlier goes out in this same pump.
    later_.run_due();
    const int64_t now = engine_.device().clock().now();
    if (next_fire_ == kNever || now < next_fire_) return;
    // deliver changes records in place and neither adds nor erases any, so the walk stays valid.
    for (auto& [id, r] : records_)
        if (armed(r) && r.notification.fire_time <= now) deliver(r, now);
    update_next_fire();
}

// However many repeats were missed, this counts as one delivery, and the fire time then jumps past
// now. The record is saved last, so the storage holds the new time and a restart does not deliver
// the same one again.
void LocalNotificationService::deliver(NotificationRecord& r, int64_t now) {
    r.state = NotificationState::Delivered;
    r.delivered_at = now;
    if (const std::optional<int64_t> every = r.notification.repeat_seconds) {
        if (const std::optional<int64_t> next = next_repeat_time(r.notification.fire_time, *every, now)) {
            r.notification.fire_time = *next;
        } else {
            log_warning("notifications: " + std::to_string(r.notification.id) +
                        " has no repeat left before the end of the device calendar; it stops repeating");
            // Disarms the record, whose state is already Delivered; with the repeat left in place
            // its past fire time would be due again at every pump.
            r.notification.repeat_seconds.reset();
        }
    }
    storage_->save(r);
}

// Starts over from kNever, because the record that held the minimum may have been delivered or
// cancelled.
void LocalNotificationService::update_next_fire() {
    next_fire_ = kNever;
    for (const auto& [id, r] : records_)
        if (armed(r)) next_fire_ = std::min(next_fire_, r.notification.fire_time);
}

}  // namespace zg
