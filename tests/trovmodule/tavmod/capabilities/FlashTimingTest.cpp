// Flash timing: the configured sync speeds with their texts, the built-in
// slow limits, camera reports and the read-only rules.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::packedTexts;

constexpr uint32_t kSync = kHvTROVCapability_FlashSyncTime;
constexpr uint32_t kSlow = kHvTROVCapability_FlashSlowLimit;

class FlashTiming : public vendortest::WorldTest {
protected:
    // The list set here, 0, 8 and 9 with 8 as default, is what the tests count positions against:
    // 0 is entry 0, 8 is entry 1 and 9 is entry 2.
    void SetUp() override
    {
        vendortest::loadNameTable();
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
                 kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
        vendortest::useConfiguredList(kSync, {0, 8, 9}, 8);
    }
};

TEST_F(FlashTiming, SyncSpeedsComeFromTheConfigurationOnEveryModel)
{
    auto& camera = world.facade.properties["DeviceFlashSyncTime"];
    // The camera's 9 is the third entry, so index 2 is expected below. The texts of 0 and 9 are
    // the same, so the index alone tells which of the two was chosen.
    camera.value = 9;
    auto* sync = make(kHvClassCHvCapFlashSyncTime);
    ASSERT_NE(sync, nullptr);
    // Starts at 7, a position a list of three cannot have, so the later check proves that
    // packedTexts filled it in.
    uint32_t index = 7;
    EXPECT_EQ(packedTexts(sync, &index),
        (std::vector<std::string> {"1/250 sec (FP Auto)", "1/250 sec", "1/250 sec (FP Auto)"}));
    EXPECT_EQ(index, 2u);
    // 5 is not in the list, so the choice falls to the camera's default of 8, which is entry 1.
    // The same object is asked again without a new start.
    camera.value = 5;
    camera.defaultValue = 8;
    packedTexts(sync, &index);
    EXPECT_EQ(index, 1u) << "an unlisted speed takes the camera's default";
    world.releaseAll();

    // With no configured range at all the start fails with kind 6. An empty range is a different
    // case and does start. Create and initialize are called apart here because the start is meant
    // to fail.
    vendortest::clearConfiguredRange();
    auto* missing = world.create(kHvClassCHvCapFlashSyncTime.classId);
    EXPECT_FALSE(world.initialize(missing));
    EXPECT_EQ(vendortest::errorKind(missing), 6);
}

TEST_F(FlashTiming, SyncSpeedReportIgnoresUnlistedValues)
{
    auto* sync = make(kHvClassCHvCapFlashSyncTime);
    ASSERT_NE(sync, nullptr);
    void* face = nullptr;
    // QueryInterface hands out a counted reference, which the Release at the end of the test gives
    // back.
    ASSERT_EQ(sync->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransInteger*>(face);
    world.sink.events.clear();
    // The return value is true for a dropped report as well as for a taken one, so the event list
    // is what tells them apart: 4 is unlisted and leaves no event, 9 is listed and leaves one.
    EXPECT_TRUE(value->SetValue(4));
    EXPECT_TRUE(world.sink.events.empty());
    EXPECT_TRUE(value->SetValue(9));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kSync}}));
    value->Release();
}

// The shutter speed reads the sync speed while it is told of a report: the
// reported speed is already the value then.
TEST_F(FlashTiming, ASyncSpeedReportIsTheValueItsWatchersRead)
{
    // The camera holds 0 throughout, so a 9 seen by the watcher can only have come from the report
    // and not from a read of the camera.
    world.facade.properties["DeviceFlashSyncTime"].value = 0;
    auto* sync = make(kHvClassCHvCapFlashSyncTime);
    ASSERT_NE(sync, nullptr);
    // Attached after the start, so that anything told during the start stays out of the list, and
    // exactly one entry is expected.
    vendortest::ValueWatcher watcher(sync);
    EXPECT_TRUE(vendortest::integerOf(sync)->SetValue(9));
    EXPECT_EQ(watcher.seen, (std::vector<uint32_t> {9}));
    EXPECT_EQ(vendortest::integerOf(sync)->GetValue(), 9u);
}

TEST_F(FlashTiming, SlowLimitsAreBuiltInAndHeldAboveModeThree)
{
    auto* slow = make(kHvClassCHvCapFlashSlowLimit);
    ASSERT_NE(slow, nullptr) << "no mirror-up status: that condition is left out";
    EXPECT_FALSE(world.facade.called("GetFlashSlowLimit")) << "no first read";
    uint32_t index = 9;
    const auto texts = packedTexts(slow, &index);
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts.front(), "1/60 sec");
    EXPECT_EQ(texts[6], "1  sec");
    EXPECT_EQ(texts.back(), "30 sec");

    world.sink.events.clear();
    // Mode 5 holds the limit and mode 3 frees it again. Each of the two changes sends one 267
    // event, and the refused write between them adds none.
    world.sibling(kHvTROVCapability_ExposureMode).change(5);
    // The number 2 travels in the pointer argument itself; it is not the address of a value.
    EXPECT_EQ(slow->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(2), nullptr), hv::kOpFailed);
    world.sibling(kHvTROVCapability_ExposureMode).change(3);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kSlow}, {267, kSlow}}));
    EXPECT_EQ(slow->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(2), nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceFlashSlowLimit"].value, 2);
}

// The slow limit's rule asks for the exposure mode before the mirror: with
// the mirror up, a camera without the mode still says it lacks one.
TEST_F(FlashTiming, SlowLimitResolvesTheModeBeforeTheMirror)
{
    // The mode has to be gone before make, since the siblings are resolved while the capability
    // starts.
    world.siblings.erase(kHvTROVCapability_ExposureMode);
    world.sibling(kHvTROVCapability_MirrorUpStatus, 0);
    auto* slow = make(kHvClassCHvCapFlashSlowLimit);
    ASSERT_NE(slow, nullptr);
    logcapture::lines().clear();
    // Capture begins only after the start, so the one expected line belongs to the mirror change.
    // If the rule stopped at the raised mirror first, the missing mode would not be logged and the
    // count would be 0.
    hvlog::setOutput(nullptr, &logcapture::write);
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(1);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(logcapture::count(" m_pExposureMode is null"), 1);
    EXPECT_EQ(slow->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(2), nullptr), hv::kOpFailed);
}

// A configured default its list lacks names no entry; on the slow limit's
// configuration path it is the value all the same.
TEST_F(FlashTiming, AConfiguredDefaultTheListLacksNamesNoEntry)
{
    // Default 7 is not among the three entries, so the reported default index is 3, one past the
    // last valid position.
    vendortest::useConfiguredList(kSync, {0, 8, 9}, 7);
    auto* sync = make(kHvClassCHvCapFlashSyncTime);
    ASSERT_NE(sync, nullptr);
    tagHvTROVEnum record {};
    ASSERT_EQ(sync->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulDefaultIndex, 3u);
    world.releaseAll();

    // Model bit 64 with a model entry puts the slow limit on its configuration path; the earlier
    // tests use its built-in list.
    world.modelBit = 64;
    vendortest::useModelEntries({{kSlow, 0xE}});
    // Default 5 is missing from a list of two. The value is still 5, while the current and default
    // indexes both become 2, the length of the list.
    vendortest::useConfiguredList(kSlow, {1, 2}, 5);
    auto* slow = make(kHvClassCHvCapFlashSlowLimit);
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(vendortest::integerOf(slow)->GetValue(), 5u);
    EXPECT_EQ(vendortest::enumOf(slow)->currentIndex(), 2u);
    EXPECT_EQ(vendortest::enumOf(slow)->defaultIndex(), 2u);
}

// An empty configured list is a list: the capability starts and offers no value.
TEST_F(FlashTiming, AnEmptyConfiguredListStartsWithNoEntry)
{
    vendortest::useConfiguredList(kSync, {}, 0);
    auto* sync = make(kHvClassCHvCapFlashSyncTime);
    ASSERT_NE(sync, nullptr);
    uint32_t index = 9;
    EXPECT_TRUE(packedTexts(sync, &index).empty());
    // Even index 0 is refused, because an empty list has no first entry to send.
    EXPECT_EQ(sync->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(0), nullptr), hv::kOpFailed);
}

} // namespace
