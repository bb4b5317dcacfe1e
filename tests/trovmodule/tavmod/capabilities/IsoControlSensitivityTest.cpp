// The sensitivity chosen by the automatic ISO control: the configured list,
// the camera's value, the default for an unlisted one, and no write.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "IsoControlSensitivity.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

TEST(IsoControlSensitivity, FollowsTheCameraInsideTheConfiguredList)
{
    FakeSource world;
    vendortest::useModelEntries({vendortest::modelEntry(kHvTROVCapability_ISOControlSensitivity)});
    vendortest::useConfiguredList(kHvTROVCapability_ISOControlSensitivity, {100, 200, 400, 800}, 200);
    auto& p = world.facade.properties["DeviceISOControlSensitivity"];
    p.value = 400;
    IHvCapability* sensitivity = world.create(kHvClassCHvCapISOControlSensitivity.classId);
    ASSERT_TRUE(world.initialize(sensitivity));
    void* face = nullptr;
    ASSERT_EQ(sensitivity->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* integer = static_cast<IHvTransInteger*>(face);
    EXPECT_EQ(integer->GetValue(), 400u);
    p.value = 800;
    EXPECT_TRUE(integer->SetValue(0));
    EXPECT_EQ(integer->GetValue(), 800u);
    EXPECT_EQ(world.sink.events.back(), (Event {6, kHvTROVCapability_ISOControlSensitivity}));
    // Unlisted: the configured default.
    p.value = 12800;
    EXPECT_TRUE(integer->SetValue(0));
    EXPECT_EQ(integer->GetValue(), 200u);
    integer->Release();
}

} // namespace
