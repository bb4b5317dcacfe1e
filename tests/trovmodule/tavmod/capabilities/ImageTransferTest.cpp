// RAW + JPEG transfer: only for fully supported cameras, applicable when
// pairs are saved to the computer; the lens warning reads 1 alone as true.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

constexpr uint32_t kTransfer = kHvTROVCapability_RawJpegTransferStatus;

uint32_t visibilityOf(IHvCapability* c, uint32_t* operations = nullptr)
{
    tagHvTROVCapInfo info {};
    EXPECT_TRUE(c->GetInfo(&info));
    if (operations != nullptr) {
        *operations = info.ulOperations;
    }
    return info.ulVisibility;
}

// The sibling capabilities get their values before the capability is created, so its start already
// finds them. The events of the start are dropped, so a test sees only those its own changes
// cause.
IHvCapability* transfer(FakeSource& world, uint64_t variant)
{
    vendortest::useModelVariant(variant);
    world.sibling(kHvTROVCapability_SaveMedia, 0);
    world.sibling(kHvTROVCapability_CompressionLevel, 2);
    auto* c = world.create(kHvClassCHvCapRawJpegTransferStatus.classId);
    EXPECT_TRUE(world.initialize(c));
    world.sink.events.clear();
    return c;
}

TEST(ImageTransfer, ApplicableWhenPairsGoToTheComputer)
{
    FakeSource world;
    auto* c = transfer(world, 1);
    EXPECT_EQ(visibilityOf(c) & 0x20u, 0x20u);
    // Save media 0 with compression level 2 gave bit 0x20 above; 2 with 9 takes it away. The two
    // changes together must give exactly one event.
    world.sibling(kHvTROVCapability_SaveMedia).change(2);
    world.sibling(kHvTROVCapability_CompressionLevel).change(9);
    EXPECT_EQ(visibilityOf(c) & 0x20u, 0u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kTransfer}}));
    // The set is still accepted while the visibility bit is clear. The pointer argument carries
    // the boolean itself, not an address.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(1), nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetRawJpegTransferStatus"].lValue, 1);
}

TEST(ImageTransfer, NeverSettableOnACameraNotFullySupported)
{
    FakeSource world;
    auto* c = transfer(world, 0);
    uint32_t operations = 0;
    visibilityOf(c, &operations);
    EXPECT_EQ(operations & hv::kOpSet, 0u);
    world.sibling(kHvTROVCapability_SaveMedia).change(1);
    // The same kind of change that gave event 4 on variant 1 gives event 267 here, and the set
    // operation stays out of reach.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kTransfer}}));
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(1), nullptr), hv::kOpFailed);
}

TEST(ImageTransfer, LensWarningIsOneAlone)
{
    FakeSource world;
    // A plain non-zero test would read 2 as true. The flag starts at 9, so a read that wrote
    // nothing would not pass for a 0.
    world.facade.properties["DeviceRetractableLensWarningStatus"].value = 2;
    auto* warning = world.create(kHvClassCHvCapRetractableLensWarningStatus.classId);
    ASSERT_TRUE(world.initialize(warning));
    uint8_t flag = 9;
    EXPECT_EQ(warning->Operation(hv::kCmdGet, hv::kDataBoolPtr, &flag, nullptr), hv::kOpDone);
    EXPECT_EQ(flag, 0);
    world.facade.properties["DeviceRetractableLensWarningStatus"].value = 1;
    EXPECT_EQ(warning->Operation(hv::kCmdGet, hv::kDataBoolPtr, &flag, nullptr), hv::kOpDone);
    EXPECT_EQ(flag, 1);
}

} // namespace
