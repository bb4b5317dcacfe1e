// The movie microphone mode: only the codes the camera takes are written;
// a camera report is stored, told and re-runs the configured rules.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;
using vendortest::errorKind;

constexpr uint32_t kMicrophone = kHvTROVCapability_MovieRecMicrophone;

TEST(MovieMicrophone, WritesOnlyTheCodesTheCameraTakes)
{
    FakeSource world;
    world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    TrovCapabilityEntry entry;
    entry.capId = kMicrophone;
    entry.defaultOperation = 0x16;
    TrovObserverRule rule;
    rule.observedCapId = kHvTROVCapability_MovRecInCardStatus;
    rule.applicable = true;
    rule.operationCheck = true;
    rule.valueOperationMap = {{1, false}};
    entry.observerRules.push_back(rule);
    vendortest::useModelEntries({entry});
    auto* mic = world.create(kHvClassCHvCapMovieRecMicrophone.classId);
    ASSERT_TRUE(world.initialize(mic));

    for (uint32_t code : {0u, 4u, 5u}) {
        EXPECT_EQ(mic->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{code}), nullptr),
                  hv::kOpDone)
            << code;
        EXPECT_EQ(world.facade.properties["DeviceMovieRecMicrophone"].value, static_cast<int32_t>(code));
    }
    EXPECT_EQ(mic->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(2), nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(mic), hv::kErrRange);
    EXPECT_EQ(world.facade.properties["DeviceMovieRecMicrophone"].value, 5);

    // A report: stored and told with event 6; during a recording the rule
    // withdraws the set (event 267) and the report's event becomes 4.
    void* p = nullptr;
    ASSERT_EQ(mic->QueryInterface(hv::kIID_TransInteger, &p), hv::kHvOk);
    auto* value = static_cast<IHvTransInteger*>(p);
    world.sink.events.clear();
    EXPECT_TRUE(value->SetValue(1));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, kMicrophone}}));
    world.sibling(kHvTROVCapability_MovRecInCardStatus).value = 1;
    world.sink.events.clear();
    EXPECT_TRUE(value->SetValue(2));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kMicrophone}, {4, kMicrophone}}));
    value->Release();
}

} // namespace
