#include "PaneActions.h"
#include "DeviceDetails.h"
#include "Constants.h"

namespace solvane::panes {

void PaneActions::stop()
{
    if (host_.isModalWindowOpen())
        return;
    host_.setStopButtonEnabled(false);
    host_.postToBackground([this] {
        host_.cancelShooting();
        host_.postToMain([this] {
            host_.setStopButtonEnabled(true);
            if (auto d = host_.connectedDeviceDetails()) {
                d->edit().isContinousShootingStart = 0;
                if (d->specialShootingModeCurrentIndex != 2)
                    d->edit().isFocusShiftShootingStart = 0;
                d->edit().isPixelShiftShootingStart = 0;
                d->edit().isIntervalShootingStart = 0;
                d->edit().isSelfTimeShootStart = 0;
                d->edit().isBlubShootStart = 0;
            }
            host_.updateInfoLabel();
            host_.postNotification(std::string(Constants::iconConnectionNotif));
            host_.postTimerShooting();
            host_.checkIntervalTimeShooting();
        });
    });
}

void PaneActions::selectMode(std::int32_t index)
{
    if (!host_.connectedDeviceDetails())
        return;
    host_.postToMain([this] { host_.postClosePopUp(); });
    host_.postCameraWrite(bridge::setting::LiveViewSelector, [this, index] {
        if (host_.setLiveViewSelector(index))
            host_.refreshAfterModeSwitch();
        host_.postToMain([this] { host_.postNotification(std::string(Constants::updateUINotif)); });
    });
}

} // namespace solvane::panes
