// Configured capabilities rebuild their list (or read the camera again)
// only for an update whose rule changes the list: once a list rule has
// fired, a later change of a capability no list rule watches reads nothing.
#include <gtest/gtest.h>

#include "ConfiguredEntry.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

void listOfThree(vendortest::FakeSource&, uint32_t id);

struct Reader {
    const HvCapabilityIdentity& row;
    // The camera read that a rebuild makes.
    const char* read;
    int32_t modelBit;
    // What the class needs to start besides the entry: a configured list by default.
    void (*prepare)(vendortest::FakeSource&, uint32_t) = listOfThree;
};

void listOfThree(vendortest::FakeSource&, uint32_t id)
{
    vendortest::useConfiguredList(id, {0, 1, 2}, 0);
}

void shutterNeeds(vendortest::FakeSource& world, uint32_t)
{
    world.sibling(kHvTROVCapability_ExposureMode, 3);
    world.sibling(kHvTROVCapability_FlexibleProgram, 0);
    world.facade.properties["DeviceShutterSpeed_D100"].enumValues = {(1 << 16) | 250, (30 << 16) | 1};
}

void compensationNeeds(vendortest::FakeSource&, uint32_t)
{
    vendortest::useConfiguredRange(3, -3, 0);
}

const Reader kReaders[] = {
    {kHvClassCHvCapAutoCACrop, "GetAutoCACrop", 1},
    {kHvClassCHvCapShootingMode, "GetShootingMode_5013", 64},
    {kHvClassCHvCapExternalFlashSort, "GetExternalFlashSort", 64},
    {kHvClassCHvCapExternalNewTypeFlashMode, "GetExternalFlashMode", 64},
    {kHvClassCHvCapSensitivity, "GetSensitivity_D0B4", 64},
    {kHvClassCHvCapShutterSpeed, "GetShutterSpeed_D100", 64, shutterNeeds},
    {kHvClassCHvCapMovieExposureComp, "GetMovieExposureComp", 64, compensationNeeds},
    {kHvClassCHvCapMeteringMode, "GetMeteringMode", 64},
    {kHvClassCHvCapISOAutoShutterTime, "GetISOAutoShutterTime", 64},
};

class ListRuleReaders : public vendortest::WorldTest { };

TEST_F(ListRuleReaders, OnlyAListRuleRebuilds)
{
    for (const Reader& each : kReaders) {
        SCOPED_TRACE(each.read);
        const uint32_t id = each.row.capabilityId;
        auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        auto& spot = world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.modelBit = each.modelBit;
        TrovCapabilityEntry entry
            = vendortest::entryWatching(id, 0x0E, kHvTROVCapability_MovRecInCardStatus, {}, {{1, true}});
        entry.observerRules.push_back(vendortest::setRule(kHvTROVCapability_SpotWBMode, {{1, false}}));
        vendortest::useModelEntries({entry});
        each.prepare(world, id);
        if (make(each.row) != nullptr) {
            world.facade.calls.clear();
            recording.change(1);
            EXPECT_TRUE(world.facade.called(each.read)) << "the list rule rebuilds";
            world.facade.calls.clear();
            spot.change(2);
            EXPECT_FALSE(world.facade.called(each.read)) << "a change no list rule watches";
        }
        world.releaseAll();
        vendortest::clearModelEntries();
        vendortest::clearConfiguredRange();
        world.sink.events.clear();
    }
}

} // namespace
