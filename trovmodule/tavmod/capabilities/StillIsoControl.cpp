#include "StillIsoControl.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr SiblingSpec kWatch[] = {
    {kHvTROVCapability_MovRecInCardStatus},
    {kHvTROVCapability_SpotWBMode},
    {kHvTROVCapability_MirrorUpStatus},
};
constexpr uint32_t kTriggers[] = {
    kHvTROVCapability_ExposureMode, kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,    kHvTROVCapability_SpotWBMode,         kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
};

} // namespace

CHvCapIsoControl::CHvCapIsoControl() : CHvHeldSetting(kHvClassCHvCapIsoControl, kTriggers) {}

bool CHvCapIsoControl::initialize()
{
    auto manager = bindForInitialize(__LINE__);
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
    if (!bindHeldWatch(manager.get(), kWatch, __LINE__, true)) {
        return false;
    }
    if (!ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(false);
}

bool CHvCapIsoControl::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetIsoControl, command, m_error, "ReadValue", __LINE__, " Error in GetIsoControl(). ")) {
        return false;
    }
    m_value = command.lValue == 1;
    return true;
}

bool CHvCapIsoControl::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetIsoControl, m_value ? 1 : 0, __LINE__, " Error in SetIsoControl(). ");
}

bool CHvCapIsoControl::SetValue(uint32_t value)
{
    return takeReportedFlag(m_value, value == 1);
}

bool CHvCapIsoControl::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!m_links.configured()) {
        return CHvHeldSetting::updateObserver(capabilityId, eventCall);
    }
    const uint32_t operations = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    if (!m_config.enumerationRefresh()) {
        return true;
    }
    // The camera may have moved with the rule: its answer is taken as it
    // comes, a failed read keeps the value.
    ReadValue(nullptr);
    return notifySelf(true);
}

bool CHvCapIsoControl::isHeld()
{
    return recordingSpotOrMirror() || m_mode.IsModeAboveThree();
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/StillIsoControl.def"
#undef HV_CLASS
#undef HV_CAPABILITY
