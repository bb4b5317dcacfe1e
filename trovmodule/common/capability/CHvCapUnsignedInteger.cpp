#include "CHvCapUnsignedInteger.h"

namespace {

template <class Cap>
int32_t answerNumeric(Cap* self, uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_IDObserver:
        return hvAnswer(static_cast<IHvIDObserver*>(self), self, out);
    case hv::kIID_DeviceValue:
        return hvAnswer(static_cast<IHvDeviceValue*>(self), self, out);
    case hv::kIID_TransInteger:
        return hvAnswer(static_cast<IHvTransInteger*>(self), self, out);
    default:
        return hv::kHvNoInterface;
    }
}

} // namespace

int32_t CHvCapUnsignedInteger::QueryInterface(uint32_t iid, void** out)
{
    int32_t result = answerNumeric(this, iid, out);
    if (result == hv::kHvOk) {
        return result;
    }
    result = answerCommon(iid, out, this, this);
    return result == hv::kHvOk ? result : refuseInterface(out, HvUnsignedTraits::logs());
}

int32_t CHvCapInteger::QueryInterface(uint32_t iid, void** out)
{
    int32_t result = answerNumeric(this, iid, out);
    if (result == hv::kHvOk) {
        return result;
    }
    result = answerCommon(iid, out, this, this);
    return result == hv::kHvOk ? result : refuseInterface(out, HvIntegerTraits::logs());
}
