#pragma once

// The device events that one property change of the camera gives, as a pure
// decision over the change and the session's last status word.

#include <cstdint>
#include <vector>

#include "CHvDevice.h"

struct PropertyChangeEvents {
    std::vector<DeviceEvent> events;
    // The camera reports a fault (status bit 0 set): an error event of kind
    // 11 goes out instead of the events.
    bool cameraFault = false;
};

// kind: 98 for a change, 110 for a change of the allowed values; capability:
// the capability of the selector (0: none). The status word (selector 213)
// is updated in place.
PropertyChangeEvents propertyChangeEvents(uint32_t kind, uint32_t selector, uint32_t value, uint32_t capability,
                                          uint32_t& statusWord);
