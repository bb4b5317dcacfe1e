#pragma once

#include "app/bridge/DeviceDetails.h"

namespace solvane::bridge {

// The model's file type, image sizes, RAW, colour space, card slots and media: read as `d->image().field`, written as
// `d->edit().image().field = v`.
struct ImageDetails {
#define DEVICE_DETAILS_TABLE "app/bridge/model/ImageDetails.def"
#include "app/bridge/model/AreaMembers.inc"
};
#include "app/bridge/model/AreaReaches.inc"

} // namespace solvane::bridge
