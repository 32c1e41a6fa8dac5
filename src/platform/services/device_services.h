#pragma once
namespace zg {
class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    virtual void pump() {}
};
}  // namespace zg
