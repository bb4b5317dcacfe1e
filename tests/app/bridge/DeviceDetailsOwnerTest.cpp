#include "DeviceDetails.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using solvane::bridge::DeviceDetails;

namespace {

std::atomic<int> foreignWrites {0};

struct OwnerCheck : ::testing::Test {
    void SetUp() override
    {
        foreignWrites = 0;
        DeviceDetails::checkOwner([] { ++foreignWrites; });
    }
    void TearDown() override { DeviceDetails::checkOwner(nullptr); }
};

} // namespace

TEST_F(OwnerCheck, WritesOffTheMainThreadAreCaught)
{
    DeviceDetails d;
    d.edit().isMirrorUp = 1;
    EXPECT_EQ(foreignWrites.load(), 0);

    DeviceDetails elsewhere;
    std::thread([&] { elsewhere.edit().isSingleShootStart = 1; }).join();
    EXPECT_EQ(foreignWrites.load(), 1);
    EXPECT_EQ(elsewhere.isSingleShootStart, 1); // caught and reported, not refused

    // Off: nothing is reported.
    DeviceDetails::checkOwner(nullptr);
    std::thread([&] { elsewhere.edit().isSingleShootStart = 0; }).join();
    EXPECT_EQ(foreignWrites.load(), 1);
}
