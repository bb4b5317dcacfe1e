// The shutter speed: its list from the camera's codes with the special
// entries in front by the exposure mode, its texts, the flash
// synchronisation entry, and settability by the exposure mode and siblings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "ShutterSpeed.h"
#include "ConfiguredEntry.h"
#include "VendorProbes.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

constexpr int32_t kBulb = 555;
constexpr int32_t kSync = 666;
constexpr int32_t kTime = 777;
constexpr int32_t k1_250 = (1 << 16) | 250;
constexpr int32_t k30 = (30 << 16) | 1;
constexpr uint32_t kShutter = kHvTROVCapability_ShutterSpeed;

class ShutterSpeed : public ::testing::Test {
protected:
    // The special entries' texts come from the module's name table.
    static void SetUpTestSuite() { vendortest::loadNameTable(); }
    void start(uint32_t exposureMode, std::vector<int32_t> codes, int32_t current)
    {
        mode = &world.sibling(kHvTROVCapability_ExposureMode, exposureMode);
        auto& p = world.facade.properties["DeviceShutterSpeed_D100"];
        p.enumValues = std::move(codes);
        p.value = current;
        shutter = world.create(kHvClassCHvCapShutterSpeed.classId);
        ASSERT_TRUE(world.initialize(shutter));
    }
    // The texts and the current one.
    std::vector<std::string> texts(uint32_t* current = nullptr)
    {
        return vendortest::packedTexts(shutter, current);
    }
    uint32_t operations()
    {
        tagHvTROVCapInfo info {};
        EXPECT_TRUE(shutter->GetInfo(&info));
        return info.ulOperations;
    }

    FakeSource world;
    vendortest::FakeSibling* mode = nullptr;
    IHvCapability* shutter = nullptr;
};

TEST_F(ShutterSpeed, SpecialEntriesFollowTheExposureMode)
{
    // Without a flash synchronisation setting its entry reads 1/200.
    start(3, {kBulb, kTime, kSync, k1_250, k30}, k1_250);
    uint32_t current = 0;
    EXPECT_EQ(texts(&current), (std::vector<std::string> {"x 1/200", "Time", "Bulb", "1/250", "30"}));
    EXPECT_EQ(current, 3u);
    EXPECT_TRUE(operations() & hv::kOpSet);
    // A: no Bulb or Time, and no setting; the list is rebuilt and the client told.
    mode->change(1);
    EXPECT_EQ(texts(), (std::vector<std::string> {"x 1/200", "1/250", "30"}));
    EXPECT_FALSE(operations() & hv::kOpSet);
    EXPECT_EQ(world.sink.events.back(), (Event {4, kShutter}));
}

TEST_F(ShutterSpeed, HdrKeepsBulbAndTimeAwayInM)
{
    world.sibling(kHvTROVCapability_HDRMode, 1);
    start(3, {kBulb, kTime, k1_250}, k1_250);
    EXPECT_EQ(texts(), (std::vector<std::string> {"1/250"}));
}

TEST_F(ShutterSpeed, OnlySpecialCodesAreNeverAnEmptyList)
{
    start(1, {kBulb, kTime}, kBulb);
    EXPECT_EQ(texts(), (std::vector<std::string> {"Time", "Bulb"}));
}

TEST_F(ShutterSpeed, SettingWritesTheCodeAndRefusesTheCount)
{
    start(2, {k1_250, k30}, k1_250);
    ASSERT_TRUE(operations() & hv::kOpSet);
    EXPECT_EQ(shutter->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceShutterSpeed_D100"].value, k30);
    void* face = nullptr;
    ASSERT_EQ(shutter->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    EXPECT_EQ(static_cast<IHvTransInteger*>(face)->GetValue(), static_cast<uint32_t>(k30));
    static_cast<IHvTransInteger*>(face)->Release();
    EXPECT_EQ(shutter->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(2), nullptr),
        hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(shutter), hv::kErrRange);
    // A record one byte short of the packed texts.
    tagHvTROVEnum record {};
    ASSERT_EQ(shutter->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    std::vector<char> block(record.ulCount);
    record.pData = block.data();
    record.ulCount -= 1;
    EXPECT_EQ(shutter->Operation(hv::kCmdGetArray, hv::kDataEnum, &record, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(shutter), hv::kErrBufferSize);
}

TEST(ShutterSpeedAlone, SiblingsWithdrawTheSetting)
{
    const struct {
        uint32_t capability;
        uint32_t value;
    } blockers[] = {
        {kHvTROVCapability_Aperture, 0xFFFFFFFF},
        {kHvTROVCapability_ShutterSpeedLockSetting, 1},
        {kHvTROVCapability_SpotWBMode, 1},
        {kHvTROVCapability_MirrorUpStatus, 1},
        {kHvTROVCapability_RetractableLensWarningStatus, 1},
    };
    for (const auto& b : blockers) {
        FakeSource world;
        world.sibling(kHvTROVCapability_ExposureMode, 3);
        auto& blocker = world.sibling(b.capability, 0);
        world.facade.properties["DeviceShutterSpeed_D100"].enumValues = {k1_250, k30};
        IHvCapability* shutter = world.create(kHvClassCHvCapShutterSpeed.classId);
        ASSERT_TRUE(world.initialize(shutter));
        tagHvTROVCapInfo info {};
        shutter->GetInfo(&info);
        EXPECT_TRUE(info.ulOperations & hv::kOpSet) << b.capability;
        blocker.change(b.value);
        shutter->GetInfo(&info);
        EXPECT_FALSE(info.ulOperations & hv::kOpSet) << b.capability;
        EXPECT_TRUE(info.ulVisibility & 0x20 || b.capability != kHvTROVCapability_Aperture) << b.capability;
        EXPECT_EQ(world.sink.events.back(), (Event {4, kShutter})) << b.capability;
    }
}

TEST(ShutterSpeedAlone, FlashSyncStaysOnlyAtItsExposureTime)
{
    for (int32_t exposureTime : {42, 40}) {
        FakeSource world;
        world.sibling(kHvTROVCapability_ExposureMode, 1);
        world.sibling(kHvTROVCapability_FlashSyncTime, 3);
        auto& p = world.facade.properties["DeviceShutterSpeed_D100"];
        p.enumValues = {kSync, 40, 42};
        p.value = kSync;
        world.facade.properties["DeviceShutterSpeed_500D"].value = exposureTime;
        IHvCapability* shutter = world.create(kHvClassCHvCapShutterSpeed.classId);
        ASSERT_TRUE(world.initialize(shutter));
        void* face = nullptr;
        ASSERT_EQ(shutter->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
        EXPECT_EQ(static_cast<IHvTransInteger*>(face)->GetValue(),
            static_cast<uint32_t>(exposureTime == 42 ? kSync : exposureTime));
        static_cast<IHvTransInteger*>(face)->Release();
    }
}

TEST(ShutterSpeedAlone, TextsOfCodes)
{
    const struct {
        uint32_t code;
        const char* text;
    } cases[] = {
        {(1u << 16) | 1, "1"},
        {(10u << 16) | 4, "2.5"},
        {(1u << 16) | 250, "1/250"},
        {(10u << 16) | 13, "1/1.3"},
        {(30u << 16) | 1, "30"},
        {(5u << 16) | 0, "5"},
        {250, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CHvCapShutterSpeed::textOfCode(c.code), c.text) << c.code;
    }
}

TEST(ShutterSpeedAlone, CameraWithoutCodesFailsInitialise)
{
    FakeSource world;
    world.sibling(kHvTROVCapability_ExposureMode, 3);
    world.facade.properties["DeviceShutterSpeed_D100"].enumValues = {};
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapShutterSpeed.classId)));
}

} // namespace

namespace {

// A configured camera: a new warning from the program shift is the warning
// read alone; the built-in path reads the lens status after it too.
TEST(ShutterSpeedAlone, ProgramShiftWarningReadsTheLensOnlyOnBuiltInModels)
{
    for (int32_t modelBit : {64, 1}) {
        FakeSource world;
        world.modelBit = modelBit;
        world.sibling(kHvTROVCapability_ExposureMode, 3);
        world.sibling(kHvTROVCapability_FlexibleProgram, 0);
        vendortest::useModelEntries({vendortest::entryWatching(kShutter, 0x0E, kHvTROVCapability_FlexibleProgram, {})});
        world.facade.properties["DeviceShutterSpeed_D100"].enumValues = {k1_250, k30};
        IHvCapability* shutter = world.create(kHvClassCHvCapShutterSpeed.classId);
        ASSERT_TRUE(world.initialize(shutter)) << modelBit;
        const int32_t kindBefore = vendortest::errorKind(shutter);
        world.facade.warningFails = true;
        world.facade.warning = 0x1;
        world.facade.failures["GetLensAttributes"] = hv::kErrDeviceGone;
        world.facade.calls.clear();
        const bool answered = vendortest::observerOf(shutter)->UpdateObserver(kHvTROVCapability_FlexibleProgram, 1);
        EXPECT_EQ(world.facade.called("GetLensAttributes"), modelBit != 64) << modelBit;
        EXPECT_EQ(answered, modelBit == 64) << modelBit;
        if (answered) {
            EXPECT_EQ(vendortest::errorKind(shutter), kindBefore) << "the warning only sets a flag";
        }
        world.releaseAll();
        vendortest::clearModelEntries();
    }
}

} // namespace
