#include "ShadowBoostStep.h"

namespace {

using Dc = IHvQK2DeviceControl;

const HvMovieChoiceRow kStep{kHvClassCHvCapSHBBracketingStep,
                             &Dc::GetSHBBracketingStep,
                             &Dc::SetSHBBracketingStep,
                             "Error in GetSHBBracketingStep",
                             nullptr,
                             true,
                             true,
                             {},
                             0};

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ShadowBoostStep.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapSHBBracketingStep::CHvCapSHBBracketingStep() : CHvCapMovieChoice(kStep) {}
