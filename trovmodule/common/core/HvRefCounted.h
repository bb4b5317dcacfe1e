#pragma once
// One plain reference count shared by all interface tables of an object.
// The count starts at 0; the factory's query takes it to 1.
#include "HvInterfaces.h"

template <class... Interfaces>
class HvRefCounted : public Interfaces... {
public:
    uint32_t AddRef() override { return static_cast<uint32_t>(++m_refCount); }
    uint32_t Release() override
    {
        int32_t left = --m_refCount;
        if (left == 0) {
            delete this;
        }
        return static_cast<uint32_t>(left);
    }
    int32_t refCount() const { return m_refCount; }

protected:
    HvRefCounted() = default;

    int32_t m_refCount = 0;
};

// Hands out an interface pointer and counts on the answering object.
template <class T, class Counter>
int32_t hvAnswer(T* part, Counter* counter, void** out)
{
    *out = part;
    counter->AddRef();
    return 0;
}

inline int32_t hvRefuse(void** out)
{
    *out = nullptr;
    return static_cast<int32_t>(0x80000004u);
}
