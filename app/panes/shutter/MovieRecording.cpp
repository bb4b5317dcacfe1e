#include "app/panes/shutter/MovieRecording.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/shared/Constants.h"

namespace solvane::panes {

bool MovieRecording::press()
{
    if (host_.modalWindowOpen())
        return false;
    host_.postClosePopUp();
    if (!computerSideReady())
        return false;
    const auto d = host_.connectedDeviceDetails();
    if (d && d->movie().isMovieRecordingStart == 0 && !order_->startPending.load()) {
        // The module keeps the movie on the card unless it has the movie
        // folder by the time the movie is added; the folder comes with
        // refreshes that may still be queued (the switch to movie mode's), so
        // a start is queued behind those.
        host_.afterMovieFolderSet([this] { queueRun(); });
        return true;
    }
    queueRun();
    return true;
}

bool MovieRecording::computerSideReady()
{
    const auto toComputer = [this] {
        return movieSavedToComputer(host_.connectedDeviceDetails().get(), host_.videoDataPCTransfer());
    };
    if (toComputer()) {
        const std::string folder = host_.transferLocation();
        // Only the Pictures folder is measured here: the check below falls
        // back to it, so a Pictures folder too long to use ends the press.
        if (folder == host_.picturesDirectory() && (folder + "/").size() + 64 > ReleaseTask::kMaxPathBytes) {
            host_.showWarning("IDS_WARNING_FILE_FOLDER_PATH_TOO_LONG");
            if (auto d = host_.connectedDeviceDetails())
                d->edit().release().isMirrorUp = 0;
            return false;
        }
    }
    host_.checkVideoFileTransferDestination();
    if (toComputer() && host_.freeBytes() <= ReleaseTask::kMinFreeBytes) {
        host_.showWarning("IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_PC");
        return false;
    }
    return true;
}

void MovieRecording::queueRun()
{
    // The task keeps `this` only for its posts, which the hand-off drops once the pane is gone.
    host_.postToBackground([this, r = prepare()] { run(r); });
}

void MovieRecording::run(const Run& r)
{
    // The mode is read before the start or stop, in that order, on this queue.
    const bool movie = r.camera->liveViewSelectorIndex() == 1;
    std::lock_guard ordered(r.order->running);
    // The wait may have outlasted the camera: the model is read again after it.
    auto d = r.camera->currentDeviceDetails();
    if (!movie) {
        r.toMain([this] { host_.setInfoText(kModeHint); });
    } else if (d && (r.order->startPending.load() || d->movie().isMovieRecordingStart != 0)) {
        r.toMain([this] {
            host_.setMovieButton(false, {});
            if (host_.videoDataPCTransfer())
                host_.postNotification(std::string(Constants::movieRecordVideoTransferEvent));
        });
        r.camera->stopRecording();
        r.toMain([this] {
            host_.setMovieButton(true, "Icon_Video_Rec_Shoot");
            host_.postTimerShooting();
            host_.postNotification(std::string(Constants::iconConnectionNotif));
        });
    } else if (d) {
        r.camera->countUsage(kUsage);
        const std::int32_t result = r.camera->startRecording();
        if (result == 0) {
            r.order->startPending.store(true);
            r.toMain([this] {
                if (auto m = host_.connectedDeviceDetails()) {
                    m->edit().movie().isMovieRecordingStart = 1;
                    m->edit().movie().isMovieRecordingVideoTransferStart = 0;
                }
                order_->startPending.store(false);
                host_.setMovieButton(true, "movieshutter");
                host_.postTimerShooting();
                host_.postNotification(std::string(Constants::iconIntervalNotif));
            });
        } else {
            r.toMain([this, result] { refused(result); });
        }
    }
    // Whatever the run did, the movie button ends showing the recording flag.
    r.toMain([this] { host_.refreshMovieButton(); });
}

void MovieRecording::refused(std::int32_t result)
{
    const char* key = result == -122 ? "IDS_WARNING_TRANSFER_CARD_NOT_INSERT"
        : result == 131              ? "IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_CARD"
                                     : "IDS_ERROR_INVALID_SHOOTING";
    if (auto d = host_.connectedDeviceDetails()) {
        auto& m = d->edit();
        for (auto f : {bridge::fields::isMirrorUp, bridge::fields::isIntervalShootingStart, bridge::fields::isContinousShootingStart, bridge::fields::isSelfTimeShootStart,
                 bridge::fields::isBlubShootStart, bridge::fields::isSingleShootStart, bridge::fields::isFocusShiftShootingStart, bridge::fields::isPixelShiftShootingStart,
                 bridge::fields::isMovieRecordingStart})
            f(m) = 0;
    }
    host_.setMovieButton(true, "Icon_Video_Rec_Shoot");
    host_.postTimerShooting();
    host_.postNotification(std::string(Constants::updateUINotif));
    host_.showNormalStatus();
    host_.stopMovieTimer();
    host_.showShootingFailedAlert(key);
}

} // namespace solvane::panes
