#include "AppState.h"

#include "DeviceDetails.h"
#include "model/ImageDetails.h"

namespace solvane::utilities {

std::optional<std::int32_t> AppState::saveMediaIndex() const
{
    if (!connectedDeviceDetails)
        return std::nullopt;
    return connectedDeviceDetails->image().saveMediaCurrentIndex;
}

} // namespace solvane::utilities
