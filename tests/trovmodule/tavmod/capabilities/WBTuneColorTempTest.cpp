// The still colour temperature: kelvin steps written to its own property,
// the conditions that hold it on built-in models (the exposure lock is not
// one of them) and the configured range of the configuration path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

constexpr uint32_t kId = kHvTROVCapability_WBTuneColorTempEx;

class WBTuneColorTemp : public vendortest::WorldTest {
protected:
    // The fake camera's own property. A value put here is what the next get reads.
    vendortest::Property& camera() { return world.facade.properties["DeviceWBTuneColorTempEx"]; }
    static int32_t setIndex(IHvCapability* c, uint32_t index)
    {
        return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {index}), nullptr);
    }
    static tagHvTROVRange rangeOf(IHvCapability* c)
    {
        tagHvTROVRange r {};
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &r, nullptr), hv::kOpDone);
        return r;
    }
    // The siblings are set to 0 before the capability is made, so it starts with none of its
    // conditions active. No configuration entry is needed on this path.
    IHvCapability* builtIn()
    {
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
                 kHvTROVCapability_MovieWBMode, kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
        return make(kHvClassCHvCapWBTuneColorTempEx);
    }
};

// Without the event capability the built-in path names it and fails.
TEST_F(WBTuneColorTemp, MissingEventSinkIsNamedInTheLog)
{
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    world.withoutEventSink = true;
    // These siblings are supplied so that the event capability is what the start lacks.
    for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
             kHvTROVCapability_MovieWBMode}) {
        world.sibling(id, 0);
    }
    // Calls ready directly, because make would report the expected null as a test failure.
    EXPECT_EQ(world.ready(kHvClassCHvCapWBTuneColorTempEx), nullptr);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error in getting kHvTROVCapability_EventProc. "));
}

TEST_F(WBTuneColorTemp, StepsAreWrittenAsKelvin)
{
    auto* c = builtIn();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(world.facade.calls.empty()) << "no first read on a built-in model";
    tagHvTROVRange r {};
    r.ulValueIndex = 750;
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataRange, &r, nullptr), hv::kOpDone);
    // Index 0 is 2500 K and each step adds 10 K: 2500 + 750 * 10 = 10000, and index 250 gives
    // 5000.
    EXPECT_EQ(world.facade.lastCommands["SetWBTuneColorTempEx"].lValue, 10000);
    ASSERT_EQ(setIndex(c, 250), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetWBTuneColorTempEx"].lValue, 5000);
    // 751 steps end at index 750, so 751 is the first index out of range.
    EXPECT_EQ(setIndex(c, 751), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrRange);

    // A get counts whole steps from the lower bound, where the range type
    // would take the nearest one.
    struct Read {
        int32_t kelvin;
        uint32_t index;
    };
    // 5005 K lies 250.5 steps above the lower bound and counts as 250; 5015 K lies 251.5 above it
    // and counts as 251. The default index is cut in the same way.
    for (const Read& k : {Read {5005, 250}, Read {5015, 251}, Read {10000, 750}, Read {2500, 0}}) {
        camera().value = k.kelvin;
        camera().defaultValue = 5015;
        const tagHvTROVRange read = rangeOf(c);
        EXPECT_EQ(read.ulSteps, 751u);
        EXPECT_EQ(read.ulValueIndex, k.index) << k.kelvin;
        EXPECT_EQ(read.ulDefaultIndex, 251u) << k.kelvin;
    }
}

// A wrong data type is refused with kind 2 and no line of the still class's own.
TEST_F(WBTuneColorTemp, AWrongDataTypeIsRefusedWithoutALine)
{
    auto* c = builtIn();
    ASSERT_NE(c, nullptr);
    // Cleared after the capability is made, so lines from its start do not count.
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    uint32_t value = 0;
    // A get wants the range type. The plain 32-bit value is accepted for a set, but not here.
    const int32_t got = c->Operation(hv::kCmdGet, hv::kDataUInt32Value, &value, nullptr);
    const int32_t set = c->Operation(hv::kCmdSet, hv::kDataEnum, &value, nullptr);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(got, hv::kOpFailed);
    EXPECT_EQ(set, hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrDataType);
    EXPECT_EQ(logcapture::lines(), std::vector<std::string> {});
}

TEST_F(WBTuneColorTemp, HeldByMeasurementModeRecordingAndMirrorButNotTheLock)
{
    struct Case {
        uint32_t sibling;
        uint32_t value;
        bool held;
    };
    const Case cases[] = {
        {kHvTROVCapability_SpotWBMode, 1, true},
        {kHvTROVCapability_ExposureMode, 5, true},
        {kHvTROVCapability_ExposureMode, 3, false},
        {kHvTROVCapability_MirrorUpStatus, 1, true},
        {kHvTROVCapability_LockExposureEx, 2, false},
        {kHvTROVCapability_MovRecInCardStatus, 1, true},
    };
    // The mirror and the lock join the world before the capability starts, so that it can find
    // them then.
    world.sibling(kHvTROVCapability_MirrorUpStatus, 0);
    world.sibling(kHvTROVCapability_LockExposureEx, 0);
    auto* c = builtIn();
    ASSERT_NE(c, nullptr);
    for (const Case& k : cases) {
        world.sink.events.clear();
        world.sibling(k.sibling).change(k.value);
        EXPECT_EQ((vendortest::operationsOf(c) & hv::kOpSet) == 0, k.held) << k.sibling << "=" << k.value;
        // A condition that holds the setting posts exactly one event, 267 with this id; one that
        // does not hold it posts nothing.
        const std::vector<Event> expected = k.held ? std::vector<Event> {{267, kId}} : std::vector<Event> {};
        EXPECT_EQ(world.sink.events, expected) << k.sibling << "=" << k.value;
        // Back to 0, so that each case is judged alone. Events from this change are cleared at the
        // top of the next turn.
        world.sibling(k.sibling).change(0);
    }
    // A movie that follows the still setting leaves it free while recording.
    world.sibling(kHvTROVCapability_MovieWBMode).change(15);
    // The movie mode is set before recording begins. In the table above, the same recording status
    // with movie mode 0 did hold the setting.
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_NE(vendortest::operationsOf(c) & hv::kOpSet, 0u);
}

TEST_F(WBTuneColorTemp, ConfigurationPathTakesTheConfiguredRange)
{
    // This model bit selects the configuration path, where operations and range come from the
    // entries set up here.
    world.modelBit = 64;
    TrovCapabilityEntry entry = vendortest::modelEntry(kId);
    entry.defaultOperation = 0x6;
    vendortest::useModelEntries({entry});
    camera().value = 3000;
    // Upper bound 6000, lower bound 2000 and step 100 give 4000 / 100 + 1 = 41 steps; the camera's
    // 3000 K is then index 10.
    vendortest::useConfiguredRange(6000, 2000, 4000, {}, 100);
    auto* c = make(kHvClassCHvCapWBTuneColorTempEx);
    ASSERT_NE(c, nullptr);
    const tagHvTROVRange r = rangeOf(c);
    EXPECT_EQ(r.ulSteps, 41u);
    EXPECT_DOUBLE_EQ(r.lfLower, 2000.0);
    EXPECT_EQ(r.ulValueIndex, 10u);
    world.releaseAll();

    // With its id in the fourth argument the capability finds no range and must not start.
    vendortest::useConfiguredRange(6000, 2000, 4000, {kId});
    // Created and initialized separately, since ready gives null for a failed start and the object
    // is still needed to ask for its error kind.
    auto* missing = world.create(kHvClassCHvCapWBTuneColorTempEx.classId);
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(world.initialize(missing));
    EXPECT_EQ(vendortest::errorKind(missing), 6);
}

} // namespace
