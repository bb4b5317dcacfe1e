#include "ShadowBoostStep.h"

#include "HvConfiguredList.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvConfiguredStepRow kShadowBoostStep{kHvClassCHvCapSHBBracketingStep,
                                           &Dc::GetSHBBracketingStep,
                                           &Dc::SetSHBBracketingStep,
                                           " Error in getting config file values for kHvTROVCapability_SHBBracketingStep. ",
                                           "Error in GetSHBBracketingStep",
                                           false,
                                           std::nullopt,
                                           false,
                                           true};
// The brightness a default the list lacks stands for.
constexpr uint32_t kHighlightFallback = 0xF8;
const HvConfiguredStepRow kHighlight{kHvClassCHvCapHighlightBrightness,
                                     &Dc::GetHighlightBrightness,
                                     &Dc::SetHighlightBrightness,
                                     " Error in getting config file values for kHvTROVCapability_HighlightBrightness . ",
                                     nullptr,
                                     true,
                                     kHighlightFallback,
                                     true,
                                     false};

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ShadowBoostStep.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapSHBBracketingStep::CHvCapSHBBracketingStep() : CHvConfiguredStepList(kShadowBoostStep) {}
CHvCapHighlightBrightness::CHvCapHighlightBrightness() : CHvConfiguredStepList(kHighlight) {}

// Without its list or its first value the setting is not usable.
bool CHvConfiguredStepList::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    m_ulCameraValue = 0;
    if (!SetupEnumData()) {
        return false;
    }
    // Where the rules do not decide the start, every one of them runs.
    if (!applyConfiguredRules(m_step.rulesDecideStart)) {
        return false;
    }
    return notifySelf(false);
}

bool CHvConfiguredStepList::SetupEnumData()
{
    const auto configured = hvConfiguredList(m_links.modelBit(), ownId());
    if (!configured) {
        return failAtSlot(kErrConfigRecord, kSlotListMissing, hvvendor::here(), "SetupEnumData", m_step.missingListText)
            == hv::kOpDone;
    }
    m_values = configured->values;
    m_ulDefaultIndex = indexOf(m_values, configured->defaultValue.value_or(0));
    DevCommand command{};
    if (!m_links.call(m_step.read, command, m_error, "SetupEnumData", hvvendor::here(), m_step.readFailureText)) {
        return false;
    }
    if (m_ulDefaultIndex >= m_values.size() && m_step.defaultFallback) {
        m_ulDefaultIndex = indexOf(m_values, *m_step.defaultFallback);
    }
    m_ulCameraValue = static_cast<uint32_t>(command.lValue);
    m_ulIndex = indexOf(m_values, m_ulCameraValue);
    if (m_ulIndex >= m_values.size()) {
        // A value outside the list is not an error: the default entry, or
        // the first where the list has no default.
        m_ulIndex = m_step.unlistedTakesDefault && m_ulDefaultIndex < m_values.size() ? m_ulDefaultIndex : 0;
        m_ulCameraValue = m_values[m_ulIndex];
    }
    return true;
}

bool CHvConfiguredStepList::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    const uint32_t value = m_values[m_ulIndex];
    if (m_step.writeKeepsCameraValue) {
        m_ulCameraValue = value;
    }
    return writeUnsigned(m_step.write, value, hvvendor::here());
}

bool CHvConfiguredStepList::SetValue(uint32_t)
{
    return rereadAndReport(m_ulCameraValue, [this] { return m_values; }, [this] { return SetupEnumData(); });
}

// The configured rules tell their changes even while no events are asked for.
bool CHvConfiguredStepList::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredRebuildAlways(capabilityId, eventCall, [this] { return SetupEnumData(); });
}
