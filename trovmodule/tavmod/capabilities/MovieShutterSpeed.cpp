/*
 * Offers the movie shutter speeds the camera lists and decides whether one may be set at the
 * moment. SetupEnumData takes the speeds, the current value and the get/set flag from one camera
 * read, and SetUpReadOnly joins that flag with the camera's warning and with either the model
 * configuration's rules or built-in conditions on other settings. A change elsewhere arrives in
 * updateObserver, which judges settability again and rereads the camera only when the outcome
 * differs. The warning has to be read before the list is built, because building the list already
 * passes that judgement.
 */
#include "MovieShutterSpeed.h"

#include <algorithm>

#include "HvTROVCapabilities.h"
#include "ShutterSpeed.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kApertureUnknown = 0xFFFFFFFF;
constexpr uint32_t kModeM = 3;
constexpr uint32_t kModelYrt = 0x4000;
constexpr uint32_t kModelEffects = 0x100;

// Without a model configuration, a change of a setting outside this list is ignored. A new
// condition in the built-in part of SetUpReadOnly therefore needs its setting here as well, or it
// would act only at the next rebuild.
constexpr uint32_t kReadOnlyTriggers[] = {
    kHvTROVCapability_FlexibleProgram,
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_Aperture,
    kHvTROVCapability_LockCamera,
    kHvTROVCapability_LiveViewStatus,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_RetractableLensWarningStatus,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
    kHvTROVCapability_MovieShutterSpeedLockSetting,
};

} // namespace

CHvCapMovieShutterSpeed::CHvCapMovieShutterSpeed()
    : CHvCameraListedValue(kHvClassCHvCapMovieShutterSpeed)
{
    m_bArrayNeedsEntries = true;
}

// Answers whether the flag changed, not whether it is set, so that an observer can stop early when
// nothing is new.
bool CHvCapMovieShutterSpeed::readWarning()
{
    const bool before = m_bWarning;
    DevCommand command {};
    // The warning word is meaningful when the read reports failure; it sets
    // the flag and is no failure of this capability.
    CHvError warning;
    // The flag needs both a failed call and bit 0 of the word: a failure with 5 sets it, a failure
    // with 4 clears it, and a call that succeeds clears it whatever the word holds.
    m_bWarning = !m_links.call(
                     &IHvQK2DeviceControl::GetWarningStatus, command, warning, "ReadWarning", hvvendor::here(), nullptr)
        && (static_cast<uint32_t>(command.lValue) & 0x1) != 0;
    return before != m_bWarning;
}

bool CHvCapMovieShutterSpeed::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    m_ulDefaultIndex = 0;
    if (m_links.configured()) {
        if (!initConfigured(manager.get())) {
            return false;
        }
        // The camera's warning and flag decide before the configured rules.
        readWarning();
        return SetupEnumData() && applyConfiguredRules(true) && notifySelf(false);
    }
    // The kinds fit the way SetUpReadOnly asks for each value. The flexible program is only
    // observed: its change prompts a new look at the warning, and its value is not used.
    std::vector<SiblingSpec> siblings {
        {kHvTROVCapability_Aperture},
        {kHvTROVCapability_FlexibleProgram, SiblingKind::ObserverOnly},
        {kHvTROVCapability_LiveViewStatus},
        {kHvTROVCapability_LiveViewSelector},
        {kHvTROVCapability_SpotWBMode},
        {kHvTROVCapability_RetractableLensWarningStatus, SiblingKind::Boolean},
        {kHvTROVCapability_MirrorUpStatus},
    };
    const bool lockRule = m_links.modelBit() == kModelYrt;
    // The lock is bound for this model alone. SetUpReadOnly counts a missing lock reading as true,
    // so the condition does not hold other models back.
    if (lockRule) {
        siblings.push_back({kHvTROVCapability_LockCamera, SiblingKind::Boolean});
    }
    siblings.push_back({kHvTROVCapability_MovieShutterSpeedLockSetting});
    if (!m_links.bindSiblings(manager.get(), siblings, this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    // Has to come before the list is built, since SetUpReadOnly asks it for the exposure mode.
    m_mode.Initialize(m_parent, m_error, this);
    if (m_links.modelBit() == kModelEffects
        && !m_links.bindSiblings(
            manager.get(), {{kHvTROVCapability_EffectMode, SiblingKind::ObserverOnly}}, this, m_error)) {
        return false;
    }
    readWarning();
    applyIdentity();
    // The list comes first, then the rules are run once by hand. Passing false marks these as no
    // real event, so a difference found here rebuilds the list without sending a change event.
    if (!SetupEnumData() || !UpdateObserver(kHvTROVCapability_ExposureMode, false)
        || (lockRule && !UpdateObserver(kHvTROVCapability_LockCamera, false))) {
        return false;
    }
    return notifySelf(false);
}

bool CHvCapMovieShutterSpeed::SetupEnumData()
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    // Cleared before the read, so a failed read leaves an empty list and a packed size of 0, not
    // the previous speeds.
    m_entries.clear();
    m_ulPackedSize = 0;
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetMovieShutterSpeed, command, m_error, "SetupEnumData", hvvendor::here(),
            "Error in getting Movie shutterspeed from camera.")) {
        return false;
    }
    m_ulValue = static_cast<uint32_t>(command.lValue);
    m_ulGetSet = command.ucGetSet;
    // Must follow the line that stores the get/set flag, or settability would be judged by the
    // flag of the previous read.
    SetUpReadOnly();
    // The record carries at most its own number of codes.
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    for (int32_t i = 0; i < count; ++i) {
        const auto code = static_cast<uint32_t>(command.alEnumValue[i]);
        m_entries.push_back({code, 0, CHvCapShutterSpeed::textOfCode(code)});
    }
    if (!computePackedSize()) {
        return false;
    }
    // An index at or past the number of entries means the camera's speed is not in its own list.
    m_ulIndex = FindValueIndex(m_ulValue);
    if (m_ulIndex >= m_entries.size()) {
        // An unlisted speed stands for the camera's default; without that
        // either, the first entry, so that a write stays inside the list.
        m_ulValue = static_cast<uint32_t>(command.lDefault);
        selectCurrent();
    }
    return true;
}

void CHvCapMovieShutterSpeed::SetUpReadOnly()
{
    // Withdrawal is decided afresh on each call, so an earlier refusal does not outlast its cause.
    m_ulVisibility &= ~kVisibilityWithdrawn;
    // The flag must be exactly 1. The aperture counts only without a model configuration, and a
    // missing reading does not equal the unknown code, so it does not refuse by itself.
    const bool refused = m_bWarning || m_ulGetSet != 1
        || (!m_links.configured() && m_links.integer(kHvTROVCapability_Aperture) == kApertureUnknown);
    if (refused) {
        m_ulOperations &= ~hv::kOpSet;
        m_ulVisibility |= kVisibilityWithdrawn;
        return;
    }
    if (m_links.configured()) {
        if (!m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
            m_ulOperations |= hv::kOpSet;
        }
        return;
    }
    // All conditions must hold. A missing live view status counts as 0 and blocks setting, while a
    // missing lens warning counts as false and does not. Mode 3 with live view 1 and selector 1 is
    // settable, until the mirror status turns 1.
    const bool settable = m_mode.GetExposureMode() == kModeM
        && m_links.integer(kHvTROVCapability_LiveViewStatus).value_or(0) != 0
        && m_links.integerIs(kHvTROVCapability_LiveViewSelector, 1)
        && !m_links.integerIs(kHvTROVCapability_SpotWBMode, 1)
        && !m_links.boolean(kHvTROVCapability_RetractableLensWarningStatus).value_or(false)
        && !m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1)
        && m_links.boolean(kHvTROVCapability_LockCamera).value_or(true)
        && !m_links.integerIs(kHvTROVCapability_MovieShutterSpeedLockSetting, 1);
    // Only the set bit moves here; unlike a refusal above, an unmet condition leaves the setting
    // visible.
    m_ulOperations = settable ? (m_ulOperations | hv::kOpSet) : (m_ulOperations & ~hv::kOpSet);
}

bool CHvCapMovieShutterSpeed::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    // The warning is read again for this one trigger only. If it did not change, the update ends
    // here, successful and without touching the rules.
    if (capabilityId == kHvTROVCapability_FlexibleProgram && !readWarning()) {
        return true;
    }
    const uint32_t valueBefore = m_ulValue;
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        // Runs after the configured update so that the camera's warning and flag have the last
        // word over the rules.
        SetUpReadOnly();
        // A matched list rule that asks for a refresh is reported at once, whether or not the
        // settability changed and whatever eventCall says.
        if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
            sendEvent(kEventCapChange);
            return true;
        }
    } else if (isOneOf(kReadOnlyTriggers, capabilityId)) {
        SetUpReadOnly();
    } else {
        return true;
    }
    if (operations == m_ulOperations && visibility == m_ulVisibility) {
        return true;
    }
    // The settability changed: the camera's list and value are read again.
    if (!SetupEnumData() || (m_ulValue != valueBefore && !notifySelf(true))) {
        return false;
    }
    // The list is already renewed by now; a call that is no event, as at start, just skips the
    // report.
    if (eventCall != 0) {
        sendEvent(kEventCapChange);
    }
    return true;
}

bool CHvCapMovieShutterSpeed::SetValue(uint32_t)
{
    // The value handed in is not used. The helper receives the current speed, a way to fetch the
    // list and the rebuild, so the result comes from a new camera read.
    return rereadAndReport(
        m_ulValue, [this] { return values(); }, [this] { return SetupEnumData(); });
}

bool CHvCapMovieShutterSpeed::WriteValue(IHvUnknown**)
{
    return writeCurrent(
        &IHvQK2DeviceControl::SetMovieShutterSpeed, "movie shutter speed", " Error in SetMovieShutterSpeed(). ");
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/MovieShutterSpeed.def"
#undef HV_CLASS
#undef HV_CAPABILITY
