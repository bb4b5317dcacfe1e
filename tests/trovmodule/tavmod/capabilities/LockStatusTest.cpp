// Locks the camera reports: only camera value 1 is a lock, each member
// reads its own property, and none is ever settable.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

// Both lock capabilities go through one loop: a raw number is put into the fake camera's property,
// then read back through Operation as a byte. The fixture adds nothing to WorldTest, from which
// make and world come.
class LockStatus : public vendortest::WorldTest { };

TEST_F(LockStatus, OnlyOneIsALockAndNoneIsSettable)
{
    const struct {
        const HvCapabilityIdentity& row;
        const char* property;
    } members[] = {{kHvClassCHvCapLockFocus, "DeviceLockFocus"}, {kHvClassCHvCapLockFlashExposure, "DeviceLockFV"}};
    for (const auto& member : members) {
        auto* lock = make(member.row);
        ASSERT_NE(lock, nullptr);
        auto& camera = world.facade.properties[member.property];
        // Raw 2 tells a comparison with 1 from a plain non-zero test: it has to read as 0.
        for (auto [raw, locked] : {std::pair {1, 1}, std::pair {2, 0}, std::pair {0, 0}}) {
            camera.value = raw;
            // Starts at 9, which no case expects, so a get that reports success without writing v
            // still fails.
            uint8_t v = 9;
            ASSERT_EQ(lock->Operation(hv::kCmdGet, hv::kDataBoolPtr, &v, nullptr), hv::kOpDone);
            EXPECT_EQ(v, locked) << member.property << " " << raw;
        }
        EXPECT_EQ(
            lock->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(1), nullptr), hv::kOpFailed);
        EXPECT_EQ(vendortest::errorKind(lock), hv::kErrNotSupported);
    }
}

} // namespace
