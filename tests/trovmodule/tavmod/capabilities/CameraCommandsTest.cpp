// The dust-reference capture and the menu-bank reset: when the camera's
// state allows them, and what they send.
#include <gtest/gtest.h>

#include <vector>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::errorKind;
using vendortest::Event;
using vendortest::FakeSource;

// The start carries no data; the raw result comes back so a test can tell kOpDone from kOpFailed
// and then ask for the error kind.
int32_t start(IHvCapability* c)
{
    return c->Operation(hv::kCmdStart, 0, nullptr, nullptr);
}

TEST(CameraCommands, DustImageFollowsTheCameraState)
{
    FakeSource world;
    world.sibling(kHvTROVCapability_LensInfo, 0x10000);
    world.sibling(kHvTROVCapability_ShutterSpeed, 0x10FA);
    world.sibling(kHvTROVCapability_LiveViewStatus, 0);
    world.sibling(kHvTROVCapability_LiveViewSelector, 1);
    world.sibling(kHvTROVCapability_SaveMedia, 1);
    world.sibling(kHvTROVCapability_ExternalFlashStatus, 3);
    auto* dust = world.create(kHvClassCHvCapCaptureDustImage.classId);
    ASSERT_TRUE(world.initialize(dust));
    // Selector 1 without a movie release button counts as movie live view.
    EXPECT_EQ(start(dust), hv::kOpFailed);
    // The button is added after initialize, with no second initialize, before the selector moves
    // from 1 to 0.
    world.sibling(kHvTROVCapability_MovieReleaseButton, 0);
    world.sibling(kHvTROVCapability_LiveViewSelector).change(0);
    // Drops whatever the selector change raised, so the emptiness check below covers the start
    // alone.
    world.sink.events.clear();
    EXPECT_EQ(start(dust), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["TakeDustImage"].dwParam1, 1u);
    EXPECT_TRUE(world.sink.events.empty()) << "the flash status was not 0";

    world.sink.events.clear();
    // This lens value takes the capture away and is announced by a single event 4. The old value
    // is put back afterwards, so the warning cases fail or pass for their own reason.
    world.sibling(kHvTROVCapability_LensInfo).change(0x30000);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kHvTROVCapability_CaptureDustImage}}));
    EXPECT_EQ(start(dust), hv::kOpFailed);
    world.sibling(kHvTROVCapability_LensInfo).change(0x10000);

    // A warning word with bit 0x1 lets it through; bulb does not.
    world.facade.warningFails = true;
    // 0x2 has bit 0x1 clear, so the start fails. 0x3 has both bits set and runs, which shows that
    // the other bit does not stop it.
    world.facade.warning = 0x2;
    EXPECT_EQ(start(dust), hv::kOpFailed);
    world.facade.warning = 0x3;
    EXPECT_EQ(start(dust), hv::kOpDone);
    // The warning word is still 0x3, which has just let a start through, so the refusal with kind
    // 68 comes from the shutter value alone.
    world.sibling(kHvTROVCapability_ShutterSpeed).change(555);
    EXPECT_EQ(start(dust), hv::kOpFailed);
    EXPECT_EQ(errorKind(dust), 68);
}

// A failed warning read of bit 0x1 lets the capture run and leaves no error
// behind; with that bit clear its kind is the start's error.
TEST(CameraCommands, DustImageKeepsTheWarningKindOnlyWhenItStops)
{
    struct Case {
        int32_t warning;
        int32_t result;
        int32_t kind;
    };
    // Kind 0 in the first row means that a read which failed but let the capture run is not
    // reported as an error later.
    const Case cases[] = {{0x1, hv::kOpDone, 0}, {0x2, hv::kOpFailed, 11}};
    for (const Case& c : cases) {
        // A new world for each row keeps the error kind of one case from being read in the next.
        FakeSource world;
        // The live-view, selector and media siblings of the test above are left out here, and the
        // capture still initializes without them.
        world.sibling(kHvTROVCapability_LensInfo, 0x10000);
        world.sibling(kHvTROVCapability_ShutterSpeed, 0x10FA);
        world.sibling(kHvTROVCapability_ExternalFlashStatus, 3);
        auto* dust = world.create(kHvClassCHvCapCaptureDustImage.classId);
        ASSERT_TRUE(world.initialize(dust));
        world.facade.warningFails = true;
        world.facade.warning = c.warning;
        EXPECT_EQ(start(dust), c.result) << c.warning;
        EXPECT_EQ(errorKind(dust), c.kind) << c.warning;
    }
}

// The menu-bank reset and the preset sender fail without a line when a state
// they watch is missing.
TEST(CameraCommands, MissingWatchedStatesFailQuietly)
{
    // The list holds the siblings created before the capability; whatever it leaves out is the
    // missing state under test.
    struct Case {
        const HvCapabilityIdentity& row;
        std::vector<uint32_t> present;
    };
    // The preset sender is tried with none, two and three siblings and still refuses to
    // initialize, so having some of its states is not enough. The list's size in the failure
    // message tells these rows apart.
    const Case cases[] = {
        {kHvClassCHvCapResetMenuBank, {}},
        {kHvClassCHvCapWBPresetData, {}},
        {kHvClassCHvCapWBPresetData, {kHvTROVCapability_WBGainBlue, kHvTROVCapability_WBGainRed}},
        {kHvClassCHvCapWBPresetData,
         {kHvTROVCapability_WBGainBlue, kHvTROVCapability_WBGainRed, kHvTROVCapability_SpotWBMode}},
    };
    for (const Case& row : cases) {
        FakeSource world;
        for (uint32_t id : row.present) {
            world.sibling(id, 0);
        }
        // The captured lines outlive a case, so without this a line from an earlier test would
        // break the comparison with an empty list.
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        IHvCapability* c = world.create(row.row.classId);
        // EXPECT goes on after a failure where ASSERT would leave the test, so the log output is
        // still reset below.
        EXPECT_FALSE(world.initialize(c));
        hvlog::setOutput(nullptr, nullptr);
        EXPECT_EQ(errorKind(c), 5) << row.present.size();
        EXPECT_EQ(logcapture::lines(), std::vector<std::string>{}) << row.present.size();
    }
}

TEST(CameraCommands, MenuBankResetWaitsForTheRecording)
{
    FakeSource world;
    // Must exist before initialize: the first row of the test above shows the reset failing when
    // no sibling is there.
    world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    auto* reset = world.create(kHvClassCHvCapResetMenuBank.classId);
    ASSERT_TRUE(world.initialize(reset));
    EXPECT_EQ(start(reset), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetResetMenuBank"].lValue, 1);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    // The sink was not cleared beforehand, so the exact match also shows that neither initialize
    // nor the successful start raised an event.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kHvTROVCapability_ResetMenuBank}}));
    EXPECT_EQ(start(reset), hv::kOpFailed);
    EXPECT_EQ(errorKind(reset), hv::kErrNotSupported);
}

} // namespace

namespace {

// Each test gets its own world whose siblings permit the pre-capture, so a test needs to change
// only the state it is about.
class PreCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.sibling(kHvTROVCapability_ExposureMode, 3);
        // The high half holds 1 and the low half 250, which reads as 1/250 of a second.
        world.sibling(kHvTROVCapability_ShutterSpeed, (1u << 16) | 250);
        world.sibling(kHvTROVCapability_LiveViewStatus, 0);
        // This number comes back as the command's lValue, so the 4 checked in the first test is
        // the preset.
        world.sibling(kHvTROVCapability_WBPresetNumber, 4);
        pre = world.create(kHvClassCHvCapPreCapture.classId);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a capability
        // that did not initialize.
        ASSERT_TRUE(world.initialize(pre));
    }

    FakeSource world;
    IHvCapability* pre = nullptr;
};

TEST_F(PreCapture, RunsForThePresetAndTellsItsObservers)
{
    EXPECT_EQ(start(pre), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["PreCapture"].lValue, 4);
    // A busy answer from the camera counts as done for the start, not as an error.
    world.facade.failures["PreCapture"] = hv::kErrBusy;
    EXPECT_EQ(start(pre), hv::kOpDone);
}

// A failed warning read of bit 0x1 lets the pre-capture run with no error
// kept; with that bit clear its kind is the start's error.
TEST_F(PreCapture, KeepsTheWarningKindOnlyWhenItStops)
{
    const struct {
        int32_t warning;
        int32_t result;
        int32_t kind;
    } cases[] = {{0x1, hv::kOpDone, 0}, {0x2, hv::kOpFailed, 11}};
    world.facade.warningFails = true;
    for (const auto& c : cases) {
        world.facade.warning = c.warning;
        EXPECT_EQ(start(pre), c.result) << c.warning;
        EXPECT_EQ(errorKind(pre), c.kind) << c.warning;
    }
}

TEST_F(PreCapture, ForbiddenForLongExposuresTimeLiveViewAndSceneModes)
{
    // Speeds of 30/1 and 60/1 show that the limit lies between 30 and 60 seconds. 777 and 555 have
    // an empty high half, so they are no such fractions: the first is refused and the second
    // allowed, although the dust capture above refuses 555.
    const struct {
        uint32_t capabilityId;
        uint32_t value;
        bool allowed;
    } cases[] = {
        {kHvTROVCapability_ShutterSpeed, (60u << 16) | 1, false},
        {kHvTROVCapability_ShutterSpeed, (30u << 16) | 1, true},
        {kHvTROVCapability_ShutterSpeed, 777, false},
        {kHvTROVCapability_ShutterSpeed, 555, true},
        {kHvTROVCapability_LiveViewStatus, 3, false},
        {kHvTROVCapability_ExposureMode, 14, false},
    };
    for (const auto& c : cases) {
        auto& sibling = world.sibling(c.capabilityId);
        const uint32_t before = sibling.value;
        sibling.change(c.value);
        EXPECT_EQ(start(pre) == hv::kOpDone, c.allowed) << std::hex << c.capabilityId << " " << c.value;
        if (!c.allowed) {
            EXPECT_EQ(errorKind(pre), hv::kErrNotSupported);
        }
        // Back to the permitted state before the next row. Otherwise live view would still be 3
        // when exposure mode 14 is tried, and the refusal would say nothing about the mode.
        sibling.change(before);
    }
}

} // namespace
