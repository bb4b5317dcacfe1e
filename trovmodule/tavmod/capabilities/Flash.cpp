#include "Flash.h"

#include <algorithm>

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kLockOnDefault = 3;

constexpr SiblingSpec kWirelessWatch[] = {
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_LiveViewStatus, SiblingKind::Integer, true, true},
    {kHvTROVCapability_LiveViewSelector, SiblingKind::Integer, true, true},
};
constexpr SiblingSpec kMultipleFlashWatch[] = {
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_XFWirelessMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_LiveViewStatus, SiblingKind::Integer, true, true},
    {kHvTROVCapability_LiveViewSelector, SiblingKind::Integer, true, true},
};
constexpr uint32_t kWirelessTriggers[] = {kHvTROVCapability_LiveViewStatus, kHvTROVCapability_MovRecInCardStatus,
                                          kHvTROVCapability_LiveViewSelector, kHvTROVCapability_SpotWBMode};

const HvXFWirelessRow kWireless{kHvClassCHvCapXFWirelessMode, &Dc::GetXFWirelessMode, &Dc::SetXFWirelessMode,
                                kWirelessWatch, false};
const HvXFWirelessRow kMultipleFlash{kHvClassCHvCapXFWirelessMultipleFlashMode,
                                     &Dc::GetXFWirelessMultipleFlashMode, &Dc::SetXFWirelessMultipleFlashMode,
                                     kMultipleFlashWatch, true};

uint32_t positionOf(const std::vector<uint32_t>& list, uint32_t value)
{
    return static_cast<uint32_t>(std::find(list.begin(), list.end(), value) - list.begin());
}

} // namespace

// ---- the test flash ----

CHvCapTestFlash::CHvCapTestFlash() : CHvVendorDataSet(kHvClassCHvCapTestFlash, hv::kOpStart, false) {}

// Only start; the data type is not looked at. A device that skips the
// firing (kind 112) counts as done.
int32_t CHvCapTestFlash::Operation(uint32_t command, uint32_t, void* data, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    SetValue(data);
    DevCommand request{};
    request.ulItemID = m_links.nextItemId();
    request.dwParam1 = m_record.ulParam1;
    request.dwParam2 = m_record.ulParam2;
    if (m_links.call(&Dc::TestFlash, request, m_error, "Operation", hvvendor::here(), nullptr)) {
        return hv::kOpDone;
    }
    if (deviceFailureIsBusy()) {
        return hv::kOpDone;
    }
    m_links.logFailure("Operation", hvvendor::here(), " Error in  TestFlash(). ");
    return hv::kOpFailed;
}

// ---- the AF lock-on ----

CHvCapAFLockOnAcross::CHvCapAFLockOnAcross() : CHvIdleRule(kHvClassCHvCapAFLockOnAcross) {}

bool CHvCapAFLockOnAcross::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindIdleWatch(manager.get(), true)) {
        return false;
    }
    m_value = m_defaultValue = kLockOnDefault;
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

bool CHvCapAFLockOnAcross::ReadValue(IHvUnknown**)
{
    return readUnsigned(&Dc::GetAFLockOnAcross, m_value, hvvendor::here());
}

bool CHvCapAFLockOnAcross::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetAFLockOnAcross, m_value, hvvendor::here());
}

// ---- the wireless flash modes ----

CHvCapXFWirelessMode::CHvCapXFWirelessMode() : CHvCapXFWireless(kWireless) {}
CHvCapXFWirelessMultipleFlashMode::CHvCapXFWirelessMultipleFlashMode() : CHvCapXFWireless(kMultipleFlash) {}

bool CHvCapXFWireless::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindSiblings(manager.get(), m_xf.siblings, this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error) || !SetupEnumData()) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_SpotWBMode, false) && notifySelf(false);
}

// The camera's list and value; a camera without a list gives {0}. A value
// or default outside the list falls back to 0, and an index never points
// past the list.
bool CHvCapXFWireless::SetupEnumData()
{
    DevCommand command{};
    if (!m_links.call(m_xf.read, command, m_error, "SetupEnumData", hvvendor::here(), nullptr)) {
        return false;
    }
    m_bGetSet = command.ucGetSet != 0;
    m_values.clear();
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    m_bNoList = count == 0;
    if (m_bNoList) {
        m_ulValue = 0;
        m_values.push_back(0);
        m_ulIndex = m_ulDefaultIndex = 0;
        return true;
    }
    for (int32_t i = 0; i < count; ++i) {
        m_values.push_back(static_cast<uint32_t>(command.alEnumValue[i]));
    }
    const auto inside = [this](uint32_t index) { return index < m_values.size() ? index : 0; };
    m_ulValue = static_cast<uint32_t>(command.lValue);
    m_ulIndex = positionOf(m_values, m_ulValue);
    if (m_ulIndex >= m_values.size()) {
        m_ulValue = 0;
        m_ulIndex = inside(positionOf(m_values, 0));
    }
    const uint32_t defaultIndex = positionOf(m_values, static_cast<uint32_t>(command.lDefault));
    m_ulDefaultIndex = inside(defaultIndex < m_values.size() ? defaultIndex : positionOf(m_values, 0));
    return true;
}

bool CHvCapXFWireless::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulValue = m_values[m_ulIndex];
    return writeUnsigned(m_xf.write, m_ulValue, hvvendor::here());
}

// Settable while the camera allows it, offers a list, measures no spot white
// balance and runs no movie live view (the multiple-flash mode also needs
// the wireless mode on); withdrawn (0x20) while the camera offers no list.
void CHvCapXFWireless::applyRule(bool fresh)
{
    if (fresh || m_xf.multipleFlash) {
        m_bMovieLiveView = m_links.integerIs(kHvTROVCapability_LiveViewSelector, 1) &&
                           !m_links.integerIs(kHvTROVCapability_LiveViewStatus, 0);
        m_bSpotOn = m_links.integerIs(kHvTROVCapability_SpotWBMode, 1);
    }
    const bool settable = m_bGetSet && !m_bNoList && !m_bSpotOn && !m_bMovieLiveView &&
                          (!m_xf.multipleFlash || !m_links.integerIs(kHvTROVCapability_XFWirelessMode, 0));
    m_ulOperations = settable ? (m_ulOperations | hv::kOpSet) : (m_ulOperations & ~hv::kOpSet);
    m_ulVisibility = m_bNoList ? (m_ulVisibility | kVisibilityWithdrawn) : (m_ulVisibility & ~kVisibilityWithdrawn);
}

bool CHvCapXFWireless::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_xf.multipleFlash && capabilityId == kHvTROVCapability_XFWirelessMode) {
        SetValue(0);
        return true;
    }
    if (!isOneOf(kWirelessTriggers, capabilityId) ||
        (m_xf.multipleFlash && capabilityId == kHvTROVCapability_MovRecInCardStatus)) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    applyRule(true);
    if (eventCall != 0 && m_xf.multipleFlash && visibility != m_ulVisibility) {
        sendEvent(kEventCapChange);
    } else {
        reportOperations(operations, visibility, eventCall != 0);
    }
    return true;
}

// The event a refresh sends; 0 for none.
uint32_t CHvCapXFWireless::refreshEvent(bool listChanged, bool valueChanged, bool operationsChanged,
                                        bool visibilityChanged) const
{
    if (listChanged) {
        return kEventCapChange;
    }
    if (m_xf.multipleFlash) {
        if (valueChanged) {
            return visibilityChanged ? kEventCapChange : operationsChanged ? kEventOperationOnly : kEventValueOnly;
        }
        if (operationsChanged || visibilityChanged) {
            return visibilityChanged ? kEventCapChange : kEventOperationOnly;
        }
        return 0;
    }
    if (operationsChanged || visibilityChanged) {
        return valueChanged ? kEventCapChange : kEventOperationOnly;
    }
    return valueChanged ? kEventValueOnly : 0;
}

bool CHvCapXFWireless::SetValue(uint32_t)
{
    const uint32_t value = m_ulValue;
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    const std::vector<uint32_t> list = m_values;
    if (!SetupEnumData()) {
        return false;
    }
    applyRule(false);
    const bool valueChanged = value != m_ulValue;
    if (valueChanged && !m_xf.multipleFlash && !notifySelf(true)) {
        return false;
    }
    if (const uint32_t event =
            refreshEvent(list != m_values, valueChanged, operations != m_ulOperations, visibility != m_ulVisibility)) {
        sendEvent(event);
    }
    return true;
}

// ---- the wireless flash states and settings ----

namespace {

const HvXFStateRow kUsableGroup{kHvClassCHvCapXFUsableGroup, &Dc::GetXFUsableGroup, nullptr};
const HvXFStateRow kRadioChannel{kHvClassCHvCapRadioMultipleFlashChannel, &Dc::GetRadioMultipleFlashChannel,
                                 " Error in GetRadioMultipleFlashChannel(). "};
const HvXFStateRow kAllTestFiring{kHvClassCHvCapAllTestFiringDisable, &Dc::GetAllTestFiringDisable,
                                  " Error in GetAllTestFiringDisable(). "};

constexpr uint32_t kOffOn[] = {0, 1};

// The camera's value where the list has it, else 0; the index stays inside.
uint32_t chooseListed(const std::vector<uint32_t>& list, uint32_t value, uint32_t* index)
{
    uint32_t at = positionOf(list, value);
    if (at >= list.size()) {
        value = 0;
        at = positionOf(list, 0);
    }
    *index = at < list.size() ? at : 0;
    return value;
}

constexpr uint32_t kMemberLockTriggers[] = {kHvTROVCapability_SpotWBMode, kHvTROVCapability_ExternalFlashStatus,
                                            kHvTROVCapability_LiveViewStatus, kHvTROVCapability_LiveViewSelector};

} // namespace

CHvCapXFUsableGroup::CHvCapXFUsableGroup() : CHvCapXFState(kUsableGroup) {}
CHvCapRadioMultipleFlashChannel::CHvCapRadioMultipleFlashChannel() : CHvCapXFState(kRadioChannel) {}
CHvCapAllTestFiringDisable::CHvCapAllTestFiringDisable() : CHvCapXFState(kAllTestFiring) {}

bool CHvCapXFState::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_value = m_defaultValue = 0;
    applyIdentity();
    return true;
}

bool CHvCapXFState::ReadValue(IHvUnknown**)
{
    return readUnsigned(m_state.read, m_value, hvvendor::here(), m_state.readFailureText);
}

CHvCapWirelessQLXEntryMode::CHvCapWirelessQLXEntryMode() : CHvWirelessIdleSetting(kHvClassCHvCapWirelessQLXEntryMode) {}

// A failed first read makes it unusable.
bool CHvCapWirelessQLXEntryMode::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindIdleWatch(manager.get(), true)) {
        return false;
    }
    m_values.assign(std::begin(kOffOn), std::end(kOffOn));
    m_bCameraAllowsSet = true;
    m_ulCameraValue = chooseListed(m_values, 0, &m_ulIndex);
    m_ulDefaultIndex = m_ulIndex;
    applyIdentity();
    return ReadValue(nullptr) && UpdateObserver(kHvTROVCapability_SpotWBMode, false) && notifySelf(false);
}

bool CHvCapWirelessQLXEntryMode::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetWirelessQLXEntryMode, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    m_ulCameraValue = chooseListed(m_values, static_cast<uint32_t>(command.lValue), &m_ulIndex);
    m_bCameraAllowsSet = command.ucGetSet == 1;
    return true;
}

bool CHvCapWirelessQLXEntryMode::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulCameraValue = m_values[m_ulIndex];
    return writeUnsigned(&Dc::SetWirelessQLXEntryMode, m_ulCameraValue, hvvendor::here());
}

CHvCapXFPINCode::CHvCapXFPINCode() : CHvWirelessIdleSetting(kHvClassCHvCapXFPINCode) {}

bool CHvCapXFPINCode::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindIdleWatch(manager.get(), true)) {
        return false;
    }
    m_value = m_defaultValue = 0;
    m_bCameraAllowsSet = true;
    applyIdentity();
    return ReadValue(nullptr) && UpdateObserver(kHvTROVCapability_SpotWBMode, false) && notifySelf(false);
}

bool CHvCapXFPINCode::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetXFPINCode, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    m_value = static_cast<uint32_t>(command.lValue);
    m_bCameraAllowsSet = command.ucGetSet == 1;
    return true;
}

bool CHvCapXFPINCode::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetXFPINCode, m_value, hvvendor::here());
}

CHvCapFlashRangeDisplay::CHvCapFlashRangeDisplay() : CHvVendorCapability(kHvClassCHvCapFlashRangeDisplay) {}

bool CHvCapFlashRangeDisplay::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_values.assign(std::begin(kOffOn), std::end(kOffOn));
    m_ulCameraValue = chooseListed(m_values, 0, &m_ulIndex);
    m_ulDefaultIndex = m_ulIndex;
    applyIdentity();
    return true;
}

bool CHvCapFlashRangeDisplay::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetFlashRangeDisplay, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetFlashRangeDisplay(). ")) {
        return false;
    }
    m_ulCameraValue = chooseListed(m_values, static_cast<uint32_t>(command.lValue), &m_ulIndex);
    return true;
}

bool CHvCapFlashRangeDisplay::SetValue(uint32_t cameraValue)
{
    const uint32_t index = positionOf(m_values, cameraValue);
    if (index >= m_values.size() || index == m_ulIndex) {
        return true;
    }
    m_ulIndex = index;
    m_ulCameraValue = cameraValue;
    return notifySelf(true);
}

CHvCapXFSettingMemberLock::CHvCapXFSettingMemberLock() : CHvVendorCapability(kHvClassCHvCapXFSettingMemberLock) {}

// A lock whose first read fails is not usable.
// Its information is written only once the camera has answered.
bool CHvCapXFSettingMemberLock::initialize()
{
    setIdentity(0, 0, 0, 0);
    auto manager = bindParent();
    if (!manager
        || !m_links.bindSiblings(manager.get(),
            {{kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
                {kHvTROVCapability_ExternalFlashStatus, SiblingKind::Integer, true, true},
                {kHvTROVCapability_LiveViewStatus, SiblingKind::Integer, true, true},
                {kHvTROVCapability_LiveViewSelector, SiblingKind::Integer, true, true}},
            this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_values.assign(std::begin(kOffOn), std::end(kOffOn));
    m_ulCameraValue = chooseListed(m_values, 0, &m_ulIndex);
    m_ulDefaultIndex = m_ulIndex;
    if (!ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_SpotWBMode, false);
}

bool CHvCapXFSettingMemberLock::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetXFSettingMemberLock, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    m_bGetSet = command.ucGetSet != 0;
    m_ulCameraValue = chooseListed(m_values, static_cast<uint32_t>(command.lValue), &m_ulIndex);
    return true;
}

bool CHvCapXFSettingMemberLock::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulCameraValue = m_values[m_ulIndex];
    return writeUnsigned(&Dc::SetXFSettingMemberLock, m_ulCameraValue, hvvendor::here());
}

// True when the set bit changed.
bool CHvCapXFSettingMemberLock::applyRule()
{
    const uint32_t operations = m_ulOperations;
    const bool movieLiveView = m_links.integerIs(kHvTROVCapability_LiveViewSelector, 1) &&
                               !m_links.integerIs(kHvTROVCapability_LiveViewStatus, 0);
    const bool settable = m_bGetSet && !m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) &&
                          !m_links.integerIs(kHvTROVCapability_ExternalFlashStatus, 2) && !movieLiveView;
    m_ulOperations = settable ? (m_ulOperations | hv::kOpSet) : (m_ulOperations & ~hv::kOpSet);
    return operations != m_ulOperations;
}

bool CHvCapXFSettingMemberLock::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (isOneOf(kMemberLockTriggers, capabilityId) && applyRule() && eventCall != 0) {
        sendEvent(kEventCapChange);
    }
    return true;
}

bool CHvCapXFSettingMemberLock::SetValue(uint32_t)
{
    const uint32_t before = m_ulCameraValue;
    if (!ReadValue(nullptr)) {
        return false;
    }
    const bool operationsChanged = applyRule();
    const bool valueChanged = before != m_ulCameraValue;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    if (operationsChanged || valueChanged) {
        sendEvent(operationsChanged ? kEventCapChange : kEventValueOnly);
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/Flash.def"
#undef HV_CLASS
#undef HV_CAPABILITY
