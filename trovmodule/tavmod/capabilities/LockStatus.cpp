#include "LockStatus.h"

namespace {

using Dc = IHvQK2DeviceControl;

const HvLockStatusRow kLockFocus {kHvClassCHvCapLockFocus, &Dc::GetLockFocus, " Error in Reading Value. "};
const HvLockStatusRow kLockFlashExposure {
    kHvClassCHvCapLockFlashExposure, &Dc::GetLockFV, " Error in GetLockFEStatus(). "};

} // namespace

CHvCapLockFocus::CHvCapLockFocus()
    : CHvCapLockStatus(kLockFocus)
{
}
CHvCapLockFlashExposure::CHvCapLockFlashExposure()
    : CHvCapLockStatus(kLockFlashExposure)
{
}

// No observers and no first read: the lock is read at each get.
bool CHvCapLockStatus::initialize()
{
    m_value = m_defaultValue = false;
    applyIdentity();
    return bindStatus();
}

bool CHvCapLockStatus::ReadValue(IHvUnknown**)
{
    uint32_t lock = 0;
    if (!readUnsigned(m_lock.read, lock, hvvendor::here(), m_lock.readFailureText)) {
        return false;
    }
    m_value = lock == 1;
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/LockStatus.def"
#undef HV_CLASS
#undef HV_CAPABILITY
