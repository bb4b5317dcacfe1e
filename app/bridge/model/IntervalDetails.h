#pragma once

#include "DeviceDetails.h"

namespace solvane::bridge {

// The model's interval shooting: read as `d->interval().field`, written as `d->edit().interval().field = v`.
struct IntervalDetails {
#define DEVICE_DETAILS_TABLE "IntervalDetails.def"
#include "AreaMembers.inc"
};
#include "AreaReaches.inc"

} // namespace solvane::bridge
