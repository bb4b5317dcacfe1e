#pragma once

#include "DeviceDetails.h"

namespace solvane::bridge {

// The model's movie settings, sound, recording and the same-as-photo settings: read as `d->movie().field`, written as
// `d->edit().movie().field = v`.
struct MovieDetails {
#define DEVICE_DETAILS_TABLE "MovieDetails.def"
#include "AreaMembers.inc"
};
#include "AreaReaches.inc"

} // namespace solvane::bridge
