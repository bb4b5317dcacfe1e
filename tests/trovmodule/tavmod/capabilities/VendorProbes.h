#pragma once
// Short looks into a capability under test: its value faces, its operation
// bits as GetInfo reports them. The world keeps every capability alive, so
// the faces are handed out without a count.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "../../common/LogCapture.h"
#include "CHvCapEnumeration.h"
#include "HvModuleLog.h"
#include "HvInterfaces.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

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

// The kind and code a capability recorded last.
inline std::pair<int32_t, uint32_t> errorOf(IHvCapability* c)
{
    int32_t kind = 0;
    uint32_t code = 0;
    int32_t sub = 0;
    faceOf<IHvError>(c, hv::kIID_Error)->GetError(&kind, &code, &sub);
    return {kind, code};
}

// An operation a capability refuses, with the kind and code it records.
struct Refusal {
    uint32_t command;
    uint32_t dataType;
    void* data;
    int32_t kind;
    uint32_t code;
};

inline void expectRefused(IHvCapability* c, const Refusal& r)
{
    EXPECT_EQ(c->Operation(r.command, r.dataType, r.data, nullptr), hv::kOpFailed) << std::hex << r.code;
    const auto [kind, code] = errorOf(c);
    EXPECT_EQ(kind, r.kind) << std::hex << r.code;
    EXPECT_EQ(code, r.code) << std::hex << code;
}

// A table of refusals, each by the capability named.
struct RefusalBy {
    IHvCapability* capability;
    Refusal refusal;
};

inline void expectRefused(std::initializer_list<RefusalBy> cases)
{
    for (const RefusalBy& k : cases) {
        expectRefused(k.capability, k.refusal);
    }
}

// The enumeration record a get of the selection fills.
inline tagHvTROVEnum selectionOf(IHvCapability* c)
{
    tagHvTROVEnum record {};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    return record;
}

// Runs `run` with the module's log lines captured afresh; its answer.
template <class Run>
auto withLogCaptured(Run run)
{
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    const auto answer = run();
    hvlog::setOutput(nullptr, nullptr);
    return answer;
}

// A get of the wrong data type, refused by a class whose get is its own:
// kind 2 in the class's unit, and no line written.
inline void expectOwnGetRefusal(IHvCapability* c, uint32_t wrongType, uint32_t unit)
{
    uint32_t value = 0;
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    EXPECT_EQ(c->Operation(hv::kCmdGet, wrongType, &value, nullptr), hv::kOpFailed);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::lines().empty()) << logcapture::lines().front();
    const auto [kind, code] = errorOf(c);
    EXPECT_EQ(kind, hv::kErrDataType);
    EXPECT_EQ(code >> 16, unit) << std::hex << code;
}

inline IHvTransInteger* integerOf(IHvCapability* c)
{
    return faceOf<IHvTransInteger>(c, hv::kIID_TransInteger);
}

inline IHvIDObserver* observerOf(IHvCapability* c)
{
    return faceOf<IHvIDObserver>(c, hv::kIID_IDObserver);
}

// An observer that notes the value its capability answers while it tells
// of a change.
class ValueWatcher : public CountingObserver {
public:
    explicit ValueWatcher(IHvCapability* c)
        : CountingObserver(c)
        , m_value(integerOf(c))
    {
    }
    bool UpdateObserver(uint32_t, int32_t) override
    {
        seen.push_back(m_value->GetValue());
        return true;
    }
    std::vector<uint32_t> seen;

private:
    IHvTransInteger* m_value;
};

} // namespace vendortest
