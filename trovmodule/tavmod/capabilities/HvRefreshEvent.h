#pragma once
// The one event that tells the client what a refresh from the camera
// changed: 4 for operations and value, 267 for the operations alone, 6 for
// the value alone, none (0) for nothing.
#include <cstdint>

#include "HvVendorLinks.h"

constexpr uint32_t hvRefreshEvent(bool operationsChanged, bool valueChanged)
{
    if (operationsChanged) {
        return valueChanged ? hvvendor::kEventCapChange : hvvendor::kEventOperationOnly;
    }
    return valueChanged ? hvvendor::kEventValueOnly : 0;
}
