#include "app/liveview/controlstate/LiveViewSpotWhiteBalance.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"

#include "app/liveview/controlstate/SpotWhiteBalanceRules.h"

#include "app/model/SettingNumbers.h"
#include "app/controls/NSButton_Hover.h"
#include "app/liveview/component/LiveViewScreenBase.h"
#include "app/liveview/component/LiveViewScreenContext.h"
#include "app/liveview/window/CameraTasks.h"
#include "app/liveview/window/LiveViewWindowController.h"

#include "app/shared/Constants.h"
#include "platform/notify/NotificationCenter.h"

namespace solvane::liveview {

LiveViewSpotWhiteBalance::LiveViewSpotWhiteBalance(LiveViewScreenBase& screen, LiveViewScreenContext& context)
    : screen_(screen)
    , context_(context)
{
}

void LiveViewSpotWhiteBalance::drawSpotWBResult()
{
    auto& s = context_.state();
    s.isSpotWBResultSuceess = controlstate::spotWBResultAfterFrame(s.isSpotWBResultSuceess, s.spotWbMeasureState);
}

LiveViewSpotWhiteBalance::~LiveViewSpotWhiteBalance()
{
    // A screen ended without its window's close, or before its close's camera
    // work ran (a quick reopen or a quit), still takes the camera out of the
    // mode, behind the writes already queued, and tells the panes. Its own
    // queued switches die with it, a switch-on among them: whenever one is on
    // its way, or the mode is on, this switch-off follows them.
    if (context_.state().isSpotWBDispalyOnLV || switching())
        if (context_.controller())
            context_.tasks().link().submit(camera::plainWrite(
                bridge::setting::SpotWBMode, camera::ValueKind::unsignedInt, controlstate::spotWBModeToWrite(true)));
    const auto camera = context_.camera();
    if (!camera || !camera->colour().isSpotWBON)
        return;
    camera->edit().colour().isSpotWBON = false;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::Live_View_SpotWBONNotif));
}

void LiveViewSpotWhiteBalance::liveViewStopping()
{
    // Queued ahead of the stop, so the camera leaves the mode first.
    if (context_.state().isSpotWBDispalyOnLV)
        switchOff();
}

void LiveViewSpotWhiteBalance::liveViewStopped()
{
    if (context_.state().isSpotWBDispalyOnLV)
        switchOff();
}

void LiveViewSpotWhiteBalance::switchOff()
{
    // Asked again until an answer ends the mode, also while one is in flight.
    showSpotWBButtonAction();
}

void LiveViewSpotWhiteBalance::showSpotWBButtonAction()
{
    auto& s = context_.state();
    s.isSpotWBResultSuceess = true;
    // The direction is fixed by the state at the press.
    const bool wasOn = s.isSpotWBDispalyOnLV;
    const std::uint32_t mode = controlstate::spotWBModeToWrite(wasOn);
    ++switching_;
    context_.tasks().writeCall(bridge::setting::SpotWBMode, camera::ValueKind::unsignedInt, mode,
        [this, wasOn](bool written) { applyAnswer(wasOn, written); });
}

void LiveViewSpotWhiteBalance::applyAnswer(bool wasOn, bool written)
{
    --switching_;
    auto& s = context_.state();
    const auto camera = context_.camera();
    // Every answer is told and redrawn, also a second press's that changes nothing.
    const bool on = controlstate::spotWBStateAfterWrite(wasOn, written);
    s.isSpotWBDispalyOnLV = on;
    if (camera)
        camera->edit().colour().isSpotWBON = on;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::Live_View_SpotWBONNotif));
    // Switched on, the measuring spot starts at the picture's centre: the
    // corner while no picture is shown.
    if (on && !wasOn) {
        const auto r = context_.window().mainImageView().imageRect();
        context_.spotWBYellowFramPoint = platform::ui::Point {r.width() / 2, r.height() / 2};
    }
    screen_.updateUI();
}

} // namespace solvane::liveview
