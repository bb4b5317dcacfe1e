// Movie log and HDMI data depth: which models are asked for the log output,
// and the log setting that waits for an HDMI data depth, recordings and
// spot measurements.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::errorKind;
using vendortest::listOf;

int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{index}), nullptr);
}

class MovieLog : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        world.facade.properties["DeviceMovieLogOutput"] = {1, 0, 0, 0, {0, 1}};
    }
};

TEST_F(MovieLog, LogOutputOnlyWhereTheModelHasOne)
{
    world.modelBit = 128;
    auto* c = make(kHvClassCHvCapMovieLogOutput);
    EXPECT_FALSE(world.facade.called("GetMovieLogOutput"));
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t>{0}));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(setIndex(c, 0), hv::kOpFailed) << "read only";
    world.releaseAll();

    world.modelBit = 4;
    c = make(kHvClassCHvCapMovieLogOutput);
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(index, 1u);
    world.releaseAll();

    // A failed read fails a model that has a log output...
    world.facade.failures["GetMovieLogOutput"] = hv::kErrDeviceGone;
    world.modelBit = 256;
    c = world.create(kHvClassCHvCapMovieLogOutput.classId);
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(errorKind(c), hv::kErrDeviceGone);
    world.releaseAll();
    // ... but not a model the built-in table lacks.
    world.modelBit = 64;
    vendortest::useModelEntries({{kHvTROVCapability_MovieLogOutput, 0x0A}});
    c = make(kHvClassCHvCapMovieLogOutput);
    EXPECT_EQ(listOf(c), (std::vector<uint32_t>{0}));
}

// On a model the built-in table lacks, a refresh the camera cannot answer
// falls back to the single code 0 and reports it; a model that has a log
// output fails the refresh and keeps its list.
TEST_F(MovieLog, ARefreshTheCameraCannotAnswer)
{
    world.modelBit = 64;
    vendortest::useModelEntries({{kHvTROVCapability_MovieLogOutput, 0x0A}});
    auto* c = make(kHvClassCHvCapMovieLogOutput);
    ASSERT_EQ(listOf(c), (std::vector<uint32_t>{0, 1}));
    {
        vendortest::CountingObserver watcher(c);
        world.sink.events.clear();
        world.facade.failures["GetMovieLogOutput"] = hv::kErrDeviceGone;
        EXPECT_TRUE(vendortest::integerOf(c)->SetValue(0));
        EXPECT_EQ(watcher.calls, 1) << "the value fell from 1 to 0";
        EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_MovieLogOutput}}));
    }
    uint32_t index = 9;
    world.facade.failures.clear();
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t>{0}));
    world.releaseAll();

    world.modelBit = 4;
    c = make(kHvClassCHvCapMovieLogOutput);
    world.sink.events.clear();
    world.facade.failures["GetMovieLogOutput"] = hv::kErrDeviceGone;
    EXPECT_FALSE(vendortest::integerOf(c)->SetValue(0));
    EXPECT_TRUE(world.sink.events.empty());
    world.facade.failures.clear();
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t>{0, 1}));
}

TEST_F(MovieLog, LogSettingNeedsAnHdmiDataDepth)
{
    world.facade.properties["DeviceHDMIOutputDataDepth"] = {0, 0, 0, 0, {0, 1, 2}};
    world.facade.properties["DeviceMovieLogSetting"] = {1, 0, 0, 0, {0, 1}};
    auto* depth = make(kHvClassCHvCapHDMIOutputDataDepth);
    auto* log = make(kHvClassCHvCapMovieLogSetting);
    EXPECT_TRUE(world.sink.events.empty()) << "nothing to report at the start";
    EXPECT_EQ(setIndex(log, 0), hv::kOpFailed);
    EXPECT_EQ(errorKind(log), hv::kErrNotSupported);

    ASSERT_EQ(setIndex(depth, 2), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceHDMIOutputDataDepth"].value, 2);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_MovieLogSetting}}));
    EXPECT_EQ(setIndex(log, 0), hv::kOpDone);

    // A spot measurement or a recording holds both.
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(setIndex(log, 1), hv::kOpFailed);
    EXPECT_EQ(setIndex(depth, 1), hv::kOpFailed);
    world.sibling(kHvTROVCapability_SpotWBMode).change(0);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(setIndex(depth, 1), hv::kOpFailed);
}

TEST_F(MovieLog, LogSettingNeedsTheDataDepthCapability)
{
    auto* log = world.create(kHvClassCHvCapMovieLogSetting.classId);
    EXPECT_FALSE(world.initialize(log));
    EXPECT_EQ(errorKind(log), hv::kErrUnexpected);
}

} // namespace
