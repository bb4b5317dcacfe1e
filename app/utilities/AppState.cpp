/*
 * Answers where captures are saved from the connected camera's model, or nothing without a camera.
 */
#include "app/utilities/AppState.h"

#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"

namespace solvane::utilities {

std::optional<std::int32_t> AppState::saveMediaIndex() const
{
    if (!connectedDeviceDetails)
        return std::nullopt;
    return connectedDeviceDetails->image().saveMediaCurrentIndex;
}

} // namespace solvane::utilities
