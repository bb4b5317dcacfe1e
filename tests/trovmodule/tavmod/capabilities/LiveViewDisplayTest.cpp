// Live view and display: the image size's built-in list, the bracketing
// step's and highlight brightness's lists from the model layer, the photo
// shooting mode's read-only states and refresh, and the read-only blinking
// status.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../common/LogCapture.h"
#include "ConfiguredEntry.h"
#include "HvModuleLog.h"

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::errorKind;
using vendortest::listOf;

class LiveViewDisplay : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
                            kHvTROVCapability_MirrorUpStatus}) {
            world.sibling(id, 0);
        }
        vendortest::useModelEntries({{kHvTROVCapability_LiveViewImageSize, 0x0E},
                                     {kHvTROVCapability_HighlightBrightness, 0x0E}});
    }
};

TEST_F(LiveViewDisplay, ListsFromTheModelLayer)
{
    auto& size = world.facade.properties["DeviceLiveViewImageSize"];
    size.value = 7;
    size.defaultValue = 3;
    tagHvTROVEnum record{};
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* c = make(kHvClassCHvCapLiveViewImageSize);
    hvlog::setOutput(nullptr, nullptr);
    // Without the model layer's list: its line and kind 6, and the built-in sizes.
    EXPECT_TRUE(logcapture::loggedAt(
        "1 2 ", " Error in getting config file values for kHvTROVCapability_LiveViewImageSize. "));
    EXPECT_EQ(errorKind(c), 6);
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(index, 2u) << "an unlisted value gives way to the camera's default";
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulDefaultIndex, 1u);

    // The bracketing step has no list of its own: without the model layer's
    // it does not come up (kind 6), nor when its first read fails.
    vendortest::useModelEntries({{kHvTROVCapability_SHBBracketingStep, 0x0E},
                                 {kHvTROVCapability_HighlightBrightness, 0x0E}});
    IHvCapability* step = world.create(kHvClassCHvCapSHBBracketingStep.classId);
    EXPECT_FALSE(world.initialize(step));
    EXPECT_EQ(errorKind(step), 6);
    world.releaseAll();
    vendortest::useConfiguredList(kHvTROVCapability_SHBBracketingStep, {2, 3, 4}, 3);
    world.facade.failures["GetSHBBracketingStep"] = hv::kErrDeviceLost;
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapSHBBracketingStep.classId)));
    world.releaseAll();
    world.facade.failures.clear();
    world.facade.properties["DeviceSHBBracketingStep"].value = 4;
    uint32_t stepIndex = 9;
    EXPECT_EQ(listOf(make(kHvClassCHvCapSHBBracketingStep), &stepIndex), (std::vector<uint32_t>{2, 3, 4}));
    EXPECT_EQ(stepIndex, 2u);
    world.releaseAll();
    // A step outside the list takes the first entry.
    world.facade.properties["DeviceSHBBracketingStep"].value = 9;
    EXPECT_EQ(listOf(make(kHvClassCHvCapSHBBracketingStep), &stepIndex), (std::vector<uint32_t>{2, 3, 4}));
    EXPECT_EQ(stepIndex, 0u);

    vendortest::useConfiguredList(kHvTROVCapability_HighlightBrightness, {1, 0xF8, 2}, 9);
    auto* highlight = make(kHvClassCHvCapHighlightBrightness);
    ASSERT_EQ(highlight->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulDefaultIndex, 1u) << "a default the list lacks is 248";
}

// The highlight brightness needs the model layer's list and the camera's
// first answer; an unlisted brightness takes the default entry, and its
// start tells its watchers.
TEST_F(LiveViewDisplay, HighlightBrightnessNeedsItsListAndFirstRead)
{
    vendortest::useModelEntries({{kHvTROVCapability_HighlightBrightness, 0x0E}});
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    IHvCapability* c = world.create(kHvClassCHvCapHighlightBrightness.classId);
    EXPECT_FALSE(world.initialize(c));
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(errorKind(c), 6);
    EXPECT_TRUE(logcapture::loggedAt(
        "1 2 ", " Error in getting config file values for kHvTROVCapability_HighlightBrightness . "));
    world.releaseAll();

    vendortest::useConfiguredList(kHvTROVCapability_HighlightBrightness, {1, 0xF8, 2}, 2);
    world.facade.failures["GetHighlightBrightness"] = hv::kErrDeviceLost;
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapHighlightBrightness.classId)));
    world.releaseAll();
    world.facade.failures.clear();

    world.facade.properties["DeviceHighlightBrightness"].value = 77;
    c = world.create(kHvClassCHvCapHighlightBrightness.classId);
    int told = 0;
    {
        vendortest::CountingObserver watcher(c);
        ASSERT_TRUE(world.initialize(c));
        told = watcher.calls;
    }
    EXPECT_EQ(told, 1);
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t>{1, 0xF8, 2}));
    EXPECT_EQ(index, 2u) << "an unlisted brightness takes the default entry";
    EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 2u);
}

// A written brightness becomes the camera's value only once it is read back:
// the refresh after the write tells the change.
TEST_F(LiveViewDisplay, HighlightBrightnessTakesItsCameraValueFromTheRead)
{
    vendortest::useConfiguredList(kHvTROVCapability_HighlightBrightness, {1, 0xF8, 2}, 2);
    auto& camera = world.facade.properties["DeviceHighlightBrightness"];
    camera.value = 1;
    auto* c = make(kHvClassCHvCapHighlightBrightness);
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {2}), nullptr),
        hv::kOpDone);
    ASSERT_EQ(camera.value, 2);
    world.sink.events.clear();
    vendortest::CountingObserver watcher(c);
    EXPECT_TRUE(vendortest::integerOf(c)->SetValue(0));
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kHvTROVCapability_HighlightBrightness}}));
}

TEST_F(LiveViewDisplay, PhotoShootingModeHeldAndRefreshed)
{
    auto& mode = world.facade.properties["DeviceLiveViewPhotoShootingMode"];
    mode.value = 1;
    auto* c = make(kHvClassCHvCapLiveViewPhotoShootingMode);
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(1);
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);

    world.sink.events.clear();
    vendortest::CountingObserver watcher(c);
    mode.value = 2;
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    EXPECT_TRUE(static_cast<IHvTransInteger*>(face)->SetValue(0));
    EXPECT_TRUE(static_cast<IHvTransInteger*>(face)->SetValue(0));
    static_cast<IHvTransInteger*>(face)->Release();
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, kHvTROVCapability_LiveViewPhotoShootingMode}}));

    // A set: the write and the base's set each tell the watchers.
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(0);
    uint32_t next = 3;
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Ptr, &next, nullptr), hv::kOpDone);
    EXPECT_EQ(mode.value, 3);
    EXPECT_EQ(watcher.calls, 3);
}

// The image size's list is built once: a rule that would change it is
// neither re-read nor announced, only the lost set is.
TEST_F(LiveViewDisplay, ImageSizeRulesTellOnlyTheOperations)
{
    vendortest::useModelEntries({vendortest::entryWatching(kHvTROVCapability_LiveViewImageSize, 0x16,
        kHvTROVCapability_MovRecInCardStatus, {{1, false}}, {{1, true}})});
    auto& size = world.facade.properties["DeviceLiveViewImageSize"];
    size.value = 2;
    auto* c = make(kHvClassCHvCapLiveViewImageSize);
    ASSERT_NE(c, nullptr);
    world.sink.events.clear();
    world.facade.calls.clear();
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_LiveViewImageSize}}));
    EXPECT_EQ(std::count(world.facade.calls.begin(), world.facade.calls.end(), "GetLiveViewImageSize"), 0);
}

TEST_F(LiveViewDisplay, BlinkingStatusIsReadOnly)
{
    world.facade.failures["GetBlinkingStatus"] = hv::kErrDeviceGone;
    auto* c = make(kHvClassCHvCapBlinkingStatus);
    world.facade.failures.clear();
    world.facade.properties["DeviceBlinkingStatus"].value = 1;
    uint32_t v = 0;
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 1u);
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
    tagHvTROVCapInfo info{};
    ASSERT_TRUE(c->GetInfo(&info));
    EXPECT_EQ(info.ulVisibility, 5u);
}

} // namespace

// A write the camera refuses leaves the value at the entry the index is
// restored to, for both lists of the model layer.
TEST_F(LiveViewDisplay, RefusedWriteKeepsTheRestoredValue)
{
    struct Case {
        const HvCapabilityIdentity& row;
        uint32_t capabilityId;
        const char* property;
        const char* write;
    };
    for (const Case& k : {Case{kHvClassCHvCapHighlightBrightness, kHvTROVCapability_HighlightBrightness,
                               "DeviceHighlightBrightness", "SetHighlightBrightness"},
                          Case{kHvClassCHvCapSHBBracketingStep, kHvTROVCapability_SHBBracketingStep,
                               "DeviceSHBBracketingStep", "SetSHBBracketingStep"}}) {
        vendortest::useModelEntries({{k.capabilityId, 0x0E}});
        vendortest::useConfiguredList(k.capabilityId, {2, 3, 4}, 3);
        world.facade.properties[k.property].value = 3;
        auto* c = make(k.row);
        ASSERT_NE(c, nullptr);
        world.facade.failures[k.write] = hv::kErrDeviceLost;
        EXPECT_NE(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{2}), nullptr),
                  hv::kOpDone);
        uint32_t index = 9;
        listOf(c, &index);
        EXPECT_EQ(index, 1u) << k.property;
        EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 3u) << k.property << ": the value of the restored entry";
        world.releaseAll();
        world.facade.failures.clear();
    }
}
