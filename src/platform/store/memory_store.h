#pragma once
// A settings store that lives and dies with the process: for tests and --memory-store runs.
#include <map>
#include <variant>

#include "platform/store/key_value_store.h"

namespace zg {

class MemoryStore final : public KeyValueStore {
public:
    std::optional<int32_t> find_int(std::string_view key) const override;
    std::optional<std::string> find_string(std::string_view key) const override;
    bool set_int(std::string_view key, int32_t value) override;
    bool set_string(std::string_view key, std::string_view value) override;
    bool has_key(std::string_view key) const override;
    bool delete_key(std::string_view key) override;
    bool delete_all() override;
    std::vector<std::string> keys() const override;

private:
    using Value = std::variant<int32_t, std::string>;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace zg
