// Special shooting: the focus-shift start and stop events on the mode's
// edges, and the settings of a shooting type read from the camera.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "CHvCapEnumeration.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "SpecialShooting.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

class SpecialShooting : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::useModelEntries({{kHvClassCHvCapSpecialShootingMode.capabilityId, 0xE},
                                     {kHvClassCHvCapSpecialShootingSettingInfo.capabilityId, hv::kOpGet}});
    }
};

TEST_F(SpecialShooting, FocusShiftEventsOnTheEdges)
{
    auto& camera = world.facade.properties["DeviceSpecialShootingMode"];
    camera.value = 1;
    auto* c = make(kHvClassCHvCapSpecialShootingMode);
    auto* mode = dynamic_cast<CHvCapEnumeration*>(c);
    const uint64_t id = kHvClassCHvCapSpecialShootingMode.capabilityId;
    struct Step {
        int32_t camera;
        std::vector<Event> events;
    } steps[] = {{2, {{291, id}}}, {2, {}}, {1, {}}, {2, {{291, id}}}, {0, {{292, id}}}, {7, {}}};
    for (const Step& step : steps) {
        camera.value = step.camera;
        world.sink.events.clear();
        EXPECT_TRUE(mode->SetValue(0));
        EXPECT_EQ(world.sink.events, step.events) << "camera " << step.camera;
    }
    EXPECT_EQ(mode->GetValue(), 0u) << "a value outside 0, 1, 2";
}

// The mode names itself in its lines: the built-in list it falls back to,
// the camera's count and the value it selected, a refresh's old value and
// the run it starts or ends, a write and a refused read.
TEST_F(SpecialShooting, TheModeTracesItsReadsRefreshesAndWrites)
{
    auto& camera = world.facade.properties["DeviceSpecialShootingMode"];
    camera.enumValues = {0, 1, 2};
    camera.value = 7;
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* c = make(kHvClassCHvCapSpecialShootingMode);
    auto* mode = dynamic_cast<CHvCapEnumeration*>(c);
    const bool started = logcapture::loggedAt("1 2 ", " Error getting values from config file.CHvCapSpecialShootingMode  ") &&
                         logcapture::loggedAt("1 2 ", "SpecialShootingMode lEnumCount = 3") &&
                         logcapture::loggedAt("1 2 ", "GetSpecialShootingMode m_ulValue = 0");
    camera.value = 2;
    EXPECT_TRUE(mode->SetValue(0));
    const bool runStarted = logcapture::loggedAt("1 2 ", "GetSpecialShootingMode SetValue ulOldValue = 0") &&
                            logcapture::loggedAt("1 2 ", "GetSpecialShootingMode kHvTROVEvent_FocusShiftShootingStarted");
    camera.value = 0;
    EXPECT_TRUE(mode->SetValue(0));
    const bool runEnded = logcapture::loggedAt("1 2 ", "GetSpecialShootingMode SetValue ulOldValue = 2") &&
                          logcapture::loggedAt("1 2 ", "GetSpecialShootingMode kHvTROVEvent_FocusShiftShootingStopped");
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
              hv::kOpDone);
    const bool written = logcapture::loggedAt("1 2 ", "CHvCapSpecialShootingMode writevalue m_ulValue = 1");
    world.facade.failures["GetSpecialShootingMode"] = hv::kErrUnexpected;
    EXPECT_TRUE(mode->SetValue(0));
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(started);
    EXPECT_TRUE(runStarted);
    EXPECT_TRUE(runEnded);
    EXPECT_TRUE(written);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error in Reading SpecialShootingMode."));
}

TEST_F(SpecialShooting, SettingsOfAShootingType)
{
    HvSpecialShootingInfo reply{3, 2, 100, 45};
    const auto* bytes = reinterpret_cast<const uint8_t*>(&reply);
    world.facade.dataReplies["GetSpecialShootingInfo"] = {bytes, bytes + sizeof(reply)};
    auto* info = make(kHvClassCHvCapSpecialShootingSettingInfo);
    HvSpecialShootingInfo record{0, 2, 0, 0};
    ASSERT_EQ(info->Operation(hv::kCmdGet, hv::kDataGeneric, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["GetSpecialShootingInfo"].dwParam1, 2u);
    EXPECT_EQ(record.usVersion, 3);
    EXPECT_EQ(record.ulNumberOfShots, 100u);
    EXPECT_EQ(record.ulShootingTime, 45u);

    world.facade.failures["GetSpecialShootingInfo"] = hv::kErrBusy;
    HvSpecialShootingInfo mine{9, 1, 8, 7};
    ASSERT_EQ(info->Operation(hv::kCmdGet, hv::kDataGeneric, &mine, nullptr), hv::kOpDone);
    EXPECT_EQ(mine.usVersion, 9) << "the caller's own record comes back";
    EXPECT_EQ(mine.ulShootingTime, 7u);
}

} // namespace
