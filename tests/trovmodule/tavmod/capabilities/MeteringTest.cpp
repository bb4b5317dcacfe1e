// The metering mode and the centre-weighted diameter: configured lists with
// built-in fallbacks, and camera values outside the list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::FakeSource;
// Checks the metering mode and the centre-weighted diameter against a fake camera: which list they
// offer, which index a camera code or default receives, and what a set writes back. Model entries
// and configured lists are set through free functions and not through the FakeSource, so they have
// to be in place before initialize, and the fixture clears them after each test. Properties are
// likewise filled before initialize where the first read matters.
const auto entry = vendortest::modelEntry;

class Metering : public ::testing::Test {
protected:
    // Runs once for the suite. MeteringAlone is outside this fixture, so it does not get this call
    // and compares numbers only.
    static void SetUpTestSuite() { vendortest::loadNameTable(); }
    void SetUp() override
    {
        vendortest::useModelEntries(
            {entry(kHvTROVCapability_MeteringMode), entry(kHvTROVCapability_CWMeteringDiameter)});
    }
    void TearDown() override
    {
        vendortest::clearModelEntries();
        vendortest::clearConfiguredRange();
    }
    FakeSource world;
};

TEST(MeteringAlone, BuiltInModesAndUnlistedCameraValues)
{
    const struct {
        int32_t camera;
        uint32_t index;
    } cases[] = {{3, 3}, {4, 4}, {9, 0}};
    for (const auto& c : cases) {
        FakeSource w;
        vendortest::useModelEntries({entry(kHvTROVCapability_MeteringMode)});
        w.facade.properties["DeviceMeteringMode"].value = c.camera;
        IHvCapability* mode = w.create(kHvClassCHvCapMeteringMode.classId);
        ASSERT_TRUE(w.initialize(mode));
        // Starts at 99, which no case expects, so an index that is never filled in fails the
        // check.
        uint32_t index = 99;
        EXPECT_EQ(vendortest::listOf(mode, &index), (std::vector<uint32_t> {0, 1, 2, 3, 4}));
        EXPECT_EQ(index, c.index) << c.camera;
    }
}

// The default is the camera's, where listed; else the entry of 0.
TEST_F(Metering, ConfiguredModesAndTheCameraDefault)
{
    // (camera default, default index)
    for (const auto& [cameraDefault, defaultIndex] : {std::pair{4, 2u}, std::pair{2, 1u}, std::pair{9, 0u}}) {
        // The configured default 2 sits at index 1, yet a camera default of 9 gives index 0, so
        // the configured default does not step in for an unlisted one.
        vendortest::useConfiguredList(kHvTROVCapability_MeteringMode, {0, 2, 4}, 2);
        world.facade.properties["DeviceMeteringMode"].value = 4;
        world.facade.properties["DeviceMeteringMode"].defaultValue = cameraDefault;
        IHvCapability* mode = world.create(kHvClassCHvCapMeteringMode.classId);
        ASSERT_TRUE(world.initialize(mode));
        tagHvTROVEnum record {};
        ASSERT_EQ(mode->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
        EXPECT_EQ(record.ulIndex, 2u);
        EXPECT_EQ(record.ulDefaultIndex, defaultIndex) << cameraDefault;
        // The null pointer is the number 0 here, meaning index 0. Its entry is mode 0, so the
        // camera's value goes from 4 to 0.
        ASSERT_EQ(mode->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpDone);
        EXPECT_EQ(world.facade.properties["DeviceMeteringMode"].value, 0);
        // Released within the loop, so that the next round builds a capability that starts from
        // the new camera default.
        world.releaseAll();
    }
}

// A reported mode is the value before the watchers hear of it.
TEST_F(Metering, AReportedModeIsTheValueItsWatchersRead)
{
    world.facade.properties["DeviceMeteringMode"].value = 1;
    IHvCapability* mode = world.create(kHvClassCHvCapMeteringMode.classId);
    ASSERT_TRUE(world.initialize(mode));
    vendortest::ValueWatcher watcher(mode);
    EXPECT_TRUE(vendortest::integerOf(mode)->SetValue(3));
    EXPECT_TRUE(vendortest::integerOf(mode)->SetValue(9)) << "unlisted: nothing changes";
    // A single 3 shows two things: the watcher did not read the former 1 when it was told, and the
    // unlisted 9 caused no notice.
    EXPECT_EQ(watcher.seen, (std::vector<uint32_t> {3}));
    EXPECT_EQ(vendortest::integerOf(mode)->GetValue(), 3u);
    world.releaseAll();
}

// A write traces the mode it sends; a refused write names the set.
TEST_F(Metering, WriteTracesTheModeAndNamesAFailedSet)
{
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    IHvCapability* mode = world.create(kHvClassCHvCapMeteringMode.classId);
    ASSERT_TRUE(world.initialize(mode));
    ASSERT_EQ(mode->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(2), nullptr), hv::kOpDone);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " WriteValue ") && logcapture::loggedAt("1 2 ", " write Metering Mode m_ulValue = 2"));
    world.facade.failures["SetMeteringMode"] = hv::kErrDeviceLost;
    EXPECT_EQ(mode->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(3), nullptr), hv::kOpFailed);
    // The text follows the line number after one blank and ends the line.
    bool named = false;
    for (const std::string& line : logcapture::lines()) {
        // The search text begins with a blank, so a match preceded by another blank means two
        // blanks, which the check rejects.
        const auto at = line.find(" Error in SetMeteringMode");
        // The prefix is tested first: a line starting with "1 2 " cannot match at position 0, so
        // line[at - 1] exists. The text is 25 characters long, and at + 25 equal to the line's
        // size means that nothing follows it.
        named = named || (line.rfind("1 2 ", 0) == 0 && at != std::string::npos && line[at - 1] != ' '
            && at + 25 == line.size());
    }
    EXPECT_TRUE(named);
    hvlog::setOutput(nullptr, nullptr);
}

TEST_F(Metering, DiameterFallsBackToTwoEntries)
{
    world.facade.properties["DeviceCWMeteringDiameter"].value = 7;
    // Default 1 is the second of the two entries, "12 mm". Code 7 has no entry, so index 1 can
    // only come from this default.
    world.facade.properties["DeviceCWMeteringDiameter"].defaultValue = 1;
    IHvCapability* diameter = world.create(kHvClassCHvCapCWMeteringDiameter.classId);
    ASSERT_TRUE(world.initialize(diameter));
    uint32_t index = 9;
    EXPECT_EQ(vendortest::packedTexts(diameter, &index), (std::vector<std::string> {"Average", "12 mm"}));
    EXPECT_EQ(index, 1u) << "an unlisted camera value takes the camera's default";
}

// A configured list holding neither its default nor 1 still takes the
// diameter 1, at an index that names no entry.
TEST_F(Metering, DiameterWithoutItsDefaultOrOneTakesOne)
{
    vendortest::useConfiguredList(kHvTROVCapability_CWMeteringDiameter, {0, 2}, 3);
    IHvCapability* diameter = world.create(kHvClassCHvCapCWMeteringDiameter.classId);
    ASSERT_TRUE(world.initialize(diameter));
    void* face = nullptr;
    ASSERT_EQ(diameter->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    EXPECT_EQ(static_cast<IHvTransInteger*>(face)->GetValue(), 1u);
    static_cast<IHvTransInteger*>(face)->Release();
    // Both indexes are 2, the length of {0, 2}, so neither may be used to look up an entry, even
    // though the value reads as 1.
    EXPECT_EQ(vendortest::enumOf(diameter)->currentIndex(), 2u);
    EXPECT_EQ(vendortest::enumOf(diameter)->defaultIndex(), 2u);
}

} // namespace
