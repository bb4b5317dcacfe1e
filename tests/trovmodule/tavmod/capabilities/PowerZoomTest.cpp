// The power zoom: a set sends the drive record as given, a get keeps the
// record it is handed and hands it back without asking the camera, and a
// lens without a power zoom (or one that cannot be read) takes the set away.
#include <gtest/gtest.h>

#include "ConfiguredEntry.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "PowerZoom.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

constexpr uint32_t kZoom = kHvTROVCapability_PowerZoomDrive;

class PowerZoom : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        lens = &world.sibling(kHvTROVCapability_LensInfo, 0);
        // The rule only makes the lens a watched sibling; the lens decides.
        vendortest::useModelEntries({vendortest::entryWatching(kZoom, 0x6, kHvTROVCapability_LensInfo, {})});
    }
    uint32_t operations(IHvCapability* c)
    {
        tagHvTROVCapInfo info {};
        EXPECT_TRUE(c->GetInfo(&info));
        return info.ulOperations;
    }
    vendortest::FakeSibling* lens = nullptr;
};

TEST_F(PowerZoom, SetSendsTheRecordAndGetKeepsTheOneItIsHanded)
{
    world.facade.properties["DeviceLensInfo_D0E2"].value = 0x4000;
    auto* zoom = make(kHvClassCHvCapPowerZoomDrive);
    EXPECT_EQ(operations(zoom) & hv::kOpSet, hv::kOpSet);
    HvPowerZoomRecord drive {1, 2, 5};
    ASSERT_EQ(zoom->Operation(hv::kCmdSet, hv::kDataGeneric, &drive, nullptr), hv::kOpDone);
    const DevCommand& sent = world.facade.lastCommands["PowerZoomDrive"];
    EXPECT_EQ(sent.dwParam1, 1u);
    EXPECT_EQ(sent.dwParam2, 2u);
    EXPECT_EQ(sent.dwParam3, 5u);
    EXPECT_EQ(sent.ulItemID, 0u) << "the spare identifier, not the item's 7";

    world.facade.calls.clear();
    vendortest::CountingObserver observer(zoom);
    HvPowerZoomRecord asked {0, 1, 9};
    ASSERT_EQ(zoom->Operation(hv::kCmdGet, hv::kDataGeneric, &asked, nullptr), hv::kOpDone);
    EXPECT_EQ(asked.drive, 0u) << "the caller's own record comes back";
    EXPECT_EQ(asked.direction, 1u);
    EXPECT_EQ(asked.speed, 9u);
    EXPECT_EQ(observer.calls, 1) << "kept, and its observers told";
    EXPECT_TRUE(world.facade.calls.empty());
    // The next set's record is what it sends, whatever a get kept.
    ASSERT_EQ(zoom->Operation(hv::kCmdSet, hv::kDataGeneric, &drive, nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["PowerZoomDrive"].dwParam3, 5u);

    EXPECT_EQ(zoom->Operation(hv::kCmdSet, hv::kDataUInt32Ptr, &drive, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(zoom), hv::kErrDataType);
    EXPECT_EQ(zoom->Operation(hv::kCmdStart, hv::kDataGeneric, &drive, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(zoom), hv::kErrNotSupported);
    world.facade.failures["PowerZoomDrive"] = hv::kErrBusy;
    EXPECT_EQ(zoom->Operation(hv::kCmdSet, hv::kDataGeneric, &drive, nullptr), hv::kOpDone) << "busy counts as done";
}

TEST_F(PowerZoom, ALensWithoutPowerZoomTakesTheSetAway)
{
    world.facade.properties["DeviceLensInfo_D0E2"].value = 0x4000;
    auto* zoom = make(kHvClassCHvCapPowerZoomDrive);
    world.sink.events.clear();
    world.facade.properties["DeviceLensInfo_D0E2"].value = 0x0800;
    lens->change(1);
    EXPECT_EQ(operations(zoom) & hv::kOpSet, 0u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kZoom}}));
    world.facade.properties["DeviceLensInfo_D0E2"].value = 0x4000;
    lens->change(2);
    EXPECT_EQ(operations(zoom) & hv::kOpSet, hv::kOpSet);
    world.facade.failures["GetLensInfo_D0E2"] = hv::kErrUnexpected;
    lens->change(3);
    EXPECT_EQ(operations(zoom) & hv::kOpSet, 0u) << "an unreadable lens";
}

} // namespace
