#include "CHvLabelledList.h"

#include "CameraListedValue.h"

using namespace hvvendor;

bool CHvLabelledList::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(m_access.read, command, m_error, "ReadValue", hvvendor::here(), m_access.readFailureText)) {
        return false;
    }
    const std::vector<uint32_t> values = entryValues(m_entries);
    m_ulValue = static_cast<uint32_t>(command.lValue);
    if (m_access.unlistedNamesNoEntry) {
        m_ulIndex = selectOrFallback(values, m_ulValue, 0);
        return true;
    }
    if (!m_access.unlistedTakesDefault) {
        m_ulIndex = indexOrFallback(values, m_ulValue, &m_ulValue);
        return true;
    }
    // An unlisted default too: the index names no entry, or the first.
    m_ulIndex = selectOrFallback(values, m_ulValue, static_cast<uint32_t>(command.lDefault));
    if (m_access.keepsUnlistedDefault && m_ulIndex >= values.size()) {
        m_ulIndex = 0;
    }
    return true;
}

bool CHvLabelledList::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_entries.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    if (m_ulIndex >= m_access.writableIndexes) {
        // The camera takes no index this high: nothing is sent, the camera's last word stands.
        m_error.CopyError(m_links.facade());
        return false;
    }
    m_ulValue = m_entries[m_ulIndex].value;
    DevCommand command {};
    command.lValue = static_cast<int32_t>(m_ulValue);
    return m_links.call(m_access.write, command, m_error, "WriteValue", hvvendor::here(), m_access.writeFailureText);
}

std::optional<HvConfiguredList> CHvLabelledList::takeConfiguredList(
    const char* method, const char* failureText, uint32_t firstResource, int32_t stride)
{
    m_entries.clear();
    auto configured = hvConfiguredList(m_links.modelBit(), ownId(), m_access.emptyListIsAList);
    if (!configured) {
        failAtSlot(kErrConfigRecord, kSlotListMissing, hvvendor::here(), method, failureText);
        return std::nullopt;
    }
    for (uint32_t value : configured->values) {
        const uint32_t resource = firstResource == 0 ? 0 : firstResource + static_cast<uint32_t>(stride) * value;
        m_entries.push_back({value, resource, {}});
    }
    if (firstResource == 0) {
        GetPackedStringSizeConfig(m_config.entry().resourceStrings, &m_config);
    } else {
        GetPackedStringSize();
    }
    return configured;
}
