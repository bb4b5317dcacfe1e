#include "CameraLists.h"

#include <algorithm>

#include "HvModuleLog.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

using Notify = HvCameraListRow::Notify;

const HvCameraListRow kXFIntegrationFlashReady {kHvClassCHvCapXFIntegrationFlashReady,
    &IHvQK2DeviceControl::GetXFIntegrationFlashReady, nullptr, "Error in  GetXFIntegrationFlashReady", nullptr, false,
    false, false, false, false, true, false, true, Notify::Never};
const HvCameraListRow kMovieFileType {kHvClassCHvCapMovieFileType, &IHvQK2DeviceControl::GetMovieFileType,
    &IHvQK2DeviceControl::SetMovieFileType, " Error in GetMovieFileType(). ", " Error in SetMovieFileType(). ", true,
    true, true, true, true, false, true, true, Notify::AfterEventsWhenAnythingChanged};
const HvCameraListRow kMovieAttenuator {kHvClassCHvCapMovieAttenuator, &IHvQK2DeviceControl::GetMovieAttenuator,
    &IHvQK2DeviceControl::SetMovieAttenuator, nullptr, nullptr, true, false, true, true, false, false, true, true,
    Notify::Never};
const HvCameraListRow kLiveViewImageStatus {kHvClassCHvCapLiveViewImageStatus,
    &IHvQK2DeviceControl::GetLiveViewImageStatus, nullptr, " Error in GetLiveViewImageStatus(). ", nullptr, true, false,
    false, false, false, true, true, false, Notify::BeforeEventsWhenValueChanged};

// The value every class falls back to when the camera's value is not listed.
constexpr uint32_t kFallback = 0;

} // namespace

CHvCapXFIntegrationFlashReady::CHvCapXFIntegrationFlashReady()
    : CHvCameraListEnum(kXFIntegrationFlashReady)
{
}
CHvCapMovieFileType::CHvCapMovieFileType()
    : CHvCameraListEnum(kMovieFileType)
{
}
CHvCapMovieAttenuator::CHvCapMovieAttenuator()
    : CHvCameraListEnum(kMovieAttenuator)
{
}
CHvCapLiveViewImageStatus::CHvCapLiveViewImageStatus()
    : CHvCameraListEnum(kLiveViewImageStatus)
{
}

bool CHvCameraListEnum::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    if (!m_list.configured) {
        if (!m_links.bindEventSink(manager.get(), m_error)) {
            return false;
        }
        SetupEnumData();
        applyIdentity();
        return true;
    }
    if (!initConfigured(manager.get())) {
        return false;
    }
    SetupEnumData();
    if (!applyConfiguredRules(true)) {
        return false;
    }
    return !m_list.initialNotification || notifySelf(false);
}

bool CHvCameraListEnum::SetupEnumData()
{
    DevCommand record {};
    if (!m_links.call(m_list.read, record, m_error, "SetupEnumData", hvvendor::here(), m_list.readFailureText)) {
        return false;
    }
    m_ulRawValue = static_cast<uint32_t>(record.lValue);
    m_values.clear();
    const auto count = std::clamp<int32_t>(record.lEnumCount, 0, kDevCommandMaxEnumValues);
    if (m_list.configuredOrder) {
        orderByConfiguration(record);
    } else {
        for (int32_t i = 0; i < count; ++i) {
            m_values.push_back(static_cast<uint32_t>(record.alEnumValue[i]));
        }
    }
    if (m_values.empty() && m_list.emptyIsFallback) {
        m_values.push_back(kFallback);
        m_ulRawValue = kFallback;
        m_ulIndex = m_ulDefaultIndex = 0;
        return true;
    }
    m_ulIndex = selectOrFallback(m_values, m_ulRawValue, kFallback);
    m_ulDefaultIndex = positionOr(m_values, static_cast<uint32_t>(record.lDefault), kFallback);
    return true;
}

// The configuration's values first, in its order, where the camera offers
// them; then the camera's other values in the camera's order. Without a
// usable configuration list, the camera's list as it is.
void CHvCameraListEnum::orderByConfiguration(const DevCommand& record)
{
    // This one line has a category of its own.
    constexpr int kCategoryCount = 3;
    hvlog::write("%d %d %s %s %d DC_PSHT_MOV_FILETYPE vDevCommand.lEnumCount = %d", hvlog::kLevelError, kCategoryCount,
        m_links.unitName(), "SetupEnumData", hvvendor::here(), record.lEnumCount);
    const auto count = std::clamp<int32_t>(record.lEnumCount, 0, kDevCommandMaxEnumValues);
    const int32_t* camera = record.alEnumValue;
    auto offered = [&](int32_t v) { return std::find(camera, camera + count, v) != camera + count; };
    auto configured = QueryModelConfigValues(m_links.modelBit(), ownId());
    // A list record (kind 6) refers to the configuration's vector of values.
    const auto* list
        = configured && configured->kind == 6 ? static_cast<const std::vector<int32_t>*>(configured->values) : nullptr;
    if (list == nullptr) {
        m_links.logFailure("SetupEnumData", hvvendor::here(),
            " Error in getting config file values for kHvTROVCapability_MovieFileType.");
        for (int32_t i = 0; i < count; ++i) {
            m_values.push_back(static_cast<uint32_t>(camera[i]));
        }
        return;
    }
    for (int32_t v : *list) {
        if (count == 0) {
            m_values.push_back(static_cast<uint32_t>(v));
        } else if (offered(v)) {
            hvlog::write("%d %d %s %s %d MovieFileType val = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
                m_links.unitName(), "SetupEnumData", hvvendor::here(), v);
            m_values.push_back(static_cast<uint32_t>(v));
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        if (indexOf(m_values, static_cast<uint32_t>(camera[i])) == m_values.size()) {
            hvlog::write("%d %d %s %s %d val = %d, %s", hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(),
                "SetupEnumData", hvvendor::here(), camera[i],
                " for kHvTROVCapability_MovieFileType not present in config file.");
            m_values.push_back(static_cast<uint32_t>(camera[i]));
        }
    }
}

bool CHvCameraListEnum::WriteValue(IHvUnknown**)
{
    if (m_list.write == nullptr) {
        return m_list.writeWithoutCamera;
    }
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulRawValue = m_values[m_ulIndex];
    DevCommand record {};
    record.lValue = static_cast<int32_t>(m_ulRawValue);
    return m_links.call(m_list.write, record, m_error, "WriteValue", hvvendor::here(), m_list.writeFailureText);
}

uint32_t CHvCameraListEnum::GetValue()
{
    return m_list.rawValue ? m_ulRawValue : CHvCapEnumUnsignedLong::GetValue();
}

bool CHvCameraListEnum::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!m_list.rulesRebuildList) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
        SetupEnumData();
        if (eventCall != 0) {
            sendEvent(kEventCapChange);
        }
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

bool CHvCameraListEnum::SetValue(uint32_t)
{
    const uint32_t raw = m_ulRawValue;
    const uint32_t visibility = m_ulVisibility;
    const std::vector<uint32_t> before = m_values;
    if (!SetupEnumData()) {
        return m_list.failedRefreshAnswer;
    }
    const bool valueChanged = raw != m_ulRawValue;
    const bool listChanged = before != m_values || visibility != m_ulVisibility;
    if (m_list.notify == Notify::BeforeEventsWhenValueChanged && valueChanged && !notifySelf(true)) {
        return false;
    }
    if (listChanged) {
        sendEvent(kEventCapChange);
    } else if (valueChanged) {
        sendEvent(kEventValueOnly);
    }
    if (m_list.notify == Notify::AfterEventsWhenAnythingChanged && (listChanged || valueChanged)) {
        return notifySelf(true);
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/CameraLists.def"
#undef HV_CLASS
#undef HV_CAPABILITY
