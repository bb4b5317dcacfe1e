/*
 * Implements the white-balance fine tunes, one shared class driven by a constant row for each
 * light source. initialize sets the range first, then either applies the configured rules or binds
 * the siblings that can hold the tune. The value lives twice, as the client's floating-point value
 * and as the integer last exchanged with the camera, and SetDeviceValue uses the integer to drop
 * reports that bring nothing new. The hold and trigger tests are free functions, because the
 * white-balance mode and the colour temperature need them too.
 */
#include "WhiteBalanceTune.h"

#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

using Range = HvWBTuneRow::Range;
using Dc = IHvQK2DeviceControl;

// The range kind decides what a missing configured range means: Configured fails the start with
// the first text, ConfiguredOrEmpty carries on without one, and Natural never looks.
const HvWBTuneRow kAuto {kHvClassCHvCapWBTuneAuto, &Dc::GetWBTuneAuto, &Dc::SetWBTuneAuto, Range::Configured,
    "Error in getting config file values.", " Error in Reading Value. ", "Error in writting value ."};
// Its range is not given: it takes the configured one where there is one.
const HvWBTuneRow kIncandescent {kHvClassCHvCapWBTuneIncandescent, &Dc::GetWBTuneIncandescent,
    &Dc::SetWBTuneIncandescent, Range::ConfiguredOrEmpty, nullptr, " Error in Reading Value. ",
    "Error in SetWBTuneIncandescent"};
const HvWBTuneRow kNatural {kHvClassCHvCapWBTuneNatural, &Dc::GetWBTuneNatural, &Dc::SetWBTuneNatural, Range::Natural,
    nullptr, " Error in Reading Value. ", " Error in SetWBTuneNatural(). "};
const HvWBTuneRow kFluorescent {kHvClassCHvCapWBTuneFluorescent, &Dc::GetWBTuneFluorescent, &Dc::SetWBTuneFluorescent,
    Range::Configured, nullptr, " Error in Reading value. GetWBTuneFluorescent() fail. ",
    " Error in SetWBTuneFluorescent(). "};
const HvWBTuneRow kSunny {kHvClassCHvCapWBTuneSunny, &Dc::GetWBTuneSunny, &Dc::SetWBTuneSunny, Range::Configured,
    " Error in reading config file value for kHvTROVCapability_WBTuneSunny. ", " Error in GetWBTuneSunny(). ",
    " Error in SetWBTuneSunny(). "};
const HvWBTuneRow kFlash {kHvClassCHvCapWBTuneFlash, &Dc::GetWBTuneFlash, &Dc::SetWBTuneFlash, Range::Configured,
    " Error in eading config file values for kHvTROVCapability_WBTuneFlash. ", " Error in GetWBTuneFlash(). ",
    " Error in SetWBTuneFlash(). "};
const HvWBTuneRow kShade {kHvClassCHvCapWBTuneShade, &Dc::GetWBTuneShade, &Dc::SetWBTuneShade, Range::Configured,
    " Error in reading config file values for kHvTROVCapability_WBTuneShade. ", " Error in GetWBTuneShade(). ",
    " Error in SetWBTuneShade(). "};
const HvWBTuneRow kCloudy {kHvClassCHvCapWBTuneCloudy, &Dc::GetWBTuneCloudy, &Dc::SetWBTuneCloudy, Range::Configured,
    nullptr, " Error in GetWBTuneCloudy(). ", " Error in SetWBTuneCloudy(). "};

// Lists what can change the hold here or in the capabilities that share it. The colour temperature
// takes this list too, but drops the exposure lock on built-in models.
constexpr uint32_t kTuneTriggers[] = {
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_MovRecInCardStatus,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_MovieWBMode,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
    kHvTROVCapability_LockExposureEx,
};

constexpr uint32_t kMovieWBModeFollowsStill = 15;
constexpr int32_t kNaturalUpper = 1224;
// The middle of the built-in scale from 0 to 1224.
constexpr int32_t kNaturalDefault = 612;

} // namespace

// Needs the five siblings it reads bound in links. Card recording counts only while the movie mode
// is not 15; the lock holds in states 2 and 3 only, so state 1 leaves the setting free.
bool hvWhiteBalanceHeld(const HvVendorLinks& links)
{
    const auto lock = links.integer(kHvTROVCapability_LockExposureEx);
    return (links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1)
               && !links.integerIs(kHvTROVCapability_MovieWBMode, kMovieWBModeFollowsStill))
        || links.integerIs(kHvTROVCapability_SpotWBMode, 1) || links.integerIs(kHvTROVCapability_MirrorUpStatus, 1)
        || lock == 2u || lock == 3u;
}

// Callers use it to leave early, so an id missing from the list never causes a new look at the
// hold.
bool hvWhiteBalanceTrigger(uint32_t capabilityId)
{
    return isOneOf(kTuneTriggers, capabilityId);
}

CHvCapWBTuneAuto::CHvCapWBTuneAuto()
    : CHvCapWBTune(kAuto)
{
}
CHvCapWBTuneIncandescent::CHvCapWBTuneIncandescent()
    : CHvCapWBTune(kIncandescent)
{
}
CHvCapWBTuneNatural::CHvCapWBTuneNatural()
    : CHvCapWBTune(kNatural)
{
}
CHvCapWBTuneFluorescent::CHvCapWBTuneFluorescent()
    : CHvCapWBTune(kFluorescent)
{
}
CHvCapWBTuneSunny::CHvCapWBTuneSunny()
    : CHvCapWBTune(kSunny)
{
}
CHvCapWBTuneFlash::CHvCapWBTuneFlash()
    : CHvCapWBTune(kFlash)
{
}
CHvCapWBTuneShade::CHvCapWBTuneShade()
    : CHvCapWBTune(kShade)
{
}
CHvCapWBTuneCloudy::CHvCapWBTuneCloudy()
    : CHvCapWBTune(kCloudy)
{
}

// Bounds, one step per unit of the camera's scale, and the default.
bool CHvCapWBTune::setUpRange()
{
    if (m_tune.range == Range::Natural) {
        m_lfLower = 0;
        m_lfUpper = kNaturalUpper;
        // Both ends count as positions: 0 to 1224 makes 1225 steps.
        m_ulSteps = kNaturalUpper + 1;
        m_lfDefault = m_lfValue = kNaturalDefault;
        return true;
    }
    auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* range
        = record && record->kind == kRangeValueRange ? static_cast<const RangeValueRange*>(record->values) : nullptr;
    // Bounds the wrong way round would wrap the step count: as unusable as none.
    if (range == nullptr || range->highest < range->lowest) {
        // Bounds, steps and value stay as they were, and the start goes on.
        if (m_tune.range == Range::ConfiguredOrEmpty) {
            return true;
        }
        return failAtSlot(kErrConfigRecord, kSlotListMissing, hvvendor::here(), "Initialize", m_tune.rangeFailureText)
            == hv::kOpDone;
    }
    // The default is a separate pointer in the record and may be null while the range is present;
    // the value then starts at 0.
    const auto* defaults = static_cast<const RangeValueRange*>(record->defaultValue);
    m_lfUpper = range->highest;
    m_lfLower = range->lowest;
    // A range from -6 to 6 gives 6 - (-6) + 1 = 13 steps, zero included.
    m_ulSteps = static_cast<uint32_t>(range->highest - range->lowest + 1);
    m_lfDefault = m_lfValue = defaults != nullptr ? defaults->third : 0;
    return true;
}

bool CHvCapWBTune::initialize()
{
    auto manager = bindParent();
    // The range is set up before the split below because both kinds of model need it.
    if (!manager || !setUpRange()) {
        return false;
    }
    if (m_links.configured()) {
        return initConfigured(manager.get()) && applyConfiguredRules(true) && notifySelf(false);
    }
    if (!bindSiblingsAndSink(manager.get(),
            {{kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
                {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
                {kHvTROVCapability_MovieWBMode, SiblingKind::Integer, true, true}, {kHvTROVCapability_MirrorUpStatus},
                {kHvTROVCapability_LockExposureEx}})) {
        return false;
    }
    m_mode.Initialize(m_parent, m_error, this);
    detachFromEffectModeOnW71(manager.get());
    // Matches the starting value, so a camera report equal to the default is taken as no change.
    m_lCameraValue = static_cast<int32_t>(m_lfValue);
    applyIdentity();
    // Settles the set bit before notifySelf announces the capability; no event is asked for.
    UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
    return notifySelf(false);
}

bool CHvCapWBTune::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(m_tune.read, command, m_error, "ReadValue", hvvendor::here(), m_tune.readFailureText)) {
        return false;
    }
    // All three fields are refreshed together. The camera's own default replaces the one from
    // setUpRange, so after a read the default is the camera's.
    m_lCameraValue = command.lValue;
    m_lfValue = command.lValue;
    m_lfDefault = command.lDefault;
    return true;
}

bool CHvCapWBTune::WriteValue(IHvUnknown**)
{
    // 612.9 is sent as 612. Storing the integer before the call means that the camera's report of
    // this same value is recognised in SetDeviceValue and not announced again.
    m_lCameraValue = static_cast<int32_t>(m_lfValue); // toward zero
    DevCommand command {};
    command.lValue = m_lCameraValue;
    return m_links.call(m_tune.write, command, m_error, "WriteValue", hvvendor::here(), m_tune.writeFailureText);
}

bool CHvCapWBTune::SetDeviceValue(uint32_t cameraValue)
{
    // The report arrives unsigned but the tune may be negative: 0xFFFFFFFA is -6.
    const auto value = static_cast<int32_t>(cameraValue);
    if (value == m_lCameraValue) {
        return true;
    }
    // The report is stored without another camera read, and the default is left alone. Both copies
    // must move together, or the next report would be compared with an outdated value.
    m_lCameraValue = value;
    m_lfValue = value;
    return notifySelf(true);
}

bool CHvCapWBTune::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    // The state before the change, which reportOperations needs at the end to compare with the new
    // one.
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
    } else {
        // Checked on built-in models only; on configured ones configuredUpdate is given every id.
        if (!hvWhiteBalanceTrigger(capabilityId)) {
            return true;
        }
        const bool readOnly = hvWhiteBalanceHeld(m_links);
        // Only the set bit is touched, so the other operations survive a hold and its end.
        m_ulOperations = readOnly ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/WhiteBalanceTune.def"
#undef HV_CLASS
#undef HV_CAPABILITY
