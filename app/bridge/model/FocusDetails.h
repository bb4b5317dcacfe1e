#pragma once

#include "DeviceDetails.h"

namespace solvane::bridge {

// The model's focus and AF modes, focus point lock, lens, shake damping: read as `d->focus().field`, written as
// `d->edit().focus().field = v`.
struct FocusDetails {
#define DEVICE_DETAILS_TABLE "FocusDetails.def"
#include "AreaMembers.inc"
};
#include "AreaReaches.inc"

} // namespace solvane::bridge
