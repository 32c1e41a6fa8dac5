// get, set, del: the player's key/value store.
#include <cstdint>

#include "app/automation_driver.h"
#include "app/number_text.h"
#include "app/standard_commands.h"
#include "platform/engine.h"
#include "platform/store/key_value_store.h"

namespace zg {
namespace {

// Tries the integer first and the text second; a key found as neither gives null. parse_get and
// parse_set share it, so both show values alike.
Reply value_of(const KeyValueStore& store, const std::string& key) {
    if (auto i = store.find_int(key)) return *i;
    if (auto s = store.find_string(key)) return *s;
    return nullptr;
}

CommandAction parse_get(AutomationDriver& d, CommandArgs& a) {
    auto key = a.count(1) ? a.text(0, "KEY") : std::nullopt;
    if (!key) return {};
    // The key is copied into the action, which runs after parsing is over. The driver is held by
    // reference and must outlive the action.
    return [&d, key = std::string(*key)] {
        Reply r = ok_reply();
        r["key"] = key;
        r["value"] = value_of(d.engine().store(), key);
        return r;
    };
}

CommandAction parse_set(AutomationDriver& d, CommandArgs& a) {
    auto key = a.count(2) ? a.text(0, "KEY") : std::nullopt;
    if (!key) return {};
    const CommandWord& v = a.word(1);
    std::optional<int64_t> number;
    // The quotes choose the type: 5 is stored as an integer, "5" as a text. A bare word that is
    // not a number is refused, not taken as text.
    if (!v.quoted) {
        number = parse_integer(v.text);
        // The range test protects the narrowing to int32_t in the action: 3000000000 parses as 64
        // bits but is refused here.
        if (!number || *number < INT32_MIN || *number > INT32_MAX) {
            a.fail(
                "VALUE must be a whole number from -2147483648 to 2147483647 or a text written as a JSON "
                "string such as \"abc\", got '" +
                v.text + "'");
            return {};
        }
    }
    return [&d, key = std::string(*key), number, text = v.text] {
        KeyValueStore& store = d.engine().store();
        // number is empty exactly when the value was quoted, so it also selects the setter.
        const bool written = number ? store.set_int(key, static_cast<int32_t>(*number)) : store.set_string(key, text);
        if (!written) return error_reply("set: the store could not write '" + key + "' (see the log)");
        Reply r = ok_reply();
        r["key"] = key;
        // Read back from the store, so the reply shows what is held there and not what was typed.
        r["value"] = value_of(store, key);
        return r;
    };
}

CommandAction parse_del(AutomationDriver& d, CommandArgs& a) {
    auto key = a.count(1) ? a.text(0, "KEY") : std::nullopt;
    if (!key) return {};
    return [&d, key = std::string(*key)] {
        KeyValueStore& store = d.engine().store();
        // Asked before deleting, as the answer is lost afterwards. A missing key is no error: the
        // reply is ok with existed false.
        const bool existed = store.has_key(key);
        if (existed && !store.delete_key(key))
            return error_reply("del: the store could not delete '" + key + "' (see the log)");
        Reply r = ok_reply();
        r["key"] = key;
        r["existed"] = existed;
        return r;
    };
}

}  // namespace

void add_store_commands(CommandTable& t) {
    t.add({"get", "get KEY", "the stored value of KEY: an integer, a text or null", parse_get});
    t.add({"set", "set KEY VALUE", "stores a 32-bit integer (5) or a text written as a JSON string (\"abc\")",
           parse_set});
    t.add({"del", "del KEY", "deletes KEY from the store", parse_del});
}

}  // namespace zg
