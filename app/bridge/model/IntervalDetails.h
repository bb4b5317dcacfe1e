#pragma once

#include "app/bridge/DeviceDetails.h"

namespace solvane::bridge {

// The model's interval shooting: read as `d->interval().field`, written as `d->edit().interval().field = v`.
struct IntervalDetails {
#define DEVICE_DETAILS_TABLE "app/bridge/model/IntervalDetails.def"
#include "app/bridge/model/AreaMembers.inc"
};
#include "app/bridge/model/AreaReaches.inc"

} // namespace solvane::bridge
