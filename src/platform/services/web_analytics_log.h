#pragma once
// The analytics events of the browser build, kept in the page's storage: the latest kSlots
// events, one JSON object an item ("zg.a.0" ... ), and "zg.a.next" the slot the next one takes,
// so the log stays bounded and the oldest event is the one replaced. A developer reads them in
// the browser's tools.
#include <memory>
#include <string>

#include "platform/services/analytics_log.h"
#include "platform/store/item_storage.h"

namespace zg {

class WebAnalyticsLog final : public AnalyticsLog {
public:
    static constexpr int kSlots = 256;
    static constexpr const char* kNextKey = "zg.a.next";

    explicit WebAnalyticsLog(std::shared_ptr<ItemStorage> storage);

    bool ok() const override { return ok_; }
    void write(const AnalyticsEvent& event) override;

    static std::string slot_key(int slot) { return "zg.a." + std::to_string(slot); }
    // The events kept, oldest first (for the tests and the automation).
    std::vector<std::string> lines() const;

private:
    std::shared_ptr<ItemStorage> storage_;
    int next_ = 0;
    bool ok_ = true;
};

}  // namespace zg
