#pragma once

#include "app/model/DeviceDetails.h"

namespace solvane::bridge {

// The model's release mode, self timer, PC lock, mirror, battery and the shooting in progress: read as
// `d->release().field`, written as `d->edit().release().field = v`.
struct ReleaseDetails {
#define DEVICE_DETAILS_TABLE "app/model/areas/ReleaseDetails.def"
#include "app/model/areas/AreaMembers.inc"
};
#include "app/model/areas/AreaReaches.inc"

} // namespace solvane::bridge
