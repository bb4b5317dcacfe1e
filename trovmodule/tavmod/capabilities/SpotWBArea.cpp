#include "SpotWBArea.h"

namespace {

const HvPointCommandRow kSpotWBChangeArea {kHvClassCHvCapSpotWBChangeArea, &IHvQK2DeviceControl::ChangeSpotWBArea,
    "SpotWBChangeArea called x = ", "y = ", "SpotWBChangeArea failed", nullptr, false, 0x153415, 0x1533FB, 0x153418};

} // namespace

CHvCapSpotWBChangeArea::CHvCapSpotWBChangeArea()
    : CHvPointCommand(kSpotWBChangeArea)
{
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/SpotWBArea.def"
#undef HV_CLASS
#undef HV_CAPABILITY
