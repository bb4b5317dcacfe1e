/*
 * Holds the program shift and the exposure compensation, two EV ranges that the camera counts in
 * signed sixths. The shared range class converts between code and EV, derives the step count from
 * the interval setting and makes the device calls. Each capability adds its own test of when the
 * camera may be set and repeats it as sibling settings change. Models with configured rules take
 * one path through the methods, the others the built-in conditions. Watchers are told before the
 * client's event goes out wherever a new camera value is passed on.
 */
#include "ExposureComp.h"

#include <cmath>

#include "CHvCapFloat.h"
#include "HvSerialItem.h"
#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kCodesPerEv = 6;
constexpr int32_t kLensStatusNoAperture = 0x30000;
constexpr uint32_t kProhibitExposureComp = 0x800;
constexpr uint32_t kModeAuto = 5;
constexpr uint32_t kModeFlashOff = 13;
constexpr int32_t kModelY40 = 8192;
constexpr int32_t kModelW80 = 512;
constexpr int32_t kModelJ = 128;
constexpr int32_t kModelYrt = 0x4000;
// Interval setting 0, 1, 2 -> steps per EV.
constexpr uint32_t kStepsOfInterval[] = {3, 2, 1};
// Only intervals 0 and 1, three and two steps per EV, are accepted when a saved shift is loaded.
constexpr uint32_t kSavedIntervals = 2;

constexpr double kProgramShiftBound = 5.0;
constexpr uint32_t kModeP = 0;
constexpr uint32_t kFirstHeldShootingMode = 241;
constexpr uint32_t kLastHeldShootingMode = 244;
// Takes the place of a shift code in SetDeviceValue and asks for the warning status to be read
// again.
constexpr uint32_t kWarningChanged = 0x7F000000;

// A change of one of these makes the shift work out its set permission again. The EV interval is
// not among them, as it has a branch of its own that changes the step count.
constexpr uint32_t kProgramShiftTriggers[] = {
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_LiveViewStatus,
    kHvTROVCapability_MovRecInCardStatus,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_RetractableLensWarningStatus,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
};

// The compensation's counterpart: a change of one of these repeats settableNow, and the client
// hears of it only if the permission really changed.
constexpr uint32_t kConditionIds[] = {
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_LockCamera,
    kHvTROVCapability_LensInfo,
    kHvTROVCapability_MovRecInCardProhibit,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
};

} // namespace

// Adds half a code away from zero because the cast cuts toward zero: 0.333 EV is 1.998 sixths,
// becomes 2.498 and gives 2, where the cast alone would give 1. In the same way -0.333 gives -2.
int32_t CHvEvRange::codeOfValue(double ev)
{
    const double sixths = ev * kCodesPerEv;
    return static_cast<int32_t>(sixths < 0 ? sixths - 0.5 : sixths + 0.5);
}

// An interval outside the table keeps the current count, so an unknown setting never leaves the
// range without steps.
uint32_t CHvEvRange::stepsOfInterval(uint32_t interval, uint32_t current)
{
    return interval < std::size(kStepsOfInterval) ? kStepsOfInterval[interval] : current;
}

void CHvEvRange::applySteps(uint32_t stepsPerEv)
{
    m_ulStepsPerEv = stepsPerEv;
    // The extra one counts the lower end itself: -5 to +5 at 3 steps per EV gives 10 * 3 + 1 = 31
    // positions.
    m_ulSteps = static_cast<uint32_t>((m_lfUpper - m_lfLower) * m_ulStepsPerEv) + 1;
}

// Tells four outcomes apart so that the caller can choose which ones are failures: no interval
// configured, interval unreadable, no pair for its value, or a match. The steps are written only
// on a match, so the caller's starting number survives the other three.
CHvEvRange::ConfiguredInterval CHvEvRange::configuredStepsPerEv(
    uint32_t* steps, int32_t* intervalValue, const std::function<void(uint32_t)>& eachMatch)
{
    const TrovCapabilityEntry& entry = m_config.entry();
    if (entry.interval == 0) {
        return ConfiguredInterval::None;
    }
    int32_t interval = 0;
    if (!m_config.QueryObserverValue(entry.interval, &interval)) {
        return ConfiguredInterval::Unreadable;
    }
    // Handed out before the pairs are searched, so the caller gets the interval even when none of
    // them matches.
    if (intervalValue != nullptr) {
        *intervalValue = interval;
    }
    ConfiguredInterval result = ConfiguredInterval::Unmatched;
    // The search does not stop at the first match: with duplicate pairs the callback runs for
    // each, and the last one decides the steps.
    for (const TrovIntervalPair& pair : entry.intervalPairs) {
        if (static_cast<int32_t>(pair.first) == interval) {
            *steps = static_cast<uint32_t>(pair.second);
            result = ConfiguredInterval::Matched;
            if (eachMatch) {
                eachMatch(*steps);
            }
        }
    }
    return result;
}

// A failed call leaves value, code and flag as they were. On success the three change together,
// for example code -4 gives -0.667 EV.
bool CHvEvRange::readCode(HvVendorLinks::FacadeOp read, const char* failureText)
{
    DevCommand command {};
    if (!m_links.call(read, command, m_error, "ReadValue", hvvendor::here(), failureText)) {
        return false;
    }
    m_lCode = command.lValue;
    m_lfValue = static_cast<double>(m_lCode) / kCodesPerEv;
    // Every read renews this flag; the set rules of both capabilities take 1 as the camera's
    // consent to be set.
    m_ulGetSet = command.ucGetSet;
    return true;
}

bool CHvEvRange::writeCode(HvVendorLinks::FacadeOp write, const char* failureText)
{
    DevCommand command {};
    command.lValue = codeOfValue(m_lfValue);
    if (!m_links.call(write, command, m_error, "WriteValue", hvvendor::here(), failureText)) {
        return false;
    }
    // The code follows only after the camera has accepted the write, so a refused write does not
    // disturb later comparisons with it.
    m_lCode = command.lValue;
    return true;
}

// --- program shift ------------------------------------------------------------

CHvCapFlexibleProgram::CHvCapFlexibleProgram()
    : CHvEvRange(kHvClassCHvCapFlexibleProgram)
{
}

// Uses an error object of its own so that a warning does not overwrite m_error. Bit 0 of the
// answer counts only when the call returns false; a call that succeeds clears the flag.
void CHvCapFlexibleProgram::readWarning()
{
    DevCommand command {};
    // A warning answers false: it sets flags, it is no failure of this capability.
    CHvError warning;
    const bool warned = !m_links.call(
        &IHvQK2DeviceControl::GetWarningStatus, command, warning, "ReadWarning", hvvendor::here(), nullptr);
    m_bWarning1 = warned && (static_cast<uint32_t>(command.lValue) & 0x1) != 0;
}

void CHvCapFlexibleProgram::setupReadOnly()
{
    if (m_links.configured()) {
        // Without a configured rule the shift counts as settable. The camera's flag and the
        // warning come afterwards and can only take the permission away, so they win over the
        // configuration.
        if (!m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
            m_ulOperations |= hv::kOpSet;
        }
        if (m_ulGetSet != 1 || m_bWarning1) {
            allowOperation(hv::kOpSet, false);
        }
        return;
    }
    // A missing shooting mode reads as 0, which lies outside the held modes and does not block the
    // shift.
    const uint32_t shootingMode = m_links.integer(kHvTROVCapability_ShootingMode).value_or(0);
    // Live view blocks the shift only when it is running and its selector stands at 1; either one
    // alone does not.
    const bool liveView = m_links.integer(kHvTROVCapability_LiveViewStatus).value_or(0) != 0
        && m_links.integerIs(kHvTROVCapability_LiveViewSelector, 1);
    // All conditions have to hold together. Shooting modes 241 to 244 are refused, both ends
    // included, so 240 and 245 pass.
    const bool settable = m_mode.GetExposureMode() == kModeP && !liveView && m_ulGetSet == 1
        && (shootingMode < kFirstHeldShootingMode || shootingMode > kLastHeldShootingMode) && !m_bWarning1
        && !m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1)
        && !m_links.boolean(kHvTROVCapability_RetractableLensWarningStatus).value_or(false)
        && !m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1)
        && !m_links.integerIs(kHvTROVCapability_SpotWBMode, 1);
    allowOperation(hv::kOpSet, settable);
}

bool CHvCapFlexibleProgram::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    // Shared by both paths below. The flag starts as 1 so that the first permission test is not
    // refused before a read has brought the camera's own answer; three steps per EV stand until
    // the interval is known.
    auto startValues = [this] {
        m_ulGetSet = 1;
        m_lfLower = -kProgramShiftBound;
        m_lfUpper = kProgramShiftBound;
        m_lfDefault = m_lfValue = 0;
        m_lCode = 0;
        applySteps(3);
        readWarning();
    };
    if (m_links.configured()) {
        if (!initConfigured(manager.get())) {
            return false;
        }
        startValues();
        m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
        return applyConfiguredRules(true) && notifySelf(false);
    }
    if (!bindSiblingsAndSink(manager.get(),
            {{kHvTROVCapability_EVInterval}, {kHvTROVCapability_MovRecInCardStatus}, {kHvTROVCapability_SpotWBMode},
                {kHvTROVCapability_RetractableLensWarningStatus, SiblingKind::Boolean},
                {kHvTROVCapability_LiveViewSelector}, {kHvTROVCapability_LiveViewStatus},
                {kHvTROVCapability_MirrorUpStatus},
                {kHvTROVCapability_ShootingMode, SiblingKind::Integer, true, true}})) {
        return false;
    }
    // Has to come before setupReadOnly, which asks m_mode for the exposure mode.
    m_mode.Initialize(m_parent, m_error, this);
    startValues();
    applyIdentity();
    setupReadOnly();
    // The order matters: the interval's update sets the steps and reads the shift, which brings
    // the camera's own set flag. The exposure mode's update then tests the permission again with
    // that flag instead of the assumed 1.
    return UpdateObserver(kHvTROVCapability_EVInterval, false)
        && UpdateObserver(kHvTROVCapability_ExposureMode, false) && notifySelf(false);
}

bool CHvCapFlexibleProgram::ReadValue(IHvUnknown**)
{
    if (!readCode(&IHvQK2DeviceControl::GetFlexibleProgram)) {
        return false;
    }
    // A shift beyond the bounds reads as the nearer bound.
    if (m_lfValue > m_lfUpper || m_lfValue < m_lfLower) {
        // Code 36 is 6.0 EV, is held at 5.0 and becomes code 30, so value and code keep naming the
        // same shift.
        m_lfValue = m_lfValue > m_lfUpper ? m_lfUpper : m_lfLower;
        m_lCode = static_cast<int32_t>(m_lfValue * kCodesPerEv);
    }
    return true;
}

bool CHvCapFlexibleProgram::WriteValue(IHvUnknown**)
{
    return writeCode(&IHvQK2DeviceControl::SetFlexibleProgram, "Error in Setting value .");
}

// Compares the state saved before an update with the present one. Watchers hear only of a changed
// code, the client only during an event call. At most one event is sent here: a change of steps,
// operations or visibility takes precedence over a plain value change.
bool CHvCapFlexibleProgram::report(
    int32_t codeBefore, uint32_t stepsBefore, uint32_t operations, uint32_t visibility, bool eventCall)
{
    if (m_lCode != codeBefore && !notifySelf(eventCall)) {
        return false;
    }
    if (!eventCall) {
        return true;
    }
    if (stepsBefore != m_ulSteps || operations != m_ulOperations || visibility != m_ulVisibility) {
        sendEvent(kEventCapChange);
    } else if (m_lCode != codeBefore) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

bool CHvCapFlexibleProgram::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    // Saved before anything below runs, since the rules and the read overwrite these members and
    // report needs the old state.
    const int32_t code = m_lCode;
    const uint32_t steps = m_ulSteps;
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        // No operation rule applied: the shift is settable.
        if (!m_bConfiguredRuleApplied) {
            m_ulOperations |= hv::kOpSet;
        }
        // Comes after the default above, which would otherwise give the permission back against
        // the camera's flag or a warning.
        if (m_ulGetSet != 1 || m_bWarning1) {
            allowOperation(hv::kOpSet, false);
        }
        if (eventCall != 0 && operations != m_ulOperations) {
            sendEvent(kEventOperationOnly);
        }
        // Unless the update matched the configured enumeration, steps and shift stay as they are
        // and the camera is not read.
        if (!m_config.enumerationMatched()) {
            return true;
        }
        applySteps(stepsOfInterval(siblingInteger(kHvTROVCapability_EVInterval).value_or(0), m_ulStepsPerEv));
        if (!ReadValue(nullptr)) {
            return false;
        }
        return report(code, steps, operations, visibility, eventCall != 0);
    }
    // New steps are applied before the read, so that report sees the new step count and the
    // camera's present shift together.
    if (capabilityId == kHvTROVCapability_EVInterval) {
        applySteps(stepsOfInterval(m_links.integer(kHvTROVCapability_EVInterval).value_or(0), m_ulStepsPerEv));
        if (!ReadValue(nullptr)) {
            return false;
        }
    } else if (isOneOf(kProgramShiftTriggers, capabilityId)) {
        setupReadOnly();
        if (!ReadValue(nullptr)) {
            return false;
        }
    } else if (capabilityId != kHvTROVCapability_SceneMode && capabilityId != kHvTROVCapability_EffectMode) {
        return true;
    }
    return report(code, steps, operations, visibility, eventCall != 0);
}

// One number carries two kinds of message: the warning marker, or a new shift in sixths. The cast
// restores the sign, so 0xFFFFFFFA is code -6 and gives -1.0 EV.
bool CHvCapFlexibleProgram::SetDeviceValue(uint32_t cameraValue)
{
    if (cameraValue == kWarningChanged) {
        const bool before = m_bWarning1;
        readWarning();
        // An unchanged warning cannot alter the permission, so neither watchers nor client are
        // disturbed.
        if (before == m_bWarning1) {
            return true;
        }
        setupReadOnly();
        if (!notifySelf(true)) {
            return false;
        }
        sendEvent(kEventCapChange);
        return true;
    }
    const auto code = static_cast<int32_t>(cameraValue);
    // WriteValue has already stored the code it sent, so the camera's report of that same code
    // ends here without a second notice.
    if (code == m_lCode) {
        return true;
    }
    m_lCode = code;
    m_lfValue = static_cast<double>(code) / kCodesPerEv;
    if (!notifySelf(true)) {
        return false;
    }
    sendEvent(kEventValueOnly);
    return true;
}

// Restores a saved shift. Steps and permission are brought up to date first, then the number is
// fitted to the range, sent to the camera if setting is allowed, and told to the watchers. An
// interval of 2 or more ends the load before anything is changed.
bool CHvCapFlexibleProgram::LoadData(const uint8_t* item, uint32_t size)
{
    hvserial::Item read;
    if (!readItem(item, size, 12, hvserial::kTagDouble, &read, {})) {
        return false;
    }
    const uint32_t steps = m_ulSteps;
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    const uint32_t interval = (m_links.configured() ? siblingInteger(kHvTROVCapability_EVInterval)
                                                    : m_links.integer(kHvTROVCapability_EVInterval))
                                  .value_or(0);
    // A saved shift knows thirds and halves only.
    if (interval >= kSavedIntervals) {
        return failWith(hv::kErrUnexpected, hvvendor::here(), "LoadData", nullptr) == hv::kOpDone;
    }
    applySteps(kStepsOfInterval[interval]);
    setupReadOnly();
    // Nothing is written or told when the saved number equals the present one and the refresh
    // above changed neither steps nor permission.
    if (hvSameDouble(read.number, m_lfValue) && steps == m_ulSteps && operations == m_ulOperations
        && visibility == m_ulVisibility) {
        return true;
    }
    double next = read.number;
    // NaN needs its own test: it compares false with both bounds, would pass through unchanged and
    // has no defined conversion to a code. It takes the lower bound.
    if (std::isnan(next) || next < m_lfLower) {
        next = m_lfLower;
    } else if (next > m_lfUpper) {
        next = m_lfUpper;
    }
    m_lfValue = next;
    m_lCode = codeOfValue(next);
    // Only the camera write depends on the permission; the held value changes and the watchers are
    // told even while setting is not allowed.
    if ((m_ulOperations & hv::kOpSet) != 0 && !WriteValue(nullptr)) {
        return false;
    }
    return notifySelf(true);
}

// --- exposure compensation ----------------------------------------------------

CHvCapExposureComp::CHvCapExposureComp()
    : CHvEvRange(kHvClassCHvCapExposureComp)
{
}

// Looks for the compensation's own interval first, then the general one, and falls back to thirds
// when neither can be read.
uint32_t CHvCapExposureComp::stepsPerEv() const
{
    std::optional<uint32_t> interval = m_links.integer(kHvTROVCapability_ExpCompInterval);
    const bool evInterval = !interval;
    if (evInterval) {
        interval = m_links.integer(kHvTROVCapability_EVInterval);
    }
    if (!interval) {
        return 3;
    }
    // Interval 2 would mean one step per EV. On this model it gives three, but only when it comes
    // from the general setting and not from the compensation's own.
    if (evInterval && *interval == 2 && m_links.modelBit() == kModelY40) {
        return 3;
    }
    return stepsOfInterval(*interval, m_ulStepsPerEv);
}

bool CHvCapExposureComp::setUpBounds()
{
    auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    // The record's kind is checked before the cast, because the cast itself cannot tell whether
    // the values really are a range.
    const auto* range
        = record && record->kind == kRangeValueRange ? static_cast<const RangeValueRange*>(record->values) : nullptr;
    // Bounds that would give no steps are as unusable as none.
    if (range == nullptr || range->highest < range->lowest) {
        return failWith(kErrConfigRecord, hvvendor::here(), "Initialize", "Error in Reading config file values.")
            == hv::kOpDone;
    }
    m_lfUpper = range->highest;
    m_lfLower = range->lowest;
    // Thirds are a starting point until an interval is read: bounds of -5 and +5 would give 31
    // steps.
    applySteps(3);
    m_lfDefault = 0;
    return true;
}

bool CHvCapExposureComp::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        if (!initConfigured(manager.get()) || !setUpBounds() || !ReadValue(nullptr)) {
            return false;
        }
        // Can be tested only after ReadValue, which brings the camera's flag. The configured rules
        // run afterwards.
        if (m_ulGetSet != 1) {
            allowOperation(hv::kOpSet, false);
        }
        return applyConfiguredRules(true) && notifySelf(false);
    }
    const int32_t model = m_links.modelBit();
    // The compensation's own interval where the camera has one, else the general one.
    if (!m_links.bindSiblings(manager.get(), {{kHvTROVCapability_ExpCompInterval}}, this, m_error)) {
        return false;
    }
    std::vector<SiblingSpec> siblings;
    // Decided after the first binding, since only then is it known whether the camera has its own
    // interval. The general one is bound just as a substitute.
    if (!m_links.hasSibling(kHvTROVCapability_ExpCompInterval)) {
        siblings.push_back({kHvTROVCapability_EVInterval});
    }
    siblings.push_back({kHvTROVCapability_SpotWBMode});
    if (model == kModelJ) {
        siblings.push_back({kHvTROVCapability_LensInfo});
        siblings.push_back({kHvTROVCapability_MovRecInCardProhibit});
    }
    siblings.push_back({kHvTROVCapability_MirrorUpStatus});
    if (model == kModelYrt) {
        siblings.push_back({kHvTROVCapability_LockCamera, SiblingKind::Boolean});
    }
    if (!m_links.bindSiblings(manager.get(), siblings, this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    // The updates below reach settableNow, which needs m_mode for the exposure mode.
    m_mode.Initialize(m_parent, m_error, this);
    applyIdentity();
    if (!setUpBounds()) {
        return false;
    }
    // The interval ids settle the step count, and the spot white balance, as one of the condition
    // ids, settles the permission. No event is sent, as the event flag is false.
    for (uint32_t id : {kHvTROVCapability_ExpCompInterval, kHvTROVCapability_EVInterval, kHvTROVCapability_SpotWBMode}) {
        if (!UpdateObserver(id, false)) {
            return false;
        }
    }
    if ((model == kModelYrt && !UpdateObserver(kHvTROVCapability_LockCamera, false)) || !ReadValue(nullptr)) {
        return false;
    }
    return notifySelf(false);
}

// Siblings that are bound on some models only must not block the others: a missing lock counts as
// true, which allows setting, and a missing prohibition mask as 0, which has no bit set.
bool CHvCapExposureComp::settableNow()
{
    const int32_t model = m_links.modelBit();
    const uint32_t mode = m_mode.GetExposureMode();
    if (m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1)
        || !m_links.boolean(kHvTROVCapability_LockCamera).value_or(true)
        || (m_links.integer(kHvTROVCapability_MovRecInCardProhibit).value_or(0) & kProhibitExposureComp) != 0) {
        return false;
    }
    // This lens status blocks modes above 3 only; modes 0 to 3 go on to the last test.
    if (m_links.integerIs(kHvTROVCapability_LensInfo, kLensStatusNoAperture) && mode > 3) {
        return false;
    }
    // Two models allow compensation in every mode that gets this far; the others refuse modes 5
    // and 13.
    return model == kModelW80 || model == kModelY40 || (mode != kModeAuto && mode != kModeFlashOff);
}

// Returns whether the operations changed, not whether setting is allowed. The camera's own flag
// counts only if the caller asks for it, which SetDeviceValue does right after a fresh read.
bool CHvCapExposureComp::SetupReadOnly(bool withGetSet)
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (!m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
            m_ulOperations |= hv::kOpSet;
        }
        if (withGetSet && m_ulGetSet != 1) {
            m_ulOperations &= ~hv::kOpSet;
        }
        return operations != m_ulOperations;
    }
    const bool settable = settableNow() && (!withGetSet || m_ulGetSet == 1);
    m_ulOperations = settable ? (m_ulOperations | hv::kOpSet) : (m_ulOperations & ~hv::kOpSet);
    return operations != m_ulOperations;
}

bool CHvCapExposureComp::ReadValue(IHvUnknown**)
{
    return readCode(&IHvQK2DeviceControl::GetExposureComp);
}

bool CHvCapExposureComp::WriteValue(IHvUnknown**)
{
    return writeCode(&IHvQK2DeviceControl::SetExposureComp, " Error in Writting Value. ");
}

bool CHvCapExposureComp::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (m_config.entry().capId != ownId()) {
            return false;
        }
        // The configured interval's pairs give the steps per EV at every
        // update. Only the interval's own update ends at an unchanged count:
        // any other sibling's still has its rules to apply.
        const uint32_t steps = m_ulSteps;
        // Starts from the current count, so a model without a configured interval goes on with its
        // steps unchanged.
        uint32_t perEv = m_ulStepsPerEv;
        const ConfiguredInterval found = configuredStepsPerEv(&perEv);
        if (found == ConfiguredInterval::Unreadable || found == ConfiguredInterval::Unmatched) {
            return false;
        }
        if (found == ConfiguredInterval::Matched) {
            applySteps(perEv);
            if (steps == m_ulSteps && capabilityId == m_config.entry().interval) {
                return true;
            }
        }
        m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpSet);
        // A new step count is a new range for the client too.
        if (eventCall != 0 && (operations != m_ulOperations || steps != m_ulSteps)) {
            sendEvent(kEventCapChange);
        }
        // A failed read does not fail the update: the rules are already applied, the old value
        // stays and the watchers are not told.
        if (m_config.enumerationMatched() && ReadValue(nullptr)) {
            return notifySelf(true);
        }
        return true;
    }
    const bool interval
        = capabilityId == kHvTROVCapability_ExpCompInterval || capabilityId == kHvTROVCapability_EVInterval;
    const bool holdsInterval = m_links.hasSibling(kHvTROVCapability_ExpCompInterval)
        || m_links.hasSibling(kHvTROVCapability_EVInterval);
    bool changed = false;
    if (interval) {
        const uint32_t steps = m_ulSteps;
        applySteps(stepsPerEv());
        changed = steps != m_ulSteps;
        if (!holdsInterval) {
            // SetupReadOnly stands first so that it runs even when the steps have already changed;
            // the other way round, the || would skip it.
            changed = SetupReadOnly(false) || changed;
        }
    } else if (isOneOf(kConditionIds, capabilityId)) {
        changed = SetupReadOnly(false);
    } else if (capabilityId == kHvTROVCapability_SceneMode || capabilityId == kHvTROVCapability_EffectMode) {
        // A new scene or effect may change what the camera allows: the client reads it again.
        changed = true;
    }
    if (changed && eventCall != 0) {
        sendEvent(kEventCapChange);
    }
    return true;
}

// The number passed in is ignored and the camera is read instead, because the read also renews the
// set flag that SetupReadOnly(true) weighs. Watchers are told after every successful read, even if
// the value is the same.
bool CHvCapExposureComp::SetDeviceValue(uint32_t)
{
    const uint32_t operations = m_ulOperations;
    if (!ReadValue(nullptr)) {
        return false;
    }
    SetupReadOnly(true);
    if (!notifySelf(true)) {
        return false;
    }
    // The operations were saved before the read, so the event goes out only if the permission
    // differs from what the client last knew.
    if (operations != m_ulOperations) {
        sendEvent(kEventOperationOnly);
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ExposureComp.def"
#undef HV_CLASS
#undef HV_CAPABILITY
