#include "ShutterSpeed.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kBulb = 555;
constexpr uint32_t kFlashSync = 666;
constexpr uint32_t kTime = 777;
constexpr uint32_t kBulbResource = 20202;
constexpr uint32_t kTimeResource = 20212;
constexpr uint32_t kApertureUnknown = 0xFFFFFFFF;
constexpr uint32_t kModeS = 2;
constexpr uint32_t kModeM = 3;
constexpr uint32_t kStoredModeM = 22;
constexpr uint32_t kFirstStoredMode = 19;

// Flash synchronisation setting -> resource of its text; others 20205.
constexpr uint32_t kFlashSyncResources[] = {20203, 20205, 20205, 20206, 20207, 20208, 20209, 20210, 20203};
constexpr uint32_t kDefaultFlashSyncResource = 20205;
// Flash synchronisation setting 1..7 -> the exposure-time code it stands for.
constexpr uint32_t kFlashSyncExposureTimes[] = {0, 44, 44, 42, 41, 40, 38, 37};

constexpr uint32_t kReadOnlyTriggers[] = {
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_Aperture,
    kHvTROVCapability_BracketingVary,
    kHvTROVCapability_LockCamera,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_UserMode3,
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_EnableBracketing,
    kHvTROVCapability_BracketingFactor,
    kHvTROVCapability_LiveViewStatus,
    kHvTROVCapability_ShutterSpeedLockSetting,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_RetractableLensWarningStatus,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_LensInfo,
    kHvTROVCapability_FlexibleProgram,
};
constexpr uint32_t kModeIds[] = {
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_UserMode3,
};

} // namespace

CHvCapShutterSpeed::CHvCapShutterSpeed()
    : CHvCameraListedValue(kHvClassCHvCapShutterSpeed)
{
}

std::string CHvCapShutterSpeed::textOfCode(uint32_t code)
{
    const uint32_t numerator = code >> 16;
    const uint32_t denominator = code & 0xFFFF;
    char text[32] = {};
    // A zero part cannot be divided by: the numerator stands alone.
    if (denominator <= 1 || numerator == 0) {
        std::snprintf(text, sizeof text, "%u", numerator);
    } else if (numerator >= denominator) {
        std::snprintf(text, sizeof text, "%g", static_cast<double>(numerator) / denominator);
    } else {
        std::snprintf(text, sizeof text, "1/%g", static_cast<double>(denominator) / numerator);
    }
    return text;
}

void CHvCapShutterSpeed::readWarning()
{
    m_bWarning1 = m_bWarning40 = false;
    DevCommand command {};
    // A warning answers false: it sets flags, it is no failure of this capability.
    CHvError warning;
    if (!m_links.call(
            &IHvQK2DeviceControl::GetWarningStatus, command, warning, "ReadWarning", hvvendor::here(), nullptr)) {
        const auto word = static_cast<uint32_t>(command.lValue);
        m_bWarning1 = (word & 0x1) != 0;
        m_bWarning40 = (word & 0x40) != 0;
    }
}

bool CHvCapShutterSpeed::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        if (!initConfigured(manager.get())) {
            return false;
        }
        m_ulIndex = 0;
        readWarning();
        if (!SetupEnumData()) {
            return false;
        }
        if (m_bWarning1 || m_ulGetSet != 1) {
            m_ulOperations &= ~hv::kOpSet;
            m_ulVisibility |= kVisibilityWithdrawn;
        }
        return applyConfiguredRules(true) && notifySelf(false);
    }
    std::vector<SiblingSpec> siblings {
        {kHvTROVCapability_Aperture},
        {kHvTROVCapability_FlexibleProgram, SiblingKind::ObserverOnly},
        {kHvTROVCapability_BracketingVary},
        {kHvTROVCapability_EnableBracketing, SiblingKind::BooleanEx},
        {kHvTROVCapability_BracketingFactor},
        {kHvTROVCapability_ShutterSpeedLockSetting},
        {kHvTROVCapability_LensInfo},
        {kHvTROVCapability_HDRMode},
        {kHvTROVCapability_SpotWBMode},
        {kHvTROVCapability_FlashSyncTime},
        {kHvTROVCapability_RetractableLensWarningStatus, SiblingKind::Boolean},
        {kHvTROVCapability_LiveViewStatus},
        {kHvTROVCapability_LiveViewSelector},
        {kHvTROVCapability_MirrorUpStatus},
    };
    const bool lockRule = m_links.modelBit() == 0x4000;
    if (lockRule) {
        siblings.push_back({kHvTROVCapability_LockCamera, SiblingKind::Boolean});
    }
    if (!m_links.bindSiblings(manager.get(), siblings, this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_mode.Initialize(m_parent, m_error, this);
    m_ulIndex = 0;
    m_bLensStatus = false;
    readWarning();
    applyIdentity();
    if (!SetupEnumData() || !UpdateObserver(kHvTROVCapability_LensInfo, false)
        || (lockRule && !UpdateObserver(kHvTROVCapability_LockCamera, false))) {
        return false;
    }
    return notifySelf(false);
}

bool CHvCapShutterSpeed::SetupEnumData()
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    return setupEnumDataLocked();
}

bool CHvCapShutterSpeed::setupEnumDataLocked()
{
    m_entries.clear();
    m_ulPackedSize = 0;
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetShutterSpeed_D100, command, m_error, "SetupEnumData", hvvendor::here(),
            "Error in getting shutterspeed from camera.")) {
        return false;
    }
    m_ulGetSet = command.ucGetSet;
    // The record carries at most its own number of codes.
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    if (count == 0) {
        m_ulIndex = 0;
        return false;
    }
    m_ulValue = static_cast<uint32_t>(command.lValue);
    SetupReadOnly();
    Offered offered;
    for (int32_t i = 0; i < count; ++i) {
        const auto code = static_cast<uint32_t>(command.alEnumValue[i]);
        if (code == kBulb) {
            offered.bulb = true;
        } else if (code == kTime) {
            offered.time = true;
        } else if (code == kFlashSync) {
            offered.flashSync = true;
        } else {
            m_entries.push_back({code, 0, textOfCode(code)});
        }
    }
    if (!m_bWarning40) {
        addSpecials(offered, true);
        if (m_entries.empty()) {
            addSpecials(offered, false);
        }
    } else if ((m_ulOperations & hv::kOpSet) == 0 || m_entries.empty()) {
        addSpecials(offered, false);
    } else {
        // The camera warns of its setting: the first ordinary speed is put in place.
        const uint32_t previous = m_ulValue;
        DevCommand write {};
        write.lValue = static_cast<int32_t>(m_entries.front().value);
        if (m_links.call(&IHvQK2DeviceControl::SetShutterSpeed_D100, write, m_error, "SetupEnumData", hvvendor::here(),
                nullptr)) {
            m_ulValue = m_entries.front().value;
            addSpecials(offered, true);
        } else {
            m_ulValue = previous;
            addSpecials(offered, false);
        }
    }
    if (!computePackedSize()) {
        return false;
    }
    m_ulIndex = FindValueIndex(m_ulValue);
    if (m_ulValue == kFlashSync) {
        DevCommand time {};
        if (!m_links.call(&IHvQK2DeviceControl::GetShutterSpeed_500D, time, m_error, "ReadExposureTime",
                hvvendor::here(), "Error in Reading ExposureTime.")) {
            return false;
        }
        m_ulExposureTime = static_cast<uint32_t>(time.lValue);
        if (!flashSyncStays()) {
            m_ulValue = m_ulExposureTime;
            m_ulIndex = FindValueIndex(m_ulValue);
        }
    }
    if (m_ulIndex >= m_entries.size()) {
        selectCurrent();
    }
    return true;
}

// Inserted at the front one by one: the list begins flash sync, Time, Bulb.
void CHvCapShutterSpeed::addSpecials(const Offered& offered, bool byRule)
{
    const bool bulbAndTime = !byRule || bulbAndTimeAllowed();
    if (offered.bulb && bulbAndTime) {
        m_entries.insert(m_entries.begin(), {kBulb, kBulbResource, {}});
    }
    if (offered.time && bulbAndTime) {
        m_entries.insert(m_entries.begin(), {kTime, kTimeResource, {}});
    }
    if (offered.flashSync) {
        m_entries.insert(m_entries.begin(), {kFlashSync, flashSyncResource(), {}});
    }
}

// Bulb and Time exist only in M with HDR off.
bool CHvCapShutterSpeed::bulbAndTimeAllowed()
{
    if (sibling(kHvTROVCapability_HDRMode).value_or(0) != 0) {
        return false;
    }
    if (!m_links.configured()) {
        return m_mode.GetExposureMode() == kModeM;
    }
    auto mode = sibling(kHvTROVCapability_ExposureMode);
    if (!mode) {
        return false;
    }
    const uint32_t users[][2] = {{15, kHvTROVCapability_UserMode1}, {16, kHvTROVCapability_UserMode2},
        {18, kHvTROVCapability_UserMode3}};
    for (const auto& user : users) {
        if (*mode == user[0]) {
            mode = sibling(user[1]);
            break;
        }
    }
    if (!mode) {
        return false;
    }
    if (*mode == kStoredModeM) {
        return true;
    }
    return *mode < kFirstStoredMode && *mode == kModeM;
}

uint32_t CHvCapShutterSpeed::flashSyncResource()
{
    const auto setting = sibling(kHvTROVCapability_FlashSyncTime);
    return setting && *setting < std::size(kFlashSyncResources) ? kFlashSyncResources[*setting]
                                                                 : kDefaultFlashSyncResource;
}

bool CHvCapShutterSpeed::flashSyncStays()
{
    const auto setting = sibling(kHvTROVCapability_FlashSyncTime);
    return setting && *setting >= 1 && *setting <= 7 && m_ulExposureTime == kFlashSyncExposureTimes[*setting];
}

void CHvCapShutterSpeed::SetupReadOnly()
{
    m_ulVisibility &= ~kVisibilityWithdrawn;
    auto withdraw = [this] {
        m_ulOperations &= ~hv::kOpSet;
        m_ulVisibility |= kVisibilityWithdrawn;
    };
    if (m_links.configured()) {
        if (m_bWarning1 || m_ulGetSet != 1) {
            withdraw();
        } else {
            m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
        }
        return;
    }
    if (m_links.integer(kHvTROVCapability_Aperture) == kApertureUnknown || m_bWarning1 || m_ulGetSet != 1) {
        withdraw();
        return;
    }
    const uint32_t mode = m_mode.GetExposureMode();
    const uint32_t vary = m_links.integer(kHvTROVCapability_BracketingVary).value_or(0);
    const uint32_t factor = m_links.integer(kHvTROVCapability_BracketingFactor).value_or(0);
    const bool bracketingHoldsSpeed = m_links.boolean(kHvTROVCapability_EnableBracketing).value_or(false)
        && vary <= 1 && factor <= 1;
    const bool settable = (mode == kModeS || mode == kModeM)
        && !m_links.boolean(kHvTROVCapability_RetractableLensWarningStatus).value_or(false)
        && !(mode == kModeM && bracketingHoldsSpeed) && !(mode == kModeS && m_bLensStatus)
        && !m_links.integerIs(kHvTROVCapability_ShutterSpeedLockSetting, 1)
        && !m_links.integerIs(kHvTROVCapability_SpotWBMode, 1)
        && !(m_links.integerIs(kHvTROVCapability_LiveViewSelector, 1)
            && m_links.integer(kHvTROVCapability_LiveViewStatus).value_or(0) != 0)
        && !m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1)
        && m_links.boolean(kHvTROVCapability_LockCamera).value_or(true);
    m_ulOperations = settable ? (m_ulOperations | hv::kOpSet) : (m_ulOperations & ~hv::kOpSet);
}

void CHvCapShutterSpeed::reportValue(uint32_t valueBefore, bool eventCall)
{
    if (m_ulValue != valueBefore && notifySelf(true) && eventCall) {
        sendEvent(kEventValueOnly);
    }
}

bool CHvCapShutterSpeed::rebuildAndReport(uint32_t valueBefore, bool eventCall)
{
    if (!SetupEnumData()) {
        return false;
    }
    if (m_ulValue != valueBefore && !notifySelf(true)) {
        return false;
    }
    if (eventCall) {
        sendEvent(kEventCapChange);
    }
    return true;
}

bool CHvCapShutterSpeed::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t valueBefore = m_ulValue;
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    if (capabilityId == kHvTROVCapability_LensInfo && !readLensStatus("Error in Reading Lens status.")) {
        return false;
    }
    if (capabilityId == kHvTROVCapability_FlexibleProgram) {
        const bool warning = m_bWarning1;
        readWarning();
        if (warning == m_bWarning1) {
            return true;
        }
        // Configured cameras take the warning alone.
        if (!m_links.configured() && !readLensStatus("Error in Reading Lens status.")) {
            return false;
        }
    }
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        SetupReadOnly();
        if (!m_config.listChangeAsked() && operations == m_ulOperations && visibility == m_ulVisibility) {
            reportValue(valueBefore, eventCall != 0);
            return true;
        }
        return rebuildAndReport(valueBefore, eventCall != 0);
    }
    if (capabilityId == kHvTROVCapability_HDRMode || capabilityId == kHvTROVCapability_FlashSyncTime) {
        return rebuildAndReport(valueBefore, eventCall != 0);
    }
    if (!isOneOf(kReadOnlyTriggers, capabilityId)) {
        if (capabilityId == kHvTROVCapability_EffectMode || capabilityId == kHvTROVCapability_SceneMode) {
            reportValue(valueBefore, eventCall != 0);
        }
        return true;
    }
    SetupReadOnly();
    if (isOneOf(kModeIds, capabilityId) || operations != m_ulOperations || visibility != m_ulVisibility) {
        return rebuildAndReport(valueBefore, eventCall != 0);
    }
    reportValue(valueBefore, eventCall != 0);
    return true;
}

bool CHvCapShutterSpeed::SetValue(uint32_t)
{
    const std::vector<uint32_t> codes = values();
    const uint32_t valueBefore = m_ulValue;
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    readWarning();
    if (!SetupEnumData()) {
        return false;
    }
    if (m_ulValue != valueBefore && !notifySelf(true)) {
        return false;
    }
    reportListChange(
        codes != values() || operations != m_ulOperations || visibility != m_ulVisibility, m_ulValue != valueBefore);
    return true;
}

bool CHvCapShutterSpeed::WriteValue(IHvUnknown**)
{
    return writeCurrent(&IHvQK2DeviceControl::SetShutterSpeed_D100, "shutter speed");
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ShutterSpeed.def"
#undef HV_CLASS
#undef HV_CAPABILITY
