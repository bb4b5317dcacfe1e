#include "HalvoUIManager.h"
#include "AppLog.h"
#include "AppSettings.h"

#include "Constants.h"
#include "RefreshSteps.h"

#include "platform/launch/RunningApplications.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace solvane::bridge {
namespace {

std::int32_t indexOfFirst(const KeyedList& list, const char* key)
{
    if (list.empty())
        return 0;
    auto it = list.front().find(key);
    if (it == list.front().end())
        return 0;
    std::int32_t value = 0;
    const auto [p, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
    return ec == std::errc() && p == it->second.data() + it->second.size() ? value : 0;
}

// Reads settings by their table rows straight into one camera model.
struct DeviceReader {
    AppController& c;
    DeviceDetails& d;
    void enumeration(std::int32_t n, IndexField index, ListField list)
    {
        auto titles = std::make_shared<TitleList>();
        d.*index = c.getEnumCapability(n, titles.get());
        d.*list = titles;
    }
    void unsignedValue(std::int32_t n, IndexField field) { d.*field = c.getUnsignedIntCapability(n); }
    void boolValue(std::int32_t n, IndexField field) { d.*field = c.getBoolCapability(n); }
    void integerValue(std::int32_t n, IndexField field) { d.*field = c.getIntegerCapability(n); }
    void range(std::int32_t n, RangeField field) { d.*field = c.getRangeCapability(n); }
    void read(std::int32_t n) { readSettingFields(n, *this); }
};

} // namespace

namespace {

CapabilityFacade facadeOf(AppController& c)
{
    CapabilityFacade f;
    f.getEnum = [&c](std::int32_t n, std::vector<std::string>* titles) { return c.getEnumCapability(n, titles); };
    f.getUnsigned = [&c](std::int32_t n) { return c.getUnsignedIntCapability(n); };
    f.getBool = [&c](std::int32_t n) { return c.getBoolCapability(n); };
    f.getRange = [&c](std::int32_t n) { return c.getRangeCapability(n); };
    return f;
}

} // namespace

HalvoUIManager::HalvoUIManager(AppController& controller, CameraSyncState& app, CapabilitySyncHooks hooks)
    : controller_(controller), app_(app), reads_(app, facadeOf(controller)), hooks_(std::move(hooks))
{
}

KeyedList HalvoUIManager::displayList(const TitleList& titles, const std::string& indexKey,
    const std::string& valueKey, std::initializer_list<const char*> excluded)
{
    KeyedList out;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (std::any_of(excluded.begin(), excluded.end(), [&](const char* e) { return titles[i] == e; }))
            continue;
        out.push_back({{indexKey, std::to_string(i)}, {valueKey, titles[i]}});
    }
    return out;
}

bool HalvoUIManager::readEnum(std::int32_t number, OwnedField<std::int32_t>& index, std::shared_ptr<TitleList>& list)
{
    auto titles = std::make_shared<TitleList>();
    index = controller_.getEnumCapability(number, titles.get());
    list = titles;
    return index >= 0;
}

void HalvoUIManager::readShutter(DeviceDetails& d)
{
    std::shared_ptr<TitleList> titles;
    readEnum(setting::ShutterSpeed, d.shutterSettingCurrentIndex, titles);
    d.isBulbFound = false;
    d.isTimeFound = false;
    for (std::size_t i = 0; i < titles->size(); ++i) {
        if ((*titles)[i] == "Bulb") {
            d.isBulbFound = true;
            d.shutterBulbIndex = static_cast<std::int32_t>(i);
        } else if ((*titles)[i] == "Time") {
            d.isTimeFound = true;
            d.shutterTimeIndex = static_cast<std::int32_t>(i);
        }
    }
    d.shutterSettingsArray = std::make_shared<KeyedList>(
        displayList(*titles, kShutterIndexKey, kShutterValueKey, {"Bulb", "Time"}));
    d.shutterSettingPreviousIndex = indexOfFirst(*d.shutterSettingsArray, kShutterIndexKey);
}

void HalvoUIManager::applyRestoreValues(DeviceDetails& d)
{
    const settings::RestoreModal* r = app_.restoreSetting ? &*app_.restoreSetting : nullptr;
    auto narrow = [](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
    d.bulbMinuteCounter = r ? narrow(r->bulbMinute) : 0;
    if (d.bulbSecondCounter < 5)
        d.bulbSecondCounter = r ? narrow(r->bulbSecond) : 5;
    d.numberOfIntervalShoots = r ? narrow(r->intervalNoOfShoot) : 2;
    d.intervalHoursCounter = r ? narrow(r->intervalHours) : 0;
    d.intervalMinCounter = r ? narrow(r->intervalMinute) : 0;
    d.intervalSecCounter = r ? narrow(r->intervalSecond) : 1;
    d.intervalShootOnOffValue = 0;
    d.isFocusShiftShootingON_OFFValue = 0;
    d.isIntervalShootingUntilCancel = r ? narrow(r->isIntervalUntilCancel) : 0;
    d.iSIntervalAutoFoucsEnabled = r ? narrow(r->isIntervalPerformFocus) : 0;
}

void HalvoUIManager::readLimit(const LimitFields& f)
{
    std::shared_ptr<TitleList> titles;
    readEnum(f.number, f.currentIndex, titles);
    f.excludedFound = false;
    for (std::size_t i = 0; i < titles->size(); ++i)
        if ((*titles)[i] == f.excluded) {
            f.excludedFound = true;
            f.excludedIndex = static_cast<std::int32_t>(i);
        }
    f.list = std::make_shared<KeyedList>(displayList(*titles, f.indexKey, f.valueKey, {f.excluded}));
    // A previous index the user already has stays.
    if (f.list->empty())
        f.previousIndex = 0;
    else if (f.previousIndex < 1)
        f.previousIndex = indexOfFirst(*f.list, f.indexKey);
}

void HalvoUIManager::readIsoLimits(DeviceDetails& d)
{
    readLimit({setting::FlashISOAutoHighLimit, d.iSOFlashUpperSensitivityAutoHiLimitCurrentIndex,
        d.isISOFlashUpperSensitivityNoFlashFound, d.iSOFlashUpperSensitivityNoFlashIndex,
        d.iSOFlashUpperSensitivityAutoHiLimitArray, d.iSOFlashUpperSensitivityAutoHiLimitPreviousIndex,
        kISONoFlashIndexKey, kISONoFlashValueKey, "NoneFlash"});
    readLimit({setting::ISOAutoShutterTime, d.iSOLowSpeedShutterLimitCurrentIndex, d.isISOLowSpeedShutterLimitAutoFound,
        d.iSOLowSpeedShutterLimitAutoIndex, d.iSOLowSpeedShutterLimitArray, d.iSOLowSpeedShutterLimitPreviousIndex,
        kISOLowerAutoIndexKey, kISOLowerAutoValueKey, " Auto"});
}

void HalvoUIManager::getEnumCapabilityForCurrentDevice(const std::shared_ptr<DeviceDetails>& device)
{
    DeviceDetails& d = device->edit();
    d.isDeviceFullSupported = controller_.getDeviceFullSupport();
    if (app_.restoreSetting)
        app_.restoreSetting->isFullySupportedSize = d.isDeviceFullSupported;
    controller_.isMovieMode = controller_.checkCameraMode();
    app_.connectedDeviceDetails = device;
    reads_.readByNumber(setting::ISOControlSensitivity);
    reads_.readByNumber(setting::SelectedSlot);

    DeviceReader {controller_, d}.read(setting::ExposureMode);
    d.isMirrorUp = 0;
    d.flikerReductionShutter = controller_.getStringStepCapability(setting::FlickerReductionShutterSpeed);
    readShutter(d);
    applyRestoreValues(d);

    readConnectionSettings(DeviceReader {controller_, d});

    // Save destination: the restore record takes the camera's when it has none.
    if (app_.restoreSetting && !app_.restoreSetting->saveDestinationSetting)
        app_.restoreSetting->saveDestinationSetting = d.saveMediaCurrentIndex;
    // Release mode: a count or self-timer already set stays.
    if (d.numberOfReleaseShoots < 1)
        d.numberOfReleaseShoots = app_.restoreSetting ? static_cast<std::int32_t>(app_.restoreSetting->releaseNoOfShoot) : 2;
    if (d.numberOfSelfTimerSec == 0)
        d.numberOfSelfTimerSec = app_.restoreSetting ? static_cast<std::int32_t>(app_.restoreSetting->releaseSelfTimerSecs) : 1;
    d.lookProfilePerviousIndex = d.lookProfileCurrentIndex;
    readIsoLimits(d);
    d.isFocusShiftShootingStart = d.specialShootingModeCurrentIndex == 2 ? 1 : 0;
    auto presets = std::make_shared<TitleList>();
    controller_.getArrayCapability(setting::WBPresetName, presets.get());
    d.wBPERCommentsArray = presets;
    if (d.skinToneBalanceCurrentIndex > 0)
        d.skinToneBalanceDataSet = controller_.getSkinToneBalanceDataSet(static_cast<std::uint32_t>(d.skinToneBalanceCurrentIndex));
    if (controller_.CheckCapability(kHvTROVCapability_SpecialShootingSettingInfo, kHvTROVOperation_Get))
        d.specialShootingSettingInfo = controller_.getSpecialShootingSettingInfo(d.specialShootingModeCurrentIndex);
    // The settings read by their own functions.
    reads_.readByNumber(setting::SameAsPhotoWBMode);
    reads_.readByNumber(setting::Shadow_Boost);
    reads_.readByNumber(setting::ShakeDamping);
    reads_.readByNumber(setting::CompressRAWBitMode);
    reads_.readByNumber(setting::AudioInputSelection);
    reads_.readByNumber(setting::SkinSoftening);
    reads_.readByNumber(setting::MirrorUpStatus);
    reads_.readByNumber(setting::FocalLength);
    reads_.readByNumber(setting::PixelShiftShootingMode);
    reads_.readByNumber(setting::PixelShiftShootingNumberOfShots);
    reads_.readByNumber(setting::PixelShiftShootingDelay);
    reads_.readByNumber(setting::PixelShiftShootingInterval);
    reads_.readByNumber(setting::CountUpMethod);
    reads_.readByNumber(setting::DropFrame);
    reads_.readByNumber(setting::Viewmode);
    d.iSLiveViewStatusON = false;
    d.audioMic_Level_RValue = d.audioMic_Level_LValue = d.audioMic_Level_PeakRValue = d.audioMic_Level_PeakLValue = 0;
    // A new connection starts without the last camera's marks.
    if (clearDisconnectedCalled)
        clearDisconnectedCalled();
    app_.isCompProcShootingFailedAlertShowing = false;
    app_.connectedDeviceDetails = device;
    if (hooks_.setLookProfileDefault)
        hooks_.setLookProfileDefault(controller_.isMovieMode.load(), d);
    setBracketingNumberofShots(app_, device);
    convertIntervalTimeToMilSec(app_);
    setSaveMediaInVideo();
    setTurnOFFtheCameraImageMonitorButton();
    setcontrolHDMIExternalRecordingButton();

    platform::NotificationCenter::defaultCenter().post(kDeviceConnectionNotif);
    platform::RunLoop::main().post([] { platform::NotificationCenter::defaultCenter().post(kUpdateMainUINotif); });
}

void HalvoUIManager::getSingleEnumCapabilityForCurrentDevice(const std::shared_ptr<DeviceDetails>& device,
    std::uint32_t capability)
{
    DeviceDetails& d = device->edit();
    const std::int32_t number = AppController::mapCapReverseValue(capability);
    if (number < 0) {
        applog::debug("device.aE_LValue " + std::to_string(number));
        return;
    }
    auto& main = platform::RunLoop::main();
    CameraSyncState* app = &app_;
    bool handled = true;
    if (number == setting::BatteryLevel) {
        const std::int32_t level = controller_.getIntegerCapability(number);
        life_.onMain([app, device, level] { batteryLevelStep(*app, device, level); });
    } else {
        if (number == setting::LiveViewSelector
            && closeDialogsOnSelectorChange(app_, controller_.checkCameraMode(), controller_.isMovieMode.load()))
            main.post([] { platform::NotificationCenter::defaultCenter().post(std::string(Constants::closePopUpNotify)); });
        handled = refreshNumber(d, number);
        if (number == setting::ShootingMode) {
            const auto connected = app_.connectedDeviceDetails;
            if ((connected ? connected->numberOfIntervalShoots : 0) < 1)
                d.numberOfIntervalShoots = 2;
        }
        // The aperture range follows the lens.
        if (number == setting::LensType) {
            app_.connectedDeviceDetails = device;
            DeviceReader {controller_, d}.read(setting::Aperture);
        }
        if (number == setting::SpecialShootingMode && specialShootingModeChanged(app_, d))
            main.post([] { platform::NotificationCenter::defaultCenter().post(std::string(Constants::iconConnectionNotif)); });
        if (number == setting::MirrorUpStatus)
            life_.onMain([app] { mirrorUpStep(*app); });
    }
    if (!handled) {
        applog::debug("device.aE_LValue " + std::to_string(number));
        return;
    }
    setBracketingNumberofShots(app_, device);
    if (hooks_.setLookProfileDefault)
        hooks_.setLookProfileDefault(controller_.isMovieMode.load(), d);
    app_.connectedDeviceDetails = device;
    UpdateSkinToneBalanceDataSet();
    if (hooks_.checkCompressionLevel)
        hooks_.checkCompressionLevel();
    setTurnOFFtheCameraImageMonitorButton();
    setcontrolHDMIExternalRecordingButton();
    main.post(refreshNotificationsStep);
}

void HalvoUIManager::postMenuStep(SyncMenuItem item, MenuStep step)
{
    if (!setMenuCheck)
        return;
    life_.onMain([app = &app_, check = setMenuCheck, item, step] {
        step(*app, [&](bool on) { check(item, on); });
    });
}

void HalvoUIManager::setTurnOFFtheCameraImageMonitorButton()
{
    postMenuStep(SyncMenuItem::monitorOff, monitorOffMenuStep);
}

void HalvoUIManager::setcontrolHDMIExternalRecordingButton()
{
    postMenuStep(SyncMenuItem::hdmiRecording, hdmiRecordingMenuStep);
}

void HalvoUIManager::UpdateSkinToneBalanceDataSet()
{
    const auto camera = app_.connectedDeviceDetails;
    if (!camera || camera->skinToneBalanceCurrentIndex <= 0)
        return;
    camera->skinToneBalanceDataSet =
        controller_.getSkinToneBalanceDataSet(static_cast<std::uint32_t>(camera->skinToneBalanceCurrentIndex));
    platform::RunLoop::main().post(
        [] { platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif)); });
}

bool HalvoUIManager::refreshNumber(DeviceDetails& d, std::int32_t number)
{
    if (reads_.readByNumber(number))
        return true;
    switch (number) {
    case setting::ShutterSpeed: readShutter(d); return true;
    case setting::FlickerReductionShutterSpeed: d.flikerReductionShutter = controller_.getStringStepCapability(number); return true;
    case setting::FlashISOAutoHighLimit:
    case setting::ISOAutoShutterTime: readIsoLimits(d); return true;
    default:
        return readSettingFields(number, DeviceReader {controller_, d});
    }
}

void HalvoUIManager::updatePhotoMovieSelector(const std::shared_ptr<DeviceDetails>& device)
{
    DeviceDetails& d = device->edit();
    setSaveMediaInVideo();
    DeviceReader camera {controller_, d};
    camera.read(setting::Sensitivity);
    camera.read(setting::IsoControl);
    app_.connectedDeviceDetails = device;
    camera.read(setting::WBMode);
    camera.read(setting::WBAutoType);
    camera.read(setting::WBFluorescentType);
    camera.read(setting::WBTuneColorTempEx);
    camera.read(setting::WBTuneColorAdjust);
    readShutter(d);
    d.flikerReductionShutter = controller_.getStringStepCapability(setting::FlickerReductionShutterSpeed);
    camera.read(setting::Aperture);
    camera.read(setting::ExposureComp);
    camera.read(setting::MeteringMode);
    reads_.readByNumber(setting::Shadow_Boost);
    camera.read(setting::LiveViewPhotoShootingMode);
    camera.read(setting::FocusAreaMode);
    camera.read(setting::AFModeAtLiveView);
    camera.read(setting::AFSubjectDetection);
    camera.read(setting::SkinToneBalance);
    reads_.readByNumber(setting::SkinSoftening);
    reads_.readByNumber(setting::ShakeDamping);
    readIsoLimits(d);
    app_.connectedDeviceDetails = device;
}

void HalvoUIManager::resetCameraImageMonitorOnDisconnect()
{
    const auto camera = app_.connectedDeviceDetails;
    if (camera && camera->changeMonitorOffStatusCurrentIndex == 1)
        controller_.setEnumCapability(setting::ChangeMonitorOffStatus, 0);
    if (!camera)
        postMenuCheck(SyncMenuItem::monitorOff, false);
}

void HalvoUIManager::postMenuCheck(SyncMenuItem item, bool on)
{
    if (!setMenuCheck)
        return;
    life_.onMain([check = setMenuCheck, item, on] { check(item, on); });
}

void HalvoUIManager::setSaveMediaInVideo()
{
    const auto camera = app_.connectedDeviceDetails;
    if (!camera)
        return;
    const std::int32_t m = camera->saveMediaCurrentIndex;
    const bool movie = controller_.isMovieMode;
    std::optional<std::uint32_t> write;
    if (m == 1 && movie && camera->isDeviceFullSupported)
        write = 2;
    else if ((m == 1 || m == 2) && movie && !camera->isDeviceFullSupported)
        write = 0;
    if (write) {
        controller_.setUnsignedIntCapability(setting::SaveMedia, *write);
        const std::int32_t v = controller_.getUnsignedIntCapability(setting::SaveMedia);
        if (app_.connectedDeviceDetails)
            app_.connectedDeviceDetails->edit().saveMediaCurrentIndex = v;
        if (app_.restoreSetting)
            app_.restoreSetting->saveDestinationSetting = v;
        setVedioPath();
    } else if (movie) {
        setVedioPath();
    }
    if (saveRestoreRecord)
        life_.onMain([save = saveRestoreRecord] { save(); });
}

void HalvoUIManager::setVedioPath()
{
    const auto camera = app_.connectedDeviceDetails;
    if (!camera || !controller_.isMovieMode)
        return;
    if (app_.restoreSetting)
        app_.restoreSetting->isVideoSettingVideoDataPCtransfer = camera->saveMediaCurrentIndex == 2;
    const std::string folder = controller_.transferLocation().value_or("");
    controller_.SetSavePath(folder, folder, app_.restoreSetting && app_.restoreSetting->isVideoSettingVideoDataPCtransfer);
}

bool HalvoUIManager::updateDeviceList()
{
    if (isTerminating && isTerminating())
        return true;
    if (!controller_.enumDevices())
        return false;
    const auto connected = app_.connectedDeviceDetails;
    controller_.keepDevices([&](const ListedCamera& c) { return c.available || (connected && connected->ID == c.id); });
    return true;
}

bool HalvoUIManager::setDefaultCamera()
{
    const auto devices = controller_.devices();
    const std::size_t count = std::min<std::size_t>(devices.size(), 5);
    for (std::size_t k = count; k-- > 0;) {
        const auto& d = devices[k];
        if (!d->Availability)
            continue;
        const HvCapInfo info = controller_.connectDevice(d->ID);
        if (!info.connected)
            return false;
        app_.isLookProfileChanged = false;
        controller_.setBoolCapability(setting::LockCamera, false);
        postMenuCheck(SyncMenuItem::camera, true);
        getEnumCapabilityForCurrentDevice(d);
        if (hooks_.playConnectionSound)
            hooks_.playConnectionSound();
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::iconConnectionNotif));
        return true;
    }
    return false;
}

bool HalvoUIManager::isApplicationLaunchedForSignature(const std::string& appName)
{
    for (const auto& running : platform::launch::runningApplications()) {
        if (running.bundle.empty())
            continue;
        applog::debug(running.bundle.string());
        if (platform::launch::bundleInfoString(running.bundle, "CFBundleSignature") == appName)
            return true;
    }
    return false;
}

bool HalvoUIManager::checkHVAppIsRunning(const std::string& appName)
{
    for (const auto& running : platform::launch::runningApplications())
        if (platform::launch::bundleInfoString(running.bundle, "CFBundleIdentifier") == appName)
            return true;
    return false;
}

} // namespace solvane::bridge
