#include "IsoAutoLimits.h"

#include <algorithm>

#include "CameraListedValue.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

constexpr int32_t kModelYrt = 0x4000;
// The decimal place of the availability number for intervals 0, 1, 2.
constexpr int32_t kPlaceOfInterval[] = {100, 10, 1};

} // namespace

bool CHvIsoAutoLimit::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    SetupEnumData();
    applyConfiguredRules(false);
    return notifySelf(false);
}

void CHvIsoAutoLimit::setEntries(const std::vector<uint32_t>& values, bool textConditions)
{
    m_entries.clear();
    for (uint32_t value : values) {
        m_entries.push_back({value, 0, {}});
    }
    GetPackedStringSizeConfig(m_config.entry().resourceStrings, textConditions ? &m_config : nullptr);
}

void CHvIsoAutoLimit::selectDefault(uint32_t defaultValue)
{
    m_ulDefaultValue = defaultValue;
    m_ulDefaultIndex = indexOrFallback(entryValues(m_entries), defaultValue, nullptr);
}

bool CHvIsoAutoLimit::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_entries.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    DevCommand command {};
    command.lValue = static_cast<int32_t>(m_entries[m_ulIndex].value);
    if (!m_links.call(m_write, command, m_error, "WriteValue", hvvendor::here(), m_writeFailure)) {
        return false;
    }
    m_ulValue = m_entries[m_ulIndex].value;
    return true;
}

bool CHvIsoAutoLimit::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredListUpdate(capabilityId, eventCall, [this] { SetupEnumData(); });
}

// --- shutter time -------------------------------------------------------------

CHvCapISOAutoShutterTime::CHvCapISOAutoShutterTime()
    : CHvIsoAutoLimit(kHvClassCHvCapISOAutoShutterTime, &IHvQK2DeviceControl::SetISOAutoShutterTime,
        " Error in SetISOAutoShutterTime(). ")
{
}

bool CHvCapISOAutoShutterTime::SetupEnumData()
{
    m_entries.clear();
    auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* list
        = record && record->kind == kRangeValueEnum ? static_cast<const RangeValueIntList*>(record->values) : nullptr;
    if (list == nullptr || list->empty()) {
        return failWith(kErrConfigRecord, hvvendor::here(), "SetupEnumData",
                   " Error in Getting config file values for kHvTROVCapability_ISOAutoShutterTime. ")
            == hv::kOpDone;
    }
    m_ulValue = static_cast<uint32_t>(list->front());
    setEntries(std::vector<uint32_t>(list->begin(), list->end()));
    const auto* defaults = static_cast<const RangeValueIntList*>(record->defaultValue);
    selectDefault(defaults != nullptr && !defaults->empty() ? static_cast<uint32_t>(defaults->front()) : m_ulValue);
    m_ulIndex = indexOrFallback(entryValues(m_entries), m_ulValue, &m_ulValue);
    ReadValue(nullptr);
    return true;
}

bool CHvCapISOAutoShutterTime::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetISOAutoShutterTime, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetISOAutoShutterTime(). ")) {
        return false;
    }
    const std::vector<uint32_t> values = entryValues(m_entries);
    // The camera's value, else the previous one, else the default.
    for (uint32_t candidate : {static_cast<uint32_t>(command.lValue), m_ulValue}) {
        const uint32_t index = indexOf(values, candidate);
        if (index < values.size()) {
            m_ulIndex = index;
            m_ulValue = candidate;
            return true;
        }
    }
    m_ulIndex = m_ulDefaultIndex;
    if (m_ulIndex < values.size()) {
        m_ulValue = values[m_ulIndex];
    }
    return true;
}

bool CHvCapISOAutoShutterTime::SetValue(uint32_t cameraValue)
{
    const uint32_t index = indexOf(entryValues(m_entries), cameraValue);
    if (index >= m_entries.size() || index == m_ulIndex) {
        return true;
    }
    m_ulIndex = index;
    m_ulValue = cameraValue;
    return notifySelf(true);
}

// --- high limit ---------------------------------------------------------------

const HvIsoHighLimitRow kStillHighLimit {kHvClassCHvCapISOAutoHiLimit, &IHvQK2DeviceControl::GetISOAutoHiLimit_D183Enum,
    &IHvQK2DeviceControl::SetISOAutoHiLimit_D183Enum, " Error in  GetISOAutoHiLimit(). ",
    " Error in SetISOAutoHiLimit(). ", " Error in Getting config file values for kHvTROVCapability_ISOAutoHiLimit. ",
    false, false, "%d %d %s %s %d GetISOAutoHiLimit vDevCommand.lEnumCount = %d",
    "%d %d %s %s %d GetISOAutoHiLimit vDevCommand.alEnumValue = %d", "%d %d %s %s %d vDevCommand.lValue=%d",
    "%d %d %s %s %d m_ulValue=%d "};
const HvIsoHighLimitRow kMovieHighLimit {kHvClassCHvCapMovieISOAutoHiLimit,
    &IHvQK2DeviceControl::GetMovieISOAutoHiLimit, &IHvQK2DeviceControl::SetMovieISOAutoHiLimit_D0AEEnum,
    " Error in GetMovieISOAutoHiLimit(). ", " Error in SetMovieISOAutoHiLimit(). ",
    " Error in Getting config file values for kHvTROVCapability_MovieISOAutoHiLimit. ", true, true,
    "%d %d %s %s %d MovieISOAutoHiLimit vDevCommand.lEnumCount = %d", nullptr, nullptr, nullptr,
    hvlog::kCategoryFailure, nullptr, true};
const HvIsoHighLimitRow kFlashHighLimit {kHvClassCHvCapFlashISOAutoHighLimit,
    &IHvQK2DeviceControl::GetFlashISOAutoHighLimit_D199Enum, &IHvQK2DeviceControl::SetFlashISOAutoHighLimit_D199Enum,
    " Error in  GetFlashISOAutoHighLimit. ", " Error in  SetFlashISOAutoHighLimit(). ",
    " Error in getting config file values for kHvTROVCapability_FlashISOAutoHighLimit. ", false, false,
    "%d %d %s %s %d GetFlashISOAutoHighLimit vDevCommand.lEnumCount = %d",
    "%d %d %s %s %d GetFlashISOAutoHighLimit vDevCommand.alEnumValue = %d", "%d %d %s %s %d vDevCommand.lValue=%d",
    "%d %d %s %s %d m_ulValuee=%d ", 3, "%d %d %s %s %d ISOAutoHI m_ulCameraType = %d (*it)->eV = %d,(*it)->val = %d",
    false, hvlog::kCategoryFailure, true};

CHvCapISOAutoHiLimit::CHvCapISOAutoHiLimit(const HvIsoHighLimitRow& row)
    : CHvIsoAutoLimit(row.identity, row.write, row.writeFailure)
    , m_row(row)
{
}

CHvCapISOAutoHiLimit::CHvCapISOAutoHiLimit()
    : CHvCapISOAutoHiLimit(kStillHighLimit)
{
}

CHvCapMovieISOAutoHiLimit::CHvCapMovieISOAutoHiLimit()
    : CHvCapISOAutoHiLimit(kMovieHighLimit)
{
}

CHvCapFlashISOAutoHighLimit::CHvCapFlashISOAutoHighLimit()
    : CHvCapISOAutoHiLimit(kFlashHighLimit)
{
}

bool CHvCapISOAutoHiLimit::offeredAt(int32_t availability, uint32_t interval)
{
    if (interval >= std::size(kPlaceOfInterval) || availability < 0 || availability > 999) {
        return false;
    }
    return (availability / kPlaceOfInterval[interval]) % 10 == 1;
}

bool CHvCapISOAutoHiLimit::SetupEnumData()
{
    if (!m_row.keepsListOnFailedRead) {
        m_entries.clear();
    }
    DevCommand command {};
    if (!m_links.call(m_row.read, command, m_error, "SetupEnumData", hvvendor::here(), m_row.readFailure)) {
        return false;
    }
    m_entries.clear();
    trace(m_row.countTrace, command.lEnumCount, m_row.traceCategory);
    // The record carries at most its own number of values.
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    if (count > 0) {
        for (int32_t i = 0; i < count; ++i) {
            trace(m_row.valueTrace, command.alEnumValue[i], m_row.traceCategory);
        }
        setEntries(std::vector<uint32_t>(command.alEnumValue, command.alEnumValue + count), !m_row.textsUnconditioned);
    } else {
        auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
        const auto* list = record && record->kind == kRangeValueEnumEV
            ? static_cast<const RangeValueEvList*>(record->values)
            : nullptr;
        if (list == nullptr || list->empty()) {
            if (m_row.configFailureTakesFacadeError) {
                m_links.logFailure("SetupEnumData", hvvendor::here(), m_row.configFailure);
                m_error.CopyError(m_links.facade());
                return false;
            }
            return failWith(kErrConfigRecord, hvvendor::here(), "SetupEnumData", m_row.configFailure) == hv::kOpDone;
        }
        m_ulValue = static_cast<uint32_t>(list->front().value);
        const uint32_t interval = configuredInteger(kHvTROVCapability_SensitivityInterval)
                                      .value_or(configuredInteger(kHvTROVCapability_EVInterval).value_or(1));
        std::vector<uint32_t> offered;
        for (const RangeValueEV& element : *list) {
            if (m_row.stepTrace != nullptr) {
                hvlog::write(m_row.stepTrace, hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(),
                    "SetupEnumData", hvvendor::here(), m_links.modelBit(), element.value, element.ev);
            }
            if (m_links.modelBit() == kModelYrt || offeredAt(element.ev, interval)) {
                offered.push_back(static_cast<uint32_t>(element.value));
            }
        }
        setEntries(offered, !m_row.textsUnconditioned);
        const auto* defaults = static_cast<const RangeValueEvList*>(record->defaultValue);
        selectDefault(defaults != nullptr && !defaults->empty() ? static_cast<uint32_t>(defaults->front().value) : 0);
    }
    const std::vector<uint32_t> values = entryValues(m_entries);
    const auto current = static_cast<uint32_t>(command.lValue);
    trace(m_row.currentTrace, command.lValue, m_row.selectionCategory);
    const uint32_t index = indexOf(values, current);
    if (index < values.size()) {
        m_ulIndex = index;
        m_ulValue = current;
    } else if (m_row.unlistedTakesDefault && indexOf(values, m_ulValue) < values.size()) {
        m_ulIndex = indexOf(values, m_ulValue);
    } else if (m_row.unlistedTakesDefault && m_ulDefaultIndex < values.size()) {
        m_ulIndex = m_ulDefaultIndex;
        m_ulValue = values[m_ulIndex];
    } else if (m_ulIndex >= values.size()) {
        // Nothing to select in an empty list: index 0 and the value kept.
        trace(m_row.pastEndTrace, static_cast<int32_t>(m_ulValue), m_row.selectionCategory);
        m_ulIndex = 0;
        if (!values.empty()) {
            m_ulValue = values.front();
        }
    }
    return true;
}

void CHvCapISOAutoHiLimit::trace(const char* format, int32_t value, int category) const
{
    if (format != nullptr) {
        hvlog::write(format, hvlog::kLevelError, category, m_links.unitName(), "SetupEnumData",
            hvvendor::here(), value);
    }
}

bool CHvCapISOAutoHiLimit::SetValue(uint32_t)
{
    return rereadAndReport(
        m_ulValue, [this] { return entryValues(m_entries); }, [this] { return SetupEnumData(); });
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/IsoAutoLimits.def"
#undef HV_CLASS
#undef HV_CAPABILITY
