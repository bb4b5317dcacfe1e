#include "CHvCapUnsignedInteger.h"

int32_t CHvCapUnsignedInteger::QueryInterface(uint32_t iid, void** out)
{
    return answerValue(this, iid, out, hv::kIID_TransInteger, static_cast<IHvTransInteger*>(this), kAnswerValueClass,
                       HvUnsignedTraits::logs());
}

int32_t CHvCapInteger::QueryInterface(uint32_t iid, void** out)
{
    return answerValue(this, iid, out, hv::kIID_TransInteger, static_cast<IHvTransInteger*>(this), kAnswerValueClass,
                       HvIntegerTraits::logs());
}
