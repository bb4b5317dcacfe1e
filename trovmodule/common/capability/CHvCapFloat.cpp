#include "CHvCapFloat.h"

int32_t CHvCapFloat::QueryInterface(uint32_t iid, void** out)
{
    return answerValue(this, iid, out, hv::kIID_TransFloat, static_cast<IHvTransFloat*>(this), kAnswerValueClass,
                       HvFloatTraits::logs());
}
