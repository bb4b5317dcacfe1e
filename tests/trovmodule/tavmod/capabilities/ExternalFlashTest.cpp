// The external flash unit's kind and new-type mode: both follow the unit's
// status (the mode also the kind), tell only what changed, and never offer
// a set, whatever the configuration says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::errorKind;
using vendortest::integerOf;
using vendortest::listOf;
using vendortest::operationsOf;

class ExternalFlash : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        world.sibling(kHvTROVCapability_ExternalFlashStatus, 0);
        // No unit attached, as the facade answers it.
        sort().value = 3;
        mode() = {8, 8, 0, 0, {8}};
    }
    vendortest::Property& sort() { return world.facade.properties["DeviceExternalFlashSort"]; }
    vendortest::Property& mode() { return world.facade.properties["DeviceExternalNewTypeFlashMode"]; }
    void makeBoth()
    {
        sortCap = world.create(kHvClassCHvCapExternalFlashSort.classId);
        modeCap = world.create(kHvClassCHvCapExternalNewTypeFlashMode.classId);
        ASSERT_TRUE(world.initialize(sortCap));
        ASSERT_TRUE(world.initialize(modeCap));
    }
    void unitChanges(uint32_t status)
    {
        world.sink.events.clear();
        world.sibling(kHvTROVCapability_ExternalFlashStatus).change(status);
    }

    IHvCapability* sortCap = nullptr;
    IHvCapability* modeCap = nullptr;
};

TEST_F(ExternalFlash, NoUnitReadsKindThreeAndTheSingleModeEight)
{
    makeBoth();
    EXPECT_EQ(integerOf(sortCap)->GetValue(), 3u);
    EXPECT_EQ(integerOf(sortCap)->GetDefaultValue(), 3u);
    uint32_t index = 9;
    EXPECT_EQ(listOf(modeCap, &index), (std::vector<uint32_t>{8}));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(integerOf(modeCap)->GetValue(), 8u);
    EXPECT_EQ(operationsOf(sortCap), hv::kOpGet);
    EXPECT_EQ(operationsOf(modeCap), hv::kOpGet | hv::kOpGetArray);
}

// Neither the camera's mode nor 0 listed: the index names no entry and the
// value is 0, as for the default.
TEST_F(ExternalFlash, AModeAndDefaultWithoutZeroInTheListNameNoEntry)
{
    mode() = {5, 6, 0, 0, {8, 9}};
    makeBoth();
    tagHvTROVEnum record {};
    ASSERT_EQ(modeCap->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulIndex, 2u);
    EXPECT_EQ(record.ulDefaultIndex, 2u);
    EXPECT_EQ(integerOf(modeCap)->GetValue(), 0u);
}

TEST_F(ExternalFlash, UnitChangeRereadsBothAndTellsOnlyWhatChanged)
{
    makeBoth();
    unitChanges(0);
    EXPECT_TRUE(world.sink.events.empty()) << "nothing changed";

    // A new-type unit in mode 2 of {0, 2, 5}.
    sort().value = 4;
    mode() = {2, 0, 0, 0, {0, 2, 5}};
    unitChanges(1);
    EXPECT_EQ(integerOf(sortCap)->GetValue(), 4u);
    uint32_t index = 9;
    EXPECT_EQ(listOf(modeCap, &index), (std::vector<uint32_t>{0, 2, 5}));
    EXPECT_EQ(index, 1u);
    // The mode hears of the new kind before the kind's own event goes out.
    const std::vector<Event> expected{{6, kHvTROVCapability_ExternalNewTypeFlashMode},
                                      {6, kHvTROVCapability_ExternalFlashSort}};
    EXPECT_EQ(world.sink.events, expected);

    // A value the unit's list lacks shows as 0.
    mode().value = 7;
    unitChanges(1);
    EXPECT_EQ(integerOf(modeCap)->GetValue(), 0u);
    EXPECT_EQ(listOf(modeCap, &index).at(index), 0u);
}

TEST_F(ExternalFlash, ReportedChangeSendsEventFourForANewListAlone)
{
    makeBoth();
    mode().enumValues = {8, 9};
    world.sink.events.clear();
    EXPECT_TRUE(integerOf(modeCap)->SetValue(12345)) << "the reported value is ignored";
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_ExternalNewTypeFlashMode}}));
    EXPECT_EQ(integerOf(modeCap)->GetValue(), 8u);

    // A failed read keeps the list and selection.
    world.facade.failures["GetExternalFlashMode"] = hv::kErrDeviceGone;
    EXPECT_FALSE(integerOf(modeCap)->SetValue(0));
    EXPECT_EQ(errorKind(modeCap), hv::kErrDeviceGone);
    EXPECT_EQ(listOf(modeCap), (std::vector<uint32_t>{8, 9}));
}

TEST_F(ExternalFlash, BuiltInPathNeedsTheUnitStatus)
{
    world.siblings.erase(kHvTROVCapability_ExternalFlashStatus);
    auto* c = world.create(kHvClassCHvCapExternalFlashSort.classId);
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(errorKind(c), hv::kErrUnexpected);
}

// Only a sibling the camera lacks is named in the log; one that refuses its
// value face fails the start as well, without the line.
TEST_F(ExternalFlash, OnlyAMissingSiblingIsNamedInTheLog)
{
    struct Case {
        uint32_t sibling;
        bool missing;
        const char* line;
    };
    const Case cases[] = {
        {kHvTROVCapability_ExternalFlashSort, true, " Error in  getting kHvTROVCapability_ExternalFlashSort. "},
        {kHvTROVCapability_ExternalFlashSort, false, nullptr},
        {kHvTROVCapability_ExternalFlashStatus, true, " Error in  getting kHvTROVCapability_ExternalFlashStatus. "},
    };
    const std::string sortLine = " Error in  getting kHvTROVCapability_ExternalFlashSort";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.sibling << (c.missing ? " missing" : " refusing"));
        vendortest::FakeSource w;
        w.sibling(kHvTROVCapability_ExternalFlashStatus, 0);
        w.sibling(kHvTROVCapability_ExternalFlashSort, 3);
        if (c.missing) {
            w.siblings.erase(c.sibling);
        } else {
            w.sibling(c.sibling).refusesValueFaces = true;
        }
        auto* m = w.create(kHvClassCHvCapExternalNewTypeFlashMode.classId);
        EXPECT_FALSE(vendortest::withLogCaptured([&] { return w.initialize(m); }));
        EXPECT_EQ(errorKind(m), hv::kErrUnexpected);
        if (c.line != nullptr) {
            EXPECT_TRUE(logcapture::loggedAt("1 2 ", c.line));
        } else {
            EXPECT_FALSE(logcapture::loggedAt("1 2 ", sortLine));
        }
        w.releaseAll();
    }
}

TEST_F(ExternalFlash, ConfiguredPathOffersNoSetAndPassesHighModes)
{
    world.modelBit = 64;
    vendortest::useModelEntries(
        {{kHvTROVCapability_ExternalFlashSort, 0x16}, {kHvTROVCapability_ExternalNewTypeFlashMode, 0x1E}});
    mode() = {9, 9, 0, 0, {8, 9}};
    makeBoth();
    EXPECT_EQ(operationsOf(sortCap) & hv::kOpSet, 0u);
    EXPECT_EQ(operationsOf(modeCap) & hv::kOpSet, 0u);
    EXPECT_EQ(integerOf(sortCap)->GetDefaultValue(), 3u);
    EXPECT_TRUE(integerOf(modeCap)->SetValue(0));
    EXPECT_EQ(integerOf(modeCap)->GetValue(), 9u);
}

} // namespace
