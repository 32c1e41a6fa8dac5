#pragma once
namespace zg {
class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void pump() {}
};
}  // namespace zg
