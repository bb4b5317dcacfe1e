#include "TimeCodes.h"

#include <algorithm>

#include "HvConfiguredList.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;
using Events = HvTimeCodeRow::RefreshEvents;

constexpr uint32_t kNone = 0;
constexpr uint32_t kNoEntry = 0xFFFFFFFF;

const HvTimeCodeRow kRecord {kHvClassCHvCapRecordTimeCodes, &Dc::GetRecordTimeCodes, &Dc::SetRecordTimeCodes, 0,
    " Error in GetRecordTimeCodes(). ", " Error in  SetRecordTimeCodes(). ", false, false, false, false,
    Events {kEventValueOnly, kEventValueOnly, kEventOperationOnly}};
const HvTimeCodeRow kCountUp {kHvClassCHvCapCountUpMethod, &Dc::GetCountUpMethod, &Dc::SetCountUpMethod, 0, nullptr,
    nullptr, true, true, true, false, Events {kEventCapChange, kEventValueOnly, kEventOperationOnly},
    " Error getting values from config file.kHvTROVCapability_CountUpMethod  "};
const HvTimeCodeRow kDropFrame {kHvClassCHvCapDropFrame, &Dc::GetDropFrame, &Dc::SetDropFrame, 1, nullptr, nullptr,
    true, true, true, false, Events {kEventValueOnly, kEventValueOnly, kNone}};
const HvTimeCodeRow kExternalRecording {kHvClassCHvCapExternalRecordingControl, &Dc::GetExternalRecordingControl,
    &Dc::SetExternalRecordingControl, 0, nullptr, nullptr, false, false, true, true,
    Events {kEventOperationOnly, kEventValueOnly, kEventOperationOnly}};

constexpr uint32_t kBuiltInList[] = {0, 1};

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/TimeCodes.def"
#include "classes/ExternalRecording.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapRecordTimeCodes::CHvCapRecordTimeCodes() : CHvCapTimeCodeSetting(kRecord) {}
CHvCapCountUpMethod::CHvCapCountUpMethod() : CHvCapTimeCodeSetting(kCountUp) {}
CHvCapDropFrame::CHvCapDropFrame() : CHvCapTimeCodeSetting(kDropFrame) {}
CHvCapExternalRecordingControl::CHvCapExternalRecordingControl() : CHvCapTimeCodeSetting(kExternalRecording) {}

// The model layer's entry on every model; a failed first read leaves the
// fallback selected.
bool CHvCapTimeCodeSetting::bindEntry()
{
    auto manager = bindParent();
    if (!manager || !initConfiguration()) {
        return false;
    }
    if (!m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    useCameraList(m_timeCode.read, m_timeCode.write, m_timeCode.fallback, m_timeCode.readFailureText,
                  m_timeCode.writeFailureText);
    return true;
}

bool CHvCapTimeCodeSetting::initialize()
{
    if (!bindEntry()) {
        return false;
    }
    // The counting settings start from 0 before their first read.
    if (m_timeCode.configuredWhenEmpty) {
        m_ulCameraValue = 0;
    }
    setupList();
    holdUnlessCameraAllows();
    return applyConfiguredRules(true) && notifySelf(m_timeCode.notifiesAtStart);
}

// The camera's list; an empty one, where the row says so, the model
// layer's (or 0 and 1). A failed read leaves everything as it was.
bool CHvCapTimeCodeSetting::setupList()
{
    DevCommand command {};
    if (!m_links.call(
            m_timeCode.read, command, m_error, "SetupEnumData", hvvendor::here(), m_timeCode.readFailureText)) {
        return false;
    }
    m_ucGetSet = command.ucGetSet;
    m_bCameraSettable = command.ucGetSet == 1;
    // The record holds at most its own number of values.
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    m_values.assign(command.alEnumValue, command.alEnumValue + count);
    m_ulCameraValue = static_cast<uint32_t>(command.lValue);
    thinList();
    if (m_timeCode.configuredWhenEmpty && m_values.empty()) {
        if (const auto configured = hvConfiguredList(m_links.modelBit(), ownId())) {
            m_values = configured->values;
        } else {
            m_links.logFailure("SetupEnumData", hvvendor::here(), m_timeCode.configMissingText);
            m_values.assign(std::begin(kBuiltInList), std::end(kBuiltInList));
        }
    }
    // The camera's default, else the fallback; the same for the value,
    // unless the class takes its default for it. A time code whose list
    // lacks both names no entry; the external control's entries stay inside.
    const auto place = [this](uint32_t value) {
        return m_timeCode.unlistedTakesDefault ? indexOrFallback(m_values, value, nullptr) : indexOf(m_values, value);
    };
    const auto defaultValue = static_cast<uint32_t>(command.lDefault);
    m_ulDefaultIndex = place(indexOf(m_values, defaultValue) < m_values.size() ? defaultValue : m_timeCode.fallback);
    if (indexOf(m_values, m_ulCameraValue) == m_values.size()) {
        if (!m_timeCode.unlistedTakesDefault) {
            m_ulCameraValue = m_timeCode.fallback;
        } else {
            // The default entry's value; an empty list holds none.
            m_ulCameraValue = m_values.empty() ? kNoEntry : m_values[m_ulDefaultIndex];
        }
    }
    m_ulIndex = place(m_ulCameraValue);
    return true;
}

void CHvCapTimeCodeSetting::holdUnlessCameraAllows()
{
    if (!m_bCameraSettable) {
        allowOperation(hv::kOpSet, false);
    }
}

void CHvCapTimeCodeSetting::configuredReadOnly()
{
    if (!m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
        m_ulOperations |= hv::kOpSet;
    }
}

// Drop-frame counting: the configured rules, then the camera's flag.
void CHvCapTimeCodeSetting::refreshRule()
{
    configuredReadOnly();
    holdUnlessCameraAllows();
}

// The time code: the configured rules, then a camera flag of 0 takes the
// set away (and the mark of a withdrawn set with it).
void CHvCapRecordTimeCodes::refreshRule()
{
    configuredReadOnly();
    if (m_ucGetSet == 0) {
        m_ulOperations &= ~hv::kOpSet;
        m_ulVisibility &= ~kVisibilityWithdrawn;
    }
}

// The counting method follows the configured rules alone.
void CHvCapCountUpMethod::refreshRule()
{
    m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
}

// A refresh takes the set away for a camera flag of 0 only.
void CHvCapExternalRecordingControl::refreshRule()
{
    if (m_ucGetSet == 0) {
        m_ulOperations &= ~hv::kOpSet;
    } else {
        configuredReadOnly();
    }
}

bool CHvCapTimeCodeSetting::SetValue(uint32_t)
{
    const uint32_t value = comparedValue();
    const uint32_t operations = m_ulOperations;
    const std::vector<uint32_t> list = m_values;
    if (!setupList() && m_timeCode.failedRefreshFails) {
        return false;
    }
    refreshRule();
    const bool listChanged = list != m_values;
    const bool valueChanged = value != comparedValue();
    const bool operationsChanged = operations != m_ulOperations;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    const HvTimeCodeRow::RefreshEvents& events = m_timeCode.refresh;
    const uint32_t event = listChanged              ? kEventCapChange
        : valueChanged && operationsChanged         ? events.valueAndOperations
        : valueChanged                              ? events.valueOnly
        : operationsChanged                         ? events.operationsOnly
                                                    : kNone;
    if (event != kNone) {
        sendEvent(event);
    }
    return true;
}

bool CHvCapTimeCodeSetting::configuredRules(uint32_t changedId, int32_t eventCall)
{
    m_bConfiguredRuleApplied = m_config.UpdateObserver(
        changedId, eventCall != 0 ? 1 : 0, &m_ulOperations, &m_ulVisibility, hv::kOpSet);
    return true;
}

// A rule that changes the list reads it again and, when events are asked
// for, tells the client; then a change of the operations.
bool CHvCapTimeCodeSetting::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (!configuredRules(capabilityId, eventCall)) {
        return false;
    }
    if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
        setupList();
        if (eventCall == 0) {
            return true;
        }
        sendEvent(kEventCapChange);
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

// Drop-frame counting: without a rule that applied the set is offered; the
// camera's flag has the last word, also while no events are asked for.
bool CHvCapDropFrame::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    configuredRules(capabilityId, eventCall);
    if (!m_bConfiguredRuleApplied) {
        m_ulOperations |= hv::kOpSet;
    }
    if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
        setupList();
        if (eventCall != 0) {
            sendEvent(kEventCapChange);
        }
    }
    holdUnlessCameraAllows();
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

// Without a first read the control is not usable.
bool CHvCapExternalRecordingControl::initialize()
{
    if (!bindEntry() || !setupList()) {
        return false;
    }
    holdUnlessCameraAllows();
    return applyConfiguredRules(true) && notifySelf(false);
}

// Its rules report whatever the caller asks, also while it starts.
bool CHvCapExternalRecordingControl::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredRebuildAlways(capabilityId, eventCall, [this] { return setupList(); });
}
