#include "ImageSize.h"

#include <algorithm>

using namespace hvvendor;

CHvCapImageSize::CHvCapImageSize() : CHvVendorCapability(kHvClassCHvCapImageSize) {}

// The configuration path on every model: the module knows no sizes itself.
bool CHvCapImageSize::initialize()
{
    auto manager = bindParent(__LINE__);
    if (!manager || !initConfigured(manager.get(), __LINE__)) {
        return false;
    }
    SetupEnumData();
    return applyConfiguredRules(true) && notifySelf(false);
}

std::vector<uint32_t> CHvCapImageSize::listValues() const
{
    std::vector<uint32_t> values;
    for (const Entry& entry : m_entries) {
        values.push_back(entry.value);
    }
    return values;
}

bool CHvCapImageSize::SetupEnumData()
{
    DevCommand record{};
    if (!m_links.call(&IHvQK2DeviceControl::GetImageSize, record, m_error, "SetupEnumData", __LINE__,
                      " Error in  GetImageSize(). ")) {
        return false;
    }
    m_entries.clear();
    m_ulValue = static_cast<uint32_t>(record.lValue);
    const auto count = std::clamp<int32_t>(record.lEnumCount, 0, kDevCommandMaxEnumValues);
    for (int32_t i = 0; i < count; ++i) {
        const auto value = static_cast<uint32_t>(record.alEnumValue[i]);
        m_entries.push_back({value, value, {}});
    }
    GetPackedStringSizeConfig(m_config.entry().resourceStrings, nullptr);
    const std::vector<uint32_t> values = listValues();
    // An unlisted value selects the first size; an empty list leaves
    // index 0 and the camera's value.
    m_ulIndex = indexOf(values, m_ulValue);
    if (m_ulIndex >= values.size()) {
        m_ulIndex = 0;
        if (!values.empty()) {
            m_ulValue = values.front();
        }
    }
    const uint32_t defaultIndex = indexOf(values, static_cast<uint32_t>(record.lDefault));
    m_ulDefaultIndex = defaultIndex < values.size() ? defaultIndex : 0;
    return true;
}

bool CHvCapImageSize::SetupReadOnly()
{
    if (m_entries.size() == 1) {
        m_ulOperations &= ~hv::kOpSet;
    } else {
        m_ulOperations |= hv::kOpSet;
    }
    m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
    return true;
}

bool CHvCapImageSize::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_entries.size()) {
        return failWith(hv::kErrRange, __LINE__, "WriteValue", nullptr) == hv::kOpDone;
    }
    // The value follows only a size the camera took.
    const uint32_t value = m_entries[m_ulIndex].value;
    if (!writeUnsigned(&IHvQK2DeviceControl::SetImageSize, value, __LINE__, " Error in  SetImageSize(). ")) {
        return false;
    }
    m_ulValue = value;
    return true;
}

bool CHvCapImageSize::SetValue(uint32_t)
{
    const uint32_t value = m_ulValue;
    const uint32_t visibility = m_ulVisibility;
    const uint32_t operations = m_ulOperations;
    const std::vector<uint32_t> before = listValues();
    if (!SetupEnumData()) {
        return false;
    }
    const bool listChanged = before != listValues();
    SetupReadOnly();
    const bool valueChanged = value != m_ulValue;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    if (listChanged || operations != m_ulOperations || visibility != m_ulVisibility) {
        sendEvent(kEventCapChange);
    } else if (valueChanged) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

bool CHvCapImageSize::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_config.entry().capId != ownId()) {
        return false;
    }
    const uint32_t operations = m_ulOperations;
    m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpSet);
    if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
        const bool read = SetupEnumData();
        m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
        if (read) {
            if (eventCall != 0) {
                sendEvent(kEventCapChange);
            }
            return true;
        }
    } else {
        m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
    }
    if (eventCall != 0 && operations != m_ulOperations) {
        sendEvent(kEventOperationOnly);
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ImageSize.def"
#undef HV_CLASS
#undef HV_CAPABILITY
