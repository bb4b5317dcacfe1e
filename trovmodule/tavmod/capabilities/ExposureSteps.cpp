#include "ExposureSteps.h"

#include "CameraListedValue.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;
using Entry = CHvCapEnumPackedString::Entry;

// One third, one half and one full stop.
const Entry kCompensationSteps[] = {{0, 0x560F, {}}, {1, 0x5610, {}}, {2, 0x5611, {}}};

// A value the list lacks selects the camera's default.
const HvExposureStepRow kEVInterval {kHvClassCHvCapEVInterval,
    {&Dc::GetEVInterval, &Dc::SetEVInterval, " Error in GetEVInterval(). ", " Error in SetEVInterval(). ", true}, {},
    0x3843, " Error in getting config file values for kHvTROVCapability_EVInterval. ", false};
const HvExposureStepRow kExpCompInterval {kHvClassCHvCapExpCompInterval,
    {&Dc::GetExpCompInterval, &Dc::SetExpCompInterval, " Error in GetExpCompInterval(). ",
        " Error in SetExpCompInterval(). ", true},
    kCompensationSteps, 0, " Error in getting config file values for kHvTROVCapability_ExpCompInterval. ", true};

constexpr uint32_t kStepTriggers[] = {
    kHvTROVCapability_MovRecInCardStatus,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_SpotWBMode,
};

} // namespace

CHvCapEVInterval::CHvCapEVInterval()
    : CHvCapExposureStep(kEVInterval)
{
}
CHvCapExpCompInterval::CHvCapExpCompInterval()
    : CHvCapExposureStep(kExpCompInterval)
{
}

bool CHvCapExposureStep::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    m_ulIndex = m_ulDefaultIndex = 0;
    return m_links.configured() ? initConfiguredPath(manager.get()) : initBuiltInPath(manager.get());
}

bool CHvCapExposureStep::initConfiguredPath(IHvCapabilityManager* manager)
{
    if (!initConfigured(manager) || !takeStepList()) {
        return false;
    }
    if (!ReadValue(nullptr)) {
        if (m_step.strict) {
            return false;
        }
        m_ulIndex = 0;
    }
    return applyConfiguredRules(true) && notifySelf(false);
}

bool CHvCapExposureStep::initBuiltInPath(IHvCapabilityManager* manager)
{
    if (!bindSiblingsAndSink(manager,
            {{kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, m_step.strict},
                {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, m_step.strict},
                {kHvTROVCapability_MirrorUpStatus}})) {
        return false;
    }
    if (m_step.builtIn.empty()) {
        if (!takeStepList()) {
            return false;
        }
    } else {
        m_entries.assign(m_step.builtIn.begin(), m_step.builtIn.end());
        GetPackedStringSize();
        m_ulDefaultIndex = indexOrFallback(entryValues(m_entries), 0, nullptr);
    }
    if (!ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(false);
}

bool CHvCapExposureStep::takeStepList()
{
    const auto configured = takeConfiguredList(
        "Initialize", m_step.listFailureText, m_links.configured() ? 0 : m_step.firstStepResource, -1);
    if (!configured) {
        return false;
    }
    m_ulDefaultIndex = indexOrFallback(configured->values, configured->defaultValue.value_or(0), nullptr);
    return true;
}

bool CHvCapExposureStep::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return setBitRule(capabilityId, eventCall, kStepTriggers, [this] { return recordingSpotOrMirror(); });
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ExposureSteps.def"
#undef HV_CLASS
#undef HV_CAPABILITY
