#include "CHvCapFloat.h"

int32_t CHvCapFloat::QueryInterface(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_IDObserver:
        return hvAnswer(static_cast<IHvIDObserver*>(this), this, out);
    case hv::kIID_DeviceValue:
        return hvAnswer(static_cast<IHvDeviceValue*>(this), this, out);
    case hv::kIID_TransFloat:
        return hvAnswer(static_cast<IHvTransFloat*>(this), this, out);
    default: {
        int32_t result = answerCommon(iid, out, this, this);
        return result == hv::kHvOk ? result : refuseInterface(out, HvFloatTraits::logs());
    }
    }
}
