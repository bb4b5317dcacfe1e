// Focus-shift capture and ending an open capture: the model layer's start
// bit, the run type, the external flash marked as used, and the camera's
// refusals.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::errorKind;

int32_t start(IHvCapability* c)
{
    return c->Operation(hv::kCmdStart, hv::kDataNone, nullptr, nullptr);
}

class OpenCapture : public vendortest::WorldTest {};

TEST_F(OpenCapture, FocusShiftMarksTheFlashUsed)
{
    world.sibling(kHvTROVCapability_ExternalFlashStatus, 0);
    TrovCapabilityEntry entry;
    entry.capId = kHvClassCHvCapCaptureFocusShiftAsync.capabilityId;
    entry.defaultOperation = hv::kOpStart;
    entry.description = "focus shift";
    TrovObserverRule rule;
    rule.observedCapId = kHvTROVCapability_ExternalFlashStatus;
    entry.observerRules.push_back(rule);
    vendortest::useModelEntries({entry});
    auto* c = make(kHvClassCHvCapCaptureFocusShiftAsync);
    ASSERT_EQ(start(c), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["CaptureFocusShift"].dwParam1, 2u);
    EXPECT_TRUE(world.facade.called("GetWarningStatus"));
    EXPECT_EQ(world.siblings.at(kHvTROVCapability_ExternalFlashStatus)->value, 1u);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, kHvTROVCapability_ExternalFlashStatus}}));
}

TEST_F(OpenCapture, TerminationFollowsTheModelLayerAndTheCamera)
{
    vendortest::useModelEntries({{kHvClassCHvCapTerminateOpenCaptureV.capabilityId, 0}});
    auto* refused = make(kHvClassCHvCapTerminateOpenCaptureV);
    EXPECT_EQ(start(refused), hv::kOpFailed);
    EXPECT_EQ(errorKind(refused), hv::kErrNotSupported);
    world.releaseAll();

    vendortest::useModelEntries({{kHvClassCHvCapTerminateOpenCaptureV.capabilityId, hv::kOpStart}});
    auto* c = make(kHvClassCHvCapTerminateOpenCaptureV);
    ASSERT_EQ(start(c), hv::kOpDone);
    EXPECT_FALSE(world.facade.called("GetWarningStatus")) << "no warning check";
    world.facade.failures["TerminateOpenCaptureV"] = hv::kErrBusy;
    EXPECT_EQ(start(c), hv::kOpDone) << "busy counts as done";
    world.facade.failures["TerminateOpenCaptureV"] = 21;
    EXPECT_EQ(start(c), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), 21);
}

} // namespace
