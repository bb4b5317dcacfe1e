/*
 * Sets up four autofocus settings on two shared bases, one for lists the camera supplies and one
 * for ranges with fixed limits. Both initialize() functions bind the idle watch first and finish
 * with a rule run. In between, the list reads the camera, while the range starts on its row's
 * default.
 */
#include "AutoFocus.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;
using Range = HvWBTuneRow::Range;

const HvAFListRow kLowLight{kHvClassCHvCapLowLightAF, &Dc::GetLowLightAF, &Dc::SetLowLightAF, true};
const HvAFListRow kWhenToApply{kHvClassCHvCapMovieAfSpeedWhenToApply, &Dc::GetMovieAfSpeedWhenToApply,
                               &Dc::SetMovieAfSpeedWhenToApply, false};

const HvAFRangeRow kSpeed{{kHvClassCHvCapMovieAfSpeed, &Dc::GetMovieAfSpeed, &Dc::SetMovieAfSpeed,
                           Range::ConfiguredOrEmpty, nullptr, nullptr, nullptr},
                          -5, 5, 0};
const HvAFRangeRow kTracking{{kHvClassCHvCapMovieAfTrackingSensitivity, &Dc::GetMovieAfTrackingSensitivity,
                              &Dc::SetMovieAfTrackingSensitivity, Range::ConfiguredOrEmpty, nullptr, nullptr,
                              nullptr},
                             1, 7, 4};

constexpr uint32_t kExposureTriggers[] = {
    kHvTROVCapability_ExposureMode, kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,    kHvTROVCapability_SpotWBMode,         kHvTROVCapability_UserMode3,
};

} // namespace

CHvCapLowLightAF::CHvCapLowLightAF() : CHvCapAFList(kLowLight) {}
CHvCapMovieAfSpeedWhenToApply::CHvCapMovieAfSpeedWhenToApply() : CHvCapAFList(kWhenToApply) {}

bool CHvCapAFList::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindIdleWatch(manager.get(), true)) {
        return false;
    }
    // alsoReadOnly() tests the same flag before it asks m_exposure, so a row without the flag
    // never uses the uninitialized helper.
    if (m_af.followsExposureMode) {
        m_exposure.Initialize(m_parent, m_error, this);
    }
    // The camera's list unfiltered; an unlisted value or default reads as 0.
    useCameraList(m_af.read, m_af.write, 0);
    // useCameraList() has to come first, as it hands over the calls for the list.
    if (!readCamera(true)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_SpotWBMode, false);
}

bool CHvCapAFList::isTrigger(uint32_t capabilityId) const
{
    // The exposure list replaces the base class's triggers instead of adding to them, so it has to
    // name the recording and spot white-balance ids itself.
    return m_af.followsExposureMode ? isOneOf(kExposureTriggers, capabilityId)
                                    : CHvIdleRule::isTrigger(capabilityId);
}

CHvCapMovieAfSpeed::CHvCapMovieAfSpeed() : CHvCapAFRange(kSpeed) {}
CHvCapMovieAfTrackingSensitivity::CHvCapMovieAfTrackingSensitivity() : CHvCapAFRange(kTracking) {}

// One step per camera code: step i is lower + i.
bool CHvCapAFRange::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindIdleWatch(manager.get(), true)) {
        return false;
    }
    m_lfLower = m_range.lower;
    m_lfUpper = m_range.upper;
    // Both ends count, hence the + 1: -5 to 5 gives 11 steps, and 1 to 7 gives 7.
    m_ulSteps = static_cast<uint32_t>(m_range.upper - m_range.lower + 1);
    m_lfDefault = m_lfValue = m_range.defaultValue;
    m_lCameraValue = m_range.defaultValue;
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/AutoFocus.def"
#undef HV_CLASS
#undef HV_CAPABILITY
