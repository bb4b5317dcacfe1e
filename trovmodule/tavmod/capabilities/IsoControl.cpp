#include "IsoControl.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvWholeRangeRow kShutterTimeAdjust{
    kHvClassCHvCapISOAutoShutterTimeAutoValue,
    &Dc::GetISOAutoShutterTimeAutoValue,
    &Dc::SetISOAutoShutterTimeAutoValue,
    {2, -2, 0},
    " Error in  Getting config file value for kHvTROVCapability_ISOAutoShutterTimeAutoValue. ",
    " Error in  GetISOAutoShutterTimeAutoValue(). ",
    " Error in SetISOAutoShutterTimeAutoValue(). ",
    " Error in  getting config file value for kHvTROVCapability_ISOAutoShutterTimeAutoValue. ",
    true};

constexpr SiblingSpec kMovieWatch[] = {
    {kHvTROVCapability_SpotWBMode},
    {kHvTROVCapability_MovRecInCardStatus},
    {kHvTROVCapability_MirrorUpStatus},
};
constexpr uint32_t kIsoTriggers[] = {
    kHvTROVCapability_ExposureMode, kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,    kHvTROVCapability_SpotWBMode,         kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
};
constexpr uint32_t kModeManual = 3;

const HvIsoControlRow kMovieIsoControl{
    {kHvClassCHvCapMovieISOControl, &Dc::GetMovieISOControl, &Dc::SetMovieISOControl, " Error in GetMovieISOAuto(). ",
     " Error in SetMovieISOAuto(). "},
    kMovieWatch,
    false,
    false,
    nullptr,
    nullptr,
    true};

} // namespace

CHvCapISOAutoShutterTimeAutoValue::CHvCapISOAutoShutterTimeAutoValue() : CHvCapWholeRange(kShutterTimeAdjust) {}

CHvIsoControlSetting::CHvIsoControlSetting(const HvIsoControlRow& row)
    : CHvHeldSetting(row.camera.identity, kIsoTriggers), m_iso(row)
{
}

CHvCapMovieISOControl::CHvCapMovieISOControl() : CHvIsoControlSetting(kMovieIsoControl) {}

bool CHvIsoControlSetting::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    m_defaultValue = true;
    if (m_links.configured()) {
        if (!ReadValue(nullptr)) {
            return false;
        }
        applyConfiguredRules(false);
        return notifySelf(false);
    }
    if (!bindHeldWatch(manager.get(), m_iso.watch, true, m_iso.sinkMissingText)) {
        return false;
    }
    // W 71 watches its effect mode once more, beside the exposure-mode part.
    if (m_links.modelBit() == hvvendor::kModelW71) {
        m_links.observe(manager.get(), kHvTROVCapability_EffectMode, this);
    }
    if (!ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(false);
}

bool CHvIsoControlSetting::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(
            m_iso.camera.read, command, m_error, "ReadValue", hvvendor::here(), m_iso.camera.readFailureText)) {
        return false;
    }
    m_value = command.lValue == 1;
    return true;
}

bool CHvIsoControlSetting::WriteValue(IHvUnknown**)
{
    return writeUnsigned(m_iso.camera.write, m_value ? 1 : 0, hvvendor::here(), m_iso.camera.writeFailureText);
}

bool CHvIsoControlSetting::SetValue(uint32_t value)
{
    if (m_iso.storesGivenValue) {
        return CHvHeldSetting::SetValue(value);
    }
    if (takeReportedFlag(m_value, value == 1)) {
        return true;
    }
    if (m_iso.notifyFailureText != nullptr) {
        m_links.logFailure("SetFlag", hvvendor::here(), m_iso.notifyFailureText);
    }
    return false;
}

bool CHvIsoControlSetting::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!m_links.configured()) {
        return CHvHeldSetting::updateObserver(capabilityId, eventCall);
    }
    // The camera may have moved with the rule: its answer is taken as it
    // comes, a failed read keeps the value.
    return configuredRereadUpdate(capabilityId, eventCall, m_iso.refreshTellsChange);
}

bool CHvIsoControlSetting::isHeld()
{
    const bool recording = m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1)
        && (m_iso.recordingHeldInManual || m_mode.GetExposureMode() != kModeManual);
    return recording || m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) || m_mode.IsModeAboveThree()
        || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/IsoControl.def"
#undef HV_CLASS
#undef HV_CAPABILITY
