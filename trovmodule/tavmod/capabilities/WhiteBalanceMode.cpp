/*
 * Presents the camera's white-balance mode and its active preset number as one list value.
 * ReadValue folds the two camera properties together and WriteValue takes them apart again, with
 * modeOfPreset and presetOfMode as the conversions. The list has to be set up before a read, since
 * the read looks the value up in it. A camera report goes through SetValue, which reads again, and
 * a change of a sibling goes through updateObserver, which grants or withdraws the set operation.
 */
#include "WhiteBalanceMode.h"

#include "CameraListedValue.h"
#include "WhiteBalanceTune.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

// One built-in list entry: the value exchanged with the client and the resource id stored beside
// it.
struct ModeEntry {
    uint32_t mode;
    uint32_t resourceId;
};
// Auto, six light sources, presets 1 to 6, colour temperature, natural.
constexpr ModeEntry kModes[] = {
    {0, 0x3071},
    {1, 0x3072},
    {2, 0x3073},
    {3, 0x3074},
    {4, 0x3075},
    {5, 0x3076},
    {6, 0x3077},
    {7, 0x3078},
    {8, 0x3079},
    {9, 0x307A},
    {10, 0x307B},
    {11, 0x307C},
    {12, 0x3080},
    {13, 0x307D},
    {14, 0x3082},
};
// Presets 1 to 6 take the values 7 to 12, and the conversions below rest on that unbroken run.
constexpr uint32_t kFirstPreset = 7;
constexpr uint32_t kLastPreset = 12;
// A camera mode of 12 names preset 6 by itself.
constexpr uint32_t kLastPresetNeedingNumber = 11;

} // namespace

CHvCapWBMode::CHvCapWBMode()
    : CHvVendorCapability(kHvClassCHvCapWBMode)
{
}

// On a built-in model preset 3 becomes 3 + 7 - 1 = 9, and a number outside 1 to 6 falls back to 0,
// the automatic mode. A configured model uses the reported number as the list value unchanged.
uint32_t CHvCapWBMode::modeOfPreset(uint32_t presetNumber) const
{
    if (m_links.configured()) {
        return presetNumber;
    }
    return presetNumber >= 1 && presetNumber <= 6 ? presetNumber + kFirstPreset - 1 : 0;
}

// The inverse of modeOfPreset: 9 gives 9 - 7 + 1 = 3. The 0 for other modes is not reached from
// WriteValue, which asks only for 7 to 12.
uint32_t CHvCapWBMode::presetOfMode(uint32_t mode) const
{
    if (m_links.configured()) {
        return mode;
    }
    return mode >= kFirstPreset && mode <= kLastPreset ? mode - kFirstPreset + 1 : 0;
}

bool CHvCapWBMode::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        if (!initConfigured(manager.get())) {
            return false;
        }
        // The list must exist before ReadValue, which turns the camera's value into an index into
        // it.
        resetSelection();
        if (!ReadValue(nullptr)) {
            return false;
        }
        return applyConfiguredRules(true) && notifySelf(false);
    }
    // These are the five siblings that hvWhiteBalanceHeld asks about; a condition added there
    // needs its sibling bound here too.
    if (!bindSiblingsAndSink(manager.get(),
            {{kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
                {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
                {kHvTROVCapability_MovieWBMode, SiblingKind::Integer, true, true}, {kHvTROVCapability_MirrorUpStatus},
                {kHvTROVCapability_LockExposureEx}})) {
        return false;
    }
    m_mode.Initialize(m_parent, m_error, this);
    detachFromEffectModeOnW71(manager.get());
    resetSelection();
    applyIdentity();
    // The read comes first so that notifySelf tells of a real camera value. The observer pass
    // between them settles the set bit without an event.
    return ReadValue(nullptr) && UpdateObserver(kHvTROVCapability_SpotWBMode, false) && notifySelf(false);
}

// A configuration without the list leaves it empty (kind 6 recorded); the
// capability still starts.
void CHvCapWBMode::resetSelection()
{
    SetupEnumData();
    m_ulValue = 0;
    m_ulIndex = m_ulDefaultIndex = indexOrFallback(entryValues(m_entries), 0, nullptr);
}

bool CHvCapWBMode::SetupEnumData()
{
    // Cleared first, so that a second set-up does not append the list twice.
    m_entries.clear();
    if (!m_links.configured()) {
        for (const ModeEntry& m : kModes) {
            m_entries.push_back({m.mode, m.resourceId, {}});
        }
        GetPackedStringSize();
        return true;
    }
    // The kind tells what values points to, so it is checked before the cast. A record of another
    // kind is treated like a missing one.
    auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* list
        = record && record->kind == kRangeValueEnum ? static_cast<const RangeValueIntList*>(record->values) : nullptr;
    if (list == nullptr || list->empty()) {
        return failWith(kErrConfigRecord, hvvendor::here(), "SetupEnumData",
                   " Error in getting config file values for kHvTROVCapability_WBMode. ")
            == hv::kOpDone;
    }
    // Configured entries carry resource id 0; the string size is worked out below from the
    // configuration's own resource strings.
    for (int32_t value : *list) {
        m_entries.push_back({static_cast<uint32_t>(value), 0, {}});
    }
    GetPackedStringSizeConfig(m_config.entry().resourceStrings, &m_config);
    return true;
}

bool CHvCapWBMode::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetWBMode_5005, command, m_error, "ReadValue", hvvendor::here(),
            " Error in Reading Value. ")) {
        return false;
    }
    m_ulValue = static_cast<uint32_t>(command.lValue);
    hvlog::write("%d %d %s %s %d WB Mode = %d", hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(),
        "ReadValue", hvvendor::here(), m_ulValue);
    // For 7 to 11 the mode only says that a preset is active, and the second property says which.
    // Mode 7 with preset number 4 is stored as 10 on a built-in model; mode 12 is kept without the
    // second call.
    if (m_ulValue >= kFirstPreset && m_ulValue <= kLastPresetNeedingNumber) {
        DevCommand preset {};
        if (!m_links.call(&IHvQK2DeviceControl::GetWBMode_D01F, preset, m_error, "GetWBPresetNumber", hvvendor::here(),
                "Error in getting WBPresetNumber.")) {
            return false;
        }
        m_ulValue = modeOfPreset(static_cast<uint32_t>(preset.lValue));
        hvlog::write("%d %d %s %s %d WB Preset num = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
            m_links.unitName(), "ReadValue", hvvendor::here(), m_ulValue);
    }
    m_ulIndex = indexOrFallback(entryValues(m_entries), m_ulValue, &m_ulValue);
    return true;
}

// A written mode is told to the observers here, and once more by the base
// type's set: the siblings that re-read on it expect both calls.
bool CHvCapWBMode::WriteValue(IHvUnknown**)
{
    // With an empty list any index is out of range, so a configuration without modes refuses every
    // write here.
    if (m_ulIndex >= m_entries.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulValue = m_entries[m_ulIndex].value;
    // The preset number goes out before the mode, and a failure here leaves the mode unsent. Value
    // 9 on a built-in model sends preset number 3, then mode 9.
    if (m_ulValue >= kFirstPreset && m_ulValue <= kLastPreset) {
        DevCommand preset {};
        preset.lValue = static_cast<int32_t>(presetOfMode(m_ulValue));
        if (!m_links.call(&IHvQK2DeviceControl::SetWBMode_D01F, preset, m_error, "SetWBPresetNumber", hvvendor::here(),
                "Error in setting WBPresetNumber.")) {
            return false;
        }
    }
    DevCommand command {};
    command.lValue = static_cast<int32_t>(m_ulValue);
    // The observers are told only once the camera has accepted the mode.
    return m_links.call(&IHvQK2DeviceControl::SetWBMode_5005, command, m_error, "WriteValue", hvvendor::here(),
               "Error in setting WBMode.")
        && notifySelf(true);
}

// The reported value is ignored because it cannot carry both mode and preset number. Comparing the
// folded values also catches a move from preset 1 to 2, seen as 7 to 8, and a report that changes
// nothing stays silent.
bool CHvCapWBMode::SetValue(uint32_t)
{
    const uint32_t before = m_ulValue;
    if (!ReadValue(nullptr)) {
        return false;
    }
    return m_ulValue == before || notifySelf(true);
}

bool CHvCapWBMode::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    // Kept so that the end of the method can tell whether the set bit really changed.
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
    } else {
        if (!hvWhiteBalanceTrigger(capabilityId)) {
            return true;
        }
        // An exposure mode above three withdraws the set as well; hvWhiteBalanceHeld does not
        // cover that condition, so it is added here.
        const bool readOnly = hvWhiteBalanceHeld(m_links) || m_mode.IsModeAboveThree();
        m_ulOperations = readOnly ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
    }
    // An event goes out only for a real change and only when the caller asks for one; initialize
    // passes false.
    if (eventCall != 0 && operations != m_ulOperations) {
        sendEvent(kEventOperationOnly);
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/WhiteBalanceMode.def"
#undef HV_CLASS
#undef HV_CAPABILITY
