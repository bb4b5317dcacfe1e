#include "PixelShift.h"

#include <algorithm>

#include "HvConfiguredList.h"
#include "HvTROVCapabilities.h"
#include "HvTROVConstants.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kModes[] = {0, 1, 0x101};
constexpr uint32_t kShots[] = {4, 8, 16, 32};
constexpr uint32_t kDelays[] = {0, 1, 2, 3, 5, 10};
constexpr uint32_t kStates[] = {0, 1};
constexpr uint32_t kRunning = 1;
constexpr uint32_t kIdle = 0;

const HvPixelShiftRow kMode{kHvClassCHvCapPixelShiftShootingMode, &Dc::GetPixelShiftShootingMode,
                            &Dc::SetPixelShiftShootingMode, kModes, 0, false, true};
const HvPixelShiftRow kShotsRow{kHvClassCHvCapPixelShiftShootingNumberOfShots,
                                &Dc::GetPixelShiftShootingNumberOfShots,
                                &Dc::SetPixelShiftShootingNumberOfShots,
                                kShots,
                                16,
                                false,
                                false};
const HvPixelShiftRow kDelay{kHvClassCHvCapPixelShiftShootingDelay, &Dc::GetPixelShiftShootingDelay,
                             &Dc::SetPixelShiftShootingDelay, kDelays, 2, false, false};
const HvPixelShiftRow kStatus{kHvClassCHvCapPixelShiftShootingStatus, &Dc::GetPixelShiftShootingStatus,
                              &Dc::SetPixelShiftShootingStatus, kStates, 0, true, false};

uint32_t positionOf(const std::vector<uint32_t>& list, uint32_t value)
{
    return static_cast<uint32_t>(std::find(list.begin(), list.end(), value) - list.begin());
}

} // namespace

CHvCapPixelShiftShootingMode::CHvCapPixelShiftShootingMode() : CHvCapPixelShiftSetting(kMode) {}
CHvCapPixelShiftShootingNumberOfShots::CHvCapPixelShiftShootingNumberOfShots() : CHvCapPixelShiftSetting(kShotsRow) {}
CHvCapPixelShiftShootingDelay::CHvCapPixelShiftShootingDelay() : CHvCapPixelShiftSetting(kDelay) {}
CHvCapPixelShiftShootingStatus::CHvCapPixelShiftShootingStatus() : CHvCapPixelShiftSetting(kStatus) {}

bool CHvCapPixelShiftSetting::initialize()
{
    if (!bindConfigured(__LINE__)) {
        return false;
    }
    SetupEnumData();
    return applyConfiguredRules(true) && (!m_shift.notifiesAtStart || notifySelf(true));
}

// The index of `value`, else of the fallback; never past the list.
uint32_t CHvCapPixelShiftSetting::select(uint32_t value)
{
    const uint32_t index = positionOf(m_values, value);
    if (index < m_values.size()) {
        return index;
    }
    const uint32_t fallback = positionOf(m_values, m_shift.fallback);
    return fallback < m_values.size() ? fallback : 0;
}

bool CHvCapPixelShiftSetting::SetupEnumData()
{
    m_values.clear();
    DevCommand command{};
    if (!m_links.call(m_shift.read, command, m_error, "SetupEnumData", __LINE__, nullptr)) {
        if (m_shift.keepsListWhenUnread) {
            m_values.assign(m_shift.builtIn.begin(), m_shift.builtIn.end());
            m_ulIndex = select(m_shift.fallback);
        } else {
            m_ulIndex = m_ulDefaultIndex = 0;
        }
        return false;
    }
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    if (count > 0) {
        m_values.assign(command.alEnumValue, command.alEnumValue + count);
    } else if (auto configured = hvConfiguredList(m_links.modelBit(), ownId())) {
        m_values = configured->values;
    } else {
        m_links.logFailure("SetupEnumData", __LINE__, " Error getting values from config file.  ");
        m_values.assign(m_shift.builtIn.begin(), m_shift.builtIn.end());
    }
    m_ulIndex = select(static_cast<uint32_t>(command.lValue));
    m_ulDefaultIndex = select(static_cast<uint32_t>(command.lDefault));
    return true;
}

bool CHvCapPixelShiftSetting::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, __LINE__, "WriteValue", nullptr) == hv::kOpDone;
    }
    return writeUnsigned(m_shift.write, m_values[m_ulIndex], __LINE__);
}

bool CHvCapPixelShiftSetting::SetValue(uint32_t)
{
    const uint32_t before = GetValue();
    const std::vector<uint32_t> list = m_values;
    SetupEnumData();
    const uint32_t now = GetValue();
    const bool valueChanged = now != before;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    if (list != m_values) {
        sendEvent(kEventCapChange);
    }
    if ((list == m_values && valueChanged) || (list != m_values && m_shift.newListIsNewValue)) {
        sendEvent(kEventValueOnly);
    }
    if (m_shift.isStatus && valueChanged) {
        if (now == kRunning) {
            sendEvent(kHvTROVEvent_PixelShiftShootingStarted);
        } else if (before == kRunning && now == kIdle) {
            sendEvent(kHvTROVEvent_PixelShiftShootingStopped);
        }
    }
    return true;
}

// ---- the interval ----

CHvCapPixelShiftShootingInterval::CHvCapPixelShiftShootingInterval()
    : CHvConfiguredCapability(kHvClassCHvCapPixelShiftShootingInterval, hv::kOpSet)
{
}

bool CHvCapPixelShiftShootingInterval::initialize()
{
    return bindConfigured(__LINE__) && ReadValue(nullptr) && applyConfiguredRules(true);
}

// Every whole value between the camera's bounds is one step; a value above
// the camera's own maximum is held there.
bool CHvCapPixelShiftShootingInterval::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetPixelShiftShootingInterval, command, m_error, "ReadValue", __LINE__,
                      " Error in GetPixelShiftShootingInterval(). ")) {
        return false;
    }
    const int32_t upper = std::max(command.lMaximum, command.lMinimum);
    m_lfLower = command.lMinimum;
    m_lfUpper = upper;
    m_ulSteps = static_cast<uint32_t>(static_cast<int64_t>(upper) - command.lMinimum + 1);
    m_lfDefault = std::min(command.lDefault, upper);
    m_lValue = std::min(command.lValue, upper);
    m_lfValue = m_lValue;
    return true;
}

bool CHvCapPixelShiftShootingInterval::WriteValue(IHvUnknown**)
{
    return writeWholeValue(&Dc::SetPixelShiftShootingInterval, m_lValue, __LINE__,
                           " Error in SetPixelShiftShootingInterval(). ");
}

bool CHvCapPixelShiftShootingInterval::SetDeviceValue(uint32_t cameraValue)
{
    return takeWholeValue(m_lValue, static_cast<int32_t>(cameraValue));
}

// A value rule of the model layer re-reads the camera; a new value or step
// count is told to the watchers and, for a caller that asks, the client.
bool CHvCapPixelShiftShootingInterval::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_config.entry().capId != ownId()) {
        return false;
    }
    const uint32_t operations = m_ulOperations;
    m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpSet);
    if (m_config.enumerationMatched()) {
        const int32_t value = m_lValue;
        const uint32_t steps = m_ulSteps;
        if (!ReadValue(nullptr)) {
            return false;
        }
        if (value != m_lValue || steps != m_ulSteps) {
            if (!notifySelf(eventCall != 0)) {
                return false;
            }
            if (eventCall == 0) {
                return true;
            }
            sendEvent(kEventCapChange);
        }
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/PixelShift.def"
#undef HV_CLASS
#undef HV_CAPABILITY
