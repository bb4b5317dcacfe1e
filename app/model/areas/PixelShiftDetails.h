#pragma once

#include "app/model/DeviceDetails.h"

namespace solvane::bridge {

// The model's pixel shift shooting: read as `d->pixelShift().field`, written as `d->edit().pixelShift().field = v`.
struct PixelShiftDetails {
#define DEVICE_DETAILS_TABLE "app/model/areas/PixelShiftDetails.def"
#include "app/model/areas/AreaMembers.inc"
};
#include "app/model/areas/AreaReaches.inc"

} // namespace solvane::bridge
