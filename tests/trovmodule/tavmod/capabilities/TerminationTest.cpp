// Ending a bulb or time exposure: startable only while a release runs or
// bulb is set in manual exposure, never while a movie records; a start
// without a record sends zeros. Cancelling a raised mirror.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "HvModuleLog.h"

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

constexpr uint32_t kTerminate = kHvTROVCapability_TerminateCapture;

int32_t start(IHvCapability* c, void* data = nullptr)
{
    return c->Operation(hv::kCmdStart, hv::kDataGeneric, data, nullptr);
}

class Termination : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.sibling(kHvTROVCapability_ExposureMode, 1);
        world.sibling(kHvTROVCapability_ShutterSpeed, 0x10FA);
        world.sibling(kHvTROVCapability_ShootingMode, 0);
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        terminate = world.create(kHvClassCHvCapTerminateCapture.classId);
        ASSERT_TRUE(world.initialize(terminate));
        world.sink.events.clear();
    }

    FakeSource world;
    IHvCapability* terminate = nullptr;
};

TEST_F(Termination, StartableWhileAReleaseRunsOrBulbInManual)
{
    EXPECT_EQ(start(terminate), hv::kOpFailed);
    EXPECT_FALSE(world.facade.called("TerminateBulb"));
    world.sibling(kHvTROVCapability_ShootingMode).change(2);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kTerminate}}));
    uint32_t parameters[2] = {30, 300};
    EXPECT_EQ(start(terminate, parameters), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["TerminateBulb"].dwParam1, 30u);
    EXPECT_EQ(world.facade.lastCommands["TerminateBulb"].dwParam2, 300u);
    // The owner's third identifier (the spare one, 0 here), not the next item's 7.
    EXPECT_EQ(world.facade.lastCommands["TerminateBulb"].ulItemID, 0u);

    // The control service's cancel gives no record: zeros, never a read.
    EXPECT_EQ(start(terminate), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["TerminateBulb"].dwParam1, 0u);
    EXPECT_EQ(world.facade.lastCommands["TerminateBulb"].dwParam2, 0u);

    // Bulb in manual exposure, whatever the release mode.
    world.sibling(kHvTROVCapability_ShootingMode).change(0);
    world.sibling(kHvTROVCapability_ExposureMode).change(3);
    world.sibling(kHvTROVCapability_ShutterSpeed).change(555);
    EXPECT_EQ(start(terminate), hv::kOpDone);

    // Never while a movie records to the card.
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kTerminate}}));
    EXPECT_EQ(start(terminate), hv::kOpFailed);
    tagHvTROVCapInfo info {};
    ASSERT_TRUE(terminate->GetInfo(&info));
    EXPECT_EQ(info.ulVisibility & 0x20u, 0x20u);
}

TEST_F(Termination, BusyCameraCountsAsDone)
{
    world.sibling(kHvTROVCapability_ShootingMode).change(1);
    world.facade.failures["TerminateBulb"] = hv::kErrBusy;
    EXPECT_EQ(start(terminate), hv::kOpDone);
    world.facade.failures["TerminateBulb"] = 9;
    EXPECT_EQ(start(terminate), hv::kOpFailed);
}

TEST(TerminationAlone, MirrorUpCancelNeedsTheRecordingState)
{
    // Without it the cancel does not come up (kind 5) and says nothing.
    FakeSource bare;
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* lone = bare.create(kHvClassCHvCapMirrorUpCancel.classId);
    EXPECT_FALSE(bare.initialize(lone));
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(vendortest::errorKind(lone), hv::kErrUnexpected);
    EXPECT_EQ(logcapture::lines(), std::vector<std::string> {});

    FakeSource world;
    world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    auto* cancel = world.create(kHvClassCHvCapMirrorUpCancel.classId);
    ASSERT_TRUE(world.initialize(cancel));
    EXPECT_EQ(cancel->Operation(hv::kCmdStart, 0, nullptr, nullptr), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("MirrorUpCancel"));
    EXPECT_EQ(world.facade.lastCommands["MirrorUpCancel"].ulItemID, 0u) << "the spare identifier, not the item's 7";
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kHvTROVCapability_MirrorUpCancel}}));
    EXPECT_EQ(cancel->Operation(hv::kCmdStart, 0, nullptr, nullptr), hv::kOpFailed);
}

} // namespace
