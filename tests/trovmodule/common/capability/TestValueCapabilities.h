#pragma once
// Value capabilities with a scripted camera behind ReadValue and WriteValue,
// and an observer that counts what it is told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CHvCapArray.h"
#include "CHvCapBoolean.h"
#include "CHvCapDateTimeBasic.h"
#include "CHvCapEnumFloat.h"
#include "CHvCapEnumPackedString.h"
#include "CHvCapEnumString.h"
#include "CHvCapEnumUnsignedLong.h"
#include "CHvCapFloat.h"
#include "CHvCapGroup.h"
#include "CHvCapPoint.h"
#include "CHvCapRange.h"
#include "CHvCapString.h"
#include "CHvCapStringSteps.h"
#include "CHvCapUnsignedInteger.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvRefCounted.h"

namespace testcaps {

// What the scripted camera answers next.
struct Camera {
    int32_t readFailKind = 0;  // 0: the read succeeds
    int32_t writeFailKind = 0; // 0: the write succeeds
    int reads = 0;
    int writes = 0;
    std::function<void()> onRead; // changes the cached value like a camera would
};

template <class Base>
class Scripted : public Base {
public:
    explicit Scripted(Camera& camera) : m_camera(camera) { this->AddRef(); }
    bool Initialize() override { return true; }
    bool ReadValue(IHvUnknown**) override
    {
        ++m_camera.reads;
        if (m_camera.readFailKind != 0) {
            this->error().SetError(m_camera.readFailKind, 0x11FFFF, 0);
            return false;
        }
        if (m_camera.onRead) {
            m_camera.onRead();
        }
        return true;
    }
    bool WriteValue(IHvUnknown**) override
    {
        ++m_camera.writes;
        if (m_camera.writeFailKind != 0) {
            this->error().SetError(m_camera.writeFailKind, 0x11FFFE, 0);
            return false;
        }
        return true;
    }
    // Access to the base's protected members for arranging a test.
    Base& base() { return *this; }

private:
    Camera& m_camera;
};

class CountingObserver : public HvRefCounted<IHvIDObserver> {
public:
    CountingObserver() { AddRef(); }
    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        if (iid == hv::kIID_Self || iid == hv::kIID_IDObserver) {
            return hvAnswer(static_cast<IHvIDObserver*>(this), this, out);
        }
        if (iid == hv::kIID_Error) {
            return hvAnswer(static_cast<IHvError*>(&error), this, out);
        }
        return hvRefuse(out);
    }
    bool UpdateObserver(uint32_t id, int32_t flag) override
    {
        ids.push_back(id);
        lastFlag = flag;
        if (refuse) {
            error.SetError(77, 0x1234, 0);
        }
        return !refuse;
    }
    std::vector<uint32_t> ids;
    int32_t lastFlag = -1;
    bool refuse = false;
    CHvError error{static_cast<IHvIDObserver*>(this)};
};

inline void* arg(uintptr_t value)
{
    return reinterpret_cast<void*>(value);
}

// The name table is filled when a module context is made; value tests that
// read descriptions fill it themselves.
inline void setUpNameTable()
{
    HvComPtr<IHvResourceManager> resources;
    ASSERT_EQ(HvCoCreateInstance(0x8003, hv::kIID_ResourceManager, resources.out()), 0);
    resources->SetUpTable(1);
}

inline int32_t kindOf(CHvCapCommon& capability)
{
    return capability.error().GetErrorKind();
}

} // namespace testcaps
