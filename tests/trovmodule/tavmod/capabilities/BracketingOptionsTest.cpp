// Bracketing order and variation: configured lists with resource labels,
// values the list lacks, which models read the variation at a get, its
// read-only rule (effect mode left out) and camera reports.
#include <gtest/gtest.h>

#include <utility>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::packedTexts;

constexpr uint32_t kVary = kHvTROVCapability_BracketingVary;

// The value is copied out before Release, because the interface pointer must not be used once its
// reference has been given back.
uint32_t valueOf(IHvCapability* c)
{
    void* face = nullptr;
    EXPECT_EQ(c->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    const uint32_t value = static_cast<IHvTransInteger*>(face)->GetValue();
    static_cast<IHvTransInteger*>(face)->Release();
    return value;
}

class BracketingOptions : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::loadNameTable();
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
                 kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_ExposureMode, kHvTROVCapability_EffectMode}) {
            world.sibling(id, 0);
        }
        vendortest::useModelEntries({{kHvTROVCapability_BracketingOrder, 0xE}, {kVary, 0xE}});
        // Both lists have their default at the end: 1 is index 1 of {0, 1}, and 3 is index 2 of
        // {0, 1, 3}. The gap in the second list keeps value 3 and position 2 apart.
        vendortest::useConfiguredList(kHvTROVCapability_BracketingOrder, {0, 1}, 1);
        vendortest::useConfiguredList(kVary, {0, 1, 3}, 3);
    }
};

TEST_F(BracketingOptions, OrderLabelsAndAnUnlistedValue)
{
    world.facade.properties["DeviceBracketingOrder"].value = 1;
    auto* order = make(kHvClassCHvCapBracketingOrder);
    ASSERT_NE(order, nullptr);
    uint32_t index = 9;
    EXPECT_EQ(packedTexts(order, &index),
        (std::vector<std::string> {"Same as Auto Bracketing", "Negative to Positive"}));
    EXPECT_EQ(index, 1u);
    world.facade.properties["DeviceBracketingOrder"].value = 5;
    // The texts are not needed here; the call is made because its get reads the camera. The
    // camera's 5 is not in {0, 1}, so the order falls to value 0 at index 0, and valueOf below
    // sees the result of that read.
    packedTexts(order, &index);
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(valueOf(order), 0u);
}

TEST_F(BracketingOptions, MissingListFailsBoth)
{
    // The model entries from SetUp stay in place and the lists alone are removed, so the missing
    // list is what makes both starts fail.
    vendortest::clearConfiguredRange();
    for (const HvCapabilityIdentity* row : {&kHvClassCHvCapBracketingOrder, &kHvClassCHvCapBracketingVary}) {
        auto* c = world.create(row->classId);
        EXPECT_FALSE(world.initialize(c));
        EXPECT_EQ(vendortest::errorKind(c), 6);
    }
}

TEST_F(BracketingOptions, OnlyOlderModelsReadTheVariationAtAGet)
{
    auto& camera = world.facade.properties["DeviceBracketingVary_D078"];
    camera.value = 2; // not listed
    // The model has to be chosen before make, since the start already differs by model: with the
    // same camera value 2 this one begins on 3 and the one further down on 0.
    world.modelBit = 512; // W 80
    auto* vary = make(kHvClassCHvCapBracketingVary);
    ASSERT_NE(vary, nullptr);
    EXPECT_EQ(valueOf(vary), 3u) << "the list refresh takes the configured default";
    // The camera now holds a listed value at index 1. The index of 2 below is therefore still the
    // configured default, not a fresh read.
    camera.value = 1;
    uint32_t index = 9;
    EXPECT_EQ(packedTexts(vary, &index), (std::vector<std::string> {"AE & Flash", "AE Only", "White Balance"}));
    EXPECT_EQ(index, 2u) << "a get does not read the camera";
    world.releaseAll();

    world.modelBit = 1; // Y 20
    camera.value = 2;
    vary = make(kHvClassCHvCapBracketingVary);
    ASSERT_NE(vary, nullptr);
    EXPECT_EQ(valueOf(vary), 0u) << "a read takes 0 for an unlisted value";
    camera.value = 3;
    // On this model the get follows the camera: 3 is found at index 2, while the value before it
    // was 0.
    packedTexts(vary, &index);
    EXPECT_EQ(index, 2u);
}

// A configured default the list lacks stays the value; its index names no
// entry, so no rule takes the first variation for the camera's.
TEST_F(BracketingOptions, AnUnlistedConfiguredDefaultStaysTheVariation)
{
    // The default 3 is not in {0, 1}. Its index becomes 2, the length of the list, which is one
    // past the last entry; that position has no value, so reading it gives 0xFFFFFFFF.
    vendortest::useConfiguredList(kVary, {0, 1}, 3);
    world.facade.properties["DeviceBracketingVary_D078"].value = 2;
    world.modelBit = 512;
    auto* vary = make(kHvClassCHvCapBracketingVary);
    ASSERT_NE(vary, nullptr);
    EXPECT_EQ(valueOf(vary), 0xFFFFFFFFu) << "no entry at the index";
    tagHvTROVEnum record {};
    ASSERT_EQ(vary->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulIndex, 2u);
    EXPECT_EQ(record.ulDefaultIndex, 2u);
}

// Without 0 in the list an unlisted camera value names no entry, and so do
// the defaults that fall back to 0.
TEST_F(BracketingOptions, AnUnlistedValueWithoutZeroNamesNoEntry)
{
    // Neither list holds 0, 5 or, for the order, the default 3, so every fallback to 0 ends at the
    // list's length, which is 2 for both.
    vendortest::useConfiguredList(kHvTROVCapability_BracketingOrder, {1, 2}, 3);
    vendortest::useConfiguredList(kVary, {1, 3}, 3);
    world.facade.properties["DeviceBracketingOrder"].value = 5;
    world.facade.properties["DeviceBracketingVary_D078"].value = 5;
    for (int32_t modelBit : {1, 64}) {
        world.modelBit = modelBit;
        if (modelBit == 64) {
            vendortest::useModelEntries({{kHvTROVCapability_BracketingOrder, 0xE}, {kVary, 0xE}});
        }
        // Each get of the order reads the camera; the variation only on the older models.
        const auto indexes = [&](const HvCapabilityIdentity& row) {
            // Makes the capability and returns its current and default index from one get. The
            // null check comes first in the condition, so a failed make is reported without a call
            // through a null pointer.
            tagHvTROVEnum record {};
            IHvCapability* c = make(row);
            EXPECT_TRUE(c != nullptr && c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr) == hv::kOpDone);
            return std::make_pair(record.ulIndex, record.ulDefaultIndex);
        };
        EXPECT_EQ(indexes(kHvClassCHvCapBracketingOrder), std::make_pair(2u, 2u)) << modelBit;
        // The object made inside the lambda is fetched again from the world's record of created
        // capabilities, which is why releaseAll waits until the end of the round.
        EXPECT_EQ(valueOf(world.created.at(kHvTROVCapability_BracketingOrder)), 0xFFFFFFFFu) << modelBit;
        // A read takes 0, a rebuild the default; the default is the position of 0.
        EXPECT_EQ(indexes(kHvClassCHvCapBracketingVary), std::make_pair(modelBit == 1 ? 2u : 1u, 2u)) << modelBit;
        world.releaseAll();
    }
}

// A write the camera refuses leaves the variation its watchers read on
// the entry the camera still holds.
TEST_F(BracketingOptions, ARefusedVariationIsNotWhatItsWatchersRead)
{
    world.facade.properties["DeviceBracketingVary_D078"].value = 0;
    world.modelBit = 1;
    auto* vary = make(kHvClassCHvCapBracketingVary);
    ASSERT_NE(vary, nullptr);
    world.facade.failures["SetBracketingVary_D078"] = hv::kErrDeviceGone;
    // Pointer value 1 is index 1 and stands for variation 1. The camera still holds 0, and that is
    // what the watchers must read.
    EXPECT_EQ(vary->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpFailed);
    EXPECT_EQ(valueOf(vary), 0u);
}

TEST_F(BracketingOptions, VariationIsReadOnlyAboveModeThreeAndIgnoresTheEffectMode)
{
    auto* vary = make(kHvClassCHvCapBracketingVary);
    ASSERT_NE(vary, nullptr);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_ExposureMode).change(4);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kVary}}));
    // Index 1 is a valid entry, so the refusal can be put down to the exposure mode 4.
    EXPECT_EQ(vary->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpFailed);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_EffectMode).change(3);
    EXPECT_TRUE(world.sink.events.empty());
    // The effect mode is still 3 when the exposure mode goes back to 1. The write that passes
    // below shows that this effect mode neither sends an event nor holds the variation.
    world.sibling(kHvTROVCapability_ExposureMode).change(1);
    EXPECT_EQ(vary->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpDone);
}

TEST_F(BracketingOptions, CameraReportRefreshesListAndValue)
{
    auto& camera = world.facade.properties["DeviceBracketingVary_D078"];
    world.modelBit = 512;
    auto* vary = make(kHvClassCHvCapBracketingVary);
    ASSERT_NE(vary, nullptr);
    void* face = nullptr;
    ASSERT_EQ(vary->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransInteger*>(face);
    world.sink.events.clear();
    camera.value = 1;
    // 77 is not in the list, and the value read afterwards is the camera's 1: the argument of a
    // report does not become the value.
    EXPECT_TRUE(value->SetValue(77));
    EXPECT_EQ(value->GetValue(), 1u);
    // Shortening {0, 1, 3} to {0, 1} changes the list, so this refresh is reported as event 4. The
    // comparison below demands one event for each of the two reports, in this order.
    vendortest::useConfiguredList(kVary, {0, 1}, 0);
    EXPECT_TRUE(value->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kVary}, {4, kVary}}));
    value->Release();
}

} // namespace
