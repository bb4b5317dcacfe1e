#pragma once

#include <cstdint>

// Whether the connected camera lets a setting be read or written. The bridge
// answers it; a window asks it before it offers a control.
namespace solvane::camera {

class CapabilityCheck {
public:
    // The camera's capability for a setting number in the present mode; -1 for none.
    virtual std::int32_t mapCapValue(std::int32_t number) const = 0;
    // Whether the camera's list grants the capability the operation.
    virtual bool CheckCapability(std::int64_t capability, std::uint32_t operation) const = 0;

protected:
    ~CapabilityCheck() = default;
};

} // namespace solvane::camera
