#pragma once

#include "app/model/liveview/context/CameraViewMapping.h"
#include "app/model/liveview/context/TouchSendRules.h"
#include "app/liveview/focus/FocusRules.h"

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <optional>

// The camera commands of the focus and zoom controls, run on the screen's
// serial camera lane (never the main thread). Each reports what the camera
// took, so that what follows a command (AF after a point, a release after
// AF) is never sent after a refusal.
namespace solvane::liveview {

// The calls these commands make, spelt as the live view's camera work spells
// them; `FocusCameraOf` adapts it.
class FocusCamera {
public:
    virtual ~FocusCamera() = default;
    virtual bool setPointCapability(std::int32_t number, std::int32_t x, std::int32_t y) = 0;
    virtual bool checkSetAFTrackingPointCapability(std::int32_t number) = 0;
    virtual bool setAFTrackingPointCapability(std::int32_t number, std::int32_t x, std::int32_t y, std::uint32_t mode) = 0;
    virtual bool setOperation(std::int32_t number) = 0;
    virtual bool setUnsignedIntCapability(std::int32_t number, std::uint32_t value) = 0;
    virtual std::int32_t getUnsignedIntCapability(std::int32_t number) = 0;
    virtual bool setRangeCapability(std::int32_t number, double value) = 0;
    virtual bridge::HvTROVRange getRangeCapability(std::int32_t number) = 0;
    virtual bool setSetPowerZoomDrive(std::uint32_t command, std::uint32_t direction, std::uint32_t speed) = 0;
};

template <class Controller> class FocusCameraOf final : public FocusCamera {
public:
    explicit FocusCameraOf(Controller& c) : c_(c) { }
    bool setPointCapability(std::int32_t n, std::int32_t x, std::int32_t y) override { return c_.setPointCapability(n, x, y); }
    bool checkSetAFTrackingPointCapability(std::int32_t n) override { return c_.checkSetAFTrackingPointCapability(n); }
    bool setAFTrackingPointCapability(std::int32_t n, std::int32_t x, std::int32_t y, std::uint32_t mode) override
    {
        return c_.setAFTrackingPointCapability(n, x, y, mode);
    }
    bool setOperation(std::int32_t n) override { return c_.setOperation(n); }
    bool setUnsignedIntCapability(std::int32_t n, std::uint32_t v) override { return c_.setUnsignedIntCapability(n, v); }
    std::int32_t getUnsignedIntCapability(std::int32_t n) override { return c_.getUnsignedIntCapability(n); }
    bool setRangeCapability(std::int32_t n, double v) override { return c_.setRangeCapability(n, v); }
    bridge::HvTROVRange getRangeCapability(std::int32_t n) override { return c_.getRangeCapability(n); }
    bool setSetPowerZoomDrive(std::uint32_t c, std::uint32_t d, std::uint32_t s) override
    {
        return c_.setSetPowerZoomDrive(c, d, s);
    }

private:
    Controller& c_;
};

// AF starts by writing 0 to the contrast-AF setting; the value read back goes
// to the model (-1, -127 or -128 when it cannot be read).
struct AFStart {
    bool accepted = false;
    std::int32_t contrastAF = -1;
};
AFStart startAF(FocusCamera& camera);

// Ends subject tracking: status 0 at the point (0, 0).
bool endTracking(FocusCamera& camera);

// One press on the picture or one key move, as `decideTouchSend` planned it.
struct TouchSent {
    // The point, and what the plan sent it as (none: not sent).
    HvPoint point {};
    TouchPoint kind = TouchPoint::none;
    bool pointAccepted = false;
    std::optional<AFStart> af;
    // The release waits for the point's and AF's pauses, whatever the
    // camera answered to either.
    bool releaseDue = false;
};
TouchSent sendTouch(FocusCamera& camera, const TouchPlan& plan, HvPoint point);

// A manual-focus drive: the step first (the camera drives by the step it
// holds), then the direction; the step range read back for the model.
bridge::HvTROVRange driveFocus(FocusCamera& camera, double step, int direction);

// A power-zoom command and the focal length read after it.
struct PowerZoomSent {
    bool accepted = false;
    bridge::HvTROVRange focalLength;
};
PowerZoomSent sendPowerZoom(FocusCamera& camera, const PowerZoomDrive& drive);

} // namespace solvane::liveview
