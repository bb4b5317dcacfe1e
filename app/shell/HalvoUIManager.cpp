/*
 * Fills the model of the connected camera from the controller's capability reads and keeps it in
 * step afterwards. A connection does one full read, which also merges in the restore record's
 * counters, publishes the model in the application state and then posts the notifications. Later
 * change reports re-read a single capability into the same model. Both routes include one table of
 * capabilities, expanded first as a run of reads and then as switch cases, so a row added there
 * serves both. The camera list is trimmed here too, and a default camera is picked from it.
 */
#include "HalvoUIManager.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <algorithm>
#include <charconv>

namespace solvane::shell {
namespace {

using bridge::DeviceDetails;

// Gives the camera's own index of the first displayed entry, which is above 0 when excluded titles
// came before it. An empty list, a missing key or text that is not wholly a number in range gives
// 0: "12" gives 12, "12a" gives 0.
std::int32_t indexOfFirst(const bridge::KeyedList& list, const char* key)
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

// These numbers are read by hand instead of through the capability table. The single refresh uses
// them as case labels beside the table's rows, so a row repeating one of them would not compile.
constexpr std::int32_t kExposureMode = 0;
constexpr std::int32_t kShutterSpeed = 1;
constexpr std::int32_t kFlickerShutter = 40;
constexpr std::int32_t kFlashISOAutoHighLimit = 88;
constexpr std::int32_t kISOAutoShutterTime = 89;

} // namespace

HalvoUIManager::HalvoUIManager(bridge::AppController& controller, utilities::AppState& app)
    : controller_(controller), app_(app)
{
}

// Each kept title carries its position in the full list, not in the shortened one, so a chosen
// entry still maps to the camera's index. With "Bulb" excluded, {"Bulb", "30", "15"} gives "30"
// with index 1 and "15" with index 2.
bridge::KeyedList HalvoUIManager::displayList(const bridge::TitleList& titles, const std::string& indexKey,
    const std::string& valueKey, std::initializer_list<const char*> excluded)
{
    bridge::KeyedList out;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (std::any_of(excluded.begin(), excluded.end(), [&](const char* e) { return titles[i] == e; }))
            continue;
        out.push_back({{indexKey, std::to_string(i)}, {valueKey, titles[i]}});
    }
    return out;
}

// The list is replaced by a new one even when the read fails, so callers can use it without a null
// check. A negative index marks the failure and is stored as it came.
bool HalvoUIManager::readEnum(std::int32_t number, std::int32_t& index, std::shared_ptr<bridge::TitleList>& list)
{
    auto titles = std::make_shared<bridge::TitleList>();
    index = controller_.getEnumCapability(number, titles.get());
    list = titles;
    return index >= 0;
}

void HalvoUIManager::readShutter(DeviceDetails& d)
{
    std::shared_ptr<bridge::TitleList> titles;
    readEnum(kShutterSpeed, d.shutterSettingCurrentIndex, titles);
    // Both flags are cleared before the search because the new list may lack either title. The two
    // indexes are not cleared, so they mean something only while their flag is set.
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
    d.shutterSettingsArray = std::make_shared<bridge::KeyedList>(
        displayList(*titles, kShutterIndexKey, kShutterValueKey, {"Bulb", "Time"}));
    // Starts at the first ordinary speed: if "Bulb" and "Time" hold positions 0 and 1, this
    // becomes 2.
    d.shutterSettingPreviousIndex = indexOfFirst(*d.shutterSettingsArray, kShutterIndexKey);
}

// Loads the bulb, interval and focus-shift settings from the restore record, or fixed defaults
// when there is none. The two on/off values are cleared either way, so a newly read camera starts
// with neither running.
void HalvoUIManager::applyRestoreValues(DeviceDetails& d)
{
    const settings::RestoreModal* r = app_.restoreSetting ? &*app_.restoreSetting : nullptr;
    // The record holds 64-bit numbers and the model 32-bit ones, so values are clamped instead of
    // wrapping: 3000000000 becomes 2147483647.
    auto narrow = [](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
    d.bulbMinuteCounter = r ? narrow(r->bulbMinute) : 0;
    // Five seconds or more already in the model stays; a smaller value, including an unset 0, is
    // replaced.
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

// Works through references into the model, so one routine serves both limits. The excluded title
// is left out of the displayed list, but its index is kept so that it can still be selected. With
// {"NoneFlash", "100", "200"}, excludedIndex is 0 and the list starts at index 1, which an unset
// previousIndex then takes.
void HalvoUIManager::readLimit(const LimitFields& f)
{
    std::shared_ptr<bridge::TitleList> titles;
    readEnum(f.number, f.currentIndex, titles);
    f.excludedFound = false;
    for (std::size_t i = 0; i < titles->size(); ++i)
        if ((*titles)[i] == f.excluded) {
            f.excludedFound = true;
            f.excludedIndex = static_cast<std::int32_t>(i);
        }
    f.list = std::make_shared<bridge::KeyedList>(displayList(*titles, f.indexKey, f.valueKey, {f.excluded}));
    // A previous index the user already has stays.
    if (f.list->empty())
        f.previousIndex = 0;
    else if (f.previousIndex < 1)
        f.previousIndex = indexOfFirst(*f.list, f.indexKey);
}

void HalvoUIManager::readIsoLimits(DeviceDetails& d)
{
    readLimit({kFlashISOAutoHighLimit, d.iSOFlashUpperSensitivityAutoHiLimitCurrentIndex,
        d.isISOFlashUpperSensitivityNoFlashFound, d.iSOFlashUpperSensitivityNoFlashIndex,
        d.iSOFlashUpperSensitivityAutoHiLimitArray, d.iSOFlashUpperSensitivityAutoHiLimitPreviousIndex,
        kISONoFlashIndexKey, kISONoFlashValueKey, "NoneFlash"});
    // The leading space in " Auto" is part of the title compared; without it the entry would not
    // match and would stay in the list.
    readLimit({kISOAutoShutterTime, d.iSOLowSpeedShutterLimitCurrentIndex, d.isISOLowSpeedShutterLimitAutoFound,
        d.iSOLowSpeedShutterLimitAutoIndex, d.iSOLowSpeedShutterLimitArray, d.iSOLowSpeedShutterLimitPreviousIndex,
        kISOLowerAutoIndexKey, kISOLowerAutoValueKey, " Auto"});
}

// The full read for a camera that is already connected. It overwrites the model in place, though
// some counters and previous indexes already set are kept.
void HalvoUIManager::getEnumCapabilityForCurrentDevice(const std::shared_ptr<DeviceDetails>& device)
{
    DeviceDetails& d = *device;
    d.isDeviceFullSupported = controller_.getDeviceFullSupport();
    if (app_.restoreSetting)
        app_.restoreSetting->isFullySupportedSize = d.isDeviceFullSupported;
    controller_.isMovieMode = controller_.checkCameraMode();
    app_.connectedDeviceDetails = device;

    readEnum(kExposureMode, d.exposureSettingCurrentIndex, d.exposureSettingsArray);
    d.isMirrorUp = 0;
    d.flikerReductionShutter = controller_.getStringStepCapability(kFlickerShutter);
    readShutter(d);
    applyRestoreValues(d);

// In each table row, the kind is pasted onto "read" to name one of the lambdas below, so it must
// be U, B or I. The lambdas must keep these names and be in scope where the table is included.
#define REFRESH_ENUM(number, index, list) readEnum(number, d.index, d.list);
#define REFRESH_VALUE(number, kind, field) d.field = read##kind(number);
#define REFRESH_RANGE(number, field) d.field = controller_.getRangeCapability(number);
    auto readU = [&](std::int32_t n) { return controller_.getUnsignedIntCapability(n); };
    auto readB = [&](std::int32_t n) { return controller_.getBoolCapability(n); };
    auto readI = [&](std::int32_t n) { return controller_.getIntegerCapability(n); };
#include "CapabilityRefreshTable.def"

    // Save destination: the restore record takes the camera's when it has none.
    if (app_.restoreSetting && !app_.restoreSetting->saveDestinationSetting)
        app_.restoreSetting->saveDestinationSetting = d.saveMediaCurrentIndex;
    // Release mode: a count or self-timer already set stays.
    if (d.numberOfReleaseShoots < 1)
        d.numberOfReleaseShoots = app_.restoreSetting ? static_cast<std::int32_t>(app_.restoreSetting->releaseNoOfShoot) : 2;
    // Zero counts as unset here, so it is replaced by the record's seconds, or by 1 without a
    // record.
    if (d.numberOfSelfTimerSec == 0)
        d.numberOfSelfTimerSec = app_.restoreSetting ? static_cast<std::int32_t>(app_.restoreSetting->releaseSelfTimerSecs) : 1;
    d.lookProfilePerviousIndex = d.lookProfileCurrentIndex;
    readIsoLimits(d);
    d.isFocusShiftShootingStart = d.specialShootingModeCurrentIndex == 2 ? 1 : 0;
    d.iSLiveViewStatusON = false;
    d.audioMic_Level_RValue = d.audioMic_Level_LValue = d.audioMic_Level_PeakRValue = d.audioMic_Level_PeakLValue = 0;
    app_.connectedDeviceDetails = device;

    // Observers are told only once the model is complete. The main window's update goes through
    // the main loop, so it follows later instead of running inside this read.
    platform::NotificationCenter::defaultCenter().post(kDeviceConnectionNotif);
    platform::RunLoop::main().post([] { platform::NotificationCenter::defaultCenter().post(kUpdateMainUINotif); });
}

void HalvoUIManager::getSingleEnumCapabilityForCurrentDevice(const std::shared_ptr<DeviceDetails>& device,
    std::uint32_t capability)
{
    DeviceDetails& d = *device;
    // Change reports carry the camera's capability code, while the reads and the table use the
    // application's own numbers. A code that maps to a negative number leaves the model untouched.
    const std::int32_t number = bridge::AppController::mapCapReverseValue(capability);
    if (number < 0)
        return;
    auto readU = [&](std::int32_t n) { return controller_.getUnsignedIntCapability(n); };
    auto readB = [&](std::int32_t n) { return controller_.getBoolCapability(n); };
    auto readI = [&](std::int32_t n) { return controller_.getIntegerCapability(n); };
    switch (number) {
    case kExposureMode: readEnum(number, d.exposureSettingCurrentIndex, d.exposureSettingsArray); return;
    case kShutterSpeed: readShutter(d); return;
    case kFlickerShutter: d.flikerReductionShutter = controller_.getStringStepCapability(number); return;
    case kFlashISOAutoHighLimit:
    // A macro cannot be redefined with a different body while it is defined, so the full read's
    // versions go first. The new ones turn each row into a case that reads one field and returns.
    case kISOAutoShutterTime: readIsoLimits(d); return;
#undef REFRESH_ENUM
#undef REFRESH_VALUE
#undef REFRESH_RANGE
#define REFRESH_ENUM(n, index, list) case n: readEnum(n, d.index, d.list); return;
#define REFRESH_VALUE(n, kind, field) case n: d.field = read##kind(n); return;
#define REFRESH_RANGE(n, field) case n: d.field = controller_.getRangeCapability(n); return;
#include "CapabilityRefreshTable.def"
    default:
        return;
    }
}

void HalvoUIManager::updateDeviceList()
{
    controller_.enumDevices();
    const auto connected = app_.connectedDeviceDetails;
    // The connected camera is kept even when it is listed as unavailable; otherwise its entry
    // would vanish from the list while it is in use.
    controller_.keepDevices([&](const DeviceDetails& d) { return d.Availability || (connected && connected->ID == d.ID); });
}

bool HalvoUIManager::setDefaultCamera()
{
    const auto devices = controller_.devices();
    const std::size_t count = std::min<std::size_t>(devices.size(), 5);
    // Goes backwards through at most the first five cameras: with seven listed, positions 4 down
    // to 0 are looked at, and the last available one is taken.
    for (std::size_t k = count; k-- > 0;) {
        const auto& d = devices[k];
        if (!d->Availability)
            continue;
        const bridge::HvCapInfo info = controller_.connectDevice(d->ID);
        // A refused connection ends the attempt; the remaining cameras are not tried.
        if (!info.connected)
            return false;
        // Written before the full read, so the model is filled from the camera's state after this
        // change.
        controller_.setBoolCapability(5, false);
        getEnumCapabilityForCurrentDevice(d);
        return true;
    }
    return false;
}

} // namespace solvane::shell
