/*
 * Spreads the values of one frame's header snapshot over the microphone meter, the white-balance
 * icon, the HDMI recording mark and the temperature mark. `setIndicators` is the entry for a
 * frame, and each setter can also be called with a value alone. The three icons take their looks
 * from rules that are given the battery icon's hidden state, so that icon must be up to date
 * first. The microphone levels also go into the camera model and are announced by a notification.
 */
#include "app/liveview/controlstate/LiveViewIndicators.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/LiveViewDetails.h"

#include "app/liveview/controlstate/IndicatorRules.h"

#include "app/model/SettingNumbers.h"
#include "app/controls/LVMicLevelView.h"
#include "app/liveview/component/LiveViewScreenContext.h"
#include "app/liveview/window/LiveViewViews.h"
#include "app/liveview/window/LiveViewWindowController.h"

#include "app/shared/Constants.h"
#include "platform/notify/NotificationCenter.h"

namespace solvane::liveview {
namespace {

void show(FrameImageView& view, const controlstate::IndicatorLook& look)
{
    // Visibility is applied in each case, but an empty image name leaves the previous picture in
    // the view, so a look that only hides the view needs no name.
    view.setVisible(look.shown);
    if (!look.image.empty())
        view.setNamedImage(std::string(look.image));
}

} // namespace

LiveViewIndicators::LiveViewIndicators(LiveViewScreenBase&, LiveViewScreenContext& context)
    : context_(context)
{
}

void LiveViewIndicators::setIndicators()
{
    // The snapshot of the frame on screen, never the module's record.
    const LiveViewHeaderSnapshot* h = context_.header();
    // Without a snapshot nothing is reset: the indicators keep what they last showed.
    if (!h)
        return;
    setAudioMicLevel(h->microphoneL, h->microphonePeakL, h->microphoneR, h->microphonePeakR);
    setLVWB(h->liveViewWBStatus);
    setHDMIRecStatus(h->hdmiRecStatus);
    setLiveTemperatureStatus(h->temperatureStatus);
}

// The parameters come in pairs, level then peak for each side, while the meter takes both peaks
// first and then both levels. Left 5 with peak 9 and right 4 with peak 7 reach it as (9, 7, 5, 4).
void LiveViewIndicators::setAudioMicLevel(int left, int leftPeak, int right, int rightPeak)
{
    const LiveViewControls& c = context_.window().controls();
    const auto camera = context_.camera();
    // With no camera there is no model to write, so the display goes to zero and the method
    // returns before the notification is posted.
    if (!camera) {
        c.audioMic_Level_L->setNamedImage("audioMic0");
        c.audioMic_Level_R->setNamedImage("audioMic0");
        c.zQmicrophoneLevelView->setPeakVolume(0, 0, 0, 0);
        return;
    }
    auto& m = camera->edit();
    m.liveView().audioMic_Level_RValue = right;
    m.liveView().audioMic_Level_LValue = left;
    m.liveView().audioMic_Level_PeakRValue = rightPeak;
    m.liveView().audioMic_Level_PeakLValue = leftPeak;
    // The meter lights as many segments as the camera says.
    c.zQmicrophoneLevelView->setPeakVolume(leftPeak, rightPeak, left, right);
    // Posted after the four model values are written, so an observer that reads the model on this
    // notification finds the new levels.
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::live_View_DataToMainUINotif));
}

void LiveViewIndicators::liveViewStopped()
{
    // No frame, no levels: the meter keeps none from the last one.
    zeroMicrophoneMeter();
}

void LiveViewIndicators::zeroMicrophoneMeter()
{
    context_.window().controls().zQmicrophoneLevelView->setPeakVolume(0, 0, 0, 0);
}

void LiveViewIndicators::setHDMIRecStatus(int status)
{
    const LiveViewControls& c = context_.window().controls();
    show(*c.lvStandBy_Rec_Image, controlstate::hdmiRecLook(c.batteryIMage->isHidden(), status));
}

void LiveViewIndicators::setLiveTemperatureStatus(int status)
{
    const LiveViewControls& c = context_.window().controls();
    show(*c.lv_TempStatus_Image, controlstate::temperatureLook(c.batteryIMage->isHidden(), status));
}

bool LiveViewIndicators::viewModeApplies() const
{
    // The camera is asked first, in movie mode too: the question writes its own line.
    camera::LiveViewCamera* controller = context_.controller();
    // The null test has to stand first because both later operands use the pointer. The capability
    // must allow the set operation, and movie mode rules the view mode out even then.
    return controller
        && controller->CheckCapability(controller->mapCapValue(bridge::setting::Viewmode), kHvTROVOperation_Set)
        && !controller->movieMode();
}

void LiveViewIndicators::setLVWB(int status)
{
    const LiveViewControls& c = context_.window().controls();
    // The camera is asked for the icon's visibility only while the battery
    // shows, and asked again for its picture.
    const bool batteryHidden = c.batteryIMage->isHidden();
    // The `&&` keeps `viewModeApplies` from running while the battery icon is hidden.
    const bool viewMode = !batteryHidden && viewModeApplies();
    // Visibility is decided without the model, hence the `false, 0` arguments, so the icon is
    // shown or hidden even when the camera is gone. Only the picture below needs the view-mode
    // index.
    c.lv_WBStatus_Image->setVisible(controlstate::liveViewWBLook(batteryHidden, viewMode, status, false, 0).shown);
    const auto camera = context_.camera();
    if (!camera)
        return;
    const auto look = controlstate::liveViewWBLook(
        batteryHidden, viewModeApplies(), status, true, camera->liveView().lv_ViewModeCurrentIndex);
    c.lv_WBStatus_Image->setNamedImage(std::string(look.image));
}

} // namespace solvane::liveview
