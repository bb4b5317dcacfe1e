#include "ShutterPaneEvents.h"
#include "DeviceDetails.h"

#include "Sounds.h"
#include "ValueLabels.h"

#include <string>
#include "Constants.h"

namespace solvane::panes {
namespace {

bool one(const std::shared_ptr<DeviceDetails>& d, bridge::IntMember f) { return d && (*d).*f == 1; }

std::string releaseModeTitle(const DeviceDetails& d)
{
    return DeviceDetails::titleAt(d.releaseModeSettingsArray, d.releaseModeSettingCurrentIndex);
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
    ++cameraRelease_;
    if (auto d = host_.connectedDeviceDetails())
        d->edit().isShootStartOnCamera = 1;
}

void ShutterPaneEvents::captureComplete(std::uint64_t datum)
{
    using D = DeviceDetails;
    if (!checkisShootingGoingOnApplication(host_.connectedDeviceDetails().get())) {
        // Only the camera-body release seen so far is cleared: a newer one
        // (marked after this was scheduled) keeps its flag for its own clean-up.
        const auto seen = cameraRelease_;
        host_.postAfter(kCameraReleaseCleanUp, [this, seen] {
            if (cameraRelease_ != seen)
                return;
            if (auto d = host_.connectedDeviceDetails())
                d->edit().isShootStartOnCamera = 0;
            host_.postTimerShooting();
        });
    }
    auto d = host_.connectedDeviceDetails();
    if (datum == 0) {
        const bool card = d && d->saveMediaCurrentIndex == 0;
        if (!card && !one(d, &D::isIntervalShootingStart) && !one(d, &D::isFocusShiftShootingStart)
            && !one(d, &D::isPixelShiftShootingStart))
            host_.playSound(std::to_string(host_.notificationSound()) + "_imageTrasnsfer.mp3");
        completionSequence(true);
        lastFilePath_.clear();
    } else if (datum == 1 && d && d->saveMediaCurrentIndex == 0) {
        completionSequence(false);
    }
    host_.checkIntervalTimeShooting();
}

void ShutterPaneEvents::completionSequence(bool datumZero)
{
    using D = DeviceDetails;
    auto d = host_.connectedDeviceDetails();
    const bool focusTerm = datumZero ? one(d, &D::isFocusShiftShootingON_OFFValue) : one(d, &D::isFocusShiftShootingStart);
    if (one(d, &D::intervalShootOnOffValue) || one(d, &D::isSelfTimeOnOff) || one(d, &D::isBlubShootStart)
        || one(d, &D::isSelfTimeShootStart) || focusTerm || one(d, &D::isPixelShiftShootingStart)) {
        d->edit().isBlubShootStart = 0;
        d->edit().isIntervalShootingStart = 0;
        d->edit().intervalShootOnOffValue = 0;
        d->edit().isSelfTimeShootStart = 0;
        host_.checkIntervalTimeShooting();
        host_.postTimerShooting();
    }
    if (one(d, &D::isContinousShootingStart)) {
        d->edit().isContinousShootingStart = 0;
        host_.postTimerShooting();
    }
    if (one(d, &D::isFocusShiftShootingStart)) {
        d->edit().isFocusShiftShootingStart = 0;
        host_.postTimerShooting();
    }
    if (one(d, &D::isPixelShiftShootingStart)) {
        d->edit().isPixelShiftShootingStart = 0;
        d->edit().isShootStartOnCamera = 0;
        host_.postTimerShooting();
    }
    if (one(d, &D::isSingleShootStart)) {
        d->edit().isSingleShootStart = 0;
        host_.postTimerShooting();
        if (d->releaseModeSettingsArray && !d->releaseModeSettingsArray->empty()
            && releaseModeTitle(*d) == ReleaseModeType::Mirror_Up && d->isMirrorUp == 0)
            host_.countUsage(kMirrorUpUsage);
    }
    if (d)
        d->edit().isMirrorUp = 0;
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
        d->edit().isMirrorUp = 1;
}

void ShutterPaneEvents::imageSaved(const std::string& moduleName)
{
    using D = DeviceDetails;
    auto d = host_.connectedDeviceDetails();
    const bool card = d && d->saveMediaCurrentIndex == 0;
    if (!card) {
        if (!checkisShootingGoingOnApplication(d.get())) {
            markCameraRelease();
            host_.postTimerShooting();
            host_.postClosePopUp();
            host_.postNotification(std::string(Constants::close_optionView_DisplayNotif));
            host_.postNotification(std::string(Constants::close_NSOpenSavePanel_DisplayNotif));
        }
        host_.showTransferStatus();
    }
    host_.setCameraImageName(moduleName);
    host_.checkFileTransferDestination();
    const std::string newPath = moduleName.empty() ? std::string() : host_.saveImageOnPC(moduleName);
    d = host_.connectedDeviceDetails();
    const bool pairHalf = !moduleName.empty() && host_.isPairHalf(moduleName);
    const bool rawHalf = extensionOf(newPath) == "hvr";
    if (!newPath.empty()) {
        lastFilePath_ = newPath;
        const bool series = one(d, &D::isIntervalShootingStart) || one(d, &D::isFocusShiftShootingStart)
            || one(d, &D::isPixelShiftShootingStart);
        if (d && d->releaseModeSettingsArray && !d->releaseModeSettingsArray->empty() && series && !card
            && (!pairHalf || rawHalf))
            host_.playSound(std::to_string(host_.notificationSound()) + "_imageTrasnsfer.mp3");
    }
    // A RAW+JPEG pair reaching the computer counts once, on its RAW half.
    const bool typed = d && d->fileTypeArray && !d->fileTypeArray->empty();
    if (!typed || !pairHalf || rawHalf || card) {
        auto& s = host_.session();
        ++s.numberofImagesTransfered;
        if (s.remaningContinousImageTransfer > 0)
            --s.remaningContinousImageTransfer;
    }
    host_.updateImageCounter();
    if (!newPath.empty())
        host_.handOff(newPath);
}

void ShutterPaneEvents::endOfShootingReset()
{
    using D = DeviceDetails;
    static constexpr bridge::IntMember kCleared[] = {&D::isMirrorUp, &D::isIntervalShootingStart,
        &D::intervalShootOnOffValue, &D::isContinousShootingStart, &D::isSelfTimeShootStart, &D::isBlubShootStart,
        &D::isSingleShootStart, &D::isFocusShiftShootingStart, &D::isPixelShiftShootingStart};
    if (auto d = host_.connectedDeviceDetails())
        for (auto f : kCleared)
            (*d).*f = 0;
    host_.postTimerShooting();
    host_.checkIntervalTimeShooting();
    host_.showNormalStatus();
}

void ShutterPaneEvents::shootingFailed(std::int32_t code)
{
    using D = DeviceDetails;
    if (host_.liveViewSpotWBGoing())
        return;
    auto d = host_.connectedDeviceDetails();
    const bool interval = one(d, &D::isIntervalShootingStart);
    const bool focus = one(d, &D::isFocusShiftShootingStart);
    const bool pixel = one(d, &D::isPixelShiftShootingStart);
    const std::int32_t remaining = (interval || focus || pixel) ? host_.remainingShootCount() : -1;
    const auto transferred = host_.session().numberofImagesTransfered;
    std::string key;
    if (code == -122)
        key = "IDS_WARNING_TRANSFER_CARD_NOT_INSERT";
    else if (interval
        && (d->numberOfIntervalShoots == remaining || code == -101
            || (d->isIntervalShootingUntilCancel == 1 && transferred == 0)))
        key = "IDS_WARNING_SHOOTING_STOP_INTERVAL";
    else if (code == -102)
        key.clear();
    else if (focus && (transferred == 0 || std::int64_t(d->specialShootingSettingInfo.ulNumShorts) == remaining))
        key = "IDS_WARNING_SHOOTING_STOP_INTERVAL";
    else if (pixel && (transferred == 0 || d->numberOfPixelShiftShoots == remaining))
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
    if ((d->isFocusShiftShootingStart == 1 || d->isPixelShiftShootingStart == 1) && d->saveMediaCurrentIndex == 0) {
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
}

} // namespace solvane::panes
