#include "ImageSize.h"

#include <algorithm>

#include "HvModuleLog.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// Columns: camera access; operations reported apart.
const HvImageSizeRow kJpegSize {{kHvClassCHvCapImageSize, &Dc::GetImageSize, &Dc::SetImageSize,
                                    " Error in  GetImageSize(). ", " Error in  SetImageSize(). "},
    false};
const HvImageSizeRow kRawSize {{kHvClassCHvCapRawImageSize, &Dc::GetRawImageSize, &Dc::SetRawImageSize,
                                   " Error in GetImageSizeRaw(). ", " Error in SetImageSizeRaw(). "},
    true};
const HvImageSizeRow kSlot2JpegSize {
    {kHvClassCHvCapSlot2JpegImageSize, &Dc::GetSlot2JpegImageSize, &Dc::SetSlot2JpegImageSize,
        " Error in  GetSlot2JpegImageSize(). ", " Error in  SetSlot2JpegImageSize(). "},
    false, " ImageSizeSlot2[Current] : "};

} // namespace

CHvCapImageSize::CHvCapImageSize() : CHvImageSizeList(kJpegSize) {}
CHvCapRawImageSize::CHvCapRawImageSize() : CHvImageSizeList(kRawSize) {}
CHvCapSlot2JpegImageSize::CHvCapSlot2JpegImageSize() : CHvImageSizeList(kSlot2JpegSize) {}

// The configuration path on every model: the module knows no sizes itself.
bool CHvImageSizeList::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    SetupEnumData();
    return applyConfiguredRules(true) && notifySelf(false);
}

std::vector<uint32_t> CHvImageSizeList::listValues() const
{
    std::vector<uint32_t> values;
    for (const Entry& entry : m_entries) {
        values.push_back(entry.value);
    }
    return values;
}

bool CHvImageSizeList::SetupEnumData()
{
    DevCommand record{};
    if (!m_links.call(
            m_size.camera.read, record, m_error, "SetupEnumData", hvvendor::here(), m_size.camera.readFailureText)) {
        return false;
    }
    m_entries.clear();
    m_ulValue = static_cast<uint32_t>(record.lValue);
    if (m_size.readTrace != nullptr) {
        hvlog::write("%d %d %s %s %d %s %d lEnumCount = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
            m_links.unitName(), "SetupEnumData", hvvendor::here(), m_size.readTrace, record.lValue, record.lEnumCount);
    }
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

bool CHvImageSizeList::SetupReadOnly()
{
    if (m_entries.size() == 1) {
        m_ulOperations &= ~hv::kOpSet;
    } else {
        m_ulOperations |= hv::kOpSet;
    }
    m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
    return true;
}

bool CHvImageSizeList::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_entries.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    // The value follows only a size the camera took.
    const uint32_t value = m_entries[m_ulIndex].value;
    if (!writeUnsigned(m_size.camera.write, value, hvvendor::here(), m_size.camera.writeFailureText)) {
        return false;
    }
    m_ulValue = value;
    return true;
}

bool CHvImageSizeList::SetValue(uint32_t)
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
    reportRefresh(listChanged, operations != m_ulOperations, visibility != m_ulVisibility, valueChanged);
    return true;
}

void CHvImageSizeList::reportRefresh(
    bool listChanged, bool operationsChanged, bool visibilityChanged, bool valueChanged) const
{
    if (!m_size.operationsApart) {
        reportListChange(listChanged || operationsChanged || visibilityChanged, valueChanged);
    } else if (!listChanged && operationsChanged && !valueChanged) {
        sendEvent(kEventOperationOnly);
    } else {
        reportListChange(listChanged || operationsChanged, valueChanged);
    }
}

bool CHvImageSizeList::updateObserver(uint32_t capabilityId, int32_t eventCall)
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
