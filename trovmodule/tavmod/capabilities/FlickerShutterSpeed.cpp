/*
 * Keeps the camera's fine flicker shutter speed as a number and a text, moves it by steps and
 * works out when it may be set. ReadValue() fetches the value and default and describe() words
 * them; WriteValue() sends only a step count and a direction. Without a model configuration,
 * updateObserver() derives the set bit through readOnly() from the siblings, the exposure mode and
 * m_bNoLens, a flag refreshed only on a lens change. With a configuration, the model layer's rules
 * decide that bit.
 */
#include "FlickerShutterSpeed.h"

#include <cstdio>

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// Capabilities without a constant of their own.
constexpr uint32_t kStillHighSpeedFlicker = 0x8543;
constexpr uint32_t kMovieHighSpeedFlicker = 0x8544;

constexpr uint32_t kMaxSteps = 10;
// In the tenths that describe() prints, so 79015 stands for "1/7901.5". It holds only until
// ReadValue() describes the default from the camera's answer.
constexpr uint32_t kFirstDefault = 79015;
// This and kTime are codes, not speeds: describe() must catch them before its arithmetic, or 555
// would be shown as "1/55.5".
constexpr uint32_t kBulb = 555;
constexpr uint32_t kTime = 777;
constexpr uint32_t kBulbText = 0x4eea;
constexpr uint32_t kTimeText = 0x4ef4;
constexpr int32_t kNoLensData = 0x30000;
// A step request beyond the steps the camera takes at once.
constexpr int32_t kErrTooManySteps = 162;
constexpr uint32_t kModeS = 2;
constexpr uint32_t kModeM = 3;
const char* const kDescription = "Flicker Reduction Shutter Speed";

// Shutter-speed codes that name no fraction of a second.
constexpr int32_t kNotAFraction[] = {0, -1, 555, 666, 777, 999, -999};

// Failures and values read alike: level 1, category 2.
void logLine(const char* method, uint32_t place, const char* format, auto... values)
{
    // Five arguments precede the caller's values, so a format has to begin with the conversions %d
    // %d %s %s %d in that order, and its remaining conversions must match the values passed.
    hvlog::write(format, hvlog::kLevelError, hvlog::kCategoryFailure, "hvqk2capvendor", method, static_cast<int>(place),
        values...);
}

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/FlickerShutterSpeed.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapFlickerReductionShutterSpeed::CHvCapFlickerReductionShutterSpeed()
    : CHvVendorCapability(kHvClassCHvCapFlickerReductionShutterSpeed)
{
}

bool CHvCapFlickerReductionShutterSpeed::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    m_ulMaxSteps = kMaxSteps;
    m_ulStepValue = kMaxSteps;
    if (m_links.configured()) {
        if (!initConfiguration("Error in  CHvReadOnlyCommonConfig::Initialize(). FlickerReductionShutterSpeed")
            || !m_links.bindEventSink(manager.get(), m_error)) {
            return false;
        }
        // The result is ignored: a text that cannot be loaded does not end the start.
        ReadValue(nullptr);
        if (!applyConfiguredRules(true)) {
            return false;
        }
    } else {
        // These are the values readOnly() and its helpers consult, so a change in one has to lead
        // to a new decision. LensInfo is here for its change alone, which is the cue for
        // readLensStatus().
        const SiblingSpec siblings[] = {
            {kHvTROVCapability_LiveViewStatus},
            {kHvTROVCapability_LiveViewSelector},
            {kHvTROVCapability_MirrorUpStatus},
            // Held as a boolean, though only its changes matter here.
            {kHvTROVCapability_RetractableLensWarningStatus, SiblingKind::Boolean},
            {kStillHighSpeedFlicker},
            {kMovieHighSpeedFlicker},
            {kHvTROVCapability_ShutterSpeed},
            {kHvTROVCapability_MovieShutterSpeed},
            {kHvTROVCapability_BracketingVary},
            {kHvTROVCapability_BracketingFactor},
            {kHvTROVCapability_EnableBracketing, SiblingKind::BooleanEx},
            {kHvTROVCapability_LensInfo},
        };
        if (!m_links.bindSiblings(manager.get(), siblings, this, m_error)
            || !m_links.bindEventSink(manager.get(), m_error)) {
            return false;
        }
        // Must be ready before the UpdateObserver() call below, since readOnly() asks it for the
        // exposure mode.
        m_mode.Initialize(m_parent, m_error, this);
        applyIdentity();
        m_szDescription = kDescription;
        m_szCurrentText.clear();
        m_szDefaultText.clear();
        m_ulDefaultValue = kFirstDefault;
        ReadValue(nullptr);
        // Acts as a lens change that nobody hears of: the id makes readLensStatus() fill
        // m_bNoLens, the set bit is then decided, and the false flag holds back the event. Without
        // it both would keep their starting state until a sibling changed.
        UpdateObserver(kHvTROVCapability_LensInfo, false);
    }
    if (!notifySelf(false)) {
        return false;
    }
    logLine("Initialize", hvvendor::here(), "%d %d %s %s %d %s", "FlickerReductionShutterSpeed::Initialize(). success");
    return true;
}

bool CHvCapFlickerReductionShutterSpeed::describe(int32_t cameraValue, uint32_t& number, std::string& text)
{
    // Stored ahead of the text, so when a resource text fails to load the caller has the new
    // number beside the old text.
    number = static_cast<uint32_t>(cameraValue);
    if (number == kBulb || number == kTime) {
        char loaded[kHvTROVTextBytes] {};
        if (LoadResourceText(number == kBulb ? kBulbText : kTimeText, loaded, sizeof loaded) == 0) {
            logLine("ReadValue", hvvendor::here(), "%d %d %s %s %d %s Failed in GetPackedString",
                "FlickerReductionShutterSpeed ");
            return false;
        }
        text = loaded;
        return true;
    }
    char fraction[32];
    // The number counts tenths of the denominator: 79015 gives "1/7901.5" and 600 gives "1/60.0".
    // The longest result, "1/429496729.5", has 13 characters and fits the buffer.
    std::snprintf(fraction, sizeof fraction, "1/%u.%u", number / 10, number % 10);
    text = fraction;
    return true;
}

// A camera that cannot tell the speed shows "1/0.0"; that is no failure.
bool CHvCapFlickerReductionShutterSpeed::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    // A separate error object takes the failure of this call, so an unsupported property leaves
    // m_error untouched.
    CHvError unsupported;
    if (m_links.call(&Dc::GetProp_1D03D, command, unsupported, "ReadValue", hvvendor::here(),
            "FlickerReductionShutterSpeed not supported")) {
        logLine("ReadValue", hvvendor::here(), "%d %d %s %s %d %s vDevCommand.lValue = %d",
            "FlickerReductionShutterSpeed value = ", command.lValue);
    } else {
        command.lValue = 0;
    }
    if (!describe(command.lValue, m_ulValue, m_szCurrentText)) {
        return false;
    }
    logLine("ReadValue", hvvendor::here(), "%d %d %s %s %d FlickerReductionShutterSpeed value = %s",
        m_szCurrentText.c_str());
    // The current value and its text are already replaced at this point, so false from here does
    // not mean that nothing changed.
    if (!describe(command.lDefault, m_ulDefaultValue, m_szDefaultText)) {
        return false;
    }
    logLine("ReadValue", hvvendor::here(), "%d %d %s %s %d FlickerReductionShutterSpeed DefaultValue = %s",
        m_szDefaultText.c_str());
    return true;
}

// The first set value is the number of steps, the second the direction.
// The new speed is the camera's to compute: it is read with the next get.
bool CHvCapFlickerReductionShutterSpeed::WriteValue(IHvUnknown**)
{
    const uint32_t steps = m_ulSetValue1;
    // The limit itself is allowed: with 10 as the maximum, 10 steps go to the camera and 11 are
    // refused with error 162 before any call is made.
    if (steps > m_ulMaxSteps) {
        logLine("WriteValue", hvvendor::here(),
            "%d %d %s %s %d m_ulCurrentStep > m_ulMaxSteps. m_ulCurrentStep = %d, m_ulMaxSteps = %d",
            static_cast<int>(steps), static_cast<int>(m_ulMaxSteps));
        m_error.SetError(kErrTooManySteps, loc(hvvendor::here()), 0);
        return false;
    }
    DevCommand command {};
    // The camera takes the direction first and the count second, the reverse of the order in which
    // the client's two set values are held.
    command.dwParam1 = m_ulSetValue2;
    command.dwParam2 = steps;
    if (!m_links.call(
            &Dc::SetFlickerReductionShutterSpeed, command, m_error, "WriteValue", hvvendor::here(), nullptr)) {
        logLine("WriteValue", hvvendor::here(), "%d %d %s %s %d CHvCapFlickerReductionShutterSpeed::WriteValue failed");
        return false;
    }
    return true;
}

bool CHvCapFlickerReductionShutterSpeed::SetValue(uint32_t)
{
    // A copy is needed because ReadValue() overwrites m_szCurrentText.
    const std::string text = m_szCurrentText;
    ReadValue(nullptr);
    // Watchers and client are told only if the displayed text differs. Watchers come first, and if
    // notifySelf() fails the client's event is not sent.
    if (text != m_szCurrentText) {
        if (!notifySelf(true)) {
            return false;
        }
        sendEvent(kEventValueOnly);
    }
    // Id 0 is not the lens id, so the lens is not read again; on the built-in path this just
    // decides the set bit anew and sends an event if it flipped.
    UpdateObserver(0, true);
    return true;
}

void CHvCapFlickerReductionShutterSpeed::readLensStatus()
{
    DevCommand command {};
    if (!m_links.call(&Dc::GetLensAttributes, command, m_error, "ReadLensStatus", hvvendor::here(), nullptr)) {
        logLine("ReadLensStatus", hvvendor::here(), "%d %d %s %s %d CHvCapFlickerReductionShutterSpeed %s",
            "Error in Reading Lens status.");
        // A lens that cannot be read counts as absent, which makes the speed read only in mode S.
        m_bNoLens = true;
        return;
    }
    m_bNoLens = command.lValue == kNoLensData;
}

bool CHvCapFlickerReductionShutterSpeed::outOfRange(uint32_t shutterSpeed)
{
    for (int32_t code : kNotAFraction) {
        // The cast lets the negative codes match: -1 is compared as 0xFFFFFFFF.
        if (shutterSpeed == static_cast<uint32_t>(code)) {
            return true;
        }
    }
    // The high half is the numerator and the low half the denominator, so 0x0001007D is 1/125 s.
    // The range test multiplies instead of dividing and so loses no fraction: for 1/125, 8000 is
    // not below 125 and 30 is not above it, so it is in range. Both ends, 1/8000 and 1/30, are in
    // range as well, while 1/25 is out because 30 exceeds 25.
    const uint64_t numerator = shutterSpeed >> 16;
    const uint64_t denominator = shutterSpeed & 0xFFFF;
    logLine("IsOutOfRangeShutterSpeed", hvvendor::here(),
        "%d %d %s %s %d IsOutOfRangeShutterSpeed dbUpper = %d,dbLower = %d", static_cast<int>(numerator),
        static_cast<int>(denominator));
    // Faster than 1/8000 s or slower than 1/30 s; no denominator names no time.
    return denominator == 0 || numerator * 8000 < denominator || numerator * 30 > denominator;
}

// The movie speed while the selector shows movies, the still speed
// otherwise (also when the selector is not held).
std::optional<uint32_t> CHvCapFlickerReductionShutterSpeed::shutterSpeed() const
{
    const bool movie = m_links.integerIs(kHvTROVCapability_LiveViewSelector, 1);
    return m_links.integer(movie ? kHvTROVCapability_MovieShutterSpeed : kHvTROVCapability_ShutterSpeed);
}

bool CHvCapFlickerReductionShutterSpeed::bracketingHolds() const
{
    const auto vary = m_links.integer(kHvTROVCapability_BracketingVary);
    const auto factor = m_links.integer(kHvTROVCapability_BracketingFactor);
    // All three siblings must be held. With bracketing enabled, vary 1 and factor 0 hold; vary 2
    // does not, and neither does a missing factor.
    return m_links.boolean(kHvTROVCapability_EnableBracketing).value_or(false) && vary && *vary <= 1 && factor
        && *factor <= 1;
}

// The first rule that applies decides. A shutter speed that is not held
// counts as out of range.
bool CHvCapFlickerReductionShutterSpeed::readOnly()
{
    // Stays an optional on purpose: a selector that is not held equals neither 0 nor 1, skips the
    // rules tied to a medium and reaches the last return.
    const auto selector = m_links.integer(kHvTROVCapability_LiveViewSelector);
    const uint32_t mode = m_mode.GetExposureMode();
    // Flicker reduction switched off for the selected medium, or a raised mirror, settles the
    // matter before mode and speed are looked at.
    if ((selector == 1u && m_links.integerIs(kMovieHighSpeedFlicker, 0))
        || (selector == 0u && m_links.integerIs(kStillHighSpeedFlicker, 0))
        || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1)) {
        return true;
    }
    // Has to precede the mode S rule: for movies with live view running, mode 2 is read only here
    // even with a lens and a speed in range.
    if (selector == 1u && m_links.integer(kHvTROVCapability_LiveViewStatus).value_or(0) != 0 && mode != kModeM) {
        return true;
    }
    const auto speed = shutterSpeed();
    if (speed) {
        logLine("IsOutOfRangeShutterSpeed", hvvendor::here(),
            "%d %d %s %s %d IsOutOfRangeShutterSpeed ulShutterSpeed = %d", static_cast<int>(*speed));
    }
    const bool out = !speed || outOfRange(*speed);
    // Only this mode asks for the lens, and bracketing plays no part in it.
    if (mode == kModeS) {
        return m_bNoLens || out;
    }
    // Mode S has already returned, so for stills mode M is the only one left that can be writable.
    if (selector == 0u) {
        return mode != kModeM || out || bracketingHolds();
    }
    // Reached for movies without live view, for movies in mode M, and when the selector is not
    // held. Modes other than M depend on the speed alone.
    return out || (mode == kModeM && bracketingHolds());
}

bool CHvCapFlickerReductionShutterSpeed::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (m_config.entry().capId != ownId()) {
            return false;
        }
        if (capabilityId == kHvTROVCapability_LensInfo) {
            readLensStatus();
        }
        m_config.UpdateObserver(capabilityId, eventCall != 0 ? 1 : 0, &m_ulOperations, &m_ulVisibility, hv::kOpSet);
        // The event is sent without reading the value again, and the operations event below may
        // follow it in the same call.
        if (eventCall != 0 && m_config.enumerationMatched() && m_config.enumerationRefresh()) {
            sendEvent(kEventCapChange);
        }
    } else {
        if (capabilityId == kHvTROVCapability_LensInfo) {
            readLensStatus();
        }
        // Only the set bit is touched; the other operations keep their state. The lens status must
        // be read before this, as readOnly() uses m_bNoLens.
        m_ulOperations = readOnly() ? (operations & ~hv::kOpSet) : (operations | hv::kOpSet);
    }
    // A silent call still changes the bit but sends nothing, which initialize() relies on.
    if (eventCall != 0 && operations != m_ulOperations) {
        sendEvent(kEventOperationOnly);
    }
    return true;
}
