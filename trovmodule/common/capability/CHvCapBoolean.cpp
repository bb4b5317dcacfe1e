#include "CHvCapBoolean.h"

int32_t CHvCapBoolean::QueryInterface(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_DeviceValue:
        return hvAnswer(static_cast<IHvDeviceValue*>(this), this, out);
    case hv::kIID_TransBoolean:
        return hvAnswer(static_cast<IHvTransBoolean*>(this), this, out);
    case hv::kIID_Serialize:
        return hvAnswer(static_cast<IHvSerialize*>(this), this, out);
    default:
        return answerCommon(iid, out, this, this);
    }
}

int32_t CHvCapBooleanEx::QueryInterface(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_DeviceValue:
        return hvAnswer(static_cast<IHvDeviceValue*>(this), this, out);
    case hv::kIID_TransBooleanEx:
        return hvAnswer(static_cast<IHvTransBooleanEx*>(this), this, out);
    case hv::kIID_Serialize:
        return hvAnswer(static_cast<IHvSerialize*>(this), this, out);
    default:
        return answerCommon(iid, out, this, this);
    }
}
