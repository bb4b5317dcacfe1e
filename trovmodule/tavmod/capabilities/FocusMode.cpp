#include "FocusMode.h"

#include <algorithm>
#include <iterator>

#include "HvConfiguredList.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// The focus-mode numbers when the model layer lists none for the model.
constexpr uint32_t kBuiltInFocusModes[] = {0, 1, 2, 3, 4, 16, 17, 18};

const HvFocusAreaRow kFocusArea {kHvClassCHvCapFocusAreaMode, true};
const HvFocusAreaRow kStillFocusArea {kHvClassCHvCapStillFocusAreaMode, false};

bool holds(const std::vector<uint32_t>& list, uint32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

void trace(const char* method, uint32_t line, const char* format, int32_t value, const char* text = "")
{
    hvlog::write(format, 1, 2, "hvqk2capvendor", method, static_cast<int>(line), value, text);
}

} // namespace

CHvCapFocusMode::CHvCapFocusMode()
    : CHvVendorCapability(kHvClassCHvCapFocusMode)
{
}
CHvCapFocusAreaMode::CHvCapFocusAreaMode()
    : CHvCapFocusAreaList(kFocusArea)
{
}
CHvCapStillFocusAreaMode::CHvCapStillFocusAreaMode()
    : CHvCapFocusAreaList(kStillFocusArea)
{
}

// No rule ever runs: the operations the path gives at the start stay.
bool CHvCapFocusMode::initialize()
{
    auto manager = bindParent(__LINE__);
    if (!manager || (m_links.configured() && !initConfiguration(__LINE__))
        || !m_links.bindEventSink(manager.get(), m_error, __LINE__)) {
        return false;
    }
    m_ulDefaultValue = 1;
    // A camera that cannot tell its focus mode still connects; the status
    // then reads the list's first entry.
    SetupEnumData();
    if (!m_links.configured()) {
        applyIdentity();
    }
    return notifySelf(false);
}

bool CHvCapFocusMode::SetupEnumData()
{
    m_values.clear();
    if (auto configured = hvConfiguredList(m_links.modelBit(), ownId())) {
        m_values = std::move(configured->values);
        m_ulDefaultValue = configured->defaultValue.value_or(m_ulDefaultValue);
    } else {
        m_links.logFailure(
            "SetupEnumData", __LINE__, " Error getting values from config file.kHvTROVCapability_FocusMode  ");
        m_values.assign(std::begin(kBuiltInFocusModes), std::end(kBuiltInFocusModes));
    }
    // The default index always points at an entry: the default value's, or the first.
    const uint32_t defaultIndex = indexOf(m_values, m_ulDefaultValue);
    m_ulDefaultIndex = defaultIndex < m_values.size() ? defaultIndex : 0;
    if (m_ulIndex >= m_values.size()) {
        m_ulIndex = 0;
    }

    DevCommand command {};
    if (!m_links.call(&Dc::GetFocusMode, command, m_error, "SetupEnumData", __LINE__, " Error in GetFocusMode(). ")) {
        return false;
    }
    // A number the list lacks reads as manual focus, or as the first entry
    // when the list lacks that too.
    m_ulValue = static_cast<uint32_t>(command.lValue);
    uint32_t index = indexOf(m_values, m_ulValue);
    if (index >= m_values.size()) {
        m_ulValue = 0;
        index = indexOf(m_values, 0);
    }
    if (index >= m_values.size()) {
        index = 0;
        m_ulValue = m_values.front();
    }
    m_ulIndex = index;
    trace("SetupEnumData", __LINE__, "%d %d %s %s %d GetFocusMode m_ulValue = %d", static_cast<int32_t>(m_ulValue));
    return true;
}

bool CHvCapFocusAreaList::initialize()
{
    auto manager = bindParent(__LINE__);
    if (!manager || !initConfigured(manager.get(), __LINE__)) {
        return false;
    }
    m_mode.Initialize(m_parent, m_error, this);
    m_bLiveViewPath = false;
    // A first read that fails leaves the list empty until a later one works.
    SetupEnumData();
    return applyConfiguredRules(true) && notifySelf(false);
}

// The AF-area mode reads the still property while live view is on and the
// camera answers there; otherwise, and on any failure there, its own.
bool CHvCapFocusAreaList::readCamera(DevCommand& command)
{
    if (!m_area.followsLiveView) {
        return m_links.call(&Dc::GetStillFocusAreaMode, command, m_error, "SetupEnumData", __LINE__,
            " Error in GetStillFocusAreaMode(). ");
    }
    int32_t liveView = 0;
    if (m_config.QueryObserverValue(kHvTROVCapability_LiveViewStatus, &liveView) && liveView != 0) {
        CHvError ignored;
        if (m_links.call(&Dc::GetStillFocusAreaMode, command, ignored, "SetupEnumData", __LINE__,
                " Error in GetStillFocusAreaMode(). ")) {
            m_bLiveViewPath = true;
            return true;
        }
        command = DevCommand {};
    }
    m_bLiveViewPath = false;
    return m_links.call(
        &Dc::GetFocusAreaMode, command, m_error, "SetupEnumData", __LINE__, " Error in GetFocusAreaMode(). ");
}

bool CHvCapFocusAreaList::SetupEnumData()
{
    DevCommand command {};
    if (!readCamera(command)) {
        return false;
    }
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    trace("SetupEnumData", __LINE__,
        m_area.followsLiveView ? "%d %d %s %s %d FocusAreaMode count = %d"
                               : "%d %d %s %s %d CHvCapStillFocusAreaMode lEnumCount = %d",
        count);
    // A camera that lists nothing does not refuse a write.
    m_bCameraSettable = count == 0 || command.ucGetSet != 0;
    if (m_area.followsLiveView) {
        takeConfiguredOrder(command);
    } else {
        m_values.assign(command.alEnumValue, command.alEnumValue + count);
    }
    select(command);
    return true;
}

// The camera's values in the model layer's order, then those the model
// layer lacks in the camera's order.
void CHvCapFocusAreaList::takeConfiguredOrder(const DevCommand& command)
{
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    const std::vector<uint32_t> camera(command.alEnumValue, command.alEnumValue + count);
    m_values.clear();
    const auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* pairs = record && record->kind == kRangeValueEnumSpotWB
        ? static_cast<const RangeValueSpotWBList*>(record->values)
        : nullptr;
    if (pairs == nullptr) {
        m_links.logFailure("SetupEnumData", __LINE__,
            " Error getting kHvTROVCapability_FocusAreaMode values from config file. ");
        m_values = camera;
        m_ulDefaultValue = 1;
        return;
    }
    for (const RangeValueSpotWB& pair : *pairs) {
        const auto value = static_cast<uint32_t>(pair.value);
        if (holds(camera, value) && !holds(m_values, value)) {
            m_values.push_back(value);
        }
    }
    for (uint32_t value : camera) {
        if (!holds(m_values, value)) {
            m_values.push_back(value);
            trace("SetupEnumData", __LINE__, "%d %d %s %s %d val = %d, %s", static_cast<int32_t>(value),
                " for kHvTROVCapability_FocusAreaMode not present in config file.");
        }
    }
    const auto* defaults = static_cast<const RangeValueSpotWBList*>(record->defaultValue);
    m_ulDefaultValue = defaults != nullptr && !defaults->empty() ? static_cast<uint32_t>(defaults->front().value) : 1;
}

// The camera's value when listed, else the first entry; the default the
// one held when listed, else the first entry.
void CHvCapFocusAreaList::select(const DevCommand& command)
{
    const auto value = static_cast<uint32_t>(command.lValue);
    const uint32_t index = indexOf(m_values, value);
    if (index < m_values.size()) {
        m_ulIndex = index;
        m_ulValue = value;
    } else {
        m_ulIndex = 0;
        m_ulValue = m_values.empty() ? value : m_values.front();
    }
    const uint32_t defaultIndex = indexOf(m_values, m_ulDefaultValue);
    if (defaultIndex < m_values.size()) {
        m_ulDefaultIndex = defaultIndex;
    } else {
        m_ulDefaultIndex = 0;
        m_ulDefaultValue = m_values.empty() ? m_ulDefaultValue : m_values.front();
    }
}

bool CHvCapFocusAreaList::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, __LINE__, "WriteValue", nullptr) == hv::kOpDone;
    }
    const uint32_t value = m_values[m_ulIndex];
    const bool still = !m_area.followsLiveView || m_bLiveViewPath;
    if (!writeUnsigned(still ? &Dc::SetStillFocusAreaMode : &Dc::SetFocusAreaMode, value, __LINE__,
            still ? " Error in SetStillFocusAreaMode(). " : " Error in SetFocusAreaMode(). ")) {
        return false;
    }
    m_ulValue = value;
    return true;
}

void CHvCapFocusAreaList::withholdSetUnlessSettable()
{
    if (!m_bCameraSettable) {
        m_ulOperations &= ~hv::kOpSet;
    }
}

// A change the camera reported: read it again and tell what changed, with
// one event (4 for a new list, or a new value with new operations; 6 for a
// new value; 267 for new operations).
bool CHvCapFocusAreaList::SetValue(uint32_t)
{
    if (!m_area.followsLiveView) {
        m_links.logFailure("SetValue", __LINE__, "StillFocusAreaMode::SetValue");
    }
    const uint32_t value = m_ulValue;
    const uint32_t operations = m_ulOperations;
    const std::vector<uint32_t> list = m_values;
    if (!SetupEnumData()) {
        return true;
    }
    const bool valueChanged = value != m_ulValue;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    if (!m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
        m_ulOperations |= hv::kOpSet;
    }
    withholdSetUnlessSettable();
    const bool operationsChanged = operations != m_ulOperations;
    reportListChange(list != m_values || (valueChanged && operationsChanged), valueChanged);
    if (!valueChanged && list == m_values && operationsChanged) {
        sendEvent(kEventOperationOnly);
    }
    return true;
}

// The model layer's rules; the AF-area mode also reads the camera again
// when the user-setting mode starts or ends.
bool CHvCapFocusAreaList::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_config.entry().capId != ownId()) {
        return false;
    }
    const uint32_t operations = m_ulOperations;
    if (!m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
        m_ulOperations |= hv::kOpSet;
    }
    const bool listRefresh = m_config.enumerationMatched() && m_config.enumerationRefresh();
    bool reread = listRefresh;
    if (m_area.followsLiveView) {
        const bool notUserSetting = m_bNotUserSetting;
        m_bNotUserSetting = !m_mode.IsEffectsMode();
        reread = listRefresh || notUserSetting != m_bNotUserSetting;
        if (reread) {
            SetupEnumData();
        }
        withholdSetUnlessSettable();
    } else {
        withholdSetUnlessSettable();
        if (reread) {
            SetupEnumData();
        }
    }
    if (eventCall != 0 && reread) {
        sendEvent(kEventCapChange);
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/FocusMode.def"
#undef HV_CLASS
#undef HV_CAPABILITY
