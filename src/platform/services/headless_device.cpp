/*
 * Keeps each accepted store page and vibration, stamped with the current frame number, in a capped
 * list that can be read back instead of acting on it.
 */
#include "platform/services/headless_device.h"

#include "platform/log.h"

namespace zg {
namespace {

// The oldest record goes first: with a limit of 64, the 65th pushes out the first. The limit must
// be above zero, since erase needs an element.
template <class T>
void keep_latest(std::vector<T>& records, T record, size_t limit) {
    if (records.size() >= limit) records.erase(records.begin());
    records.push_back(std::move(record));
}

}  // namespace

HeadlessDevice::HeadlessDevice(const Time& time, int64_t start_local_seconds)
    : time_(time), clock_(time, start_local_seconds) {}

bool HeadlessDevice::open_store_page(std::string_view url) {
    if (!is_store_url(url)) {
        log_warning("device: refused to open \"" + std::string(url) + "\": not a store address");
        return false;
    }
    keep_latest(store_pages_, {std::string(url), time_.frame_count}, kRecordLimit);
    return true;
}

void HeadlessDevice::vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    keep_latest(vibrations_, {milliseconds, time_.frame_count}, kRecordLimit);
}

}  // namespace zg
