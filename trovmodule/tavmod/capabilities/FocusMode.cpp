#include "FocusMode.h"
#include "MovieFocus.h"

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

const HvFocusAreaRow kFocusArea {kHvClassCHvCapFocusAreaMode, HvFocusArea::FollowsLiveView};
const HvFocusAreaRow kStillFocusArea {kHvClassCHvCapStillFocusAreaMode, HvFocusArea::Still};
const HvFocusAreaRow kMovieAfArea {kHvClassCHvCapMovieAfAreaMode, HvFocusArea::Movie};

bool holds(const std::vector<uint32_t>& list, uint32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

void trace(const HvVendorLinks& links, const char* method, uint32_t place, const char* format, int32_t value,
    const char* text = "")
{
    hvlog::write(format, hvlog::kLevelError, hvlog::kCategoryFailure, links.unitName(), method, static_cast<int>(place),
        value, text);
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
CHvCapMovieAfAreaMode::CHvCapMovieAfAreaMode()
    : CHvCapFocusAreaList(kMovieAfArea)
{
}

// No rule ever runs: the operations the path gives at the start stay.
bool CHvCapFocusMode::initialize()
{
    auto manager = bindParent();
    if (!manager || (m_links.configured() && !initConfiguration()) || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_ulDefaultValue = 1;
    // Without its first value the focus mode is not usable.
    if (!SetupEnumData()) {
        return false;
    }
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
        const uint32_t defaultIndex = indexOf(m_values, m_ulDefaultValue);
        m_ulDefaultIndex = defaultIndex < m_values.size() ? defaultIndex : 0;
    } else {
        // The built-in list leaves the default where it was.
        m_links.logFailure(
            "SetupEnumData", hvvendor::here(), " Error getting values from config file.kHvTROVCapability_FocusMode  ");
        m_values.assign(std::begin(kBuiltInFocusModes), std::end(kBuiltInFocusModes));
    }
    if (m_ulDefaultIndex >= m_values.size()) {
        m_ulDefaultIndex = 0;
    }
    if (m_ulIndex >= m_values.size()) {
        m_ulIndex = 0;
    }

    DevCommand command {};
    if (!m_links.call(
            &Dc::GetFocusMode, command, m_error, "SetupEnumData", hvvendor::here(), " Error in GetFocusMode(). ")) {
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
    trace(m_links, "SetupEnumData", hvvendor::here(), "%d %d %s %s %d GetFocusMode m_ulValue = %d",
        static_cast<int32_t>(m_ulValue));
    return true;
}

bool CHvCapFocusAreaList::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    if (m_area.kind != HvFocusArea::Movie) {
        m_mode.Initialize(m_parent, m_error, this);
    }
    m_bLiveViewPath = false;
    // A first read that fails leaves the list empty until a later one works.
    SetupEnumData();
    return applyConfiguredRules(true) && notifySelf(false);
}

// The AF-area mode reads the still property while live view is on and the
// camera answers there; otherwise, and on any failure there, its own.
bool CHvCapFocusAreaList::readCamera(DevCommand& command)
{
    if (m_area.kind == HvFocusArea::Still) {
        return m_links.call(&Dc::GetFocusAreaMode_D05D, command, m_error, "SetupEnumData", hvvendor::here(),
            " Error in GetStillFocusAreaMode(). ");
    }
    if (m_area.kind == HvFocusArea::Movie) {
        return m_links.call(&Dc::GetMovieAfAreaMode, command, m_error, "SetupEnumData", hvvendor::here(),
            " Error in GetMovieAfAreaMode(). ");
    }
    int32_t liveView = 0;
    if (m_config.QueryObserverValue(kHvTROVCapability_LiveViewStatus, &liveView) && liveView != 0) {
        CHvError ignored;
        if (m_links.call(&Dc::GetFocusAreaMode_D05D, command, ignored, "SetupEnumData", hvvendor::here(),
                " Error in GetStillFocusAreaMode(). ")) {
            m_bLiveViewPath = true;
            return true;
        }
        command = DevCommand {};
    }
    m_bLiveViewPath = false;
    return m_links.call(
        &Dc::GetFocusAreaMode_501C, command, m_error, "SetupEnumData", hvvendor::here(), " Error in GetFocusAreaMode(). ");
}

bool CHvCapFocusAreaList::SetupEnumData()
{
    DevCommand command {};
    if (!readCamera(command)) {
        return false;
    }
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    if (m_area.kind == HvFocusArea::FollowsLiveView) {
        trace(m_links, "SetupEnumData", hvvendor::here(), "%d %d %s %s %d FocusAreaMode count = %d", count);
    } else if (m_area.kind == HvFocusArea::Still) {
        hvlog::write("%d %d %s %s %d CHvCapStillFocusAreaMode lEnumCount = %d,ucGetSet = %d,lValue = %d",
            hvlog::kLevelError, hvlog::kCategoryFailure, "hvqk2capvendor", "SetupEnumData", hvvendor::here(), count,
            static_cast<int>(command.ucGetSet), command.lValue);
    }
    // A camera that lists nothing does not refuse a write of the AF-area
    // mode; the still and movie ones take the camera's flag whatever it lists.
    m_bCameraSettable = (count == 0 && m_area.kind == HvFocusArea::FollowsLiveView) || command.ucGetSet != 0;
    if (m_area.kind == HvFocusArea::Still) {
        m_values.assign(command.alEnumValue, command.alEnumValue + count);
    } else {
        takeConfiguredOrder(command);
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
    const bool movie = m_area.kind == HvFocusArea::Movie;
    std::vector<uint32_t> order;
    if (movie) {
        auto configured = movieOrder(command);
        if (!configured) {
            return;
        }
        order = std::move(*configured);
    } else {
        const auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
        const auto* pairs = record && record->kind == kRangeValueEnumSpotWB
            ? static_cast<const RangeValueSpotWBList*>(record->values)
            : nullptr;
        if (pairs == nullptr) {
            m_links.logFailure("SetupEnumData", hvvendor::here(),
                " Error getting kHvTROVCapability_FocusAreaMode values from config file. ");
            m_values = camera;
            m_ulDefaultValue = 1;
            return;
        }
        for (const RangeValueSpotWB& pair : *pairs) {
            order.push_back(static_cast<uint32_t>(pair.value));
        }
        const auto* defaults = static_cast<const RangeValueSpotWBList*>(record->defaultValue);
        m_ulDefaultValue =
            defaults != nullptr && !defaults->empty() ? static_cast<uint32_t>(defaults->front().value) : 1;
    }
    for (uint32_t value : order) {
        if (holds(camera, value) && !holds(m_values, value)) {
            m_values.push_back(value);
            trace(m_links, "SetupEnumData", hvvendor::here(),
                movie ? "%d %d %s %s %d MovieAfAreaMode val = %d" : "%d %d %s %s %d FocusAreaMode val = %d",
                static_cast<int32_t>(value));
        }
    }
    for (uint32_t value : camera) {
        if (!holds(m_values, value)) {
            m_values.push_back(value);
            trace(m_links, "SetupEnumData", hvvendor::here(), "%d %d %s %s %d val = %d, %s", static_cast<int32_t>(value),
                movie ? " for kHvTROVCapability_MovieAfAreaMode not present in config file."
                      : " for kHvTROVCapability_FocusAreaMode not present in config file.");
        }
    }
}

// The movie AF-area mode's configured list. Without one the camera's list
// and default are taken as they come; a camera that lists nothing gets the
// configured list whole; otherwise the camera's default holds.
std::optional<std::vector<uint32_t>> CHvCapFocusAreaList::movieOrder(const DevCommand& command)
{
    auto configured = hvConfiguredList(m_links.modelBit(), ownId());
    if (!configured) {
        m_links.logFailure("SetupEnumData", hvvendor::here(),
            " Error in getting config file values for kHvTROVCapability_MovieAfAreaMode. ");
        m_ulDefaultValue = static_cast<uint32_t>(command.lDefault);
        m_values.assign(command.alEnumValue, command.alEnumValue + std::clamp(command.lEnumCount, 0,
            kDevCommandMaxEnumValues));
        return std::nullopt;
    }
    if (command.lEnumCount <= 0) {
        m_values = std::move(configured->values);
        return std::nullopt;
    }
    m_ulDefaultValue = static_cast<uint32_t>(command.lDefault);
    return std::move(configured->values);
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
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    // The value sent is the camera's from here on, refused or not: the next
    // read of the camera's own value tells the watchers it is another.
    m_ulValue = m_values[m_ulIndex];
    const bool still = m_area.kind == HvFocusArea::Still || m_bLiveViewPath;
    return m_area.kind == HvFocusArea::Movie
        ? writeUnsigned(&Dc::SetMovieAfAreaMode, m_ulValue, hvvendor::here(), " Error in SetMovieAfAreaMode(). ")
        : writeUnsigned(still ? &Dc::SetFocusAreaMode_D05D : &Dc::SetFocusAreaMode_501C, m_ulValue, hvvendor::here(),
            still ? " Error in SetStillFocusAreaMode(). " : " Error in SetFocusAreaMode(). ");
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
    if (m_area.kind == HvFocusArea::Still) {
        m_links.logFailure("SetValue", hvvendor::here(), "StillFocusAreaMode::SetValue");
    }
    const bool movie = m_area.kind == HvFocusArea::Movie;
    const uint32_t value = m_ulValue;
    const uint32_t operations = m_ulOperations;
    const std::vector<uint32_t> list = m_values;
    if (!SetupEnumData()) {
        return !movie;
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
    if (movie) {
        // A camera that refuses writes still shows the setting.
        if (!m_bCameraSettable) {
            m_ulVisibility &= ~kVisibilityWithdrawn;
        }
        reportListChange(list != m_values || operationsChanged, valueChanged);
        return true;
    }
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
    if (m_area.kind == HvFocusArea::FollowsLiveView) {
        const bool notUserSetting = m_bNotUserSetting;
        m_bNotUserSetting = !m_mode.IsEffectsMode();
        reread = listRefresh || notUserSetting != m_bNotUserSetting;
        if (reread) {
            SetupEnumData();
        }
        withholdSetUnlessSettable();
    } else {
        withholdSetUnlessSettable();
        const uint32_t value = m_ulValue;
        if (reread) {
            SetupEnumData();
        }
        // The movie AF-area mode tells its watchers of a value the rebuild changed.
        if (m_area.kind == HvFocusArea::Movie && value != m_ulValue && !notifySelf(true)) {
            return false;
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
