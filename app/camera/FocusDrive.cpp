#include "app/camera/FocusDrive.h"

#include "app/camera/CameraWriter.h"

#include "app/model/SettingNumbers.h"

namespace solvane::camera {

namespace setting = bridge::setting;
using liveview::HvPoint;
using liveview::TouchPoint;

AFStart startAF(CameraWriter& camera)
{
    AFStart out;
    out.accepted = camera.setUnsignedIntCapability(setting::ContrastAF, 0);
    out.contrastAF = camera.getUnsignedIntCapability(setting::ContrastAF);
    return out;
}

bool endTracking(CameraWriter& camera) { return camera.setAFTrackingPointCapability(setting::TrackingAFArea, 0, 0, 0); }

namespace {

bool sendPoint(CameraWriter& camera, TouchPoint kind, HvPoint p)
{
    const auto x = static_cast<std::int32_t>(p.point_x), y = static_cast<std::int32_t>(p.point_y);
    switch (kind) {
    case TouchPoint::none: return false;
    case TouchPoint::spotWhiteBalance: return camera.setPointCapability(setting::SpotWBChangeArea, x, y);
    case TouchPoint::trackingPoint:
        if (camera.checkSetAFTrackingPointCapability(setting::TrackingAFArea))
            return camera.setAFTrackingPointCapability(setting::TrackingAFArea, x, y, 1);
        [[fallthrough]];
    case TouchPoint::afPoint: return camera.setPointCapability(setting::ContrastAFArea, x, y);
    case TouchPoint::trackingPointUnasked: return camera.setAFTrackingPointCapability(setting::TrackingAFArea, x, y, 1);
    }
    return false;
}

} // namespace

TouchSent sendTouch(
    CameraWriter& camera, const liveview::TouchPlan& plan, HvPoint point, const std::function<void()>& pointWritten)
{
    TouchSent out;
    out.point = point;
    out.kind = plan.point;
    if (plan.endSpotResult)
        camera.setOperation(setting::SpotWBResultDispEnd);
    out.pointAccepted = sendPoint(camera, plan.point, point);
    if (pointWritten)
        pointWritten();
    if (plan.startSpotMeasure)
        camera.setOperation(setting::SpotWBMeasure);
    // The camera's answers are not waited on: AF starts and the release
    // follows after their pauses whatever the camera made of the point.
    if (plan.startAF)
        out.af = startAF(camera);
    out.releaseDue = plan.releaseRoad;
    return out;
}

bridge::HvTROVRange driveFocus(CameraWriter& camera, double step, int direction)
{
    camera.setRangeCapability(setting::MFDriveStep, step);
    camera.setUnsignedIntCapability(setting::MFDrive, static_cast<std::uint32_t>(direction));
    return camera.getRangeCapability(setting::MFDriveStep);
}

PowerZoomSent sendPowerZoom(CameraWriter& camera, const PowerZoomCommand& d)
{
    PowerZoomSent out;
    out.accepted = camera.setSetPowerZoomDrive(d.command, d.direction, d.speed);
    out.focalLength = camera.getRangeCapability(setting::FocalLength);
    return out;
}

} // namespace solvane::camera
