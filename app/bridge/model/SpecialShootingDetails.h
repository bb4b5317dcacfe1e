#pragma once

#include "DeviceDetails.h"

namespace solvane::bridge {

// The model's special shooting and focus shift: read as `d->specialShooting().field`, written as
// `d->edit().specialShooting().field = v`.
struct SpecialShootingDetails {
#define DEVICE_DETAILS_TABLE "SpecialShootingDetails.def"
#include "AreaMembers.inc"
};
#include "AreaReaches.inc"

} // namespace solvane::bridge
