// The automatic mode's exposure compensation: a refused write keeps the
// camera's value selected and reports the failure; a failed read leaves {0}.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;
using vendortest::errorKind;

// Reads the position through a get of the enum record, and the entry count too when the caller
// passes a pointer for it. The check is an EXPECT because gtest's ASSERT macros need a function
// that returns void; after a failed get the zeroed record is what the caller sees, unless the call
// filled it.
uint32_t currentIndex(IHvCapability* c, uint32_t* count = nullptr)
{
    tagHvTROVEnum record{};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    if (count != nullptr) {
        *count = record.ulCount;
    }
    return record.ulIndex;
}

TEST(AutoModeExposureComp, RefusedWriteIsAFailureAndKeepsTheSelection)
{
    FakeSource world;
    auto& p = world.facade.properties["DeviceAutoModeExposureComp"];
    p.enumValues = {-6, 0, 6};
    p.value = 0;
    auto* comp = world.create(kHvClassCHvCapAutoModeExposureComp.classId);
    ASSERT_TRUE(world.initialize(comp));
    // The camera's 0 is the second of {-6, 0, 6}, hence index 1.
    EXPECT_EQ(currentIndex(comp), 1u);
    EXPECT_EQ(comp->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(2), nullptr), hv::kOpDone);
    EXPECT_EQ(p.value, 6);
    // The number given here is what errorKind must return below: the facade's failure has to reach
    // the capability's error unchanged.
    world.facade.failures["SetAutoModeExposureComp"] = 9;
    // The null pointer is index 0, which stands for -6. The selection was moved to index 2 before,
    // so a value that followed the refused write would show as index 0.
    EXPECT_EQ(comp->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(comp), 9);
    EXPECT_EQ(currentIndex(comp), 2u) << "the camera still has +6/6";
}

TEST(AutoModeExposureComp, FailedReadLeavesTheSingleValueZero)
{
    FakeSource world;
    world.facade.failures["GetAutoModeExposureComp"] = 9;
    auto* comp = world.create(kHvClassCHvCapAutoModeExposureComp.classId);
    // The read fails during the start, yet the start succeeds; the count of 1 below shows that the
    // list holds a single entry.
    ASSERT_TRUE(world.initialize(comp));
    uint32_t count = 0;
    EXPECT_EQ(currentIndex(comp, &count), 0u);
    EXPECT_EQ(count, 1u);
    // The camera answers again: the refresh reports the new list.
    world.facade.failures.clear();
    world.facade.properties["DeviceAutoModeExposureComp"].enumValues = {0, 3};
    void* face = nullptr;
    ASSERT_EQ(comp->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    // The refresh turns the one-entry list into {0, 3}. The list itself changed, so the client
    // gets event 4, and the exact comparison rules out an additional event 6.
    EXPECT_TRUE(static_cast<IHvTransInteger*>(face)->SetValue(0));
    static_cast<IHvTransInteger*>(face)->Release();
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_AutoModeExposureComp}}));
}

// Without the event procedure the built-in road fails with the basics'
// unit (0x11) in its code; the configured road keeps its own (0x14).
TEST(AutoModeExposureComp, MissingEventProcedureNamesTheBasicsUnitOnTheBuiltInRoad)
{
    for (const bool configured : {false, true}) {
        FakeSource world;
        world.withoutEventSink = true;
        if (configured) {
            // The configured road is taken with this model bit together with a model entry for the
            // capability; the first round sets neither.
            world.modelBit = 64;
            vendortest::useModelEntries({vendortest::modelEntry(kHvClassCHvCapAutoModeExposureComp.capabilityId)});
        }
        IHvCapability* comp = world.create(kHvClassCHvCapAutoModeExposureComp.classId);
        ASSERT_NE(comp, nullptr);
        EXPECT_FALSE(world.initialize(comp)) << configured;
        EXPECT_EQ(errorKind(comp), hv::kErrUnexpected);
        void* e = nullptr;
        ASSERT_EQ(comp->QueryInterface(hv::kIID_Error, &e), hv::kHvOk);
        int32_t kind = 0, sub = 0;
        uint32_t code = 0;
        static_cast<IHvError*>(e)->GetError(&kind, &code, &sub);
        static_cast<IHvError*>(e)->Release();
        // The unit sits in the upper 16 bits of the code, so the shift drops the lower half and
        // the comparison does not depend on it.
        EXPECT_EQ(code >> 16, configured ? 0x14u : 0x11u) << configured;
        world.releaseAll();
        // The model entries are set through a free function and not through the world object,
        // which is new in each round. Clearing them here keeps the configured round from reaching
        // into tests that run later.
        vendortest::clearModelEntries();
    }
}

} // namespace
