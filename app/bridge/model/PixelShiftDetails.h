#pragma once

#include "app/bridge/DeviceDetails.h"

namespace solvane::bridge {

// The model's pixel shift shooting: read as `d->pixelShift().field`, written as `d->edit().pixelShift().field = v`.
struct PixelShiftDetails {
#define DEVICE_DETAILS_TABLE "app/bridge/model/PixelShiftDetails.def"
#include "app/bridge/model/AreaMembers.inc"
};
#include "app/bridge/model/AreaReaches.inc"

} // namespace solvane::bridge
