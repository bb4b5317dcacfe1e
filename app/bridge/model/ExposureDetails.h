#pragma once

#include "DeviceDetails.h"

namespace solvane::bridge {

// The model's the exposure mode, shutter speed, aperture, ISO, compensation and metering: read as
// `d->exposure().field`, written as `d->edit().exposure().field = v`.
struct ExposureDetails {
#define DEVICE_DETAILS_TABLE "ExposureDetails.def"
#include "AreaMembers.inc"
};
#include "AreaReaches.inc"

} // namespace solvane::bridge
