#pragma once

#include "app/bridge/DeviceDetails.h"

namespace solvane::bridge {

// The model's white balance, shadow boost, look profile, skin softening and tone, HDR: read as `d->colour().field`,
// written as `d->edit().colour().field = v`.
struct ColourDetails {
#define DEVICE_DETAILS_TABLE "app/bridge/model/ColourDetails.def"
#include "app/bridge/model/AreaMembers.inc"
};
#include "app/bridge/model/AreaReaches.inc"

} // namespace solvane::bridge
