#pragma once

#include "app/model/DeviceDetails.h"

namespace solvane::bridge {

// The model's file type, image sizes, RAW, colour space, card slots and media: read as `d->image().field`, written as
// `d->edit().image().field = v`.
struct ImageDetails {
#define DEVICE_DETAILS_TABLE "app/model/areas/ImageDetails.def"
#include "app/model/areas/AreaMembers.inc"
};
#include "app/model/areas/AreaReaches.inc"

} // namespace solvane::bridge
