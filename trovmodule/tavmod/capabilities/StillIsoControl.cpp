#include "StillIsoControl.h"

#include "HvTROVCapabilities.h"

namespace {

using Dc = IHvQK2DeviceControl;

constexpr hvvendor::SiblingSpec kWatch[] = {
    {kHvTROVCapability_MovRecInCardStatus},
    {kHvTROVCapability_SpotWBMode},
    {kHvTROVCapability_MirrorUpStatus},
};

const HvIsoControlRow kStillIsoControl{
    {kHvClassCHvCapIsoControl, &Dc::GetIsoControl, &Dc::SetIsoControl, " Error in GetIsoControl(). ",
     " Error in SetIsoControl(). "},
    kWatch,
    true,
    true,
    " Error in  getting kHvTROVCapability_EventProc. ",
    " Error in NotifySubject(). "};

} // namespace

CHvCapIsoControl::CHvCapIsoControl() : CHvIsoControlSetting(kStillIsoControl) {}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/StillIsoControl.def"
#undef HV_CLASS
#undef HV_CAPABILITY
