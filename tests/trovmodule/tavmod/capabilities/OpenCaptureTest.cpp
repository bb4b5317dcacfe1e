// Focus-shift capture and ending an open capture: the model layer's start
// bit, the run type, the external flash marked as used, and the camera's
// refusals.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "ConfiguredEntry.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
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
    // A warning that lets the run go on is not the start's error; one that stops it is.
    world.facade.warningFails = true;
    world.facade.warning = 0x4001;
    EXPECT_EQ(start(c), hv::kOpDone);
    EXPECT_EQ(errorKind(c), 0);
    world.facade.warning = 0x0001;
    EXPECT_EQ(start(c), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), 11);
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

// On the configured road the release, the focus-shift run and the end of an
// open capture trace their start bit before and after the rules (the focus
// shift under the release's name); the AF release writes no such line.
TEST_F(OpenCapture, ConfiguredRulesAreTracedAroundTheStartBit)
{
    const struct {
        const HvCapabilityIdentity& row;
        const char* traced; // null: untraced
    } cases[] = {
        {kHvClassCHvCapCaptureAsync, "CHvCapCaptureAsync"},
        {kHvClassCHvCapCaptureFocusShiftAsync, "CHvCapCaptureAsync"},
        {kHvClassCHvCapTerminateOpenCaptureV, "CHvCapTerminateOpenCaptureV"},
        {kHvClassCHvCapAFCaptureAsync, nullptr},
    };
    world.modelBit = 64;
    auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    world.sibling(kHvTROVCapability_ShutterSpeed, (1u << 16) | 250);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.classId);
        recording.value = 0;
        vendortest::useModelEntries({vendortest::entryWatching(
            c.row.capabilityId, hv::kOpStart, kHvTROVCapability_MovRecInCardStatus, {{1, false}})});
        auto* capture = make(c.row);
        ASSERT_NE(capture, nullptr);
        world.sink.events.clear();
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        recording.change(1);
        hvlog::setOutput(nullptr, nullptr);
        EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, c.row.capabilityId}}));
        const std::string name = c.traced != nullptr ? c.traced : "CHvCap";
        EXPECT_EQ(logcapture::loggedAt("1 2 ", name + "::UpdateObserver m_ulOperation = 1 Start"), c.traced != nullptr);
        EXPECT_EQ(logcapture::loggedAt("1 2 ", name + "::UpdateObserver m_ulOperation = 0 End bEventCall = true"),
            c.traced != nullptr);
        EXPECT_EQ(logcapture::loggedAt("1 2 ", "::UpdateObserver m_ulOperation"), c.traced != nullptr);
        world.releaseAll();
        vendortest::clearModelEntries();
    }
}

} // namespace
