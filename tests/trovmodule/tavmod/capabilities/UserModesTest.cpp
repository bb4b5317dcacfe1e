// User settings: read only while the exposure mode selects them, within the
// range the model layer gives; a switch of the exposure mode re-reads the
// selected one and reports a new code.
#include <gtest/gtest.h>

#include <tuple>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::errorKind;

uint32_t get(IHvCapability* c, uint32_t command = hv::kCmdGet)
{
    // The seed makes a get that reports success without writing show up as a wrong value, since no
    // test here expects 0xDEAD.
    uint32_t v = 0xDEAD;
    EXPECT_EQ(c->Operation(command, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    return v;
}

class UserModes : public vendortest::WorldTest {
protected:
    // Mode 0 selects none of the three settings. The tests select one by setting 15, 16 or 18
    // before the capability starts.
    void SetUp() override { world.sibling(kHvTROVCapability_ExposureMode, 0); }
};

TEST_F(UserModes, UnselectedSettingsKeepTheProgramMode)
{
    // The camera holds 22 while the expected code is 19, so a read that wrongly reached the camera
    // would show in the result.
    world.facade.properties["DeviceUserMode3"].value = 22;
    auto* c = make(kHvClassCHvCapUserMode1);
    EXPECT_FALSE(world.facade.called("GetUserMode"));
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    EXPECT_EQ(get(c), 19u);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 1 ", "ReadValue"));
    EXPECT_TRUE(logcapture::loggedAt("1 1 ", "Currently ExposureMode is not set to UserMode1."));
    EXPECT_EQ(get(c, hv::kCmdGetDefault), 19u);
    // A set by value carries the number in the pointer argument itself, so 22 is cast rather than
    // its address passed.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{22}), nullptr),
              hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);
}

TEST_F(UserModes, SelectedSettingNeedsTheModelRange)
{
    world.sibling(kHvTROVCapability_ExposureMode).value = 18;
    // Creation and start are separate steps here because the failing start is what is checked. No
    // model range has been configured, so it stops before the camera is asked.
    auto* c = world.create(kHvClassCHvCapUserMode3.classId);
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(errorKind(c), hv::kErrConfig);
    EXPECT_FALSE(world.facade.called("GetUserMode"));

    // Each setting's failure has the code its class fixes.
    world.releaseAll();
    // The upper 16 bits of each code are the unit: 0x17055A >> 16 is 0x17, subsystem 23. The lower
    // bits differ by class.
    for (const auto& [row, mode, code] : {std::tuple {&kHvClassCHvCapUserMode1, 15u, 0x17055Au},
             std::tuple {&kHvClassCHvCapUserMode2, 16u, 0x170604u}, std::tuple {&kHvClassCHvCapUserMode3, 18u, 0x1706ADu}}) {
        world.sibling(kHvTROVCapability_ExposureMode).value = mode;
        IHvCapability* user = world.create(row->classId);
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        EXPECT_FALSE(world.initialize(user));
        hvlog::setOutput(nullptr, nullptr);
        EXPECT_EQ(vendortest::errorOf(user), (std::pair<int32_t, uint32_t> {hv::kErrConfig, code}));
        // A line, where the class writes one, names the place alone.
        for (const std::string& line : logcapture::lines()) {
            // The search is for the decimal form, 1508698 for 0x17055A.
            EXPECT_EQ(line.find(std::to_string(code)), std::string::npos) << line;
        }
    }
}

// An empty allowed list is a range of 0 to 0, not a failure.
TEST_F(UserModes, AnEmptyAllowedListIsARangeOfZero)
{
    world.sibling(kHvTROVCapability_ExposureMode).value = 18;
    vendortest::useConfiguredList(kHvTROVCapability_UserMode3, {}, 19);
    world.facade.properties["DeviceUserMode3"].value = 22;
    auto* c = make(kHvClassCHvCapUserMode3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(errorKind(c), 0);
    EXPECT_EQ(world.facade.lastCommands["GetUserMode"].lMinimum, 0);
    EXPECT_EQ(world.facade.lastCommands["GetUserMode"].lMaximum, 0);
    // The default stays 19 although it lies outside the range 0 to 0: it is passed on as
    // configured, not clamped.
    EXPECT_EQ(world.facade.lastCommands["GetUserMode"].lDefault, 19);
}

TEST_F(UserModes, SwitchingTheExposureModeRereadsTheSelectedSetting)
{
    // The list is not sorted. Its smallest and largest entries, 0 and 32, become the range sent to
    // the camera, and 19 the default.
    vendortest::useConfiguredList(kHvTROVCapability_UserMode1, {0, 32, 19}, 19);
    vendortest::useConfiguredList(kHvTROVCapability_UserMode2, {5, 24}, 19);
    // This one fake property feeds both settings, so the exposure mode alone decides which of them
    // takes up a new value.
    auto& camera = world.facade.properties["DeviceUserMode3"];
    camera.value = 22;
    world.sibling(kHvTROVCapability_ExposureMode).value = 15;
    auto* one = make(kHvClassCHvCapUserMode1);
    auto* two = make(kHvClassCHvCapUserMode2);
    EXPECT_EQ(get(one), 22u);
    EXPECT_EQ(get(two), 19u);
    const DevCommand& sent = world.facade.lastCommands["GetUserMode"];
    EXPECT_EQ(sent.lMinimum, 0);
    EXPECT_EQ(sent.lMaximum, 32);
    EXPECT_EQ(sent.lDefault, 19);

    vendortest::CountingObserver watcher(two);
    world.sink.events.clear();
    // The camera moves to 24 before the switch. The setting now selected goes from 19 to 24, while
    // the deselected one still answers its stored 22.
    camera.value = 24;
    // Unlike assigning the value, change also tells the observers, and that triggers the re-read.
    world.sibling(kHvTROVCapability_ExposureMode).change(16);
    EXPECT_EQ(get(two), 24u);
    EXPECT_EQ(get(one), 22u) << "the other setting keeps its code";
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, kHvTROVCapability_UserMode2}}));

    // The same code again is no news; a failed read is.
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_ExposureMode).change(16);
    EXPECT_TRUE(world.sink.events.empty());
    // The failure is set after the last switch, so the get itself must read the camera for the
    // selected setting instead of answering the stored 24.
    world.facade.failures["GetUserMode"] = hv::kErrDeviceGone;
    uint32_t v = 0;
    EXPECT_EQ(two->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(two), hv::kErrDeviceGone);
}

} // namespace
