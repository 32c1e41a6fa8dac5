#pragma once
namespace zg {
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void pump() {}
};
}  // namespace zg
