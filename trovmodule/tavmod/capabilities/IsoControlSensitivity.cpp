#include "IsoControlSensitivity.h"

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

CHvCapISOControlSensitivity::CHvCapISOControlSensitivity()
    : CHvVendorCapability(kHvClassCHvCapISOControlSensitivity)
{
}

bool CHvCapISOControlSensitivity::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    m_bRebuild = true;
    SetupEnumData();
    return notifySelf(false);
}

bool CHvCapISOControlSensitivity::SetupEnumData()
{
    if (m_bRebuild) {
        m_entries.clear();
        m_bRebuild = false;
        auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
        const auto* list = record && record->kind == kRangeValueEnum
            ? static_cast<const RangeValueIntList*>(record->values)
            : nullptr;
        if (list == nullptr || list->empty()) {
            return failWith(kErrConfigRecord, hvvendor::here(), "SetupEnumData",
                       " Error in getting config file values for kHvTROVCapability_ISOControlSensitivity. ")
                == hv::kOpDone;
        }
        for (int32_t value : *list) {
            m_entries.push_back({static_cast<uint32_t>(value), 0, {}});
        }
        const auto* defaults = static_cast<const RangeValueIntList*>(record->defaultValue);
        const uint32_t defaultIndex
            = defaults != nullptr && !defaults->empty() ? FindValueIndex(static_cast<uint32_t>(defaults->front())) : 0;
        m_ulDefaultIndex = defaultIndex < m_entries.size() ? defaultIndex : 0;
        // Movie live view shows the texts marked for movies first.
        if (configuredInteger(kHvTROVCapability_LiveViewSelector) == 1u) {
            GetPackedStringSizeConfigMovie(m_config.entry().resourceStrings, &m_config);
        } else {
            GetPackedStringSizeConfig(m_config.entry().resourceStrings, &m_config);
        }
    }
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetISOControlSensitivity, command, m_error, "SetupEnumData",
            hvvendor::here(), " Error in GetISOControlSensitivity(). ")) {
        return false;
    }
    m_ulValue = static_cast<uint32_t>(command.lValue);
    m_ulIndex = FindValueIndex(m_ulValue);
    hvlog::write("%d %d %s %s %d GetISOControlSensitivity m_ulValue = %d, m_ulCurrentIndex = %d, size = %d",
        hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "SetupEnumData", hvvendor::here(),
        static_cast<int>(m_ulValue), static_cast<int>(m_ulIndex), static_cast<int>(m_entries.size()));
    if (m_ulIndex >= m_entries.size()) {
        m_ulIndex = m_ulDefaultIndex;
        if (m_ulIndex < m_entries.size()) {
            m_ulValue = m_entries[m_ulIndex].value;
        }
    }
    return true;
}

bool CHvCapISOControlSensitivity::SetValue(uint32_t)
{
    const uint32_t valueBefore = m_ulValue;
    if (!SetupEnumData()) {
        return false;
    }
    if (m_ulValue != valueBefore) {
        if (!notifySelf(true)) {
            return false;
        }
        sendEvent(kEventValueOnly);
        hvlog::write("%d %d %s %s %d ISOControlSensitivity kHvTROVEvent_CapChangeValueOnly", hvlog::kLevelError,
            hvlog::kCategoryFailure, m_links.unitName(), "SetValue", hvvendor::here());
    }
    return true;
}

bool CHvCapISOControlSensitivity::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpGet)) {
        return false;
    }
    if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
        m_bRebuild = true;
        SetupEnumData();
        if (eventCall != 0) {
            sendEvent(kEventCapChange);
        }
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/IsoControlSensitivity.def"
#undef HV_CLASS
#undef HV_CAPABILITY
