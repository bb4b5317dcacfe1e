#pragma once

#include "app/camera/work/CapabilityCheck.h"
#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The camera work of the main window's session itself (its panes and the
// live view are handed their own): the camera's mode, the listed cameras,
// what its info line and grid read, and the live view's end. The bridge
// does it.
namespace solvane::camera {

class MainWindowCamera : public virtual CapabilityCheck {
public:
    virtual bool movieMode() const = 0;
    virtual void setMovieMode(bool movie) = 0;
    virtual std::vector<std::shared_ptr<bridge::DeviceDetails>> devices() const = 0;
    virtual std::string flickerReductionShuuterCurrentvalue() const = 0;
    virtual bridge::HvTROVSpecialShootingInfo getSpecialShootingSettingInfo(std::int32_t mode) = 0;
    virtual bool stopLiveView() = 0;
    // Stops the camera's live view off the main thread, on the bridge's
    // queue: the bridge's end waits for it once running.
    virtual void stopLiveViewInBackground() = 0;

protected:
    ~MainWindowCamera() = default;
};

} // namespace solvane::camera
