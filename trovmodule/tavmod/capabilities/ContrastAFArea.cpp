#include "ContrastAFArea.h"

namespace {

const HvPointCommandRow kContrastAFArea {kHvClassCHvCapContrastAFArea, &IHvQK2DeviceControl::ChangeAFArea,
    "vDevCommand.dwParam1 = ", "m_stPoint.y = ", " Error in  ChangeAFArea(). ", nullptr};

} // namespace

CHvCapContrastAFArea::CHvCapContrastAFArea()
    : CHvPointCommand(kContrastAFArea)
{
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ContrastAFArea.def"
#undef HV_CLASS
#undef HV_CAPABILITY
