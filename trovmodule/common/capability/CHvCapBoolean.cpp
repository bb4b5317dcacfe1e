#include "CHvCapBoolean.h"

int32_t CHvCapBoolean::QueryInterface(uint32_t iid, void** out)
{
    return answerValue(this, iid, out, hv::kIID_TransBoolean, static_cast<IHvTransBoolean*>(this),
                       kAnswerDevice | kAnswerSubject | kAnswerSerialize);
}

int32_t CHvCapBooleanEx::QueryInterface(uint32_t iid, void** out)
{
    return answerValue(this, iid, out, hv::kIID_TransBooleanEx, static_cast<IHvTransBooleanEx*>(this),
                       kAnswerDevice | kAnswerSubject | kAnswerSerialize);
}
