#include "AppDelegate.h"
#include "DeviceSelection.h"

#include "platform/bundle/DynamicLibrary.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace solvane;
using namespace solvane::chooser;
using namespace std::chrono_literals;

namespace {

std::vector<std::shared_ptr<bridge::DeviceDetails>> cameras(int n)
{
    std::vector<std::shared_ptr<bridge::DeviceDetails>> out;
    for (int i = 0; i < n; ++i) {
        auto d = std::make_shared<bridge::DeviceDetails>();
        d->ID = 100 + i;
        d->Name = std::make_shared<std::string>("Cam " + std::to_string(i));
        out.push_back(d);
    }
    return out;
}

TEST(DeviceButtons, ShowTheFirstFiveAndMarkTheConnectedOne)
{
    for (const auto& b : deviceButtonStates({}, nullptr))
        EXPECT_FALSE(b.visible);

    auto three = cameras(3);
    auto connected = std::make_shared<bridge::DeviceDetails>();
    connected->ID = 101; // another object with the second camera's identifier
    const auto buttons = deviceButtonStates(three, connected);
    EXPECT_TRUE(buttons[2].visible);
    EXPECT_FALSE(buttons[3].visible);
    EXPECT_EQ(buttons[1].title, "Cam 1");
    EXPECT_TRUE(buttons[1].on);
    EXPECT_EQ(buttons[1].image, "buttonbtn_bgsetting_btn-current");
    EXPECT_EQ(buttons[1].titleColor, "Colorsblack_19");
    EXPECT_FALSE(buttons[0].on);
    EXPECT_EQ(buttons[0].image, "buttonbtn_bgsetting_btn-normal");

    const auto seven = deviceButtonStates(cameras(7), nullptr);
    EXPECT_TRUE(seven[4].visible);
    EXPECT_EQ(seven[4].title, "Cam 4");
}

TEST(DeviceButtons, PressDecidesConnectSwitchOrDisconnect)
{
    auto list = cameras(2);
    EXPECT_EQ(selectionStep({}, nullptr, 0), SelectionStep::None);
    EXPECT_EQ(selectionStep(list, nullptr, 4), SelectionStep::None);
    EXPECT_EQ(selectionStep(list, nullptr, 1), SelectionStep::Connect);
    EXPECT_EQ(selectionStep(list, list[1], 1), SelectionStep::Disconnect);
    EXPECT_EQ(selectionStep(list, list[0], 1), SelectionStep::Switch);
}

// The application launched on the fake module with its one camera connected.
class DeviceSelectionFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        bridge::HvManager::console = &console;
        fake = platform::DynamicLibrary::open(FAKE_SDK_MODULE);
        fake.function<void(int)>("FakeSdk_setCameras")(1);
        fake.function<void(uint32_t)>("FakeSdk_setSelector")(0);
        delegate.modulePath = FAKE_SDK_MODULE;
        testing::internal::CaptureStdout();
        delegate.applicationWillFinishLaunching();
        delegate.applicationDidFinishLaunching();
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    }
    void TearDown() override
    {
        fake.function<void(int, int32_t)>("FakeSdk_setConnectFailures")(0, 0);
        fake.function<void(uint32_t)>("FakeSdk_setSelector")(1);
        testing::internal::CaptureStdout();
        delegate.applicationWillTerminate();
        testing::internal::GetCapturedStdout();
        bridge::HvManager::console = &std::cout;
    }

    std::ostringstream console;
    platform::DynamicLibrary fake;
    shell::AppDelegate delegate;
};

TEST_F(DeviceSelectionFlow, DisconnectsAndConnectsTheCameraHeadless)
{
    std::vector<std::string> posted;
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::NotificationCenter::ObserverId> ids;
    for (const char* name : {kDisConnectDeviceNotif, kIconConnectionNotif, kUpdateUINotif})
        ids.push_back(center.addObserver(name, nullptr, [&](const platform::Notification& n) { posted.push_back(n.name); }));

    shell::HalvoUIManager manager(*delegate.appControler(), delegate.state());
    int updates = 0;
    {
        DeviceSelection chooser(*delegate.appControler(), delegate.state(), manager);
        chooser.deviceselectionUpdate = [&] { ++updates; };
        auto pump = [&](const std::function<bool()>& done) {
            for (int i = 0; i < 200 && !done(); ++i)
                platform::RunLoop::main().runOnce(20ms);
        };
        chooser.deviceSelectionButoon(0);
        pump([&] { return !delegate.state().connectedDeviceDetails; });
        EXPECT_FALSE(delegate.state().connectedDeviceDetails);
        pump([&] { return posted.size() >= 2; });

        chooser.deviceSelectionButoon(0);
        pump([&] { return delegate.state().connectedDeviceDetails && !chooser.isDeviceSelected(); });
        ASSERT_TRUE(delegate.state().connectedDeviceDetails);
        EXPECT_EQ(delegate.state().connectedDeviceDetails->ID, 7);
        EXPECT_FALSE(chooser.isDeviceSelected());
    }
    for (auto id : ids)
        center.removeObserver(id);
    EXPECT_EQ(posted, (std::vector<std::string>{kDisConnectDeviceNotif, kUpdateUINotif, kIconConnectionNotif}));
    EXPECT_EQ(updates, 2);
}

// A refused connection: the firmware alert only for the firmware refusal,
// the state-only disconnection after every failure.
TEST_F(DeviceSelectionFlow, FailedConnectionShowsTheFirmwareAlertOnlyForAFirmwareRefusal)
{
    delegate.appControler()->connectRetryDelay = 1ms;
    shell::HalvoUIManager manager(*delegate.appControler(), delegate.state());
    struct Case {
        std::int32_t result;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{179, {"firmware", "disconnect"}}, Case{kHvTROVResult_InvalidDeviceId, {"disconnect"}}}) {
        delegate.state().connectedDeviceDetails.reset();
        fake.function<void(int, int32_t)>("FakeSdk_setConnectFailures")(100, c.result);
        std::vector<std::string> calls;
        DeviceSelection chooser(*delegate.appControler(), delegate.state(), manager);
        chooser.showFirmwareAlert = [&] { calls.push_back("firmware"); };
        chooser.disconnectCurrentDevice = [&] { calls.push_back("disconnect"); };
        chooser.deviceSelectionButoon(0);
        for (int i = 0; i < 200 && calls.size() < c.calls.size(); ++i)
            platform::RunLoop::main().runOnce(20ms);
        EXPECT_EQ(calls, c.calls) << c.result;
        EXPECT_FALSE(delegate.state().connectedDeviceDetails);
    }
}

} // namespace
