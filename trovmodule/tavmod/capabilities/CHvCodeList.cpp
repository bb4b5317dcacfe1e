/*
 * Keeps a list of camera codes, the selected index and the selected code in step while lists come
 * from the camera or the model configuration. Refreshes copy the old state, rebuild the list
 * through SetupEnumData and then report the differences, so the copy has to be taken first.
 * Because GetValue returns the kept code and not the list entry, each path that moves the index
 * must also settle that code.
 */
#include "CHvCodeList.h"

#include <algorithm>

#include "HvConfiguredList.h"

bool CHvCodeList::readCameraList(
    HvVendorLinks::FacadeOp op, DevCommand& command, uint32_t place, const char* failureText)
{
    if (!m_links.call(op, command, m_error, "SetupEnumData", place, failureText)) {
        return false;
    }
    // A negative count would put the end of the copied span before its start; -1 becomes 0 and
    // gives an empty list.
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    m_values.assign(command.alEnumValue, command.alEnumValue + count);
    return true;
}

bool CHvCodeList::writeSelected(HvVendorLinks::FacadeOp op, uint32_t place, const char* failureText)
{
    // An empty list ends here too, since no index is below a size of 0.
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, place, "WriteValue", nullptr) == hv::kOpDone;
    }
    const uint32_t code = m_values[m_ulIndex];
    if (!writeUnsigned(op, code, place, failureText)) {
        return false;
    }
    m_ulCameraValue = code;
    return true;
}

// Watchers come first, and their refusal ends the refresh before the client gets its event. If the
// list grows from {1, 2} to {1, 2, 3} with code 2 still selected, the watchers hear nothing and
// only the list change is reported.
bool CHvCodeList::tellRefresh(const Snapshot& before, bool operationsChanged)
{
    const bool valueChanged = before.value != GetValue();
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    reportListChange(operationsChanged || before.list != m_values, valueChanged);
    return true;
}

bool CHvRowCodeList::WriteValue(IHvUnknown**)
{
    // The trace reads the entry before writeSelected checks the index, so it needs its own bound
    // check.
    if (m_row.writeTrace != nullptr && m_ulIndex < m_values.size()) {
        hvlog::write(m_row.writeTrace, hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "WriteValue",
            hvvendor::here(), static_cast<int>(m_values[m_ulIndex]));
    }
    return writeSelected(m_row.write, hvvendor::here(), m_row.writeFailureText);
}

bool CHvRowCodeList::setupConfiguredList(const std::vector<uint32_t>& builtIn, uint32_t fallback)
{
    if (auto configured = hvConfiguredList(m_links.modelBit(), ownId())) {
        m_values = configured->values;
        if (configured->defaultValue) {
            m_ulDefaultIndex = hvvendor::indexOf(m_values, *configured->defaultValue);
        }
    } else {
        m_links.logFailure("SetupEnumData", hvvendor::here(), m_row.missingListText);
        m_values = builtIn;
    }
    // Either index may stem from a longer earlier list, and the default index is left untouched
    // when the configuration names no default. Index 4 against three entries becomes 0.
    m_ulDefaultIndex = inside(m_ulDefaultIndex);
    m_ulIndex = inside(m_ulIndex);
    DevCommand command {};
    if (!m_links.call(m_row.read, command, m_error, "SetupEnumData", hvvendor::here(), m_row.readFailureText)) {
        return false;
    }
    m_lCameraRead = command.lValue;
    m_lCameraCount = command.lEnumCount;
    // Tries the code, then the fallback, then the first entry. With {2, 5, 7} and fallback 5, code
    // 7 gives index 2 and code 9 gives index 1; if 5 were not listed either, code 9 would give
    // index 0.
    const auto select = [this, fallback](uint32_t code) {
        const uint32_t index = hvvendor::indexOf(m_values, code);
        return inside(index < m_values.size() ? index : hvvendor::indexOf(m_values, fallback));
    };
    m_ulIndex = select(static_cast<uint32_t>(command.lValue));
    m_ulDefaultIndex = select(static_cast<uint32_t>(command.lDefault));
    // The kept code is the selected entry, not the raw reading: in the example above a camera at 9
    // shows 5, while m_lCameraRead still holds 9.
    m_ulCameraValue = m_values[m_ulIndex];
    hvTraceSettingValue(m_row, m_links, "SetupEnumData", hvvendor::here(), m_ulCameraValue);
    return true;
}

// On failure the previous list and indexes stay as they were.
bool CHvCodeList::takeRequiredList(uint32_t place, const char* missingText)
{
    auto configured = hvConfiguredList(m_links.modelBit(), ownId());
    if (!configured) {
        m_links.logFailure("SetupEnumData", place, missingText);
        m_error.SetError(hvvendor::kErrConfigRecord, loc(place), 0);
        return false;
    }
    m_values = configured->values;
    m_ulDefaultIndex = inside(configured->defaultValue ? hvvendor::indexOf(m_values, *configured->defaultValue) : 0);
    m_ulIndex = inside(m_ulIndex);
    return true;
}

bool CHvCodeList::readSelected(HvVendorLinks::FacadeOp op, uint32_t fallbackIndex, uint32_t place)
{
    DevCommand command {};
    if (!m_links.call(op, command, m_error, "ReadValue", place, nullptr)) {
        return false;
    }
    const uint32_t index = hvvendor::indexOf(m_values, static_cast<uint32_t>(command.lValue));
    m_ulIndex = inside(index < m_values.size() ? index : fallbackIndex);
    // For an empty list the index is 0 as well but names no entry, so the code is set without a
    // look-up.
    m_ulCameraValue = m_values.empty() ? 0 : m_values[m_ulIndex];
    return true;
}

bool CHvRowCodeList::initializeConfigured()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    SetupEnumData();
    // A refused rule ends the start before the watchers are told.
    return applyConfiguredRules(true) && notifySelf(false);
}

bool CHvCameraCodeList::SetupEnumData()
{
    DevCommand command {};
    if (!readCameraList(m_row.read, command, hvvendor::here(), m_row.readFailureText)) {
        // One entry keeps index 0 valid for later look-ups and writes.
        m_values = {0};
        m_ulCameraValue = 0;
        m_ulIndex = 0;
        m_ulDefaultIndex = 0;
        return false;
    }
    m_ulCameraValue = static_cast<uint32_t>(command.lValue);
    // Traced before the look-up below, which receives the kept code's address and can replace it,
    // so the trace shows what the camera sent.
    hvTraceSettingValue(m_row, m_links, "SetupEnumData", hvvendor::here(), m_ulCameraValue);
    m_ulIndex = hvvendor::indexOrFallback(m_values, m_ulCameraValue, &m_ulCameraValue);
    m_ulDefaultIndex = hvvendor::indexOrFallback(m_values, static_cast<uint32_t>(command.lDefault), nullptr);
    return true;
}

bool CHvCameraCodeList::SetValue(uint32_t)
{
    const Snapshot before = snapshot();
    // The result is not needed: a failed read leaves the list {0} with code 0, and tellRefresh
    // compares that with the snapshot like any other outcome.
    SetupEnumData();
    return tellRefresh(before);
}

void CHvCameraCodeList::tellUpdate(uint32_t operationsBefore, uint32_t valueBefore, int32_t eventCall)
{
    reportOperations(operationsBefore, m_ulVisibility, eventCall != 0);
    if (eventCall != 0 && valueBefore != m_ulCameraValue) {
        sendEvent(hvvendor::kEventValueOnly);
    }
}

bool CHvCameraCodeList::configuredRefresh(
    uint32_t capabilityId, int32_t eventCall, bool notifyChange, bool onListRuleOnly)
{
    // Copied before the rules run, because they may change the operations and the new read
    // replaces the code.
    const uint32_t value = m_ulCameraValue;
    const uint32_t operations = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    if (m_config.enumerationMatched() && (!onListRuleOnly || m_config.enumerationRefresh())) {
        SetupEnumData();
    }
    tellUpdate(operations, value, eventCall);
    // Watchers are told even when the caller asked for no events, and their answer becomes the
    // result.
    return !notifyChange || value == m_ulCameraValue || notifySelf(true);
}

bool CHvConfiguredCameraList::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    SetupEnumData();
    // Unlike initializeConfigured, a refused rule does not stop the start here; the watchers are
    // still told.
    applyConfiguredRules(false);
    return notifySelf(true);
}
