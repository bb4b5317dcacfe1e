#include "AutoFocus.h"

#include <algorithm>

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

uint32_t positionOf(const std::vector<uint32_t>& list, uint32_t value)
{
    return static_cast<uint32_t>(std::find(list.begin(), list.end(), value) - list.begin());
}

} // namespace

CHvCapLowLightAF::CHvCapLowLightAF() : CHvCapAFList(kLowLight) {}
CHvCapMovieAfSpeedWhenToApply::CHvCapMovieAfSpeedWhenToApply() : CHvCapAFList(kWhenToApply) {}

bool CHvCapAFList::initialize()
{
    auto manager = bindParent(__LINE__);
    if (!manager || !bindIdleWatch(manager.get(), true, __LINE__)) {
        return false;
    }
    if (m_af.followsExposureMode) {
        m_exposure.Initialize(m_parent, m_error, this);
    }
    if (!SetupEnumData()) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_SpotWBMode, false);
}

bool CHvCapAFList::isTrigger(uint32_t capabilityId) const
{
    return m_af.followsExposureMode ? isOneOf(kExposureTriggers, capabilityId)
                                    : CHvIdleRule::isTrigger(capabilityId);
}

// The camera's list unfiltered; a value or default it lacks reads as 0, and
// no index points past the list.
bool CHvCapAFList::SetupEnumData()
{
    DevCommand command{};
    if (!m_links.call(m_af.read, command, m_error, "SetupEnumData", __LINE__, nullptr)) {
        return false;
    }
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    m_values.assign(command.alEnumValue, command.alEnumValue + count);
    const auto inside = [this](uint32_t index) { return index < m_values.size() ? index : 0; };
    m_ulCameraValue = static_cast<uint32_t>(command.lValue);
    m_ulIndex = positionOf(m_values, m_ulCameraValue);
    if (m_ulIndex >= m_values.size()) {
        m_ulCameraValue = 0;
        m_ulIndex = inside(positionOf(m_values, 0));
    }
    const uint32_t defaultIndex = positionOf(m_values, static_cast<uint32_t>(command.lDefault));
    m_ulDefaultIndex = inside(defaultIndex < m_values.size() ? defaultIndex : positionOf(m_values, 0));
    return true;
}

bool CHvCapAFList::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, __LINE__, "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulCameraValue = m_values[m_ulIndex];
    return writeUnsigned(m_af.write, m_ulCameraValue, __LINE__);
}

bool CHvCapAFList::SetValue(uint32_t)
{
    const uint32_t value = m_ulCameraValue;
    const uint32_t visibility = m_ulVisibility;
    const std::vector<uint32_t> list = m_values;
    if (!SetupEnumData()) {
        return false;
    }
    const bool valueChanged = value != m_ulCameraValue;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    if (list != m_values || visibility != m_ulVisibility) {
        sendEvent(kEventCapChange);
    } else if (valueChanged) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

CHvCapMovieAfSpeed::CHvCapMovieAfSpeed() : CHvCapAFRange(kSpeed) {}
CHvCapMovieAfTrackingSensitivity::CHvCapMovieAfTrackingSensitivity() : CHvCapAFRange(kTracking) {}

// One step per camera code: step i is lower + i.
bool CHvCapAFRange::initialize()
{
    auto manager = bindParent(__LINE__);
    if (!manager || !bindIdleWatch(manager.get(), true, __LINE__)) {
        return false;
    }
    m_lfLower = m_range.lower;
    m_lfUpper = m_range.upper;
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
