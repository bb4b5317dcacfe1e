// Exposure step intervals: the fixed compensation steps, the EV steps each
// model lists, values the list lacks, a failed first read per path, and
// the states that make both read-only.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::packedTexts;

int32_t setIndex(IHvCapability* c, uint32_t index)
{
    // A position in the offered list, carried in the pointer argument itself.
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {index}), nullptr);
}

class ExposureSteps : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        // The step texts compared below come from this table, so it is loaded before a capability
        // is created.
        vendortest::loadNameTable();
        // With all three at 0 both intervals can be set; the read-only test raises them one at a
        // time.
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
                 kHvTROVCapability_MirrorUpStatus}) {
            world.sibling(id, 0);
        }
    }
};

TEST_F(ExposureSteps, CompensationStepsAreFixedAndAnUnlistedValueTakesTheCameraDefault)
{
    auto& camera = world.facade.properties["DeviceExpCompInterval"];
    camera.value = 1;
    auto* c = make(kHvClassCHvCapExpCompInterval);
    ASSERT_NE(c, nullptr);
    uint32_t index = 9;
    EXPECT_EQ(packedTexts(c, &index), (std::vector<std::string> {"1/3 Step", "1/2 Step", "1 Step"}));
    EXPECT_EQ(index, 1u);
    tagHvTROVEnum record {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulDefaultIndex, 0u);

    // The value 5 is not among the steps, so the selection goes to the camera's default 2, at
    // index 2. The sensitivity interval differs here: it falls back to its first entry.
    camera.value = 5;
    camera.defaultValue = 2;
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulIndex, 2u);
    EXPECT_EQ(setIndex(c, 0), hv::kOpDone);
    // Index 0 stands for the value 0, which is what must arrive at the camera.
    EXPECT_EQ(camera.value, 0);
}

TEST_F(ExposureSteps, EVStepsAreTheModelsConfiguredList)
{
    // Tried before any list is configured. The EV steps have no fixed list to fall back on, so the
    // start itself must fail.
    auto* missing = world.create(kHvClassCHvCapEVInterval.classId);
    EXPECT_FALSE(world.initialize(missing)) << "no configured list";
    EXPECT_EQ(vendortest::errorKind(missing), 6);
    world.releaseAll();

    // The list leaves out 1, so position and value differ: the camera's value 2 is the second
    // entry, index 1, with the text "1 Step".
    vendortest::useConfiguredList(kHvTROVCapability_EVInterval, {0, 2}, 2);
    world.facade.properties["DeviceEVInterval"].value = 2;
    auto* c = make(kHvClassCHvCapEVInterval);
    ASSERT_NE(c, nullptr);
    uint32_t index = 9;
    EXPECT_EQ(packedTexts(c, &index), (std::vector<std::string> {"1/3 Step", "1 Step"}));
    EXPECT_EQ(index, 1u);
}

TEST_F(ExposureSteps, MirrorUpRecordingOrSpotMeasurementMakeThemReadOnly)
{
    vendortest::useConfiguredList(kHvTROVCapability_EVInterval, {0, 1, 2}, 0);
    auto* ev = make(kHvClassCHvCapEVInterval);
    auto* comp = make(kHvClassCHvCapExpCompInterval);
    ASSERT_NE(ev, nullptr);
    ASSERT_NE(comp, nullptr);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(1);
    // One event 267 for each capability, in the order of their creation, because both lose the set
    // through the same sibling.
    EXPECT_EQ(world.sink.events,
        (std::vector<Event> {{267, kHvTROVCapability_EVInterval}, {267, kHvTROVCapability_ExpCompInterval}}));
    EXPECT_EQ(setIndex(ev, 1), hv::kOpFailed);
    EXPECT_EQ(setIndex(comp, 1), hv::kOpFailed);
    // The mirror goes down before the recording starts, so the next refusal has the recording as
    // its one cause.
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(0);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(setIndex(comp, 1), hv::kOpFailed);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(0);
    // With both states cleared the sets work again; the earlier refusals leave nothing behind.
    EXPECT_EQ(setIndex(ev, 1), hv::kOpDone);
    EXPECT_EQ(setIndex(comp, 1), hv::kOpDone);
}

TEST_F(ExposureSteps, ConfiguredPathFailedFirstRead)
{
    world.modelBit = 64;
    // Both intervals get an entry and a list for model 64, so the refused reads are the one thing
    // missing from a normal start.
    vendortest::useModelEntries({{kHvTROVCapability_EVInterval, 0xE}, {kHvTROVCapability_ExpCompInterval, 0xE}});
    vendortest::useConfiguredList(kHvTROVCapability_EVInterval, {0, 1, 2}, 1);
    vendortest::useConfiguredList(kHvTROVCapability_ExpCompInterval, {0, 1, 2}, 1);
    // The same failure has different results: the EV interval comes up without a camera value,
    // while the compensation interval refuses to start.
    world.facade.failures["GetEVInterval"] = 7;
    world.facade.failures["GetExpCompInterval"] = 7;
    auto* ev = make(kHvClassCHvCapEVInterval);
    ASSERT_NE(ev, nullptr) << "the EV steps start on the first entry";
    auto* comp = world.create(kHvClassCHvCapExpCompInterval.classId);
    EXPECT_FALSE(world.initialize(comp));
    // The kind given to the facade's read, 7, is handed on unchanged as the reason for the failed
    // start.
    EXPECT_EQ(vendortest::errorKind(comp), 7);
}

} // namespace
