#pragma once

#include "app/camera/work/ShootingInfo.h"

#include <cstdint>
#include <optional>
#include <string>

// The camera work of the shutter pane: shooting and recording, the camera's
// still or movie mode, and the folder the captured files go to. The bridge
// does it.
namespace solvane::camera {

class ShutterCamera {
public:
    virtual bool movieMode() const = 0;
    virtual void setMovieMode(bool movie) = 0;
    // Asks the camera which mode it is in.
    virtual bool checkCameraMode() = 0;
    virtual bool startShooting(const bridge::ShootingInfo& info, bool asynchronous) = 0;
    virtual bool cancelShooting(bool asynchronous) = 0;
    virtual std::int32_t StartRecording() = 0;
    virtual bool StopRecording() = 0;
    virtual std::int32_t getRemaingShootCount() = 0;
    // Counts a usage event (number, key) in the usage log.
    virtual void usageCount(std::int32_t event, const std::string& key) = 0;
    virtual std::optional<std::string> transferLocation() const = 0;
    virtual void setTransferLocation(const std::string& folder) = 0;
    // Reads an unsigned setting (the release task's checks); -1 when it cannot be read.
    virtual std::int32_t getUnsignedIntCapability(std::int32_t number) = 0;
    // The camera's still or movie selector, read now; -1 when it cannot be read.
    virtual std::int32_t liveViewSelector() = 0;

protected:
    ~ShutterCamera() = default;
};

} // namespace solvane::camera
