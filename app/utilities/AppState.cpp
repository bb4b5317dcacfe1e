#include "app/utilities/AppState.h"

#include "app/bridge/DeviceDetails.h"
#include "app/bridge/model/ImageDetails.h"

namespace solvane::utilities {

std::optional<std::int32_t> AppState::saveMediaIndex() const
{
    if (!connectedDeviceDetails)
        return std::nullopt;
    return connectedDeviceDetails->image().saveMediaCurrentIndex;
}

} // namespace solvane::utilities
