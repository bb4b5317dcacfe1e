/*
 * Reads and writes the exposure base of four metering modes through one shared class, which
 * converts between steps and the camera's whole sixths. Each derived class only hands over its row
 * of identity, read call and write call. The shared class keeps a reference to that row, so the
 * rows are constants that live as long as the program. The set permission follows the idle watch
 * bound at initialization.
 */
#include "ExposureBase.h"

#include <algorithm>
#include <cmath>

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr double kSixths = 6.0;

const HvExposureBaseRow kMatrix {kHvClassCHvCapExpBaseMatrix, &Dc::GetExpBaseMatrix, &Dc::SetExpBaseMatrix};
const HvExposureBaseRow kCenter {kHvClassCHvCapExpBaseCenter, &Dc::GetExpBaseCenter, &Dc::SetExpBaseCenter};
const HvExposureBaseRow kSpot {kHvClassCHvCapExpBaseSpot, &Dc::GetExpBaseSpot, &Dc::SetExpBaseSpot};
// The highlight-weighted base is a movie setting with a row of its own
// (MovieSettings.def) and the same rules.
const HvExposureBaseRow kHighlight {
    kHvClassCHvCapExpBaseHighlight, &Dc::GetExpBaseHighlight, &Dc::SetExpBaseHighlight};

} // namespace

CHvCapExpBaseMatrix::CHvCapExpBaseMatrix()
    : CHvCapExposureBase(kMatrix)
{
}
CHvCapExpBaseCenter::CHvCapExpBaseCenter()
    : CHvCapExposureBase(kCenter)
{
}
CHvCapExpBaseSpot::CHvCapExpBaseSpot()
    : CHvCapExposureBase(kSpot)
{
}
CHvCapExpBaseHighlight::CHvCapExpBaseHighlight()
    : CHvCapExposureBase(kHighlight)
{
}

bool CHvCapExposureBase::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindIdleWatch(manager.get(), true)) {
        return false;
    }
    m_lfUpper = 1.0;
    m_lfLower = -1.0;
    // (1 - -1) * 6 + 1: both ends of the range count.
    m_ulSteps = 13;
    m_lfDefault = m_lfValue = 0.0;
    m_lRaw = 0;
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

// A value beyond the range is held at its bound.
bool CHvCapExposureBase::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(m_base.read, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    m_lRaw = command.lValue;
    m_lfValue = m_lRaw / kSixths;
    if (m_lfValue < m_lfLower || m_lfValue > m_lfUpper) {
        // An answer of 9 is 1.5, is held at 1.0 and turns the raw value into 6, so that both
        // fields agree.
        m_lfValue = std::clamp(m_lfValue, m_lfLower, m_lfUpper);
        m_lRaw = static_cast<int32_t>(m_lfValue * kSixths);
    }
    return true;
}

// Half a sixth rounds away from zero.
bool CHvCapExposureBase::WriteValue(IHvUnknown**)
{
    // The cast alone would cut toward zero: 0.25 is 1.5 sixths and is sent as 2, not 1.
    m_lRaw = static_cast<int32_t>(std::round(m_lfValue * kSixths));
    DevCommand command {};
    command.lValue = m_lRaw;
    return m_links.call(m_base.write, command, m_error, "WriteValue", hvvendor::here(), nullptr);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ExposureBase.def"
#undef HV_CLASS
#undef HV_CAPABILITY
