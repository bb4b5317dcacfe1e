#include "Sensitivity.h"

#include <algorithm>
#include <string>

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kFirstLabelResource = 0x300d;
constexpr uint32_t kAutoResource = 0x3036;
constexpr uint32_t kModelYrt = 0x4000;
constexpr uint32_t kModelW80 = 512;
constexpr uint32_t kFirstStoredMode = 19;
constexpr uint32_t kLastStoredMode = 22;

// Models whose automatic exposure modes still take an ISO change.
constexpr int32_t kAutoModesSettable[] = {1, 2, 4, 256, 512, 2048, 4096, 8192};
// Models whose effects mode with effect 0 fixes the ISO.
constexpr int32_t kEffectZeroFixes[] = {128, 256};
// Models with a front-curtain shutter setting.
constexpr int32_t kFrontCurtainModels[] = {1, 8, 512};

constexpr uint32_t kReadOnlyTriggers[] = {
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_LockCamera,
    kHvTROVCapability_MovRecInCardStatus,
    kHvTROVCapability_LiveViewStatus,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_EffectMode,
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
};
constexpr uint32_t kConditionTriggers[] = {
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_ElectronicFrontCurtainShutter,
    kHvTROVCapability_LiveViewPhotoShootingMode,
    kHvTROVCapability_ShootingMode,
    kHvTROVCapability_LiveViewStatus,
};

template <class T, size_t N> bool contains(const T (&list)[N], T value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

} // namespace

CHvCapSensitivity::CHvCapSensitivity()
    : CHvCameraListedValue(kHvClassCHvCapSensitivity)
{
}

uint32_t CHvCapSensitivity::readInterval()
{
    auto interval = siblingInteger(kHvTROVCapability_SensitivityInterval);
    if (!interval) {
        interval = siblingInteger(kHvTROVCapability_EVInterval);
    }
    return interval.value_or(1);
}

bool CHvCapSensitivity::liveViewPhoto() { return siblingInteger(kHvTROVCapability_LiveViewPhotoShootingMode) == 1u; }

bool CHvCapSensitivity::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        if (!initConfigured(manager.get())) {
            return false;
        }
    } else {
        std::vector<SiblingSpec> siblings {{kHvTROVCapability_SensitivityInterval}};
        if (!m_links.bindSiblings(manager.get(), siblings, this, m_error)) {
            return false;
        }
        siblings.clear();
        if (!m_links.hasSibling(kHvTROVCapability_SensitivityInterval)) {
            siblings.push_back({kHvTROVCapability_EVInterval});
        }
        siblings.insert(siblings.end(),
            {{kHvTROVCapability_SpotWBMode}, {kHvTROVCapability_MovRecInCardStatus},
                {kHvTROVCapability_LiveViewPhotoShootingMode}});
        if (contains(kFrontCurtainModels, m_links.modelBit())) {
            siblings.push_back({kHvTROVCapability_ElectronicFrontCurtainShutter});
        }
        siblings.insert(siblings.end(),
            {{kHvTROVCapability_ShootingMode}, {kHvTROVCapability_LiveViewSelector},
                {kHvTROVCapability_LiveViewStatus}, {kHvTROVCapability_MirrorUpStatus}});
        if (m_links.modelBit() == static_cast<int32_t>(kModelYrt)) {
            siblings.push_back({kHvTROVCapability_LockCamera, SiblingKind::Boolean});
        }
        if (!m_links.bindSiblings(manager.get(), siblings, this, m_error)
            || !m_links.bindEventSink(manager.get(), m_error)) {
            return false;
        }
        m_mode.Initialize(m_parent, m_error, this);
    }
    m_ulInterval = readInterval();
    m_bShootingCondition = shootingCondition();
    m_bLiveViewPhoto = liveViewPhoto();
    m_bIsEnumAuto = false;
    // A camera that cannot list its codes yet still connects; the next
    // read tries again.
    SetupEnumData();
    m_ulDefaultIndex = FindValueIndex(kDefaultCode);
    if (m_links.configured()) {
        applyConfiguredRules(false);
        return notifySelf(false);
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_SpotWBMode, false)
        && (m_links.modelBit() != static_cast<int32_t>(kModelYrt) || UpdateObserver(kHvTROVCapability_LockCamera, false));
}

bool CHvCapSensitivity::GetISOAutoSetting(bool* on)
{
    DevCommand command {};
    CHvError ignored;
    if (!m_links.call(&IHvQK2DeviceControl::GetSensitivity_D16A, command, ignored, "GetISOAutoSetting",
            hvvendor::here(), "Error in getting ISO sensitivity Auto setting.")) {
        *on = false;
        return true;
    }
    hvlog::write("%d %d %s %s %d sensitivity vDevCommand.lValue = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "GetISOAutoSetting", hvvendor::here(), command.lValue);
    *on = command.lValue == 1;
    return true;
}

bool CHvCapSensitivity::SetISOAutoSetting(uint32_t on)
{
    return writeUnsigned(&IHvQK2DeviceControl::SetSensitivity_D16A, on, hvvendor::here(),
        "Error in setting ISO sensitivity Auto setting.", "SetISOAutoSetting");
}

bool CHvCapSensitivity::SetupEnumData()
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    return setupEnumDataLocked();
}

bool CHvCapSensitivity::setupEnumDataLocked()
{
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetSensitivity_D0B4, command, m_error, "SetupEnumData", hvvendor::here(),
            "Error in getting ISO sensitivity values from camera.")) {
        return false;
    }
    m_entries.clear();
    if (m_bIsEnumAuto) {
        m_entries.push_back({kAuto, kAutoResource, {}});
    }
    // The record carries at most its own number of codes.
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    for (int32_t i = 0; i < count; ++i) {
        const auto code = static_cast<uint32_t>(command.alEnumValue[i]);
        hvlog::write("%d %d %s %s %d sensitivity EnumIndex.dwValue  = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
            m_links.unitName(), "SetupEnumData", hvvendor::here(), command.alEnumValue[i]);
        // A code the name table lacks is shown by its number rather than
        // by whatever name follows the table.
        if (code <= kLastNamedCode) {
            m_entries.push_back({code, kFirstLabelResource + code, {}});
        } else {
            m_entries.push_back({code, 0, std::to_string(code)});
        }
    }
    if (!computePackedSize()) {
        return false;
    }
    m_ulValue = static_cast<uint32_t>(command.lValue);
    hvlog::write("%d %d %s %s %d sensitivity m_ulValue = %d,m_bIsEnumAuto = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "SetupEnumData", hvvendor::here(), m_ulValue,
        m_bIsEnumAuto ? 1 : 0);
    bool automatic = false;
    if (m_bIsEnumAuto && GetISOAutoSetting(&automatic) && automatic) {
        m_ulValue = kAuto;
    }
    hvlog::write("%d %d %s %s %d sensitivity m_ulValue = %d,m_bIsEnumAuto = %d,m_ulCurrentIndex  = %d",
        hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "SetupEnumData", hvvendor::here(), m_ulValue,
        m_bIsEnumAuto ? 1 : 0, m_ulIndex);
    // A current code the list lacks keeps its value; the index then
    // shows the first entry rather than pointing past the list.
    m_ulIndex = FindValueIndex(m_ulValue);
    if (m_ulIndex >= m_entries.size()) {
        m_ulIndex = 0;
    }
    m_ulDefaultIndex = FindValueIndex(kDefaultCode);
    m_bRefresh = false;
    return true;
}

bool CHvCapSensitivity::ReadValue(IHvUnknown**)
{
    m_bRefresh = true;
    return SetupEnumData();
}

bool CHvCapSensitivity::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_entries.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    const uint32_t previous = m_ulValue;
    const uint32_t next = m_entries[m_ulIndex].value;
    m_ulValue = next;
    bool ok = true;
    if (previous == kAuto) {
        ok = SetISOAutoSetting(0);
    }
    if (ok && next == kAuto) {
        ok = SetISOAutoSetting(1);
    } else if (ok) {
        ok = writeCurrent(&IHvQK2DeviceControl::SetSensitivity_D0B4, "ISO sensitivity");
    }
    if (!ok) {
        m_ulValue = previous;
    }
    return ok;
}

bool CHvCapSensitivity::SetValue(uint32_t)
{
    const uint32_t before = m_ulValue;
    if (!ReadValue(nullptr)) {
        return false;
    }
    return m_ulValue == before || notifySelf(true);
}

bool CHvCapSensitivity::autoEntryRule()
{
    auto value = [this](uint32_t id) { return siblingInteger(id); };
    const auto status = value(kHvTROVCapability_LiveViewStatus);
    const bool liveViewPhotoShooting = status && *status != 0 && value(kHvTROVCapability_LiveViewSelector) == 0u
        && value(kHvTROVCapability_LiveViewPhotoShootingMode) == 1u;
    if (liveViewPhotoShooting) {
        return true;
    }
    const bool recording = value(kHvTROVCapability_MovRecInCardStatus) == 1u;
    if (!m_links.configured()) {
        return m_mode.IsModeAboveThree() && !recording;
    }
    if (recording) {
        return false;
    }
    const auto mode = value(kHvTROVCapability_ExposureMode);
    if (!mode) {
        return true;
    }
    if (*mode < 4) {
        return false;
    }
    const uint32_t users[][2] = {{15, kHvTROVCapability_UserMode1}, {16, kHvTROVCapability_UserMode2},
        {18, kHvTROVCapability_UserMode3}};
    for (const auto& user : users) {
        if (*mode == user[0]) {
            const auto stored = value(user[1]);
            return !(stored && *stored >= kFirstStoredMode && *stored <= kLastStoredMode);
        }
    }
    return true;
}

bool CHvCapSensitivity::shootingCondition()
{
    auto value = [this](uint32_t id) { return siblingInteger(id); };
    const auto frontCurtain = value(kHvTROVCapability_ElectronicFrontCurtainShutter);
    const auto shootingMode = value(kHvTROVCapability_ShootingMode);
    m_ulFrontCurtain = frontCurtain.value_or(0);
    m_ulShootingMode = shootingMode.value_or(0);
    const bool silentShooting
        = frontCurtain && m_ulFrontCurtain == 1 && shootingMode && (m_ulShootingMode == 4 || m_ulShootingMode == 8);
    if (m_links.configured() || m_links.modelBit() == static_cast<int32_t>(kModelW80)) {
        const auto status = value(kHvTROVCapability_LiveViewStatus);
        return silentShooting
            || (status && *status != 0 && value(kHvTROVCapability_LiveViewSelector) == 0u
                && value(kHvTROVCapability_LiveViewPhotoShootingMode) == 1u);
    }
    return silentShooting || liveViewPhoto();
}

void CHvCapSensitivity::readOnlyRule()
{
    const int32_t model = m_links.modelBit();
    const bool fixed = m_links.integerIs(kHvTROVCapability_SpotWBMode, 1)
        || (contains(kEffectZeroFixes, model) && m_mode.IsEffectsModeZero())
        || (!contains(kAutoModesSettable, model) && m_mode.IsExposureModeFiveOrThirteen())
        || m_links.boolean(kHvTROVCapability_LockCamera) == false
        || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
    m_ulOperations = fixed ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
}

bool CHvCapSensitivity::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    const uint32_t valueBefore = m_ulValue;
    if (m_links.configured()) {
        if (m_config.entry().capId != ownId()) {
            return false;
        }
        refreshOnChange(m_bIsEnumAuto, autoEntryRule());
        if (contains(kConditionTriggers, capabilityId)) {
            refreshOnChange(m_bShootingCondition, shootingCondition());
        }
        configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet);
        if (m_config.listChangeAsked()) {
            m_bRefresh = true;
        }
    } else if (capabilityId == kHvTROVCapability_SensitivityInterval || capabilityId == kHvTROVCapability_EVInterval) {
        refreshOnChange(m_ulInterval, readInterval());
    } else if (contains(kReadOnlyTriggers, capabilityId)) {
        readOnlyRule();
        const bool autoBefore = m_bIsEnumAuto;
        refreshOnChange(m_bIsEnumAuto, autoEntryRule());
        if (m_links.modelBit() == static_cast<int32_t>(kModelW80) && autoBefore == m_bIsEnumAuto) {
            refreshOnChange(m_bShootingCondition, shootingCondition());
        }
    } else if (capabilityId == kHvTROVCapability_ShootingMode
        || capabilityId == kHvTROVCapability_ElectronicFrontCurtainShutter) {
        refreshOnChange(m_bShootingCondition, shootingCondition());
    } else if (capabilityId == kHvTROVCapability_LiveViewPhotoShootingMode) {
        refreshOnChange(m_bLiveViewPhoto, liveViewPhoto());
        refreshOnChange(m_bShootingCondition, shootingCondition());
    } else if (capabilityId != kHvTROVCapability_SceneMode) {
        return true;
    }
    if (m_bRefresh) {
        if (!SetupEnumData()) {
            return false;
        }
    } else if (operations == m_ulOperations) {
        return true;
    }
    if (m_ulValue != valueBefore && !notifySelf(true)) {
        return false;
    }
    if (eventCall != 0) {
        sendEvent(kEventCapChange);
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/Sensitivity.def"
#undef HV_CLASS
#undef HV_CAPABILITY
