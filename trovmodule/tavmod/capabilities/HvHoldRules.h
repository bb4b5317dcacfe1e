#pragma once
// The sibling changes that re-run the common read-only rules of settings
// held while the camera is busy.
#include <cstdint>

#include "HvTROVCapabilities.h"

namespace hvvendor {

// Card recording and spot white balance.
inline constexpr uint32_t kRecordingSpotTriggers[] = {
    kHvTROVCapability_MovRecInCardStatus,
    kHvTROVCapability_SpotWBMode,
};

// Those, the mirror and the effective exposure mode (exposure and user
// modes; the effect mode never counts).
inline constexpr uint32_t kBusyOrModeTriggers[] = {
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_MovRecInCardStatus,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
};

} // namespace hvvendor
