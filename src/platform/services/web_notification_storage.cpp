/*
 * Stores each notification as a JSON object under a key made from its id, in a storage shared with
 * other data, so the bulk steps pick out their keys by prefix. save writes the object and parse
 * reads it back, so their field names and types must change together. load_all removes an item
 * under the prefix that parse or id_of refuses. Refusal is by nullopt: types are checked before
 * values are taken, because the JSON library throws on a wrong one.
 */
#include "platform/services/web_notification_storage.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace zg {
namespace {

using nlohmann::json;

std::string key_of(int32_t id) { return WebNotificationStorage::kPrefix + std::to_string(id); }

// The inverse of key_of, and strict about it: "zg.n.12x" stops short of its end and
// "zg.n.99999999999" is out of range, so both give nullopt. Were "zg.n.007" let through, it and
// "zg.n.7" would load as two records with id 7.
std::optional<int32_t> id_of(std::string_view key) {
    const std::string_view prefix = WebNotificationStorage::kPrefix;
    if (key.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = key.substr(prefix.size());
    int32_t id = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (key != key_of(id)) return std::nullopt;  // "zg.n.007" is not a key we write
    return id;
}

std::optional<int64_t> optional_int(const json& j, const char* name) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return std::nullopt;
    return it->get<int64_t>();
}

// The record save() wrote, or nullopt when the item holds anything else.
std::optional<NotificationRecord> parse(int32_t id, const std::string& text) {
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and so fails the next test.
    const json j = json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto text_field = [&](const char* name) { return j.contains(name) && j[name].is_string(); };
    const auto int_field = [&](const char* name, bool nullable) {
        // A nullable field may also be missing altogether; optional_int reads both cases as empty.
        if (!j.contains(name)) return nullable;
        return j[name].is_number_integer() || (nullable && j[name].is_null());
    };
    for (const char* name : {"title", "body", "small_icon", "large_icon", "channel"})
        if (!text_field(name)) return std::nullopt;
    if (!int_field("id", false) || !int_field("fire_time", false) || !int_field("state", false) ||
        !int_field("repeat_seconds", true) || !int_field("delivered_at", true))
        return std::nullopt;
    // The id inside must match the key. It is compared as 64 bits, so 4294967303 does not pass for
    // 7 by being narrowed.
    if (j["id"].get<int64_t>() != id) return std::nullopt;
    const int64_t state = j["state"].get<int64_t>();
    if (state != static_cast<int>(NotificationState::Scheduled) &&
        state != static_cast<int>(NotificationState::Delivered))
        return std::nullopt;
    NotificationRecord r;
    r.notification = {id,
                      j["title"].get<std::string>(),
                      j["body"].get<std::string>(),
                      j["small_icon"].get<std::string>(),
                      j["large_icon"].get<std::string>(),
                      j["channel"].get<std::string>(),
                      j["fire_time"].get<int64_t>(),
                      optional_int(j, "repeat_seconds")};
    r.state = static_cast<NotificationState>(state);
    r.delivered_at = optional_int(j, "delivered_at");
    return r;
}

}  // namespace

WebNotificationStorage::WebNotificationStorage(std::shared_ptr<ItemStorage> storage) : storage_(std::move(storage)) {}

std::vector<NotificationRecord> WebNotificationStorage::load_all() {
    std::vector<NotificationRecord> out;
    // keys() returns its own list, so removing items inside the loop does not disturb the walk.
    for (const std::string& key : storage_->keys()) {
        if (key.substr(0, std::string_view(kPrefix).size()) != kPrefix) continue;
        const std::optional<int32_t> id = id_of(key);
        const std::optional<std::string> text = storage_->get(key);
        std::optional<NotificationRecord> record = id && text ? parse(*id, *text) : std::nullopt;
        if (!record) {
            log_warning("notifications: dropped the saved notification \"" + key +
                        "\": its item is not one this build writes");
            storage_->remove(key);
            continue;
        }
        out.push_back(std::move(*record));
    }
    // The storage gives its keys in no particular order; sorting by number puts id 9 before 10,
    // the order the SQLite storage returns.
    std::sort(out.begin(), out.end(), [](const NotificationRecord& a, const NotificationRecord& b) {
        return a.notification.id < b.notification.id;
    });
    return out;
}

bool WebNotificationStorage::save(const NotificationRecord& r) {
    const Notification& n = r.notification;
    json j = {{"id", n.id},
              {"title", n.title},
              {"body", n.text},
              {"small_icon", n.small_icon},
              {"large_icon", n.large_icon},
              {"channel", n.channel_id},
              {"fire_time", n.fire_time},
              {"repeat_seconds", n.repeat_seconds ? json(*n.repeat_seconds) : json(nullptr)},
              {"state", static_cast<int>(r.state)},
              {"delivered_at", r.delivered_at ? json(*r.delivered_at) : json(nullptr)}};
    std::string why;
    // The replace handler puts U+FFFD in place of invalid UTF-8; by default dump would throw, and
    // a title with one bad byte would stop the save.
    if (storage_->set(key_of(n.id), j.dump(-1, ' ', false, json::error_handler_t::replace), why)) return true;
    log_error("notifications: saving notification " + std::to_string(n.id) + " failed: " + why);
    return false;
}

// The storage's remove reports no result, so there is no failure to pass on.
bool WebNotificationStorage::remove(int32_t id) {
    storage_->remove(key_of(id));
    return true;
}

// Goes by the prefix alone, so items load_all would refuse are removed too, while other data in
// the storage stays.
bool WebNotificationStorage::remove_all() {
    for (const std::string& key : storage_->keys())
        if (key.substr(0, std::string_view(kPrefix).size()) == kPrefix) storage_->remove(key);
    return true;
}

}  // namespace zg
