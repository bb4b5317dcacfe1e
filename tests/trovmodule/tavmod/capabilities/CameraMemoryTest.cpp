// Deleting an image held in camera memory: the item is checked when it is
// named, deleted in the camera and dropped from the module, and the command
// is withheld while a movie records or images go to card and memory both.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::errorKind;
using vendortest::Event;
using vendortest::FakeSource;

// Both capabilities start in the state where deletion is allowed: no movie recording to card and
// SaveMedia at 1. Each test then leaves that state one step at a time.
class CameraMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only 41 and 42 are known to the facade, so an id such as 7 must be refused.
        world.facade.items = {41, 42};
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        world.sibling(kHvTROVCapability_SaveMedia, 1);
        item = world.create(kHvClassCHvCapCurrentItemID.classId);
        erase = world.create(kHvClassCHvCapDeleteDramImage.classId);
        ASSERT_TRUE(world.initialize(item));
        ASSERT_TRUE(world.initialize(erase));
        world.sink.events.clear();
    }
    int32_t name(uint32_t id)
    {
        // The id travels in the pointer argument itself, not in memory it points to. It is widened
        // to uintptr_t first so that the cast keeps its value.
        return item->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {id}), nullptr);
    }

    FakeSource world;
    IHvCapability* item = nullptr;
    IHvCapability* erase = nullptr;
};

TEST_F(CameraMemory, NamedItemIsDeletedAndDropped)
{
    EXPECT_EQ(name(7), hv::kOpFailed);
    EXPECT_EQ(errorKind(item), hv::kErrRange) << "an item the facade does not know";
    ASSERT_EQ(name(42), hv::kOpDone);
    // The start command carries no id: the 42 checked below can only come from the item named
    // before.
    EXPECT_EQ(erase->Operation(hv::kCmdStart, 0, nullptr, nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["DeleteDramImage"].dwParam1, 42u);
    EXPECT_EQ(world.facade.lastItems["RemoveDRAMObject"], 42u);

    world.facade.failures["DeleteDramImage"] = 9;
    // The first deletion already recorded RemoveDRAMObject, so the calls are cleared or the last
    // check would find the old one.
    world.facade.calls.clear();
    EXPECT_EQ(erase->Operation(hv::kCmdStart, 0, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(erase), 9);
    EXPECT_FALSE(world.facade.called("RemoveDRAMObject")) << "kept while the camera still has it";
}

TEST_F(CameraMemory, WithheldWhileRecordingOrSavingToBoth)
{
    world.sibling(kHvTROVCapability_SaveMedia).change(2);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kHvTROVCapability_DeleteDramImage}}));
    EXPECT_EQ(erase->Operation(hv::kCmdStart, 0, nullptr, nullptr), hv::kOpFailed);
    // SaveMedia goes back to 1 first, so the second refusal comes from the recording alone.
    world.sibling(kHvTROVCapability_SaveMedia).change(1);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(erase->Operation(hv::kCmdStart, 0, nullptr, nullptr), hv::kOpFailed);
    tagHvTROVCapInfo info {};
    ASSERT_TRUE(erase->GetInfo(&info));
    EXPECT_EQ(info.ulVisibility & 0x20u, 0x20u);
}

} // namespace
