#include "AppState.h"

#include "DeviceDetails.h"

namespace solvane::utilities {

std::optional<std::int32_t> AppState::saveMediaIndex() const
{
    if (!connectedDeviceDetails)
        return std::nullopt;
    return connectedDeviceDetails->saveMediaCurrentIndex;
}

} // namespace solvane::utilities
