// The ISO sensitivity: the "Auto" entry by exposure state, writing into and
// out of automatic ISO, read-only states by model, and the camera's own
// reports taking over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "Sensitivity.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

constexpr uint32_t kIso = kHvTROVCapability_Sensitivity;
constexpr int32_t k100 = 31;
constexpr int32_t k400 = 6;
constexpr int32_t k800 = 10;

class Sensitivity : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vendortest::loadNameTable(); }
    void start(uint32_t exposureMode, int32_t modelBit = 1)
    {
        world.modelBit = modelBit;
        mode = &world.sibling(kHvTROVCapability_ExposureMode, exposureMode);
        auto& p = iso();
        p.enumValues = {k100, k400, k800};
        p.value = k400;
        capability = world.create(kHvClassCHvCapSensitivity.classId);
        ASSERT_TRUE(world.initialize(capability));
    }
    vendortest::Property& iso() { return world.facade.properties["DeviceSensitivity_D0B4"]; }
    vendortest::Property& autoIso() { return world.facade.properties["DeviceSensitivity_D16A"]; }
    std::vector<std::string> texts(uint32_t* current = nullptr)
    {
        return vendortest::packedTexts(capability, current);
    }
    bool settable()
    {
        tagHvTROVCapInfo info {};
        EXPECT_TRUE(capability->GetInfo(&info));
        return (info.ulOperations & hv::kOpSet) != 0;
    }
    int32_t select(uint32_t index)
    {
        return capability->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(index), nullptr);
    }
    std::vector<std::string> writes() const
    {
        std::vector<std::string> out;
        for (const auto& call : world.facade.calls) {
            if (call.rfind("SetSensitivity", 0) == 0) {
                out.push_back(call + "=" + std::to_string(world.facade.lastCommands.at(call).lValue));
            }
        }
        return out;
    }

    FakeSource world;
    vendortest::FakeSibling* mode = nullptr;
    IHvCapability* capability = nullptr;
};

TEST_F(Sensitivity, AutoEntryComesWithTheAutomaticModesAndGoesWhileRecording)
{
    auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    world.sibling(kHvTROVCapability_UserMode1, 20);
    start(1);
    EXPECT_EQ(texts(), (std::vector<std::string> {"100", "400", "800"}));
    // Automatic ISO on in the camera, but no "Auto" offered: the camera's code stays.
    autoIso().value = 1;
    mode->change(5);
    uint32_t current = 9;
    EXPECT_EQ(texts(&current), (std::vector<std::string> {"Auto", "100", "400", "800"}));
    EXPECT_EQ(current, 0u);
    EXPECT_EQ(world.sink.events.back(), (Event {4, kIso}));
    recording.change(1);
    EXPECT_EQ(texts(&current), (std::vector<std::string> {"100", "400", "800"}));
    EXPECT_EQ(current, 1u);
    // A user mode counts by the mode it stores.
    recording.change(0);
    mode->change(15);
    EXPECT_EQ(texts().size(), 3u);
}

TEST_F(Sensitivity, ChoosingAutoSwitchesTheAutomaticSettingOnly)
{
    start(5);
    mode->change(6);
    ASSERT_EQ(texts().front(), "Auto");
    world.facade.calls.clear();
    ASSERT_EQ(select(0), hv::kOpDone);
    EXPECT_EQ(writes(), (std::vector<std::string> {"SetSensitivity_D16A=1"}));
    autoIso().value = 1;
    uint32_t current = 9;
    texts(&current);
    EXPECT_EQ(current, 0u);
    world.facade.calls.clear();
    ASSERT_EQ(select(2), hv::kOpDone);
    EXPECT_EQ(writes(), (std::vector<std::string> {"SetSensitivity_D16A=0", "SetSensitivity_D0B4=6"}));

    // A refused automatic setting names its own step.
    world.facade.failures["SetSensitivity_D16A"] = 3;
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    EXPECT_NE(select(0), hv::kOpDone);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "SetISOAutoSetting"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "Error in setting ISO sensitivity Auto setting."));
}

TEST_F(Sensitivity, RefusedWriteKeepsTheCurrentCode)
{
    start(1);
    world.facade.failures["SetSensitivity_D0B4"] = 3;
    EXPECT_NE(select(2), hv::kOpDone);
    void* face = nullptr;
    ASSERT_EQ(capability->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* integer = static_cast<IHvTransInteger*>(face);
    EXPECT_EQ(integer->GetValue(), static_cast<uint32_t>(k400));
    EXPECT_EQ(integer->GetDefaultValue(), static_cast<uint32_t>(k100));
    integer->Release();
}

TEST(SensitivityModels, AutomaticModesAreReadOnlyExceptOnSomeModels)
{
    vendortest::loadNameTable();
    const struct {
        int32_t modelBit;
        uint32_t exposureMode;
        bool settable;
    } cases[] = {
        {1, 5, true}, // Y 20 takes ISO changes in auto
        {8, 5, false},
        {8, 13, false},
        {8, 1, true},
        {512, 13, true},
    };
    for (const auto& c : cases) {
        FakeSource world;
        world.modelBit = c.modelBit;
        world.sibling(kHvTROVCapability_ExposureMode, c.exposureMode);
        world.facade.properties["DeviceSensitivity_D0B4"].enumValues = {k100, k400};
        IHvCapability* capability = world.create(kHvClassCHvCapSensitivity.classId);
        ASSERT_TRUE(world.initialize(capability));
        tagHvTROVCapInfo info {};
        ASSERT_TRUE(capability->GetInfo(&info));
        EXPECT_EQ((info.ulOperations & hv::kOpSet) != 0, c.settable) << c.modelBit << " mode " << c.exposureMode;
    }
}

TEST_F(Sensitivity, LockedCameraAndMirrorUpMakeItReadOnly)
{
    auto& lock = world.sibling(kHvTROVCapability_LockCamera, 0);
    auto& mirror = world.sibling(kHvTROVCapability_MirrorUpStatus, 0);
    start(1, 0x4000);
    EXPECT_FALSE(settable());
    lock.change(1);
    EXPECT_TRUE(settable());
    mirror.change(1);
    EXPECT_FALSE(settable());
    EXPECT_EQ(world.sink.events.back(), (Event {4, kIso}));
}

TEST_F(Sensitivity, CameraReportsAndStepChangesTakeTheCameraList)
{
    auto* step = &world.sibling(kHvTROVCapability_SensitivityInterval, 0);
    start(1);
    void* face = nullptr;
    ASSERT_EQ(capability->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* integer = static_cast<IHvTransInteger*>(face);
    // A code beyond the name table shows its number.
    iso().enumValues = {k100, k800, 200};
    iso().value = 200;
    EXPECT_TRUE(integer->SetValue(k100));
    EXPECT_EQ(integer->GetValue(), 200u);
    uint32_t current = 9;
    EXPECT_EQ(texts(&current), (std::vector<std::string> {"100", "800", "200"}));
    EXPECT_EQ(current, 2u);
    // A failed read keeps the list and value.
    world.facade.failures["GetSensitivity_D0B4"] = 3;
    EXPECT_FALSE(integer->SetValue(0));
    EXPECT_EQ(integer->GetValue(), 200u);
    world.facade.failures.clear();
    // A change of the ISO step rebuilds the list from the camera.
    iso().enumValues = {k100, 200};
    step->change(1);
    EXPECT_EQ(texts(), (std::vector<std::string> {"100", "200"}));
    EXPECT_EQ(world.sink.events.back(), (Event {4, kIso}));
    integer->Release();
}

} // namespace
