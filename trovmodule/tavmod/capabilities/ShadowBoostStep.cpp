#include "ShadowBoostStep.h"

#include "HvConfiguredList.h"

using namespace hvvendor;

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ShadowBoostStep.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapSHBBracketingStep::CHvCapSHBBracketingStep()
    : CHvVendorCapability(kHvClassCHvCapSHBBracketingStep)
{
}

// Without its list or its first value the step is not usable.
bool CHvCapSHBBracketingStep::initialize()
{
    auto manager = bindParent(__LINE__);
    if (!manager || !initConfigured(manager.get(), __LINE__)) {
        return false;
    }
    m_ulCameraValue = 0;
    if (!SetupEnumData()) {
        return false;
    }
    applyConfiguredRules(false);
    return notifySelf(false);
}

bool CHvCapSHBBracketingStep::SetupEnumData()
{
    const auto configured = hvConfiguredList(m_links.modelBit(), ownId());
    if (!configured) {
        return failWith(kErrConfigRecord, __LINE__, "SetupEnumData",
                   " Error in getting config file values for kHvTROVCapability_SHBBracketingStep. ")
            == hv::kOpDone;
    }
    m_values = configured->values;
    m_ulDefaultIndex = indexOf(m_values, configured->defaultValue.value_or(0));
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetSHBBracketingStep, command, m_error, "SetupEnumData", __LINE__,
            "Error in GetSHBBracketingStep")) {
        return false;
    }
    m_ulCameraValue = static_cast<uint32_t>(command.lValue);
    m_ulIndex = indexOf(m_values, m_ulCameraValue);
    if (m_ulIndex >= m_values.size()) {
        // A step outside the list is not an error: the first entry.
        m_ulIndex = 0;
        m_ulCameraValue = m_values.front();
    }
    return true;
}

bool CHvCapSHBBracketingStep::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, __LINE__, "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulCameraValue = m_values[m_ulIndex];
    return writeUnsigned(&IHvQK2DeviceControl::SetSHBBracketingStep, m_ulCameraValue, __LINE__);
}

bool CHvCapSHBBracketingStep::SetValue(uint32_t)
{
    return rereadAndReport(m_ulCameraValue, [this] { return m_values; }, [this] { return SetupEnumData(); });
}

// The configured rules tell their changes even while no events are asked for.
bool CHvCapSHBBracketingStep::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredRebuildAlways(capabilityId, eventCall, [this] { return SetupEnumData(); });
}
