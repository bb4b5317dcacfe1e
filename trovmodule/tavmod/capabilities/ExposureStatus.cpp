#include "ExposureStatus.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr double kSixths = 6.0;

} // namespace

CHvCapExposureStatus::CHvCapExposureStatus()
    : CHvVendorCapability(kHvClassCHvCapExposureStatus)
{
}

bool CHvCapExposureStatus::initialize()
{
    m_value = 0.0;
    m_lCode = 0;
    applyIdentity();
    if (!bindStatus()) {
        return false;
    }
    ReadValue(nullptr);
    return notifySelf(false);
}

// A visibility change is event 4.
bool CHvCapExposureStatus::ReadValue(IHvUnknown**)
{
    uint32_t code = 0;
    if (!readUnsigned(&Dc::GetExposureStatus_D1B1, code, hvvendor::here(), " Error in Reading Value. ")) {
        return false;
    }
    m_lCode = static_cast<int32_t>(code);
    m_value = m_lCode / kSixths;
    const uint32_t visibility = m_ulVisibility;
    checkVisibility();
    if (visibility != m_ulVisibility) {
        sendEvent(kEventCapChange);
    }
    return true;
}

// A failed check leaves the visibility; the read still counts.
void CHvCapExposureStatus::checkVisibility()
{
    DevCommand command {};
    if (!m_links.call(&Dc::GetExposureStatus_D1B3, command, m_error, "CheckVisibility", hvvendor::here(),
            " Error in CheckVisibility() ")) {
        return;
    }
    if (command.lValue != 0) {
        m_ulVisibility |= kVisibilityWithdrawn;
    } else {
        m_ulVisibility &= ~kVisibilityWithdrawn;
    }
}

bool CHvCapExposureStatus::SetDeviceValue(uint32_t)
{
    const double before = m_value;
    if (!ReadValue(nullptr)) {
        return false;
    }
    if (!hvSameDouble(before, m_value)) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ExposureStatus.def"
#undef HV_CLASS
#undef HV_CAPABILITY
