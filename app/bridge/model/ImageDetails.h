#pragma once

#include "DeviceDetails.h"

namespace solvane::bridge {

// The model's file type, image sizes, RAW, colour space, card slots and media: read as `d->image().field`, written as
// `d->edit().image().field = v`.
struct ImageDetails {
#define DEVICE_DETAILS_TABLE "ImageDetails.def"
#include "AreaMembers.inc"
};
#include "AreaReaches.inc"

} // namespace solvane::bridge
