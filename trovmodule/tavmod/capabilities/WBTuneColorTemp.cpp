/*
 * Offers the still white-balance colour temperature in kelvin steps, with reading and writing left
 * to the base types through the kColorTemp row. Start-up splits early: a configured model takes
 * its values from the configuration, a built-in one binds the siblings that can hold the setting.
 * Later changes of those siblings arrive in updateObserver, which decides anew whether the value
 * may be set.
 */
#include "WBTuneColorTemp.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// The range kind tolerates a configuration without a range, which is why the text for a missing
// range is null.
const HvWBTuneRow kColorTemp {kHvClassCHvCapWBTuneColorTempEx, &Dc::GetWBTuneColorTempEx, &Dc::SetWBTuneColorTempEx,
    HvWBTuneRow::Range::ConfiguredOrEmpty, nullptr, " Error in  GetWBTuneColorTempEx(). ",
    " Error in  SetWBTuneColorTempEx(). "};

// The movie white balance that follows the still setting.
constexpr uint32_t kMovieWBFollowsStill = 15;

} // namespace

CHvCapWBTuneColorTempEx::CHvCapWBTuneColorTempEx() : HvKelvinSteps(kColorTemp) {}

bool CHvCapWBTuneColorTempEx::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    // Configured models finish here; the sibling binding and the built-in range below serve the
    // other models only.
    if (m_links.configured()) {
        return initializeConfiguredKelvin(
            " Error in getting config file values for kHvTROVCapability_WBTuneColorTempEx. ");
    }
    // Unlike the rest of its unit, it names a sibling the camera lacks.
    m_links.nameMissingSiblings();
    if (!m_links.bindSiblings(manager.get(),
            {{kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
                {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
                {kHvTROVCapability_MovieWBMode, SiblingKind::Integer, true, true}, {kHvTROVCapability_MirrorUpStatus}},
            this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error, " Error in getting kHvTROVCapability_EventProc. ")) {
        return false;
    }
    m_mode.Initialize(m_parent, m_error, this);
    detachFromEffectModeOnW71(manager.get());
    useBuiltInKelvinRange();
    applyIdentity();
    // The first pass works out the set bit from the siblings bound above, without an event. It
    // needs an id that updateObserver lets through; an id that is no trigger would return at once
    // with nothing decided.
    return UpdateObserver(kHvTROVCapability_SpotWBMode, false) && notifySelf(false);
}

bool CHvCapWBTuneColorTempEx::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    // The tunes' triggers, without the exposure lock that holds only them.
    if (!m_links.configured()
        && (capabilityId == kHvTROVCapability_LockExposureEx || !hvWhiteBalanceTrigger(capabilityId))) {
        return true;
    }
    const uint32_t changed[] = {capabilityId};
    // True from the rule means held. A movie recording to the card holds the setting when the
    // movie mode is 3, say, but not when it is 15, because the movie then uses this very setting.
    return setBitRule(capabilityId, eventCall, changed, [this] {
        return m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) || m_mode.IsModeAboveThree()
            || (m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1)
                && !m_links.integerIs(kHvTROVCapability_MovieWBMode, kMovieWBFollowsStill))
            || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
    });
}

// The list file is expanded with HV_CLASS empty, so its HV_CAPABILITY entries alone produce code:
// one creator for each.
#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/WBTuneColorTemp.def"
#undef HV_CLASS
#undef HV_CAPABILITY
