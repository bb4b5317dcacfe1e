// Movie white-balance preset data: gains of the client's preset number, no
// data block handed out, and the set held during recordings and spot
// measurements.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::errorKind;

// Both siblings start at 0, where neither holds the set. They are registered in SetUp(), before a
// test body makes the capability.
class MovieWBPresetData : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
    }
};

TEST_F(MovieWBPresetData, GetHandsBackTheGainsOnly)
{
    world.facade.properties["DeviceMovieWBGains"].value = static_cast<int32_t>((2048u << 16) | 4096u);
    auto* c = make(kHvClassCHvCapMovieWBPresetData);
    uint8_t block[4] = {};
    // The caller offers a four-byte block on purpose: the get must return size 0 and a null
    // pointer in its place, while preset number 3 stays and picks the gains that are read.
    HvPresetWBData record{3, 0, sizeof block, block};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulPresetNumber, 3u);
    EXPECT_EQ(record.ulPackedParam, (2048u << 16) | 4096u);
    EXPECT_EQ(record.ulDataSize, 0u);
    EXPECT_EQ(record.pData, nullptr);
    EXPECT_EQ(world.facade.gainPresets.back(), 3u);
}

TEST_F(MovieWBPresetData, SetHeldDuringSpotMeasurement)
{
    auto* c = make(kHvClassCHvCapMovieWBPresetData);
    uint8_t block[8] = {1, 2, 3};
    HvPresetWBData record{2, (2048u << 16) | 2048u, sizeof block, block};
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &record, nullptr), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("SetMovieWBPresetData"));
    // Events of the start and of the first set are dropped, so the exact comparison below sees the
    // sibling's change alone.
    world.sink.events.clear();
    // Without a second argument sibling() hands back the one registered in SetUp(). Its change to
    // 1 is told once, as event 267, and the same record that was accepted above is now refused.
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_MovieWBPresetData}}));
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &record, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);
    world.sibling(kHvTROVCapability_SpotWBMode).change(2);
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &record, nullptr), hv::kOpDone) << "only 1 holds it";
}

} // namespace
