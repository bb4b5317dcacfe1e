#pragma once
// The device-value table of a class whose camera read takes no task: the
// read is the class's own exchange with the camera, the write sends nothing.
// It counts on the object it belongs to.
#include "HvInterfaces.h"

template <class Owner> class CHvDeviceValueFace final : public IHvDeviceValue {
public:
    explicit CHvDeviceValueFace(Owner& owner)
        : m_owner(owner)
    {
    }
    int32_t QueryInterface(uint32_t iid, void** out) override { return m_owner.QueryInterface(iid, out); }
    uint32_t AddRef() override { return m_owner.AddRef(); }
    uint32_t Release() override { return m_owner.Release(); }
    bool ReadValue(IHvUnknown**) override { return m_owner.ReadValue(); }
    bool WriteValue(IHvUnknown**) override { return true; }

private:
    Owner& m_owner;
};
