#pragma once

#include "app/model/DeviceDetails.h"

namespace solvane::bridge {

// The model's interval shooting: read as `d->interval().field`, written as `d->edit().interval().field = v`.
struct IntervalDetails {
#define DEVICE_DETAILS_TABLE "app/model/areas/IntervalDetails.def"
#include "app/model/areas/AreaMembers.inc"
};
#include "app/model/areas/AreaReaches.inc"

} // namespace solvane::bridge
