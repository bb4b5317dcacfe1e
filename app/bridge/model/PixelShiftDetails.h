#pragma once

#include "DeviceDetails.h"

namespace solvane::bridge {

// The model's pixel shift shooting: read as `d->pixelShift().field`, written as `d->edit().pixelShift().field = v`.
struct PixelShiftDetails {
#define DEVICE_DETAILS_TABLE "PixelShiftDetails.def"
#include "AreaMembers.inc"
};
#include "AreaReaches.inc"

} // namespace solvane::bridge
