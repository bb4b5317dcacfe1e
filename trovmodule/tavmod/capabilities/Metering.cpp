/*
 * Offers two metering choices whose lists come from the model's configuration or, without one,
 * from a short built-in table. The mode asks the camera while its list is built, which is why its
 * own ReadValue has nothing to do; the diameter builds its list once at connect and asks the
 * camera on a later read. In both, a write sends the entry at the selected index, so index and
 * kept value have to move together.
 */
#include "Metering.h"

#include "CameraListedValue.h"
#include "HvModuleLog.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

// Matrix, centre-weighted, spot, spot at the AF point, highlight-weighted.
constexpr uint32_t kMeteringModes[] = {0, 1, 2, 3, 4};
const CHvCapEnumPackedString::Entry kDiameters[] = {{0, 0x38A9, {}}, {1, 0x38A6, {}}};
constexpr uint32_t kFallbackDiameter = 1;

// The configured list (kind 6) and its default; empty when there is none.
bool configuredList(int32_t modelBit, uint32_t capabilityId, std::vector<uint32_t>* values, uint32_t* defaultValue)
{
    auto record = QueryModelConfigValues(modelBit, capabilityId);
    // The kind tells which type the values pointer leads to, so it is checked before the cast; a
    // record of another kind counts as no list.
    const auto* list
        = record && record->kind == kRangeValueEnum ? static_cast<const RangeValueIntList*>(record->values) : nullptr;
    // Neither output is touched when there is no list, so the caller's earlier values stand.
    if (list == nullptr || list->empty()) {
        return false;
    }
    values->assign(list->begin(), list->end());
    const auto* defaults = static_cast<const RangeValueIntList*>(record->defaultValue);
    *defaultValue = defaults != nullptr && !defaults->empty() ? static_cast<uint32_t>(defaults->front()) : 0;
    return true;
}

} // namespace

CHvCapMeteringMode::CHvCapMeteringMode()
    : CHvVendorCapability(kHvClassCHvCapMeteringMode)
{
}

bool CHvCapMeteringMode::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    // The result is dropped on purpose of connecting: the list is filled before the camera is
    // asked, so a failed read still leaves modes to choose from.
    SetupEnumData();
    return applyConfiguredRules(true);
}

bool CHvCapMeteringMode::SetupEnumData()
{
    uint32_t configuredDefault = 0;
    if (!configuredList(m_links.modelBit(), ownId(), &m_values, &configuredDefault)) {
        m_links.logFailure("SetupEnumData", hvvendor::here(),
            " Error getting values from config file.kHvTROVCapability_MeteringMode  ");
        m_values.assign(std::begin(kMeteringModes), std::end(kMeteringModes));
    } else {
        // This default lasts only if the camera call below fails; a successful read replaces it
        // with the camera's own default.
        m_ulDefaultIndex = indexOrFallback(m_values, configuredDefault, nullptr);
    }
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetMeteringMode, command, m_error, "SetupEnumData", hvvendor::here(),
            " Error in Reading GetMeteringMode. ")) {
        return false;
    }
    m_ulValue = static_cast<uint32_t>(command.lValue);
    // Passing m_ulValue again as the output keeps value and index on the same entry when the
    // camera reports a mode the list lacks.
    m_ulIndex = indexOrFallback(m_values, m_ulValue, &m_ulValue);
    // The camera's default, where listed; else the entry of 0.
    m_ulDefaultIndex = indexOrFallback(m_values, static_cast<uint32_t>(command.lDefault), nullptr);
    hvlog::write("%d %d %s %s %d Metering Mode m_ulValue = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "SetupEnumData", hvvendor::here(), m_ulValue);
    return true;
}

bool CHvCapMeteringMode::WriteValue(IHvUnknown**)
{
    // An index past the end, as on an empty list, becomes a range error here; without the check
    // the next step would read outside the list.
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulValue = m_values[m_ulIndex];
    hvlog::write("%d %d %s %s %d write Metering Mode m_ulValue = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "WriteValue", hvvendor::here(), m_ulValue);
    DevCommand command {};
    command.lValue = static_cast<int32_t>(m_ulValue);
    return m_links.call(&IHvQK2DeviceControl::SetMeteringMode, command, m_error, "WriteValue", hvvendor::here(),
        "Error in SetMeteringMode");
}

// The kept value follows the reported mode before the watchers hear of it,
// so a sibling reading it then sees the new mode.
bool CHvCapMeteringMode::SetValue(uint32_t cameraValue)
{
    const uint32_t index = FindValueIndex(cameraValue);
    // Unlisted and already selected modes both end as success without a notice. With the built-in
    // list and index 2 selected, a report of 2 or 9 changes nothing, while 3 is selected and told.
    if (index >= m_values.size() || index == m_ulIndex) {
        return true;
    }
    m_ulIndex = index;
    m_ulValue = m_values[index];
    return notifyObservers() == hv::kOpDone;
}

bool CHvCapMeteringMode::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    // A rebuild also rereads the current mode, as SetupEnumData does both; its failure is not
    // passed on from the lambda.
    return configuredListUpdate(capabilityId, eventCall, [this] { SetupEnumData(); }, true);
}

CHvCapCWMeteringDiameter::CHvCapCWMeteringDiameter()
    : CHvVendorCapability(kHvClassCHvCapCWMeteringDiameter)
{
}

// No camera call for the diameter is made here: value and index start on the default, and
// ReadValue later brings the camera's choice.
bool CHvCapCWMeteringDiameter::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get()) || !applyConfiguredRules(true)) {
        return false;
    }
    std::vector<uint32_t> values;
    uint32_t selected = kFallbackDiameter;
    m_entries.clear();
    if (configuredList(m_links.modelBit(), ownId(), &values, &selected)) {
        for (uint32_t value : values) {
            m_entries.push_back({value, 0, {}});
        }
        GetPackedStringSizeConfig(m_config.entry().resourceStrings, &m_config);
        // A configured default missing from its own list gives way to 1. If the list lacks 1 too,
        // the index computed below lies past the end, and WriteValue refuses until a read has
        // selected an entry.
        if (indexOf(values, selected) >= values.size()) {
            selected = kFallbackDiameter;
        }
    } else {
        m_links.logFailure("Initialize", hvvendor::here(),
            " Error in getting config file values for kHvTROVCapability_CWMeteringDiameter. ");
        m_entries.assign(std::begin(kDiameters), std::end(kDiameters));
        selected = kFallbackDiameter;
        GetPackedStringSize();
    }
    m_ulValue = selected;
    m_ulIndex = m_ulDefaultIndex = indexOf(entryValues(m_entries), selected);
    return true;
}

bool CHvCapCWMeteringDiameter::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(
            &IHvQK2DeviceControl::GetCWMeteringDiameter, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    const std::vector<uint32_t> values = entryValues(m_entries);
    m_ulValue = static_cast<uint32_t>(command.lValue);
    // An unlisted diameter falls back to the camera's default first, then to the fallback of
    // indexOrFallback. With entries 0 and 1, a reported 7 and a default of 1 give value 1 at index
    // 1.
    if (indexOf(values, m_ulValue) >= values.size()) {
        m_ulValue = static_cast<uint32_t>(command.lDefault);
    }
    m_ulIndex = indexOrFallback(values, m_ulValue, &m_ulValue);
    return true;
}

bool CHvCapCWMeteringDiameter::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_entries.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulValue = m_entries[m_ulIndex].value;
    DevCommand command {};
    command.lValue = static_cast<int32_t>(m_ulValue);
    return m_links.call(
        &IHvQK2DeviceControl::SetCWMeteringDiameter, command, m_error, "WriteValue", hvvendor::here(), nullptr);
}

// The diameter's list is built once: a rule's change is only reported.
bool CHvCapCWMeteringDiameter::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredListUpdate(capabilityId, eventCall, [] {});
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/Metering.def"
#undef HV_CLASS
#undef HV_CAPABILITY
