/*
 * Builds the value lists of three autofocus settings once, at initialization. setUpList() fills
 * the entries from the configured list or from the row's built-in ones, and the configured rules
 * run after that. A member that is not strict reads the camera in between, while a strict one
 * starts on the configured default.
 */
#include "AutoFocusSettings.h"

#include "CameraListedValue.h"
#include "HvConfiguredList.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;
using Entry = CHvCapEnumPackedString::Entry;

const Entry kAreaSelectors[] = {{0, 14101, {}}, {1, 14102, {}}};
const Entry kAfsPriorities[] = {{0, 14201, {}}, {1, 14202, {}}};

// A value the list lacks selects 0.
const HvAutoFocusSettingRow kAreaSelector {kHvClassCHvCapAFAreaSelector,
    {&Dc::GetAFAreaSelector, &Dc::SetAFAreaSelector, " Error in GetAFAreaSelector(). ",
        " Error in SetAFAreaSelector(). "},
    kAreaSelectors, " Error in getting config file values for kHvTROVCapability_AFAreaSelector. ", false};
const HvAutoFocusSettingRow kAfsPriority {kHvClassCHvCapAFsPriority,
    {&Dc::GetAFsPriority, &Dc::SetAFsPriority, " Error in GetAFsPriority(). ", " Error in SetAFsPriority(). "},
    kAfsPriorities, " Error in getting config file values for kHvTROVCapability_AFsPriority. ", false};
// The camera takes only the first 24 entries.
const HvAutoFocusSettingRow kAfcPriority {kHvClassCHvCapAFcPriority,
    {&Dc::GetAFcPriority, &Dc::SetAFcPriority, " Error in GetAFcPriority(). ", " Error in SetAFcPriority(). ", false,
        24},
    {}, " Error in getting config file value for kHvTROVCapability_AFcPriority. ", true};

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
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get()) || !setUpList()) {
        return false;
    }
    // The result of the read is not checked, so a camera that fails to answer does not stop the
    // initialization.
    if (!m_setting.strict) {
        ReadValue(nullptr);
    }
    // With true, the first refused rule ends the run and its answer becomes the result of
    // initialize().
    return applyConfiguredRules(true);
}

// The configured list with its texts from the model layer's strings; the
// default is its first default value (the first entry without one).
bool CHvCapAutoFocusSetting::setUpList()
{
    const auto configured = hvConfiguredList(m_links.modelBit(), ownId());
    // A strict member whose configured list has no default goes to the failure branch below. The
    // strict row here has no built-in entries, so its initialization then fails.
    if (configured && (!m_setting.strict || configured->defaultValue)) {
        m_entries.clear();
        for (uint32_t value : configured->values) {
            m_entries.push_back({value, 0, {}});
        }
        GetPackedStringSizeConfig(m_config.entry().resourceStrings, &m_config);
        // The configured list must hold at least one value: front() is evaluated even when a
        // default exists, because value_or() takes a finished argument.
        const uint32_t defaultValue = configured->defaultValue.value_or(configured->values.front());
        m_ulDefaultIndex = indexOrFallback(configured->values, defaultValue, nullptr);
        // The value is taken from the list by index, not from defaultValue, so value and index
        // agree even if the default is not listed. With values 3, 7, 9 and default 7, the index is
        // 1 and the value 7.
        if (m_setting.strict) {
            m_ulValue = configured->values[m_ulDefaultIndex];
            m_ulIndex = m_ulDefaultIndex;
        }
        return true;
    }
    m_links.logFailure("Initialize", hvvendor::here(), m_setting.listFailureText);
    m_error.SetError(kErrConfigRecord, loc(hvvendor::here()), 0);
    if (m_setting.fallback.empty()) {
        return false;
    }
    // Offered with the built-in entries; the kind stays recorded.
    m_entries.assign(m_setting.fallback.begin(), m_setting.fallback.end());
    GetPackedStringSize();
    m_ulValue = 0;
    // Looks up 0 in the built-in entries. Both built-in lists begin with it, so the current and
    // the default index become 0.
    m_ulIndex = m_ulDefaultIndex = indexOrFallback(entryValues(m_entries), 0, &m_ulValue);
    return true;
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
