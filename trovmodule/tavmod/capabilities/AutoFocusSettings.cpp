#include "AutoFocusSettings.h"

#include <limits>

#include "CameraListedValue.h"
#include "HvConfiguredList.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;
using Entry = CHvCapEnumPackedString::Entry;

constexpr uint32_t kAnyIndex = std::numeric_limits<uint32_t>::max();

const Entry kAreaSelectors[] = {{0, 14101, {}}, {1, 14102, {}}};
const Entry kAfsPriorities[] = {{0, 14201, {}}, {1, 14202, {}}};

const HvAutoFocusSettingRow kAreaSelector {kHvClassCHvCapAFAreaSelector, &Dc::GetAFAreaSelector,
    &Dc::SetAFAreaSelector, kAreaSelectors,
    " Error in getting config file values for kHvTROVCapability_AFAreaSelector. ", " Error in GetAFAreaSelector(). ",
    " Error in SetAFAreaSelector(). ", false, kAnyIndex};
const HvAutoFocusSettingRow kAfsPriority {kHvClassCHvCapAFsPriority, &Dc::GetAFsPriority, &Dc::SetAFsPriority,
    kAfsPriorities, " Error in getting config file values for kHvTROVCapability_AFsPriority. ",
    " Error in GetAFsPriority(). ", " Error in SetAFsPriority(). ", false, kAnyIndex};
const HvAutoFocusSettingRow kAfcPriority {kHvClassCHvCapAFcPriority, &Dc::GetAFcPriority, &Dc::SetAFcPriority, {},
    " Error in getting config file value for kHvTROVCapability_AFcPriority. ", " Error in GetAFcPriority(). ",
    " Error in SetAFcPriority(). ", true, 24};

} // namespace

CHvCapAFAreaSelector::CHvCapAFAreaSelector()
    : CHvCapAutoFocusSetting(kAreaSelector)
{
}
CHvCapAFsPriority::CHvCapAFsPriority()
    : CHvCapAutoFocusSetting(kAfsPriority)
{
}
CHvCapAFcPriority::CHvCapAFcPriority()
    : CHvCapAutoFocusSetting(kAfcPriority)
{
}

bool CHvCapAutoFocusSetting::initialize()
{
    auto manager = bindParent(__LINE__);
    if (!manager || !initConfigured(manager.get(), __LINE__) || !setUpList()) {
        return false;
    }
    if (!m_setting.strict) {
        ReadValue(nullptr);
    }
    return applyConfiguredRules(true);
}

// The configured list with its texts from the model layer's strings; the
// default is its first default value (the first entry without one).
bool CHvCapAutoFocusSetting::setUpList()
{
    const auto configured = hvConfiguredList(m_links.modelBit(), ownId());
    if (configured && (!m_setting.strict || configured->defaultValue)) {
        m_entries.clear();
        for (uint32_t value : configured->values) {
            m_entries.push_back({value, 0, {}});
        }
        GetPackedStringSizeConfig(m_config.entry().resourceStrings, &m_config);
        const uint32_t defaultValue = configured->defaultValue.value_or(configured->values.front());
        m_ulDefaultIndex = indexOrFallback(configured->values, defaultValue, nullptr);
        if (m_setting.strict) {
            m_ulValue = configured->values[m_ulDefaultIndex];
            m_ulIndex = m_ulDefaultIndex;
        }
        return true;
    }
    m_links.logFailure("Initialize", __LINE__, m_setting.listFailureText);
    m_error.SetError(kErrConfigRecord, loc(__LINE__), 0);
    if (m_setting.fallback.empty()) {
        return false;
    }
    // Offered with the built-in entries; the kind stays recorded.
    m_entries.assign(m_setting.fallback.begin(), m_setting.fallback.end());
    GetPackedStringSize();
    m_ulValue = 0;
    m_ulIndex = m_ulDefaultIndex = indexOrFallback(entryValues(m_entries), 0, &m_ulValue);
    return true;
}

// A value the list lacks selects 0.
bool CHvCapAutoFocusSetting::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(m_setting.read, command, m_error, "ReadValue", __LINE__, m_setting.readFailureText)) {
        return false;
    }
    m_ulValue = static_cast<uint32_t>(command.lValue);
    m_ulIndex = indexOrFallback(entryValues(m_entries), m_ulValue, &m_ulValue);
    return true;
}

bool CHvCapAutoFocusSetting::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_entries.size() || m_ulIndex >= m_setting.writableIndexes) {
        return failWith(hv::kErrRange, __LINE__, "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulValue = m_entries[m_ulIndex].value;
    DevCommand command {};
    command.lValue = static_cast<int32_t>(m_ulValue);
    return m_links.call(m_setting.write, command, m_error, "WriteValue", __LINE__, m_setting.writeFailureText);
}

// The list is built once: a rule that would change it is only reported.
bool CHvCapAutoFocusSetting::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredReportUpdate(capabilityId, eventCall);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/AutoFocusSettings.def"
#undef HV_CLASS
#undef HV_CAPABILITY
