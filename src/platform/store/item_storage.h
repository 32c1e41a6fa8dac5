#pragma once
// Texts under text keys, as a browser keeps them for a page (its localStorage): one flat
// namespace shared with whatever else the page's origin has stored, each write done before the
// call returns. The browser's storage is local_storage.h; the tests use a map.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zg {

class ItemStorage {
public:
    virtual ~ItemStorage() = default;

    virtual std::optional<std::string> get(std::string_view key) const = 0;
    // False with `error` when the storage refuses the item (its quota is full, it is switched
    // off); the item is then as it was.
    virtual bool set(std::string_view key, std::string_view value, std::string& error) = 0;
    virtual void remove(std::string_view key) = 0;
    // Every key of the origin, ours and others', in no particular order.
    virtual std::vector<std::string> keys() const = 0;
};

}  // namespace zg
