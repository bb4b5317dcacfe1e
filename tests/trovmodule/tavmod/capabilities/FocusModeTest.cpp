// Focus mode and AF-area modes: the built-in focus-mode list, the AF-area
// list in the model layer's order, the still property while live view is
// on, the camera's settable flag, and the events of a camera-reported change.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::errorKind;
using vendortest::Event;
using vendortest::listOf;

int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {index}), nullptr);
}

IHvTransInteger* face(IHvCapability* c)
{
    void* p = nullptr;
    c->QueryInterface(hv::kIID_TransInteger, &p);
    static_cast<IHvTransInteger*>(p)->Release(); // the source holds it
    return static_cast<IHvTransInteger*>(p);
}

uint32_t operations(IHvCapability* c)
{
    tagHvTROVCapInfo info {};
    c->GetInfo(&info);
    return info.ulOperations;
}

class FocusMode : public vendortest::WorldTest {
protected:
    // The AF-area entry settable by the model layer, watching live view.
    void useAreaEntry(uint32_t capabilityId, uint32_t liveView = 0)
    {
        TrovCapabilityEntry entry = vendortest::modelEntry(capabilityId);
        entry.defaultOperation = 0xE;
        entry.observerRules.push_back({kHvTROVCapability_LiveViewStatus, false, false, false, {}, {}});
        vendortest::useModelEntries({entry});
        world.sibling(kHvTROVCapability_LiveViewStatus, liveView);
    }
};

TEST_F(FocusMode, BuiltInListAnUnlistedNumberReadsAsManualAndNoSet)
{
    auto& camera = world.facade.properties["DeviceFocusMode"];
    camera.value = 7;
    auto* c = make(kHvClassCHvCapFocusMode);
    ASSERT_NE(c, nullptr);
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t> {0, 1, 2, 3, 4, 16, 17, 18}));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(face(c)->GetDefaultValue(), 1u);
    EXPECT_EQ(operations(c), 0xAu);
    EXPECT_EQ(setIndex(c, 2), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);

    // The model layer's list and default take the place of the built-in ones.
    world.releaseAll();
    vendortest::useConfiguredList(kHvTROVCapability_FocusMode, {2, 1}, 2);
    camera.value = 1;
    c = make(kHvClassCHvCapFocusMode);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t> {2, 1}));
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(face(c)->GetDefaultValue(), 2u);
}

TEST_F(FocusMode, AreaListFollowsTheModelLayerThenTheCamera)
{
    useAreaEntry(kHvTROVCapability_FocusAreaMode);
    vendortest::useConfiguredPairs(kHvTROVCapability_FocusAreaMode, {{5, 1}, {1, 1}, {9, 1}}, 1);
    auto& area = world.facade.properties["DeviceFocusAreaMode_501C"];
    area.enumValues = {1, 2, 5};
    area.value = 2;
    auto* c = make(kHvClassCHvCapFocusAreaMode);
    ASSERT_NE(c, nullptr);
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t> {5, 1, 2}));
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(face(c)->GetDefaultValue(), 1u);

    ASSERT_EQ(setIndex(c, 0), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetFocusAreaMode"].lValue, 5);
    EXPECT_FALSE(world.facade.called("SetStillFocusAreaMode"));

    // The still AF-area mode takes the camera's list as it comes.
    useAreaEntry(0x851F);
    auto& still = world.facade.properties["DeviceFocusAreaMode_D05D"];
    still.enumValues = {3, 0, 1};
    still.value = 4; // not listed: the first entry
    auto* s = make(kHvClassCHvCapStillFocusAreaMode);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(listOf(s, &index), (std::vector<uint32_t> {3, 0, 1}));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(face(s)->GetValue(), 3u);
    ASSERT_EQ(setIndex(s, 2), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetStillFocusAreaMode"].lValue, 1);
}

TEST_F(FocusMode, LiveViewMovesTheAreaModeToTheStillPropertyWhileItAnswers)
{
    useAreaEntry(kHvTROVCapability_FocusAreaMode, 1);
    auto& area = world.facade.properties["DeviceFocusAreaMode_501C"];
    area.enumValues = {1, 2};
    area.value = 1;
    auto& still = world.facade.properties["DeviceFocusAreaMode_D05D"];
    still.enumValues = {3, 4};
    still.value = 4;
    auto* c = make(kHvClassCHvCapFocusAreaMode);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {3, 4}));
    ASSERT_EQ(setIndex(c, 0), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetStillFocusAreaMode"].lValue, 3);

    // The still property fails: the own one is read, and the next write goes there.
    world.facade.failures["GetStillFocusAreaMode"] = hv::kErrDeviceGone;
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {1, 2}));
    EXPECT_EQ(errorKind(c), 0) << "the failed still read is no error";
    ASSERT_EQ(setIndex(c, 1), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetFocusAreaMode"].lValue, 2);
}

TEST_F(FocusMode, CameraSettableFlagAndEmptyList)
{
    useAreaEntry(kHvTROVCapability_FocusAreaMode);
    auto& area = world.facade.properties["DeviceFocusAreaMode_501C"];
    area.enumValues = {};
    area.settable = false;
    auto* c = make(kHvClassCHvCapFocusAreaMode);
    ASSERT_NE(c, nullptr);
    tagHvTROVEnum record {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 0u);
    EXPECT_NE(operations(c) & hv::kOpSet, 0u) << "a camera that lists nothing does not refuse";
    EXPECT_EQ(setIndex(c, 0), hv::kOpFailed) << "nothing to choose";

    // The camera lists values but refuses writes: read-only at the next change.
    area.enumValues = {1, 2};
    area.value = 2;
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(operations(c) & hv::kOpSet, 0u);
    area.settable = true;
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_NE(operations(c) & hv::kOpSet, 0u);
}

TEST_F(FocusMode, ReportedChangeRereadsAndSendsOneEvent)
{
    useAreaEntry(0x851F);
    auto& still = world.facade.properties["DeviceFocusAreaMode_D05D"];
    still.enumValues = {0, 1, 2};
    still.value = 1;
    auto* c = make(kHvClassCHvCapStillFocusAreaMode);
    ASSERT_NE(c, nullptr);
    const uint64_t id = 0x851F;
    auto reported = [&] {
        world.sink.events.clear();
        EXPECT_TRUE(face(c)->SetValue(77)) << "the value given is not used";
        return world.sink.events;
    };
    EXPECT_TRUE(reported().empty()) << "nothing changed";
    still.value = 2;
    EXPECT_EQ(reported(), (std::vector<Event> {{6, id}}));
    still.enumValues = {0, 2};
    EXPECT_EQ(reported(), (std::vector<Event> {{4, id}}));
    still.settable = false;
    EXPECT_EQ(reported(), (std::vector<Event> {{267, id}}));
    world.facade.failures["GetStillFocusAreaMode"] = hv::kErrDeviceGone;
    EXPECT_TRUE(reported().empty()) << "a failed read changes nothing";
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {0, 2}));
}

} // namespace
