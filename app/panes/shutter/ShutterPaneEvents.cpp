#include "app/panes/shutter/ShutterPaneEvents.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include "app/shared/ValueLabels.h"
#include "app/utilities/Sounds.h"

#include "app/shared/Constants.h"
#include <limits>
#include <string>
#include <utility>

namespace solvane::panes {
namespace {

bool one(const std::shared_ptr<DeviceDetails>& d, bridge::IntMember f)
{
    return d && f(*d) == 1;
}

std::string releaseModeTitle(const DeviceDetails& d)
{
    return DeviceDetails::titleAt(d.release().releaseModeSettingsArray, d.release().releaseModeSettingCurrentIndex);
}

std::string extensionOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot + 1);
}

} // namespace

void ShutterPaneEvents::markCameraRelease()
{
    if (auto d = host_.connectedDeviceDetails())
        d->edit().release().isShootStartOnCamera = 1;
}

void ShutterPaneEvents::captureComplete(std::uint64_t datum)
{
    // The pane reads the datum as a signed number: one beyond its range is 0.
    if (datum > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        datum = 0;
    // One second on, the camera-body release is over as far as the pane
    // knows; the clean-up is never cancelled.
    if (!applicationShootingGoing(host_.connectedDeviceDetails().get())) {
        host_.postAfter(kCameraReleaseCleanUp, [this] {
            if (auto d = host_.connectedDeviceDetails())
                d->edit().release().isShootStartOnCamera = 0;
            host_.postTimerShooting();
        });
    }
    auto d = host_.connectedDeviceDetails();
    if (datum == 0) {
        const bool card = d && d->image().saveMediaCurrentIndex == 0;
        if (!card && !one(d, bridge::fields::isIntervalShootingStart)
            && !one(d, bridge::fields::isFocusShiftShootingStart) && !one(d, bridge::fields::isPixelShiftShootingStart))
            host_.playSound(std::to_string(host_.notificationSound()) + "_imageTrasnsfer.mp3");
        completionSequence(true);
        lastFilePath_.clear();
    } else if (datum == 1 && d && d->image().saveMediaCurrentIndex == 0) {
        completionSequence(false);
    }
    host_.checkIntervalTimeShooting();
}

void ShutterPaneEvents::completionSequence(bool datumZero)
{
    auto d = host_.connectedDeviceDetails();
    const bool focusTerm = datumZero ? one(d, bridge::fields::isFocusShiftShootingON_OFFValue)
                                     : one(d, bridge::fields::isFocusShiftShootingStart);
    if (one(d, bridge::fields::intervalShootOnOffValue) || one(d, bridge::fields::isSelfTimeOnOff)
        || one(d, bridge::fields::isBlubShootStart) || one(d, bridge::fields::isSelfTimeShootStart) || focusTerm
        || one(d, bridge::fields::isPixelShiftShootingStart)) {
        d->edit().release().isBlubShootStart = 0;
        d->edit().interval().isIntervalShootingStart = 0;
        d->edit().interval().intervalShootOnOffValue = 0;
        d->edit().release().isSelfTimeShootStart = 0;
        host_.checkIntervalTimeShooting();
        host_.postTimerShooting();
    }
    if (one(d, bridge::fields::isContinousShootingStart)) {
        d->edit().release().isContinousShootingStart = 0;
        host_.postTimerShooting();
    }
    if (one(d, bridge::fields::isFocusShiftShootingStart)) {
        d->edit().specialShooting().isFocusShiftShootingStart = 0;
        host_.postTimerShooting();
    }
    if (one(d, bridge::fields::isPixelShiftShootingStart)) {
        d->edit().pixelShift().isPixelShiftShootingStart = 0;
        d->edit().release().isShootStartOnCamera = 0;
        host_.postTimerShooting();
    }
    if (one(d, bridge::fields::isSingleShootStart)) {
        d->edit().release().isSingleShootStart = 0;
        host_.postTimerShooting();
        if (d->release().releaseModeSettingsArray && !d->release().releaseModeSettingsArray->empty()
            && releaseModeTitle(*d) == ReleaseModeType::Mirror_Up && d->release().isMirrorUp == 0)
            host_.countUsage(kMirrorUpUsage);
    }
    if (d)
        d->edit().release().isMirrorUp = 0;
    auto& s = host_.session();
    s.totalImageShouldTransfer = 0;
    s.remaningContinousImageTransfer = 0;
    s.numberofImagesTransfered = 0;
    if (datumZero)
        host_.stopStatusAnimation();
    else
        host_.showNormalStatus();
    host_.updateInfoLabel();
}

void ShutterPaneEvents::firstCaptureComplete()
{
    if (auto d = host_.connectedDeviceDetails())
        d->edit().release().isMirrorUp = 1;
}

void ShutterPaneEvents::imageSaved(const std::string& moduleName)
{
    auto d = host_.connectedDeviceDetails();
    const bool card = d && d->image().saveMediaCurrentIndex == 0;
    if (!card) {
        if (!applicationShootingGoing(d.get())) {
            markCameraRelease();
            host_.postTimerShooting();
            host_.postClosePopUp();
            host_.postNotification(std::string(Constants::close_optionView_DisplayNotif));
            host_.postNotification(std::string(Constants::close_NSOpenSavePanel_DisplayNotif));
        }
        host_.showTransferStatus();
    }
    host_.setCameraImageName(moduleName);
    if (!moduleName.empty())
        host_.checkDateRule();
    // A save folder that became unusable since the shot was taken: the file
    // goes with the folder the check puts in its place.
    const std::string folderBefore = host_.transferFolder();
    if (!host_.transferDestinationOK() && !moduleName.empty())
        host_.moveReceivedFile(folderBefore, host_.transferFolder(), moduleName);
    const bool isPathFound = host_.transferDestinationOK();
    // A report without a name goes to the naming service too; it names nothing.
    const std::string newPath = host_.saveImageOnPC(moduleName, isPathFound);
    d = host_.connectedDeviceDetails();
    // An empty name keeps the RAW+JPEG mark the last name left.
    const bool pairHalf = host_.isPairHalf(moduleName);
    const bool rawHalf = extensionOf(newPath) == "hvr";
    if (!newPath.empty()) {
        lastFilePath_ = newPath;
        const bool series = one(d, bridge::fields::isIntervalShootingStart)
            || one(d, bridge::fields::isFocusShiftShootingStart) || one(d, bridge::fields::isPixelShiftShootingStart);
        if (d && d->release().releaseModeSettingsArray && !d->release().releaseModeSettingsArray->empty() && series
            && !card && (!pairHalf || rawHalf))
            host_.playSound(std::to_string(host_.notificationSound()) + "_imageTrasnsfer.mp3");
    }
    // A RAW+JPEG pair reaching the computer counts once, on its RAW half.
    const bool typed = d && d->image().fileTypeArray && !d->image().fileTypeArray->empty();
    if (!typed || !pairHalf || rawHalf || card) {
        auto& s = host_.session();
        ++s.numberofImagesTransfered;
        if (s.remaningContinousImageTransfer > 0)
            --s.remaningContinousImageTransfer;
    }
    const auto& s = host_.session();
    if (!newPath.empty()
        && ((!card && s.totalImageShouldTransfer >= s.numberofImagesTransfered)
            || (one(d, bridge::fields::isIntervalShootingUntilCancel) && one(d, bridge::fields::isIntervalShootingStart))))
        host_.updateImageCounter();
    else if (card)
        host_.postToMain([&host = host_] { host.updateImageCounter(); });
    // The task hands on the last file named when it runs, an earlier one
    // when this naming failed. It reads on the main queue, as the next
    // image's naming rewrites what it reads; only the launch, with what was
    // read, goes to a background queue, so that no start of an application
    // holds up the main thread.
    if (!lastFilePath_.empty() && !card)
        host_.postToMain([this] {
            if (auto launch = host_.handOff(lastFilePath_))
                host_.postToBackground(std::move(launch));
        });
    host_.countUsage(kImageSavedUsage);
}

void ShutterPaneEvents::endOfShootingReset()
{
    static constexpr bridge::IntMember kCleared[]
        = {bridge::fields::isMirrorUp, bridge::fields::isIntervalShootingStart, bridge::fields::intervalShootOnOffValue,
            bridge::fields::isContinousShootingStart, bridge::fields::isSelfTimeShootStart,
            bridge::fields::isBlubShootStart, bridge::fields::isSingleShootStart,
            bridge::fields::isFocusShiftShootingStart, bridge::fields::isPixelShiftShootingStart};
    if (auto d = host_.connectedDeviceDetails())
        for (auto f : kCleared)
            f(*d) = 0;
    host_.postTimerShooting();
    host_.checkIntervalTimeShooting();
    host_.showNormalStatus();
}

void ShutterPaneEvents::shootingFailed(std::int32_t code)
{
    if (host_.liveViewSpotWBGoing())
        return;
    // The module is asked for the shots still to come off the main thread; the
    // warning and the reset are the main thread's, while the pane lives.
    host_.postToBackground([this, code, camera = host_.shootingCamera(), toMain = host_.mainHandOff()] {
        const auto d = camera->connectedDeviceDetails();
        const bool series = one(d, bridge::fields::isIntervalShootingStart)
            || one(d, bridge::fields::isFocusShiftShootingStart) || one(d, bridge::fields::isPixelShiftShootingStart);
        const std::int32_t remaining = series ? camera->remainingShootCount() : -1;
        toMain([this, code, remaining] { warnFailedShooting(code, remaining); });
    });
}

void ShutterPaneEvents::warnFailedShooting(std::int32_t code, std::int32_t remaining)
{
    auto d = host_.connectedDeviceDetails();
    const bool interval = one(d, bridge::fields::isIntervalShootingStart);
    const bool focus = one(d, bridge::fields::isFocusShiftShootingStart);
    const bool pixel = one(d, bridge::fields::isPixelShiftShootingStart);
    const auto transferred = host_.session().numberofImagesTransfered;
    std::string key;
    if (code == -122)
        key = "IDS_WARNING_TRANSFER_CARD_NOT_INSERT";
    else if (interval
        && (d->interval().numberOfIntervalShoots == remaining || code == -101
            || (d->interval().isIntervalShootingUntilCancel == 1 && transferred == 0)))
        key = "IDS_WARNING_SHOOTING_STOP_INTERVAL";
    else if (code == -102)
        key.clear();
    else if (focus
        && (transferred == 0 || std::int64_t(d->specialShooting().specialShootingSettingInfo.ulNumShorts) == remaining))
        key = "IDS_WARNING_SHOOTING_STOP_INTERVAL";
    else if (pixel && (transferred == 0 || d->pixelShift().numberOfPixelShiftShoots == remaining))
        key = "IDS_WARNING_SHOOTING_STOP_INTERVAL";
    else if (code == -114)
        key = "IDS_WARNING_TRANSFER_FILE_FAILED";
    else if (code == 131)
        key = "IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_CARD";
    else if (code == 135)
        key = "IDS_WARNING_Camera_BATTERY_LEVEL";
    else if (code != -92)
        key = "IDS_ERROR_INVALID_SHOOTING";
    if (!key.empty())
        host_.showShootingFailedAlert(key);
    endOfShootingReset();
}

void ShutterPaneEvents::openCaptureComplete(std::uint64_t datum)
{
    if (datum != 1)
        return;
    host_.showShootingFailedAlert("IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_CARD");
    endOfShootingReset();
}

void ShutterPaneEvents::addImageInCard()
{
    auto d = host_.connectedDeviceDetails();
    if (!d)
        return;
    if ((d->specialShooting().isFocusShiftShootingStart == 1 || d->pixelShift().isPixelShiftShootingStart == 1)
        && d->image().saveMediaCurrentIndex == 0) {
        ++host_.session().numberofImagesTransfered;
        host_.updateInfoLabel();
    }
}

void ShutterPaneEvents::storageFull()
{
    if (storageFullAlert_)
        host_.closeStorageFullAlert();
    host_.playSound(std::to_string(host_.notificationSound()) + utilities::kWarningSound);
    storageFullAlert_ = true;
    host_.showStorageFullAlert([this] { storageFullAlert_ = false; });
    // The computer has no room for the shooting's files: the shooting in
    // progress is cancelled, without waiting for the alert, and ends as a
    // failed one (its cancellation's answer resets it); a completion alone
    // would leave it running, or end it as done.
    host_.cancelShooting();
}

} // namespace solvane::panes
