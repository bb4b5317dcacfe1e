#include "CameraSettable.h"

#include "HvRefreshEvent.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// Columns: camera access; still rules, configurable, camera only on reading
// models, refresh trigger.
const HvCameraFlagRow kShutterSpeedLock {{kHvClassCHvCapShutterSpeedLockSetting, &Dc::GetShutterSpeedLockSetting,
                                             &Dc::SetShutterSpeedLockSetting, " Error in GetShutterSpeedLockSetting(). ",
                                             " Error in SetShutterSpeedLockSetting(). "},
    true, false, false, 0};
const HvCameraFlagRow kApertureLock {{kHvClassCHvCapApertureLockSetting, &Dc::GetApertureLockSetting,
                                         &Dc::SetApertureLockSetting, " Error in  GetApertureLockSetting(). ",
                                         " Error in  SetApertureLockSetting(). "},
    true, true, true, 0};
const HvCameraFlagRow kToneMode {{kHvClassCHvCapToneMode, &Dc::GetToneMode, &Dc::SetToneMode,
                                     "CHvCapToneMode::ReadValue failed", "SetToneMode failed", nullptr,
                                     "%d %d %s %s %d CHvCapToneMode::ReadValue m_ulValue = %d", "NotifySubject failed"},
    false, true, false, 0};
const HvCameraFlagRow kMovieExtendedIsoStep {
    {kHvClassCHvCapMovieExtendedIsoStepManual, &Dc::GetMovieExtendedIsoStepManual,
        &Dc::SetMovieExtendedIsoStepManual, "MovieExtendedIsoStepManual failed",
        "SetMovieExtendedIsoStepManual failed", nullptr, "%d %d %s %s %d m_ulValue = %d", "NotifySubject failed"},
    false, true, false, kHvTROVCapability_MovieSensitivity, "IsoStepManual::SetValue called"};
const HvCameraFlagRow kMovieShutterSpeedLock {
    {kHvClassCHvCapMovieShutterSpeedLockSetting, &Dc::GetMovieShutterSpeedLockSetting,
        &Dc::SetMovieShutterSpeedLockSetting, "GetMovieTvLockSetting failed", "SetMovieTvLockSetting failed", nullptr,
        "%d %d %s %s %d m_ulValue = %d", "NotifySubject failed"},
    false, true, false, 0};
const HvCameraFlagRow kMovieApertureLock {
    {kHvClassCHvCapMovieApertureLockSetting, &Dc::GetMovieApertureLockSetting, &Dc::SetMovieApertureLockSetting,
        "GetMovieAvLockSetting failed", "SetMovieAvLockSetting failed", nullptr, "%d %d %s %s %d m_ulValue = %d",
        "NotifySubject failed"},
    false, true, false, 0, nullptr, true};

// The built-in models whose still lock settings are read when they start.
constexpr int32_t kReadingModels[] = {1, 2, 4, 8, 16, 32, 512, 2048, 4096, 8192};

bool isReadingModel(int32_t modelBit)
{
    for (int32_t bit : kReadingModels) {
        if (bit == modelBit) {
            return true;
        }
    }
    return false;
}

} // namespace

#define HV_CAMERA_FLAG_MEMBER(name, row) \
    name::name()                         \
        : CHvCameraFlagValue(row)        \
    {                                    \
    }
HV_CAMERA_FLAG_MEMBER(CHvCapShutterSpeedLockSetting, kShutterSpeedLock)
HV_CAMERA_FLAG_MEMBER(CHvCapApertureLockSetting, kApertureLock)
HV_CAMERA_FLAG_MEMBER(CHvCapToneMode, kToneMode)
HV_CAMERA_FLAG_MEMBER(CHvCapMovieExtendedIsoStepManual, kMovieExtendedIsoStep)
HV_CAMERA_FLAG_MEMBER(CHvCapMovieShutterSpeedLockSetting, kMovieShutterSpeedLock)
HV_CAMERA_FLAG_MEMBER(CHvCapMovieApertureLockSetting, kMovieApertureLock)
#undef HV_CAMERA_FLAG_MEMBER

bool CHvCameraFlagValue::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    const bool viaConfiguration = m_flag.configurable && m_links.configured();
    if (viaConfiguration ? !initConfigured(manager.get()) : !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    if (!viaConfiguration) {
        applyIdentity();
    }
    m_value = m_defaultValue = 0;
    m_bCameraSettable = true;
    // The still settings need their first read where they read at all; the
    // movie ones start from 0 when the camera cannot answer yet.
    bool required = false;
    bool read = true;
    if (m_flag.stillRules) {
        required = m_links.configured() ? m_flag.configurable : isReadingModel(m_links.modelBit());
        read = required || m_links.configured();
    }
    if (read && !ReadValue(nullptr) && required) {
        return false;
    }
    refreshOperations();
    if (viaConfiguration && m_flag.quietConfiguredRefusal) {
        return notifySelf(false);
    }
    return hvNotifyOrLog(m_flag.camera, m_links, "Initialize", hvvendor::here(), notifySelf(false));
}

bool CHvCameraFlagValue::reachesCamera() const
{
    return !m_flag.cameraOnReadingModelsOnly || m_links.configured() || isReadingModel(m_links.modelBit());
}

bool CHvCameraFlagValue::ReadValue(IHvUnknown**)
{
    if (!reachesCamera()) {
        return true;
    }
    DevCommand command {};
    if (!m_links.call(
            m_flag.camera.read, command, m_error, "ReadValue", hvvendor::here(), m_flag.camera.readFailureText)) {
        return false;
    }
    m_value = static_cast<uint32_t>(command.lValue);
    m_bCameraSettable = command.ucGetSet == 1;
    hvTraceSettingValue(m_flag.camera, m_links, "ReadValue", hvvendor::here(), m_value);
    return true;
}

bool CHvCameraFlagValue::WriteValue(IHvUnknown**)
{
    return !reachesCamera()
        || writeUnsigned(m_flag.camera.write, m_value, hvvendor::here(), m_flag.camera.writeFailureText);
}

void CHvCameraFlagValue::refreshOperations()
{
    // The model layer's read-only rules count for the movie settings only.
    const bool configuredRules = !m_flag.stillRules && m_flag.configurable && m_links.configured();
    if (!configuredRules || !m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
        m_ulOperations |= hv::kOpSet;
    }
    if (!m_bCameraSettable) {
        m_ulOperations &= ~hv::kOpSet;
    }
}

// The get is the class's own: its refusals carry this unit's places.
int32_t CHvCameraFlagValue::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (const auto refused = refuseOwnGet(command, dataType, data, hv::kDataUInt32Ptr)) {
        return *refused;
    }
    const uint32_t operations = m_ulOperations;
    const int32_t result = CHvVendorCapability::Operation(command, dataType, data, task);
    if (command != hv::kCmdGet || result != hv::kOpDone) {
        return result;
    }
    refreshOperations();
    if (operations != m_ulOperations) {
        sendEvent(kEventCapChange);
    }
    return result;
}

void CHvCameraFlagValue::traceRefresh(uint32_t place, const char* format, uint32_t first, uint32_t second) const
{
    if (m_flag.refreshTrace != nullptr) {
        hvlog::write(format, hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "SetValue",
            static_cast<int>(place), m_flag.refreshTrace, static_cast<int>(first), static_cast<int>(second));
    }
}

bool CHvCameraFlagValue::SetValue(uint32_t given)
{
    const uint32_t value = m_value;
    const uint32_t operations = m_ulOperations;
    traceRefresh(hvvendor::here(), "%d %d %s %s %d %s ulInteger %d Old Value = %d", given, value);
    if (!ReadValue(nullptr) && m_flag.stillRules) {
        return false;
    }
    traceRefresh(hvvendor::here(), "%d %d %s %s %d %s  new Value = %d", m_value);
    refreshOperations();
    const bool valueChanged = value != m_value;
    if (valueChanged) {
        traceRefresh(hvvendor::here(), "%d %d %s %s %d %s");
        if (!hvNotifyOrLog(m_flag.camera, m_links, "SetValue", hvvendor::here(), notifySelf(true))) {
            return false;
        }
        traceRefresh(hvvendor::here(), "%d %d %s %s %d %s");
    }
    const uint32_t event = hvRefreshEvent(operations != m_ulOperations, valueChanged);
    if (event == kEventCapChange) {
        traceRefresh(hvvendor::here(), "%d %d %s %s %d %s kHvTROVEvent_CapChange");
    } else if (event == kEventOperationOnly) {
        traceRefresh(hvvendor::here(), "%d %d %s %s %d %s kHvTROVEvent_CapChangeOperationOnly");
    } else if (event == kEventValueOnly) {
        traceRefresh(hvvendor::here(), "%d %d %s %s %d %s kHvTROVEvent_CapChangeValueOnly");
    }
    if (event != 0) {
        sendEvent(event);
    }
    return true;
}

bool CHvCameraFlagValue::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_flag.refreshTrigger == 0) {
        return true;
    }
    if (!m_links.configured()) {
        if (capabilityId == m_flag.refreshTrigger) {
            SetValue(0);
        }
        return true;
    }
    if (m_config.entry().capId != ownId()) {
        return false;
    }
    m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpSet);
    if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
        SetValue(0);
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/CameraSettable.def"
#undef HV_CLASS
#undef HV_CAPABILITY
