#pragma once

#include "app/model/DeviceDetails.h"

namespace solvane::bridge {

// The model's white balance, shadow boost, look profile, skin softening and tone, HDR: read as `d->colour().field`,
// written as `d->edit().colour().field = v`.
struct ColourDetails {
#define DEVICE_DETAILS_TABLE "app/model/areas/ColourDetails.def"
#include "app/model/areas/AreaMembers.inc"
};
#include "app/model/areas/AreaReaches.inc"

} // namespace solvane::bridge
