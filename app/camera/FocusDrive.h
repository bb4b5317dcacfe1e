#pragma once

#include "app/model/DeviceDetailsTypes.h"
#include "app/model/liveview/context/CameraViewMapping.h"
#include "app/model/liveview/context/TouchSendRules.h"

#include <cstdint>
#include <functional>
#include <optional>

// The camera calls of the live view's focus and zoom controls, as the road
// makes them in a focus drive's or a power zoom's turn (never on the main
// thread). Each reports what the camera took, so that what follows a command
// (AF after a point, a release after AF) is never sent after a refusal.
namespace solvane::camera {

class CameraWriter;

// AF starts by writing 0 to the contrast-AF setting; the value read back goes
// to the model (-1, -127 or -128 when it cannot be read).
struct AFStart {
    bool accepted = false;
    std::int32_t contrastAF = -1;
};
AFStart startAF(CameraWriter& camera);

// Ends subject tracking: status 0 at the point (0, 0).
bool endTracking(CameraWriter& camera);

// One press on the picture or one key move, as `decideTouchSend` planned it.
struct TouchSent {
    // The point, and what the plan sent it as (none: not sent).
    liveview::HvPoint point {};
    liveview::TouchPoint kind = liveview::TouchPoint::none;
    bool pointAccepted = false;
    std::optional<AFStart> af;
    // The release waits for the point's and AF's pauses, whatever the
    // camera answered to either.
    bool releaseDue = false;
};
// `pointWritten` runs once the point is written, before AF: the pauses
// that follow a touch start there.
TouchSent sendTouch(CameraWriter& camera, const liveview::TouchPlan& plan, liveview::HvPoint point,
    const std::function<void()>& pointWritten = {});

// A manual-focus drive: the step first (the camera drives by the step it
// holds), then the direction; the step range read back for the model.
bridge::HvTROVRange driveFocus(CameraWriter& camera, double step, int direction);

// A power-zoom command as the camera takes it.
struct PowerZoomCommand {
    std::uint32_t command = 0, direction = 0, speed = 0;
};

// A power-zoom command and the focal length read after it.
struct PowerZoomSent {
    bool accepted = false;
    bridge::HvTROVRange focalLength;
};
PowerZoomSent sendPowerZoom(CameraWriter& camera, const PowerZoomCommand& drive);

} // namespace solvane::camera
