#include "AutoModeExposureComp.h"

#include <algorithm>

#include "HvModuleLog.h"

using namespace hvvendor;

CHvCapAutoModeExposureComp::CHvCapAutoModeExposureComp()
    : CHvVendorCapability(kHvClassCHvCapAutoModeExposureComp)
{
}

bool CHvCapAutoModeExposureComp::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        SetupEnumData();
        applyConfiguredRules(false);
    } else {
        // This road names the capability basics' unit for a missing or
        // refusing event procedure.
        if (!m_links.bindEventSink(manager.get(), m_error)) {
            m_error.SetError(hv::kErrUnexpected, location(kBasicsUnit, hvvendor::here()), 0);
            return false;
        }
        SetupEnumData();
        applyIdentity();
    }
    // Observers that refuse do not stop the capability.
    if (!notifySelf(false)) {
        m_links.logFailure("Initialize", hvvendor::here(), "Failed in NotifySubject");
    }
    return true;
}

void CHvCapAutoModeExposureComp::SetupEnumData()
{
    DevCommand record {};
    if (!m_links.call(&IHvQK2DeviceControl::GetAutoModeExposureComp, record, m_error, "SetupEnumData", hvvendor::here(),
            "Failed in GetAutoModeExposureComp")) {
        m_values = {0};
        m_ulCameraValue = 0;
        m_ulIndex = 0;
        return;
    }
    m_values.clear();
    const auto count = std::clamp<int32_t>(record.lEnumCount, 0, kDevCommandMaxEnumValues);
    for (int32_t i = 0; i < count; ++i) {
        m_values.push_back(static_cast<uint32_t>(record.alEnumValue[i]));
    }
    m_ulCameraValue = static_cast<uint32_t>(record.lValue);
    hvlog::write("%d %d %s %s %d m_ulValue = %d", hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(),
        "SetupEnumData", hvvendor::here(), m_ulCameraValue);
    m_ulIndex = indexOrFallback(m_values, m_ulCameraValue, &m_ulCameraValue);
    m_ulDefaultIndex = indexOrFallback(m_values, static_cast<uint32_t>(record.lDefault), nullptr);
}

// A write the camera refused is reported as failed, so that the selection
// goes back to what the camera still has.
bool CHvCapAutoModeExposureComp::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    DevCommand record {};
    record.lValue = static_cast<int32_t>(m_values[m_ulIndex]);
    if (!m_links.call(&IHvQK2DeviceControl::SetAutoModeExposureComp, record, m_error, "WriteValue", hvvendor::here(),
            "Failed in SetAutoModeExposureComp")) {
        return false;
    }
    m_ulCameraValue = m_values[m_ulIndex];
    return true;
}

bool CHvCapAutoModeExposureComp::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!m_links.configured()) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    const uint32_t value = m_ulCameraValue;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    if (m_config.enumerationMatched()) {
        SetupEnumData();
    }
    if (eventCall != 0) {
        if (operations != m_ulOperations) {
            sendEvent(kEventOperationOnly);
        }
        if (value != m_ulCameraValue) {
            sendEvent(kEventValueOnly);
        }
    }
    return true;
}

bool CHvCapAutoModeExposureComp::SetValue(uint32_t)
{
    const uint32_t value = m_ulCameraValue;
    const std::vector<uint32_t> before = m_values;
    SetupEnumData();
    if (value != m_ulCameraValue && !notifySelf(true)) {
        return true; // the subject's error is kept; nothing is posted
    }
    if (before != m_values) {
        sendEvent(kEventCapChange);
    } else if (value != m_ulCameraValue) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/AutoModeExposureComp.def"
#undef HV_CLASS
#undef HV_CAPABILITY
