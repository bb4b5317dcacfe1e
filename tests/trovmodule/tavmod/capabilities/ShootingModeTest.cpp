// The release mode: its lists from the configuration, the property the
// camera's state chooses (standard, custom position, live view), and the
// siblings that make it read-only on each model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

constexpr uint32_t kMode = kHvTROVCapability_ShootingMode;

class ShootingMode : public ::testing::Test {
protected:
    void SetUp() override { vendortest::useConfiguredList(kMode, {0, 1, 2, 3, 4}, 1); }
    void TearDown() override { vendortest::clearConfiguredRange(); }
    IHvCapability* start(int32_t modelBit, int32_t standardValue, int32_t customValue = 0)
    {
        world.modelBit = modelBit;
        world.facade.properties["DeviceShootingMode_5013"].value = standardValue;
        world.facade.properties["DeviceShootingMode_D0F6"].value = customValue;
        IHvCapability* c = world.create(kHvClassCHvCapShootingMode.classId);
        EXPECT_TRUE(world.initialize(c));
        return c;
    }
    static std::vector<uint32_t> list(IHvCapability* c, uint32_t* index = nullptr)
    {
        return vendortest::listOf(c, index);
    }
    static bool settable(IHvCapability* c)
    {
        tagHvTROVCapInfo info {};
        c->GetInfo(&info);
        return (info.ulOperations & hv::kOpSet) != 0;
    }

    FakeSource world;
};

TEST_F(ShootingMode, W80CustomPositionReadsAndWritesTheCustomProperty)
{
    world.sibling(kHvTROVCapability_LockCamera, 0);
    IHvCapability* c = start(512, 240, 3);
    uint32_t index = 0;
    EXPECT_EQ(list(c, &index), (std::vector<uint32_t> {0, 1, 2, 3, 4}));
    EXPECT_EQ(index, 3u);
    EXPECT_TRUE(settable(c)) << "unlocked, but at the custom position";
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(2), nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceShootingMode_D0F6"].value, 2);
    EXPECT_EQ(world.facade.properties["DeviceShootingMode_5013"].value, 240);
}

TEST_F(ShootingMode, W80UnlockedAwayFromTheCustomPositionIsReadOnly)
{
    world.sibling(kHvTROVCapability_LockCamera, 0);
    EXPECT_FALSE(settable(start(512, 2)));
}

TEST_F(ShootingMode, Y40AppendsTheCustomModes)
{
    vendortest::useConfiguredList(0x10001, {100, 101}, 100);
    IHvCapability* c = start(8192, 240, 101);
    uint32_t index = 0;
    EXPECT_EQ(list(c, &index), (std::vector<uint32_t> {0, 1, 2, 3, 4, 100, 101}));
    EXPECT_EQ(index, 6u);
}

TEST_F(ShootingMode, Y20ReadsTheCustomPropertyOnlyOnGet)
{
    IHvCapability* c = start(1, 240, 3);
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    EXPECT_EQ(static_cast<IHvTransInteger*>(face)->GetValue(), 0u) << "240 is not listed: the value 0";
    static_cast<IHvTransInteger*>(face)->Release();
    EXPECT_FALSE(world.facade.called("GetShootingMode_D0F6"));
    // A get reads the value again, now through the custom property.
    uint32_t index = 9;
    list(c, &index);
    EXPECT_EQ(index, 3u);
}

// A camera value in no list falls back to 0 after building the list, to the
// record's default after a read; when the fallback is not listed either, the
// index is the list's length and the value is the fallback itself, never the
// first listed mode.
TEST_F(ShootingMode, AnUnlistedValueFallsBackToZeroOrTheDefault)
{
    IHvCapability* listed = start(1, 7);
    uint32_t index = 9;
    list(listed, &index);
    EXPECT_EQ(index, 0u) << "0 is listed";

    vendortest::useConfiguredList(kMode, {5, 6}, 5);
    FakeSource other;
    other.facade.properties["DeviceShootingMode_5013"].value = 7;
    other.facade.properties["DeviceShootingMode_5013"].defaultValue = 9;
    IHvCapability* d = other.create(kHvClassCHvCapShootingMode.classId);
    ASSERT_TRUE(other.initialize(d));
    void* face = nullptr;
    ASSERT_EQ(d->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransInteger*>(face);
    EXPECT_EQ(value->GetValue(), 0u) << "after building the list";

    struct Case {
        int32_t defaultValue;
        uint32_t index;
        uint32_t value;
    };
    for (const Case& row : {Case {9, 2, 9}, Case {6, 1, 6}}) {
        other.facade.properties["DeviceShootingMode_5013"].defaultValue = row.defaultValue;
        tagHvTROVEnum record {};
        ASSERT_EQ(d->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
        EXPECT_EQ(record.ulCount, 2u);
        EXPECT_EQ(record.ulIndex, row.index) << "default " << row.defaultValue;
        EXPECT_EQ(value->GetValue(), row.value) << "default " << row.defaultValue;
    }
    value->Release();
}

TEST_F(ShootingMode, LiveViewListAndProperty)
{
    vendortest::useConfiguredList(0x851E, {10, 11}, 10);
    auto& selector = world.sibling(kHvTROVCapability_LiveViewSelector, 1);
    auto& status = world.sibling(kHvTROVCapability_LiveViewStatus, 0);
    world.facade.properties["DeviceShootingMode_D1FF"].value = 11;
    IHvCapability* c = start(1, 2);
    EXPECT_EQ(list(c), (std::vector<uint32_t> {0, 1, 2, 3, 4}));
    EXPECT_TRUE(settable(c));
    status.change(3);
    uint32_t index = 0;
    EXPECT_EQ(list(c, &index), (std::vector<uint32_t> {10, 11}));
    EXPECT_EQ(index, 1u);
    EXPECT_FALSE(settable(c)) << "read-only while live view runs with the selector at 1";
    EXPECT_EQ(world.sink.events.back(), (Event {267, kMode}));
    selector.change(0);
    EXPECT_EQ(list(c), (std::vector<uint32_t> {0, 1, 2, 3, 4}));
}

// The live-view property refusing is no error: the standard property answers
// and a done read leaves no error kind behind.
TEST_F(ShootingMode, ARefusedLiveViewPropertyLeavesNoError)
{
    vendortest::useConfiguredList(0x851E, {10, 11}, 10);
    world.sibling(kHvTROVCapability_LiveViewSelector, 1);
    auto& status = world.sibling(kHvTROVCapability_LiveViewStatus, 0);
    IHvCapability* c = start(1, 2);
    world.facade.failures["GetShootingMode_D1FF"] = hv::kErrDeviceGone;
    status.change(3);
    EXPECT_EQ(list(c), (std::vector<uint32_t> {0, 1, 2, 3, 4}));
    EXPECT_EQ(vendortest::errorKind(c), 0) << "list";
    uint32_t index = 9;
    EXPECT_EQ(list(c, &index).size(), 5u);
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(vendortest::errorKind(c), 0) << "read again";
}

TEST_F(ShootingMode, CardRecordingOnlySwitchesTheSetting)
{
    auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    IHvCapability* c = start(1, 2);
    ASSERT_TRUE(settable(c));
    const size_t reads = world.facade.calls.size();
    recording.change(1);
    EXPECT_FALSE(settable(c));
    EXPECT_EQ(world.facade.calls.size(), reads) << "no camera read";
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kMode}, {267, kMode}}));
}

// Only model bit 64 takes the configuration path (which, without a model
// entry, would fail the start); any other bit, known or not, the built-in one.
TEST_F(ShootingMode, OnlyModelBit64IsConfigured)
{
    for (int32_t modelBit : {0, 3, 0x8000, 64}) {
        world.modelBit = modelBit;
        IHvCapability* c = world.create(kHvClassCHvCapShootingMode.classId);
        EXPECT_EQ(world.initialize(c), modelBit != 64) << modelBit;
        world.releaseAll();
    }
}

TEST_F(ShootingMode, MissingStandardListFailsInitialise)
{
    vendortest::clearConfiguredRange();
    IHvCapability* c = world.create(kHvClassCHvCapShootingMode.classId);
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(vendortest::errorKind(c), 6);
}

// Only a missing event procedure is named in the log (release mode, burst
// count, shooting limit, camera lock); one that refuses its interface fails
// the start just the same, without the line.
TEST_F(ShootingMode, OnlyAMissingEventProcedureIsLogged)
{
    struct Case {
        const HvCapabilityIdentity& row;
        int32_t modelBit;
        const char* text;
    };
    const Case cases[] = {
        {kHvClassCHvCapShootingMode, 1, " Error in  getting kHvTROVCapability_EventProc. "},
        {kHvClassCHvCapContinuousShootingNum, 1, " Error in  getting kHvTROVCapability_EventProc. "},
        {kHvClassCHvCapContinuousShootingNum, 64, " Error in  getting kHvTROVCapability_EventProc. "},
        {kHvClassCHvCapShootingLimit, 1, " Error in getting kHvTROVCapability_EventProc. "},
        {kHvClassCHvCapLockCamera, 1, " Error in getting kHvTROVCapability_EventProc. "},
    };
    vendortest::useConfiguredRange(100, 1, 5);
    for (const Case& row : cases) {
        for (const bool absent : {true, false}) {
            FakeSource source;
            source.modelBit = row.modelBit;
            vendortest::useModelEntries({vendortest::modelEntry(kHvTROVCapability_ContinuousShootingNum)});
            for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_CompressionLevel,
                                kHvTROVCapability_MovRecInCardStatus}) {
                source.sibling(id, 0);
            }
            source.withoutEventSink = absent;
            source.eventSinkStandIn =
                absent ? nullptr : static_cast<IHvCapability*>(&source.sibling(kHvTROVCapability_SpotWBMode));
            logcapture::lines().clear();
            hvlog::setOutput(nullptr, &logcapture::write);
            IHvCapability* c = source.create(row.row.classId);
            EXPECT_FALSE(source.initialize(c));
            hvlog::setOutput(nullptr, nullptr);
            const std::string where = std::to_string(row.row.classId) + (absent ? " missing" : " refusing");
            EXPECT_EQ(vendortest::errorKind(c), 5) << where;
            EXPECT_EQ(logcapture::loggedAt("1 2 ", row.text), absent)
                << where << ": " << (logcapture::lines().empty() ? "" : logcapture::lines().front());
            source.eventSinkStandIn = nullptr;
            source.releaseAll();
        }
    }
    vendortest::clearModelEntries();
}

} // namespace
