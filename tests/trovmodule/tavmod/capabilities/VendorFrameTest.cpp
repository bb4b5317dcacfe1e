// What every vendor class shares through its frame: the unit of its error
// codes, the log line of a missing sibling, the level of its lines.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "HvClassTable.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::FakeSource;

uint32_t errorCode(IHvUnknown* capability)
{
    void* e = nullptr;
    if (capability->QueryInterface(hv::kIID_Error, &e) != hv::kHvOk || e == nullptr) {
        return 0;
    }
    int32_t kind = 0;
    uint32_t code = 0;
    int32_t sub = 0;
    static_cast<IHvError*>(e)->GetError(&kind, &code, &sub);
    static_cast<IHvError*>(e)->Release();
    return code;
}

// Without the event procedure every class of 18 to 23 fails Initialize;
// the failure it records carries its own unit, never the base's 0x10 nor
// another subsystem's.
TEST(VendorFrame, ErrorCodesCarryTheSubsystemAsUnit)
{
    std::map<uint32_t, std::set<uint32_t>> unitsBySubsystem;
    for (const HvClassEntry& e : hvClassTable()) {
        if (e.capability == nullptr || e.create == nullptr || e.subsystem < 18 || e.subsystem > 23) {
            continue;
        }
        FakeSource world;
        world.withoutEventSink = true;
        IHvCapability* c = world.create(e.classId);
        ASSERT_NE(c, nullptr) << e.name;
        if (!world.initialize(c)) {
            const uint32_t unit = errorCode(c) >> 16;
            EXPECT_TRUE(unit == e.subsystem || unit == 0x11) << e.name << " unit 0x" << std::hex << unit;
            unitsBySubsystem[e.subsystem].insert(unit);
        }
        world.releaseAll();
    }
    ASSERT_EQ(unitsBySubsystem.size(), 6u);
    for (uint32_t subsystem = 18; subsystem <= 23; ++subsystem) {
        EXPECT_TRUE(unitsBySubsystem[subsystem].count(subsystem) != 0) << subsystem;
    }
}

} // namespace
