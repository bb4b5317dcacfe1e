#include "app/panes/shutter/PaneActions.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"

namespace solvane::panes {

void PaneActions::stop()
{
    if (host_.modalWindowOpen())
        return;
    host_.setStopButtonEnabled(false);
    // The pane may end while the camera cancels: the task reaches it only
    // through the hand-off, which drops the post once it is gone.
    host_.postToBackground([this, camera = host_.shootingCamera(), toMain = host_.mainHandOff()] {
        camera->cancelShooting();
        toMain([this] {
            host_.setStopButtonEnabled(true);
            if (auto d = host_.connectedDeviceDetails()) {
                d->edit().release().isContinousShootingStart = 0;
                if (d->specialShooting().specialShootingModeCurrentIndex != 2)
                    d->edit().specialShooting().isFocusShiftShootingStart = 0;
                d->edit().pixelShift().isPixelShiftShootingStart = 0;
                d->edit().interval().isIntervalShootingStart = 0;
                d->edit().release().isSelfTimeShootStart = 0;
                d->edit().release().isBlubShootStart = 0;
            }
            host_.showShootingButtons();
            host_.updateInfoLabel();
            host_.postNotification(std::string(Constants::iconConnectionNotif));
            host_.postTimerShooting();
            host_.checkIntervalTimeShooting();
        });
    });
}

void PaneActions::selectMode(std::int32_t index)
{
    // The camera as pressed is the one read again, whatever connects meanwhile.
    auto pressed = host_.connectedDeviceDetails();
    if (!pressed)
        return;
    host_.postToMain([this] { host_.postClosePopUp(); });
    // The pane may end while the camera answers: the write reaches it only
    // through the hand-off, which drops the post once it is gone.
    host_.postCameraWrite(bridge::setting::LiveViewSelector,
        [this, index, pressed, camera = host_.shootingCamera(), toMain = host_.mainHandOff()](
            camera::CameraWriter* writer) {
            // Without a camera facade there is nobody to answer: the switch ends unseen.
            if (!writer)
                return false;
            const bool accepted = camera->setLiveViewSelector(writer, index);
            applog::print(accepted ? "true" : "false");
            // A refused switch changes nothing: the buttons already show the mode that holds.
            toMain([this, accepted, pressed, toMain] {
                if (!accepted)
                    return;
                // Once the new side's settings are read, the panes show them.
                host_.refreshAfterModeSwitch(pressed, [this, toMain] {
                    toMain([this] { host_.postNotification(std::string(Constants::updateUINotif)); });
                });
            });
            return accepted;
        });
}

} // namespace solvane::panes
