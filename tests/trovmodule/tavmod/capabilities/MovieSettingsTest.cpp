// Movie settings: log output withdraws noise reduction, the highlight base
// counts sixths, and the metering and look-profile lists fall back to
// their built-in entries.
#include <gtest/gtest.h>

#include "CHvCapEnumeration.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{index}), nullptr);
}

class MovieSettings : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                            kHvTROVCapability_MovieLogOutput}) {
            world.sibling(id, 0);
        }
        vendortest::useModelEntries(
            {{kHvTROVCapability_MovieMeteringMode, 0xE}, {kHvTROVCapability_MovieLookProfile, 0xE}});
    }
};

TEST_F(MovieSettings, LogOutputWithdrawsNoiseReduction)
{
    auto* c = make(kHvClassCHvCapMovieNoiseReductionHighISO);
    EXPECT_EQ(setIndex(c, 2), hv::kOpDone);
    world.sibling(kHvTROVCapability_MovieLogOutput).change(1);
    EXPECT_EQ(setIndex(c, 3), hv::kOpFailed);
}

TEST_F(MovieSettings, HighlightBaseCountsSixths)
{
    auto& camera = world.facade.properties["DeviceExpBaseHighlight"];
    auto* c = make(kHvClassCHvCapExpBaseHighlight);
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransFloat, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransFloat*>(face);
    tagHvTROVRange range{};
    for (auto [raw, expected] : {std::pair{3, 0.5}, std::pair{9, 1.0}, std::pair{-12, -1.0}}) {
        camera.value = raw;
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
        EXPECT_DOUBLE_EQ(value->GetValue(), expected) << raw;
    }
    EXPECT_EQ(setIndex(c, 4), hv::kOpDone) << "-1/3";
    EXPECT_EQ(camera.value, -2);
    value->Release();
}

TEST_F(MovieSettings, ListsFallBackToTheirBuiltInEntries)
{
    auto& metering = world.facade.properties["DeviceMovieMeteringMode"];
    metering.value = 9;
    metering.defaultValue = 2;
    auto* meter = make(kHvClassCHvCapMovieMeteringMode);
    tagHvTROVEnum record{};
    ASSERT_EQ(meter->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 3u);
    EXPECT_EQ(record.ulDefaultIndex, 2u);

    auto& look = world.facade.properties["DeviceMovieLookProfile"];
    look.value = 205;
    look.defaultValue = 77;
    auto* profile = make(kHvClassCHvCapMovieLookProfile);
    ASSERT_EQ(profile->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 38u);
    EXPECT_EQ(record.ulDefaultIndex, 8u) << "profile 100";
    EXPECT_EQ(dynamic_cast<CHvCapEnumeration*>(profile)->GetValue(), 205u);

    world.sink.events.clear();
    EXPECT_TRUE(dynamic_cast<CHvCapEnumeration*>(profile)->SetValue(1));
    EXPECT_TRUE(world.sink.events.empty()) << "the same list and value";
    look.value = 3;
    EXPECT_TRUE(dynamic_cast<CHvCapEnumeration*>(profile)->SetValue(1));
    EXPECT_EQ(world.sink.events, (std::vector<vendortest::Event>{{6, kHvTROVCapability_MovieLookProfile}}));
}

} // namespace
