// Level angles: the camera's packed whole part and decimal fraction, the
// value meaning "no angle", and a set that is never offered.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

// Builds the camera's packed angles for tests that read them through a get and through the float
// face. The whole part sits in the upper 16 bits and the decimal digits in the lower 16; going
// through uint16_t keeps a negative whole part from spreading its sign bits.
constexpr int32_t packed(int16_t whole, uint16_t digits)
{
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(whole)) << 16) | digits);
}

class LevelAngle : public vendortest::WorldTest { };

TEST_F(LevelAngle, PackedCameraValuesReadAsAngles)
{
    auto* pitch = make(kHvClassCHvCapAngleLevelPitch);
    ASSERT_NE(pitch, nullptr);
    auto& camera = world.facade.properties["DeviceAngleLevelPitch"];
    // The digits are read as written after the point, so 5 and 50 both mean .5. The fraction is
    // added even to a negative whole part: -5 and 25 give -4.75. All bits set is the exception,
    // reading as exactly -1.
    const struct {
        int32_t camera;
        double angle;
    } cases[] = {
        {packed(3, 15), 3.15},
        {packed(3, 5), 3.5},
        {packed(3, 50), 3.5},
        {packed(0, 125), 0.125},
        {packed(12, 65535), 12.65535},
        {0, 0.0},
        {-1, -1.0},
        {packed(-1, 0), -1.0},
        {packed(-5, 25), -4.75},
    };
    for (const auto& each : cases) {
        camera.value = each.camera;
        double angle = 99.0;
        EXPECT_EQ(pitch->Operation(hv::kCmdGet, hv::kDataDoublePtr, &angle, nullptr), hv::kOpDone);
        EXPECT_DOUBLE_EQ(angle, each.angle) << std::hex << each.camera;
    }
}

TEST_F(LevelAngle, SetIsRefusedAndAFailedReadKeepsTheAngle)
{
    auto* yaw = make(kHvClassCHvCapAngleLevelYaw);
    ASSERT_NE(yaw, nullptr);
    double angle = 1.5;
    EXPECT_EQ(yaw->Operation(hv::kCmdSet, hv::kDataDoublePtr, &angle, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(yaw), hv::kErrNotSupported);

    // A good read first leaves 2.5 behind, the angle the face must still return after the failed
    // get.
    world.facade.properties["DeviceAngleLevelYaw"].value = packed(2, 5);
    ASSERT_EQ(yaw->Operation(hv::kCmdGet, hv::kDataDoublePtr, &angle, nullptr), hv::kOpDone);
    world.facade.failures["GetAngleLevelYaw"] = 7;
    EXPECT_EQ(yaw->Operation(hv::kCmdGet, hv::kDataDoublePtr, &angle, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(yaw), 7);
    void* face = nullptr;
    ASSERT_EQ(yaw->QueryInterface(hv::kIID_TransFloat, &face), hv::kHvOk);
    EXPECT_DOUBLE_EQ(static_cast<IHvTransFloat*>(face)->GetValue(), 2.5);
    static_cast<IHvTransFloat*>(face)->Release();
}

} // namespace
