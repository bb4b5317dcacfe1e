#pragma once

#include "app/model/DeviceDetails.h"

namespace solvane::bridge {

// The model's the exposure mode, shutter speed, aperture, ISO, compensation and metering: read as
// `d->exposure().field`, written as `d->edit().exposure().field = v`.
struct ExposureDetails {
#define DEVICE_DETAILS_TABLE "app/model/areas/ExposureDetails.def"
#include "app/model/areas/AreaMembers.inc"
};
#include "app/model/areas/AreaReaches.inc"

} // namespace solvane::bridge
