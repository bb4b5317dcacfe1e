/*
 * Keeps list settings and one stepped range in line with the camera. A list setting is driven by
 * its constant row: SetupEnumData fills the list and picks the current and default index, first
 * from initialize and later from a list rule or SetValue. WriteValue sends the entry at the
 * current index. The interval has no list; its ReadValue turns the camera's bounds into a range,
 * and its updateObserver reads again when a value rule matches. In both, the configuration is
 * bound before the first camera read.
 */
#include "PixelShift.h"

#include <algorithm>

#include "HvConfiguredList.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTROVConstants.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// The built-in lists are the last resort of SetupEnumData. The rows only view them through a span,
// so they must stay in static storage.
constexpr uint32_t kModes[] = {0, 1, 0x101};
constexpr uint32_t kShots[] = {4, 8, 16, 32};
constexpr uint32_t kDelays[] = {0, 1, 2, 3, 5, 10};
constexpr uint32_t kStates[] = {0, 1};
constexpr uint32_t kRunning = 1;
constexpr uint32_t kIdle = 0;

const HvPixelShiftTexts kModeTexts{" Error in Reading PixelShiftShootingMode.",
                                   "%d %d %s %s %d PixelShiftShootingMode lEnumCount = %d",
                                   " Error getting values from config file.CHvPixelShiftShootingMode  ",
                                   "%d %d %s %s %d GetPixelShiftShootingMode m_ulValue = %d",
                                   "%d %d %s %s %d CHvCapPixelShiftShootingMode writevalue m_ulValue = %d",
                                   "Error in SetPixelShiftShootingMode"};
const HvPixelShiftTexts kShotsTexts{" Error in Reading PixelShiftShootingNumberOfShots",
                                    "%d %d %s %s %d PixelShiftShootingNumberOfShots lEnumCount = %d",
                                    " Error getting values from config file.PixelShiftShootingNumberOfShots  ",
                                    "%d %d %s %s %d GetixelShiftShootingNumberOfShots m_ulValue = %d",
                                    "%d %d %s %s %d CHvCapPixelShiftShootingNumberOfShots writevalue m_ulValue = %d",
                                    "Error in SetPixelShiftShootingNumberOfShots"};
const HvPixelShiftTexts kDelayTexts{" Error in Reading PixelShiftShootingDelay.",
                                    "%d %d %s %s %d PixelShiftShootingDelay lEnumCount = %d",
                                    " Error getting values from config file.CHvCapPixelShiftShootingDelay  ",
                                    "%d %d %s %s %d GetixelShiftShootingDelay m_ulValue = %d",
                                    "%d %d %s %s %d CHvCapPixelShiftShootingDelay writevalue m_ulValue = %d",
                                    "Error in SetPixelShiftShootingDelay"};
const HvPixelShiftTexts kStatusTexts{" Error in Reading PixelShiftShootingStatus.",
                                     "%d %d %s %s %d PixelShiftShootingStatus lEnumCount = %d",
                                     " Error getting values from config file.CHvCapPixelShiftShootingStatus  ",
                                     "%d %d %s %s %d GetPixelShiftShootingStatus m_ulValue = %d",
                                     "%d %d %s %s %d CHvCapPixelShiftShootingStatus writevalue m_ulValue = %d",
                                     "Error in PixelShiftShootingStatus"};

// After the fallback 0 the flags say: not a status, the built-in list stands after a failed read,
// the first value is told, a new list is not a new value. The closing true makes a negative count
// leave the list empty. Of the four rows here, this one alone keeps a list when the read fails.
const HvPixelShiftRow kMode{kHvClassCHvCapPixelShiftShootingMode,
                            &Dc::GetPixelShiftShootingMode,
                            &Dc::SetPixelShiftShootingMode,
                            kModes,
                            0,
                            false,
                            true,
                            true,
                            false,
                            &kModeTexts,
                            true};
// The fallback 16 is a value, not an index; in the built-in list it stands at index 2.
const HvPixelShiftRow kShotsRow{kHvClassCHvCapPixelShiftShootingNumberOfShots,
                                &Dc::GetPixelShiftShootingNumberOfShots,
                                &Dc::SetPixelShiftShootingNumberOfShots,
                                kShots,
                                16,
                                false,
                                false,
                                true,
                                false,
                                &kShotsTexts,
                                true};
const HvPixelShiftRow kDelay{kHvClassCHvCapPixelShiftShootingDelay,
                             &Dc::GetPixelShiftShootingDelay,
                             &Dc::SetPixelShiftShootingDelay,
                             kDelays,
                             2,
                             false,
                             false,
                             true,
                             false,
                             &kDelayTexts,
                             true};
// The one row here marked as a status, which lets SetValue raise the started and stopped events.
const HvPixelShiftRow kStatus{kHvClassCHvCapPixelShiftShootingStatus,
                              &Dc::GetPixelShiftShootingStatus,
                              &Dc::SetPixelShiftShootingStatus,
                              kStates,
                              0,
                              true,
                              false,
                              true,
                              false,
                              &kStatusTexts,
                              true};

uint32_t positionOf(const std::vector<uint32_t>& list, uint32_t value)
{
    // A missing value gives the size of the list, so callers compare the result with size() before
    // they use it as an index. Of duplicates the first is found.
    return static_cast<uint32_t>(std::find(list.begin(), list.end(), value) - list.begin());
}

} // namespace

CHvCapPixelShiftShootingMode::CHvCapPixelShiftShootingMode() : CHvCapPixelShiftSetting(kMode) {}
CHvCapPixelShiftShootingNumberOfShots::CHvCapPixelShiftShootingNumberOfShots() : CHvCapPixelShiftSetting(kShotsRow) {}
CHvCapPixelShiftShootingDelay::CHvCapPixelShiftShootingDelay() : CHvCapPixelShiftSetting(kDelay) {}
CHvCapPixelShiftShootingStatus::CHvCapPixelShiftShootingStatus() : CHvCapPixelShiftSetting(kStatus) {}

bool CHvCapPixelShiftSetting::initialize()
{
    if (!bindConfigured()) {
        return false;
    }
    // A failed read does not stop the start: the setting comes up with an empty list, or with the
    // built-in one where the row keeps it. The list has to be set up before the first value is
    // told to the watchers.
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
    // With {4, 8, 16, 32} and fallback 16, an unknown 5 gives index 2. With {4, 8} the fallback is
    // missing too and the result is 0. An empty list also gives 0, which WriteValue refuses by its
    // range check.
    const uint32_t fallback = positionOf(m_values, m_shift.fallback);
    return fallback < m_values.size() ? fallback : 0;
}

void CHvCapPixelShiftSetting::trace(
    const char* format, const char* method, int place, uint32_t first, uint32_t second) const
{
    // Both values are always handed over, and the format decides how many are shown. Each format
    // therefore has to begin with the five common fields, in the order passed here.
    if (format != nullptr) {
        hvlog::write(format, hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), method, place,
            static_cast<int>(first), static_cast<int>(second));
    }
}

// Returns false only when the camera read fails; falling back to the configured or built-in list
// still counts as success. The old list is dropped before the read, so a caller that wants to
// compare has to copy it first, as SetValue does.
bool CHvCapPixelShiftSetting::SetupEnumData()
{
    const HvPixelShiftTexts* texts = m_shift.texts;
    m_values.clear();
    DevCommand command{};
    if (!m_links.call(m_shift.read, command, m_error, "SetupEnumData", hvvendor::here(),
            texts != nullptr ? texts->readFailure : nullptr)) {
        // Otherwise the list stays empty and both indices stay where they were.
        if (m_shift.keepsListWhenUnread) {
            m_values.assign(m_shift.builtIn.begin(), m_shift.builtIn.end());
            m_ulIndex = select(m_shift.fallback);
        }
        return false;
    }
    trace(texts != nullptr ? texts->countTrace : nullptr, "SetupEnumData", hvvendor::here(),
        static_cast<uint32_t>(command.lEnumCount));
    // The clamp keeps the copy within the record's maximum. It also turns -1 into 0, so the branch
    // for negative counts tests the raw number: with the row's flag set, -1 leaves the list empty,
    // while 0 goes on to the configured list.
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    if (count > 0) {
        m_values.assign(command.alEnumValue, command.alEnumValue + count);
    } else if (command.lEnumCount < 0 && m_shift.negativeCountLeavesNoList) {
        // The list stays empty.
    } else if (auto configured = hvConfiguredList(m_links.modelBit(), ownId())) {
        m_values = configured->values;
    } else {
        m_links.logFailure("SetupEnumData", hvvendor::here(),
            texts != nullptr ? texts->configMissing : " Error getting values from config file.  ");
        m_values.assign(m_shift.builtIn.begin(), m_shift.builtIn.end());
    }
    trace(texts != nullptr ? texts->listTrace : nullptr, "SetupEnumData", hvvendor::here(),
        static_cast<uint32_t>(command.lValue), static_cast<uint32_t>(command.lEnumCount));
    const auto value = static_cast<uint32_t>(command.lValue);
    // Both indices are looked up again because the same value can move: 16 is index 2 in {4, 8,
    // 16, 32} but index 1 in {8, 16}.
    m_ulIndex = select(value);
    m_ulDefaultIndex = select(static_cast<uint32_t>(command.lDefault));
    // The value held: the camera's where the list has it, else the fallback
    // (also when the list is empty and no entry can be shown).
    const uint32_t held = positionOf(m_values, value) < m_values.size() ? value : m_shift.fallback;
    // The held value serves this log line alone; WriteValue goes by m_ulIndex.
    trace(texts != nullptr ? texts->valueTrace : nullptr, "SetupEnumData", hvvendor::here(), held,
        static_cast<uint32_t>(command.lEnumCount));
    return true;
}

bool CHvCapPixelShiftSetting::WriteValue(IHvUnknown**)
{
    // Guards the list access below, above all for an empty list, where index 0 is already out of
    // range. The comparison turns the status code of failWith into this method's bool.
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    const HvPixelShiftTexts* texts = m_shift.texts;
    trace(texts != nullptr ? texts->writeTrace : nullptr, "WriteValue", hvvendor::here(), m_values[m_ulIndex]);
    return writeUnsigned(
        m_shift.write, m_values[m_ulIndex], hvvendor::here(), texts != nullptr ? texts->writeFailure : nullptr);
}

bool CHvCapPixelShiftSetting::SetValue(uint32_t)
{
    // The old value and, below, the old list are copied because SetupEnumData overwrites both.
    const uint32_t before = GetValue();
    trace(m_shift.texts != nullptr ? m_shift.texts->refreshTrace : nullptr, "SetValue", hvvendor::here(), before);
    const std::vector<uint32_t> list = m_values;
    SetupEnumData();
    const uint32_t now = GetValue();
    const bool valueChanged = now != before;
    // Watchers are told before any event goes out, and if that fails no event is sent. A changed
    // list with the same value does not reach them this way.
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    if (list != m_values) {
        sendEvent(kEventCapChange);
    }
    // From 4 to 8 in an unchanged list sends the value event alone. With a new list the change
    // event above has gone out, and the value event is added only where the row asks for it, even
    // if the value stayed the same.
    if ((list == m_values && valueChanged) || (list != m_values && m_shift.newListIsNewValue)) {
        sendEvent(kEventValueOnly);
    }
    if (m_shift.isStatus && valueChanged) {
        // Any change to 1 is a start, but a stop needs the step from 1 to 0. A repeated 1 raises
        // nothing, since the value has not changed.
        if (now == kRunning) {
            trace("%d %d %s %s %d kHvTROVEvent_PixelShiftShootingStarted", "SetValue", hvvendor::here(), 0);
            sendEvent(kHvTROVEvent_PixelShiftShootingStarted);
        } else if (before == kRunning && now == kIdle) {
            trace("%d %d %s %s %d kHvTROVEvent_PixelShiftShootingStopped", "SetValue", hvvendor::here(), 0);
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
    // The order matters: the read needs the bound links, and the rules run on a range already
    // filled. Unlike the list settings, a failed first read fails the start.
    return bindConfigured() && ReadValue(nullptr) && applyConfiguredRules(true);
}

// Every whole value between the camera's bounds is one step; a value above
// the camera's own maximum is held there.
bool CHvCapPixelShiftShootingInterval::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetPixelShiftShootingInterval, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetPixelShiftShootingInterval(). ")) {
        return false;
    }
    // The upper bound is never below the lower: a minimum of 5 with a maximum of 3 gives 5 to 5,
    // which is one step.
    const int32_t upper = std::max(command.lMaximum, command.lMinimum);
    m_lfLower = command.lMinimum;
    m_lfUpper = upper;
    // Both ends count, so 1 to 30 gives 30 steps. The subtraction is done in 64 bits because
    // 2147483647 minus -1 would overflow 32.
    m_ulSteps = static_cast<uint32_t>(static_cast<int64_t>(upper) - command.lMinimum + 1);
    m_lfDefault = std::min(command.lDefault, upper);
    // With an upper bound of 30, a reported 45 is held as 30; the default is capped in the same
    // way.
    m_lValue = std::min(command.lValue, upper);
    // The range's value and the whole number are set together, so that the log in WriteValue and
    // the number handed to the write start out equal.
    m_lfValue = m_lValue;
    hvlog::write("%d %d %s %s %d GetPixelShiftShootingInterval lMax = %d, lMin = %d, m_lValue = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "ReadValue", hvvendor::here(), command.lMaximum, command.lMinimum,
        m_lValue);
    return true;
}

bool CHvCapPixelShiftShootingInterval::WriteValue(IHvUnknown**)
{
    hvlog::write("%d %d %s %s %d SetPixelShiftShootingInterval m_lValue = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "WriteValue", hvvendor::here(), static_cast<int>(m_lfValue));
    return writeWholeValue(
        &Dc::SetPixelShiftShootingInterval, m_lValue, hvvendor::here(), " Error in SetPixelShiftShootingInterval(). ");
}

bool CHvCapPixelShiftShootingInterval::SetDeviceValue(uint32_t cameraValue)
{
    // The cast restores the sign of a number that arrives unsigned: 0xFFFFFFFF is taken as -1.
    return takeWholeValue(m_lValue, static_cast<int32_t>(cameraValue));
}

// A value rule of the model layer re-reads the camera; a new value or step
// count is told to the watchers and, for a caller that asks, the client.
bool CHvCapPixelShiftShootingInterval::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_config.entry().capId != ownId()) {
        return false;
    }
    // UpdateObserver writes the new bits through the pointers, so the old operations are saved for
    // the report at the end.
    const uint32_t operations = m_ulOperations;
    m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpSet);
    if (m_config.enumerationMatched()) {
        // ReadValue overwrites both members, so they are copied to tell afterwards whether
        // anything changed.
        const int32_t value = m_lValue;
        const uint32_t steps = m_ulSteps;
        if (!ReadValue(nullptr)) {
            return false;
        }
        if (value != m_lValue || steps != m_ulSteps) {
            if (!notifySelf(eventCall != 0)) {
                return false;
            }
            // A silent call ends here after telling the watchers: neither the change event nor the
            // operations report follows.
            if (eventCall == 0) {
                return true;
            }
            sendEvent(kEventCapChange);
        }
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

// Class entries in the list expand to nothing; capability entries each become a creator.
#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/PixelShift.def"
#undef HV_CLASS
#undef HV_CAPABILITY
