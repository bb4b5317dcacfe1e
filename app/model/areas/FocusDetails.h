#pragma once

#include "app/model/DeviceDetails.h"

namespace solvane::bridge {

// The model's focus and AF modes, focus point lock, lens, shake damping: read as `d->focus().field`, written as
// `d->edit().focus().field = v`.
struct FocusDetails {
#define DEVICE_DETAILS_TABLE "app/model/areas/FocusDetails.def"
#include "app/model/areas/AreaMembers.inc"
};
#include "app/model/areas/AreaReaches.inc"

} // namespace solvane::bridge
