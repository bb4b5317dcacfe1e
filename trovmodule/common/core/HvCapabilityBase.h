#pragma once
// What every capability shares: one count, no asynchronous task unless it
// starts one, and the answers by identifier for its common parts.
#include "HvRefCounted.h"

template <class... Interfaces>
class HvCapabilityBase : public HvRefCounted<IHvCapability, Interfaces...> {
public:
    // Capabilities that start a task override both.
    bool AbortTask(IHvUnknown*) override { return true; }
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
};

// 0 and 0x8001 the capability, 1 its error record, 2 its parent link and 3
// its IHvInitialize where the class has them; anything else refused.
template <class Cap>
int32_t hvAnswerCapability(Cap* self, uint32_t iid, void** out, IHvError* error, IHvParent* parent,
                           IHvInitialize* init)
{
    auto* capability = static_cast<IHvCapability*>(self);
    switch (iid) {
    case 0:
    case 0x8001:
        return hvAnswer(capability, capability, out);
    case 1:
        return error != nullptr ? hvAnswer(error, capability, out) : hvRefuse(out);
    case 2:
        return parent != nullptr ? hvAnswer(parent, capability, out) : hvRefuse(out);
    case 3:
        return init != nullptr ? hvAnswer(init, capability, out) : hvRefuse(out);
    default:
        return hvRefuse(out);
    }
}
