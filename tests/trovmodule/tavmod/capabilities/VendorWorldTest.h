#pragma once
// A test with one camera world: capabilities made ready by their family
// row, and everything the world installed undone afterwards.
#include <gtest/gtest.h>

#include "VendorTestWorld.h"

namespace vendortest {

class WorldTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        world.releaseAll();
        clearModelEntries();
        clearConfiguredRange();
    }
    IHvCapability* make(const HvCapabilityIdentity& row)
    {
        IHvCapability* capability = world.ready(row);
        EXPECT_NE(capability, nullptr) << row.classId;
        return capability;
    }

    FakeSource world;
};

} // namespace vendortest
