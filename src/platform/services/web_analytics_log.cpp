/*
 * Keeps events in a ring of storage items and saves the next slot beside them, so a reload carries
 * on where the last run stopped. After the first refused write ok_ is false and later events are
 * skipped.
 */
#include "platform/services/web_analytics_log.h"

#include <charconv>

#include "platform/log.h"

namespace zg {

WebAnalyticsLog::WebAnalyticsLog(std::shared_ptr<ItemStorage> storage) : storage_(std::move(storage)) {
    // A slot number edited by hand (or by another program) starts the ring over at 0.
    if (const std::optional<std::string> next = storage_->get(kNextKey)) {
        int v = 0;
        const auto [end, ec] = std::from_chars(next->data(), next->data() + next->size(), v);
        if (ec == std::errc() && end == next->data() + next->size() && v >= 0 && v < kSlots) next_ = v;
    }
}

void WebAnalyticsLog::write(const AnalyticsEvent& event) {
    if (!ok_) return;
    std::string why;
    const int slot = next_;
    const int after = (slot + 1) % kSlots;
    // The event goes first: if the page dies between the two writes, the next run reuses this
    // slot.
    if (!storage_->set(slot_key(slot), analytics_event_json(event), why) ||
        !storage_->set(kNextKey, std::to_string(after), why)) {
        log_warning("analytics: the browser's storage refused an event (" + why + "); events stay in memory");
        ok_ = false;
        return;
    }
    next_ = after;
}

std::vector<std::string> WebAnalyticsLog::lines() const {
    std::vector<std::string> out;
    // Starts at next_, the oldest event once the ring is full; slots not yet filled are skipped.
    for (int i = 0; i < kSlots; ++i)
        if (auto line = storage_->get(slot_key((next_ + i) % kSlots))) out.push_back(std::move(*line));
    return out;
}

}  // namespace zg
