#pragma once
// Short looks into a capability under test: its value faces, its operation
// bits as GetInfo reports them. The world keeps every capability alive, so
// the faces are handed out without a count.
#include <gtest/gtest.h>

#include "CHvCapEnumeration.h"
#include "HvInterfaces.h"
#include "HvTrovConstants.h"

namespace vendortest {

inline CHvCapEnumeration* enumOf(IHvCapability* c)
{
    return dynamic_cast<CHvCapEnumeration*>(c);
}

inline uint32_t operationsOf(IHvCapability* c)
{
    tagHvTROVCapInfo info {};
    EXPECT_TRUE(c->GetInfo(&info));
    return info.ulOperations;
}

template <class Face> Face* faceOf(IHvCapability* c, uint32_t iid)
{
    void* p = nullptr;
    EXPECT_EQ(c->QueryInterface(iid, &p), hv::kHvOk);
    auto* face = static_cast<Face*>(p);
    if (face != nullptr) {
        face->Release();
    }
    return face;
}

inline IHvTransInteger* integerOf(IHvCapability* c)
{
    return faceOf<IHvTransInteger>(c, hv::kIID_TransInteger);
}

inline IHvIDObserver* observerOf(IHvCapability* c)
{
    return faceOf<IHvIDObserver>(c, hv::kIID_IDObserver);
}

} // namespace vendortest
