#pragma once

#include "DeviceDetails.h"

namespace solvane::bridge {

// The model's white balance, shadow boost, look profile, skin softening and tone, HDR: read as `d->colour().field`,
// written as `d->edit().colour().field = v`.
struct ColourDetails {
#define DEVICE_DETAILS_TABLE "ColourDetails.def"
#include "AreaMembers.inc"
};
#include "AreaReaches.inc"

} // namespace solvane::bridge
