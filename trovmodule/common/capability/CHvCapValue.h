#pragma once
// What every value type repeats: its interface tables (initialisation, the
// value interfaces, observer entry, camera read and write), the common parts,
// detaching the observers on Uninitialize and an observer entry that accepts
// every change. A value type states only what it adds.
#include <cstdint>

#include "CHvCapCommon.h"
#include "HvCapabilityBase.h"

template <class... ValueInterfaces>
class CHvCapValue : public HvCapabilityBase<IHvInitialize, ValueInterfaces..., IHvIDObserver, IHvDeviceValue>,
                    public CHvCapCommon {
public:
    void Uninitialize() override { uninitializeObservers(); }
    bool UpdateObserver(uint32_t, int32_t) override { return true; }

protected:
    explicit CHvCapValue(uint32_t locationBase) : CHvCapCommon(static_cast<IHvCapability*>(this), locationBase) {}
};

// A value type that is also saved and restored as an item of a fixed size.
template <uint32_t ItemSize, class... ValueInterfaces>
class CHvCapSerialValue : public CHvCapValue<IHvSerialize, ValueInterfaces...> {
public:
    uint32_t GetItemSize() override { return ItemSize; }

protected:
    using CHvCapValue<IHvSerialize, ValueInterfaces...>::CHvCapValue;
};
