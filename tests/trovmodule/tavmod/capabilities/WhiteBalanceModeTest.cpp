// The still white-balance mode: the camera's mode and preset number folded
// into one entry, the order of the two writes, two notifications per set (the write's and the set's),
// and the sibling states that make it read-only.
#include <gtest/gtest.h>

#include <algorithm>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

constexpr uint32_t kWB = kHvTROVCapability_WBMode;

// Each test calls start() first: the sibling pointers stay null until then, and the capability
// exists only from that call on. Tests then play the camera with camera() and the surroundings
// with change() on a sibling.
class WhiteBalanceMode : public ::testing::Test {
protected:
    // Siblings and camera values are in place before the capability is created, because
    // initialising fails when a required sibling is absent. The starting states (exposure mode 3,
    // the others 0) leave the mode settable.
    IHvCapability* start(int32_t mode, int32_t preset = 0)
    {
        spot = &world.sibling(kHvTROVCapability_SpotWBMode, 0);
        recording = &world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        movieWB = &world.sibling(kHvTROVCapability_MovieWBMode, 0);
        exposure = &world.sibling(kHvTROVCapability_ExposureMode, 3);
        camera(mode, preset);
        IHvCapability* c = world.create(kHvClassCHvCapWBMode.classId);
        EXPECT_TRUE(world.initialize(c));
        return c;
    }
    // Changes only what the camera would answer and tells nobody, so the capability learns of it
    // at its next get or report.
    void camera(int32_t mode, int32_t preset)
    {
        world.facade.properties["DeviceWBMode_5005"].value = mode;
        world.facade.properties["DeviceWBMode_D01F"].value = preset;
    }
    uint32_t index(IHvCapability* c)
    {
        tagHvTROVEnum record {};
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
        return record.ulIndex;
    }
    static bool settable(IHvCapability* c)
    {
        tagHvTROVCapInfo info {};
        c->GetInfo(&info);
        return (info.ulOperations & hv::kOpSet) != 0;
    }

    FakeSource world;
    vendortest::FakeSibling* spot = nullptr;
    vendortest::FakeSibling* recording = nullptr;
    vendortest::FakeSibling* movieWB = nullptr;
    vendortest::FakeSibling* exposure = nullptr;
};

TEST_F(WhiteBalanceMode, PresetNumberFoldsIntoTheMode)
{
    IHvCapability* c = start(9, 3);
    // Mode 9 counts only with a fitting preset number: 3 gives entry 9, while 0 and 7 fall back to
    // entry 0. Modes 12 and 3 keep their own entry beside preset numbers 1 and 5, and the unknown
    // mode 99 becomes 0.
    const struct {
        int32_t mode, preset;
        uint32_t index;
    } cases[] = {{9, 3, 9}, {9, 0, 0}, {9, 7, 0}, {12, 1, 12}, {3, 5, 3}, {99, 0, 0}};
    for (const auto& k : cases) {
        // No report follows the change, so each expected index also shows that a get asks the
        // camera again.
        camera(k.mode, k.preset);
        EXPECT_EQ(index(c), k.index) << k.mode << "/" << k.preset;
    }
}

TEST_F(WhiteBalanceMode, PresetSixWritesTheNumberThenTheModeAndTellsObserversTwice)
{
    IHvCapability* c = start(0);
    vendortest::CountingObserver observer(c);
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(12), nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceWBMode_D01F"].value, 6);
    EXPECT_EQ(world.facade.properties["DeviceWBMode_5005"].value, 12);
    const auto& calls = world.facade.calls;
    // A write that never happened would be found at end(). A missing preset write therefore fails
    // here, and a missing mode write is caught by the value check above.
    EXPECT_LT(std::find(calls.begin(), calls.end(), "SetWBMode_D01F"),
        std::find(calls.begin(), calls.end(), "SetWBMode_5005"));
    EXPECT_EQ(observer.calls, 2); // the write's own notification and the set's
    // A refused preset number leaves the mode unwritten and the selection as it was.
    world.facade.failures["SetWBMode_D01F"] = hv::kErrDeviceLost;
    // The successful set above left SetWBMode_5005 in the list, which would hide whether the
    // refused set sent it.
    world.facade.calls.clear();
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(7), nullptr), hv::kOpFailed);
    EXPECT_FALSE(world.facade.called("SetWBMode_5005"));
}

TEST_F(WhiteBalanceMode, CameraReportRereadsAndTellsOnlyOfChanges)
{
    IHvCapability* c = start(3);
    vendortest::CountingObserver observer(c);
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* integer = static_cast<IHvTransInteger*>(face);
    // The 5 passed in is not taken as the value: the camera still answers 3, so nothing changed
    // and nobody is told.
    EXPECT_TRUE(integer->SetValue(5));
    EXPECT_EQ(observer.calls, 0);
    camera(5, 0);
    // Now the camera answers 5 and the argument is 0. The value becomes 5, with one notification.
    EXPECT_TRUE(integer->SetValue(0));
    EXPECT_EQ(observer.calls, 1);
    EXPECT_EQ(integer->GetValue(), 5u);
    integer->Release();
}

TEST_F(WhiteBalanceMode, SiblingStatesMakeItReadOnly)
{
    IHvCapability* c = start(0);
    EXPECT_TRUE(settable(c));
    spot->change(1);
    EXPECT_FALSE(settable(c));
    EXPECT_EQ(world.sink.events.back(), (Event {267, kWB}));
    // Each state is undone before the next is tried, so that a lost set bit has a single cause.
    spot->change(0);
    recording->change(1);
    EXPECT_FALSE(settable(c));
    // Recording is still on here; the movie mode's 15 alone gives the set bit back.
    movieWB->change(15);
    EXPECT_TRUE(settable(c)) << "the movie follows the still setting";
    recording->change(0);
    exposure->change(5);
    EXPECT_FALSE(settable(c)) << "a scene mode";
}

// Compared with start(), the recording status and the exposure mode are absent.
TEST(WhiteBalanceModeAlone, RequiredSiblingMissingFailsInitialise)
{
    FakeSource world;
    world.sibling(kHvTROVCapability_SpotWBMode, 0);
    world.sibling(kHvTROVCapability_MovieWBMode, 0);
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapWBMode.classId)));
}

} // namespace
