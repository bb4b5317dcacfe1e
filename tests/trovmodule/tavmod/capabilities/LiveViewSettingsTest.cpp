// Live-view settings: the fallback of applying the live-view setting, and
// the zoom area's list thinned by the model layer's marks during a spot
// measurement or a recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::listOf;

// Zoom-area marks: 256 goes during a spot measurement, 512 while a movie
// records, 1024 never.
RangeValueResult* zoomMarks(const char*, const char*, uint32_t capabilityId)
{
    static const RangeValueEvList marks{{256, 0}, {512, 2}, {1024, 1}};
    if (capabilityId != kHvTROVCapability_LiveViewZoomArea) {
        return nullptr;
    }
    auto* result = new RangeValueResult;
    result->kind = kRangeValueEnumEV;
    result->values = &marks;
    return result;
}

class LiveViewSettings : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        TrovCapabilityEntry entry = vendortest::modelEntry(kHvTROVCapability_LiveViewZoomArea);
        for (uint32_t observed : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus}) {
            TrovObserverRule rule;
            rule.observedCapId = observed;
            entry.observerRules.push_back(rule);
        }
        vendortest::useModelEntries({entry});
        auto& zoom = world.facade.properties["DeviceLiveViewZoomArea"];
        zoom.enumValues = {0, 256, 512, 1024};
        zoom.value = 256;
    }
    IHvCapability* makeTraced()
    {
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        auto* c = make(kHvClassCHvCapLiveViewZoomArea);
        hvlog::setOutput(nullptr, nullptr);
        return c;
    }
};

// Before its entry is loaded the zoom area refuses an observer call.
TEST_F(LiveViewSettings, ZoomAreaWithoutItsEntryRefusesObserverCalls)
{
    auto* c = world.create(kHvClassCHvCapLiveViewZoomArea.classId);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(vendortest::observerOf(c)->UpdateObserver(kHvTROVCapability_SpotWBMode, 0));
}

TEST_F(LiveViewSettings, ApplySettingFallsBackToOne)
{
    auto& apply = world.facade.properties["DeviceApplyLiveViewSetting"];
    apply.enumValues = {0, 1};
    apply.value = 5;
    uint32_t index = 9;
    auto* c = make(kHvClassCHvCapApplyLiveViewSetting);
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(index, 1u);

    // A refused write and a refused read name the camera operation.
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    world.facade.failures["SetApplyLiveViewSetting"] = hv::kErrUnexpected;
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{0}), nullptr),
              hv::kOpFailed);
    world.facade.failures["GetApplyLiveViewSetting"] = hv::kErrUnexpected;
    EXPECT_FALSE(vendortest::integerOf(c)->SetValue(0));
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error in SetApplyLiveViewSetting(). "));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error in GetApplyLiveViewSetting(). "));
}

// The zoom area tells its observers nothing while it starts, and its
// refresh reports the list or the value, never the operations alone.
TEST_F(LiveViewSettings, ZoomAreaStartsQuietlyAndRefreshesWithoutOperationEvents)
{
    auto* c = world.create(kHvClassCHvCapLiveViewZoomArea.classId);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver watcher(c);
    ASSERT_TRUE(world.initialize(c));
    EXPECT_EQ(watcher.calls, 0);
    world.facade.properties["DeviceLiveViewZoomArea"].settable = false;
    world.sink.events.clear();
    EXPECT_TRUE(vendortest::integerOf(c)->SetValue(0));
    EXPECT_TRUE(world.sink.events.empty());
    world.facade.properties["DeviceLiveViewZoomArea"].value = 512;
    EXPECT_TRUE(vendortest::integerOf(c)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<vendortest::Event>{{6, kHvTROVCapability_LiveViewZoomArea}}));
    EXPECT_EQ(watcher.calls, 1);
}

// A refused write leaves the code sent as the zoom area's camera value; the
// refresh that reads the camera's code back reports a new value.
TEST_F(LiveViewSettings, ZoomAreaRefreshAfterARefusedWriteReportsTheCameraCode)
{
    auto* c = make(kHvClassCHvCapLiveViewZoomArea);
    ASSERT_NE(c, nullptr);
    world.facade.failures["SetLiveViewZoomArea"] = hv::kErrDeviceLost;
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{3}), nullptr),
              hv::kOpFailed);
    world.facade.failures.clear();
    vendortest::CountingObserver watcher(c);
    world.sink.events.clear();
    EXPECT_TRUE(vendortest::integerOf(c)->SetValue(0));
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(world.sink.events, (std::vector<vendortest::Event>{{6, kHvTROVCapability_LiveViewZoomArea}}));
    world.sink.events.clear();
    EXPECT_TRUE(vendortest::integerOf(c)->SetValue(0));
    EXPECT_TRUE(world.sink.events.empty()) << "the same code again";
}

// Each code the zoom area offers is traced, a dropped one is not.
bool zoomTraced(uint32_t code)
{
    return std::any_of(logcapture::lines().begin(), logcapture::lines().end(), [code](const std::string& line) {
               return line.rfind("1 2 ", 0) == 0 && line.find("SetupEnumData") != std::string::npos &&
                      line.ends_with(" LVZoomArea " + std::to_string(code));
           });
}

TEST_F(LiveViewSettings, ZoomAreaWithoutMarksOffersTheCameraList)
{
    world.sibling(kHvTROVCapability_SpotWBMode).value = 1;
    uint32_t index = 9;
    EXPECT_EQ(listOf(makeTraced(), &index), (std::vector<uint32_t>{0, 256, 512, 1024}));
    EXPECT_EQ(index, 1u);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "Error getting kHvTROVCapability_LiveViewZoomArea from config file. "));
    for (uint32_t code : {0u, 256u, 512u, 1024u}) {
        EXPECT_TRUE(zoomTraced(code)) << code;
    }
}

TEST_F(LiveViewSettings, ZoomAreaThinnedDuringSpotAndRecording)
{
    setRangeValueCallback(&zoomMarks);
    world.sibling(kHvTROVCapability_SpotWBMode).value = 1;
    auto* c = makeTraced();
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t>{0, 512, 1024}));
    EXPECT_EQ(index, 0u) << "the dropped camera value reads as 0";
    EXPECT_TRUE(zoomTraced(512));
    EXPECT_FALSE(zoomTraced(256));

    world.sibling(kHvTROVCapability_MovRecInCardStatus).value = 1;
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    EXPECT_TRUE(static_cast<IHvTransInteger*>(face)->SetValue(0));
    static_cast<IHvTransInteger*>(face)->Release();
    EXPECT_EQ(listOf(c), (std::vector<uint32_t>{0, 1024}));
}

// The zoom area's description is read without the camera's get/set byte,
// which therefore always reads 0: the model layer's entry alone decides
// whether the zoom can be set, and a set reaches the camera.
TEST_F(LiveViewSettings, ZoomAreaSetFollowsTheModelEntryNotTheMissingCameraFlag)
{
    auto& zoom = world.facade.properties["DeviceLiveViewZoomArea"];
    zoom.settable = false;
    auto* c = make(kHvClassCHvCapLiveViewZoomArea);
    tagHvTROVCapInfo info{};
    ASSERT_TRUE(c->GetInfo(&info));
    EXPECT_NE(info.ulOperations & hv::kOpSet, 0u);
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{3}), nullptr),
              hv::kOpDone);
    EXPECT_EQ(zoom.value, 1024);
}

} // namespace
