#include "AutoDistortion.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// A lens that corrects its own distortion.
constexpr uint32_t kLensCorrects = 0x200;

} // namespace

CHvCapAutoDistortion::CHvCapAutoDistortion()
    : CHvIdleRule(kHvClassCHvCapAutoDistortion)
{
}

// No first read of the setting: the lens decides the set bit.
bool CHvCapAutoDistortion::initialize()
{
    auto manager = bindParent();
    if (!manager
        || !bindIdleWatch(manager.get(), true, {{kHvTROVCapability_LensInfo, SiblingKind::ObserverOnly, true, true}})) {
        return false;
    }
    m_ulLensType = 0;
    m_value = m_defaultValue = 1;
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_LensInfo, false);
}

bool CHvCapAutoDistortion::ReadValue(IHvUnknown**)
{
    return readUnsigned(&Dc::GetAutoDistortion, m_value, hvvendor::here(), " Error in Reading Value. ");
}

bool CHvCapAutoDistortion::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetAutoDistortion, m_value, hvvendor::here());
}

// A new lens is read first; a failed read leaves the operations as they are.
bool CHvCapAutoDistortion::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (capabilityId == kHvTROVCapability_LensInfo
        && !readUnsigned(&Dc::GetLensInfo_D0E2, m_ulLensType, hvvendor::here())) {
        return false;
    }
    return CHvIdleRule::updateObserver(capabilityId, eventCall);
}

bool CHvCapAutoDistortion::isTrigger(uint32_t capabilityId) const
{
    return capabilityId == kHvTROVCapability_LensInfo || CHvIdleRule::isTrigger(capabilityId);
}

bool CHvCapAutoDistortion::alsoReadOnly()
{
    return (m_ulLensType & kLensCorrects) != 0;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/AutoDistortion.def"
#undef HV_CLASS
#undef HV_CAPABILITY
