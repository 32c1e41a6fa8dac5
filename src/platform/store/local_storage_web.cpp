// The browser's side of local_storage.h: every call into JavaScript is here. Texts cross as
// UTF-8 with their length; a text coming back waits in `Module.zgText` until it is copied out,
// so nothing is allocated on the JavaScript side of the heap.
#include "platform/store/local_storage.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, zg_storage_usable, (), {
    try {
        var s = window.localStorage;
        s.getItem("zg.mark");
        return 1;
    } catch (e) {
        Module.zgText = String(e && e.message || e);
        return 0;
    }
});

// The byte length of the text waiting in Module.zgText, or -1 when there is none.
EM_JS(int, zg_storage_pending_length, (), {
    var t = Module.zgText;
    return t === null || t === undefined ? -1 : lengthBytesUTF8(t);
});

EM_JS(void, zg_storage_take, (char* out, int size), {
    stringToUTF8(Module.zgText, out, size);
    Module.zgText = null;
});

EM_JS(void, zg_storage_get, (const char* key, int key_length), {
    Module.zgText = window.localStorage.getItem(UTF8ToString(key, key_length));
});

EM_JS(int, zg_storage_set, (const char* key, int key_length, const char* value, int value_length), {
    try {
        window.localStorage.setItem(UTF8ToString(key, key_length), UTF8ToString(value, value_length));
        return 1;
    } catch (e) {
        Module.zgText = String(e && e.name || "") + ": " + String(e && e.message || e);
        return 0;
    }
});

EM_JS(void, zg_storage_remove, (const char* key, int key_length), {
    window.localStorage.removeItem(UTF8ToString(key, key_length));
});

EM_JS(int, zg_storage_count, (), { return window.localStorage.length; });

EM_JS(void, zg_storage_key, (int index), { Module.zgText = window.localStorage.key(index); });
// clang-format on

namespace zg {
namespace {

std::optional<std::string> take_text() {
    const int length = zg_storage_pending_length();
    if (length < 0) return std::nullopt;
    std::string out(static_cast<size_t>(length) + 1, '\0');
    zg_storage_take(out.data(), length + 1);
    out.resize(static_cast<size_t>(length));
    return out;
}

int length_of(std::string_view s) { return static_cast<int>(s.size()); }

class LocalStorage final : public ItemStorage {
public:
    std::optional<std::string> get(std::string_view key) const override {
        zg_storage_get(key.data(), length_of(key));
        return take_text();
    }
    bool set(std::string_view key, std::string_view value, std::string& error) override {
        if (zg_storage_set(key.data(), length_of(key), value.data(), length_of(value))) return true;
        error = take_text().value_or("the browser refused the write");
        return false;
    }
    void remove(std::string_view key) override { zg_storage_remove(key.data(), length_of(key)); }
    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        const int count = zg_storage_count();
        out.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            zg_storage_key(i);
            if (auto key = take_text()) out.push_back(std::move(*key));
        }
        return out;
    }
};

}  // namespace

std::unique_ptr<ItemStorage> make_local_storage(std::string& error) {
    if (!zg_storage_usable()) {
        error = "the browser does not let this page keep data (" + take_text().value_or("no reason given") + ")";
        return nullptr;
    }
    return std::make_unique<LocalStorage>();
}

}  // namespace zg
