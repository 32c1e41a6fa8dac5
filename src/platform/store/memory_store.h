#pragma once
// A settings store that lives and dies with the process: for tests and --memory-store runs.
// set_fail_writes(true) makes it refuse every write from then on, as a full disk does, so
// tests can play the game against a store that cannot write.
#include <map>
#include <optional>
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

    // Every later write (and commit) fails, logged, and changes nothing, until set back.
    void set_fail_writes(bool fail) { fail_writes_ = fail; }
    bool fail_writes() const { return fail_writes_; }

protected:
    bool open_transaction() override;
    bool close_transaction(bool keep) override;

private:
    using Value = std::variant<int32_t, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    // False (logged) when the write must not happen.
    bool may_write(std::string_view action, std::string_view key);

    Values values_;
    std::optional<Values> before_transaction_;
    bool fail_writes_ = false;
};

}  // namespace zg
