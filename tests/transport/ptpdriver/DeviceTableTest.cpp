#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "HvDeviceTable.h"

using namespace hvdriver;

namespace {

std::string printedAddress(const void* object)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", object);
    return text;
}

} // namespace

TEST(DeviceTable, UUIDStringIsTheDevicesAddress)
{
    const auto device = std::make_shared<bellgate::BGLDevice>();
    const auto camera = std::make_shared<bellgate::BGLCameraDevice>();
    const bellgate::BGLDevice& cameraAsDevice = *camera;
    EXPECT_EQ(UUIDString(*device), printedAddress(device.get()));
    EXPECT_EQ(UUIDString(cameraAsDevice), printedAddress(&cameraAsDevice));
    EXPECT_NE(UUIDString(*device), UUIDString(cameraAsDevice));
}

// A camera that left stays allocated after the driver's last close, so a
// camera that arrives after a new open can never take its handle.
TEST(DeviceTable, ACameraThatLeftOutlivesTheLastClose)
{
    HvDriverState& state = driverState();
    state.context.reset(new HVD_CONTEXT{});
    auto camera = std::make_shared<bellgate::BGLCameraDevice>();
    const std::weak_ptr<bellgate::BGLCameraDevice> left = camera;
    cameraDeparted(camera);
    camera.reset();
    forgetCameraList();
    EXPECT_EQ(state.context, nullptr);
    EXPECT_FALSE(left.expired());
}
