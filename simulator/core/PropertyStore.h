#pragma once

#include <cstdint>
#include <vector>

#include "simulator/core/CameraModel.h"

namespace sim {

// The camera's device properties, their forms and current values.
class PropertyStore {
public:
    explicit PropertyStore(std::vector<PropertyModel> properties) : properties_(std::move(properties)) {}

    const PropertyModel* find(std::uint32_t code) const;
    // Every property code the standard operations reach (16-bit codes).
    std::vector<std::uint16_t> standardCodes() const;

    // A write from the host: a PTP response code (OK, or why it was refused).
    // `fromHost` false lets the camera itself change a read-only property.
    std::uint16_t set(std::uint32_t code, const PropValue& value, bool fromHost = true);
    // The camera allows or refuses host writes of a property (its settings tie them).
    void setSettable(std::uint32_t code, bool settable);
    // The value as the camera holds it, for the camera's own bookkeeping.
    std::int64_t integer(std::uint32_t code) const;

private:
    template <class List>
    static auto* lookup(List& properties, std::uint32_t code);
    PropertyModel* findMutable(std::uint32_t code);
    std::vector<PropertyModel> properties_;
};

} // namespace sim
