// The connected camera's road carries the screens' camera work in turn with
// the dialogs' writes, and the bridge hands that work to it.
#include "app/menu/CameraRoad.h"
#include "../panes/settingpane/WriteRoadHostDouble.h"
#include "FakeMenuCamera.h"

#include "app/bridge/AppController.h"
#include "app/bridge/DeviceDetails.h"
#include "app/shared/Constants.h"

#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace solvane;
using namespace std::chrono_literals;

namespace {

settingpane::SettingWrite unsignedWrite(std::int32_t setting, std::int64_t value)
{
    settingpane::SettingWrite w;
    w.setting = setting;
    w.kind = settingpane::ValueKind::unsignedInt;
    w.value = value;
    w.mode = settingpane::WriteMode::apply;
    return w;
}

class CameraRoadTest : public ::testing::Test {
protected:
    void settle(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(5ms);
    }
    std::size_t updates() const
    {
        std::lock_guard lock(mutex);
        return posts;
    }

    FakeMenuCamera camera;
    mutable std::mutex mutex;
    std::size_t posts = 0;
    menu::CameraRoad road {camera, nullptr, settingpanetest::roadHost({}, {}, [this](std::string_view name) {
                               if (name == Constants::updateUINotif) {
                                   std::lock_guard lock(mutex);
                                   ++posts;
                               }
                           }),
        "test camera"};
};

} // namespace

TEST_F(CameraRoadTest, ScreenWorkRunsInTurnWithTheDialogsWritesAndPostsNothing)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The first write is held on the road's queue until released.
    road.submitWork(-1, [released] { released.wait(); });
    road.submit(unsignedWrite(50, 1));
    std::vector<std::string> seenByTheScreen;
    std::atomic<bool> screenRan {false};
    road.submitWork(17, [&] {
        seenByTheScreen = camera.log();
        screenRan = true;
    });
    road.submit(unsignedWrite(50, 0));
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(screenRan) << "the screen's work overtook a write queued before it";
    release.set_value();
    settle([&] { return updates() == 2 && camera.log().size() == 2; });
    ASSERT_TRUE(screenRan);
    // The screen's work saw the write before it and not the one after.
    ASSERT_EQ(seenByTheScreen.size(), 1u);
    EXPECT_EQ(seenByTheScreen.front(), camera.log().front());
    EXPECT_EQ(camera.value(50), 0);
    // Only the two dialog writes post "UpdateUINotif"; the screens refresh themselves.
    settle([] { return false; }, 100ms); // nothing more arrives
    EXPECT_EQ(updates(), 2u);
}

TEST_F(CameraRoadTest, TheBridgeHandsScreenWritesToTheConnectedCamerasRoadOnly)
{
    bool connected = false;
    const bridge::DeviceDetails* roadMadeFor = nullptr;
    menu::ConnectedCameraRoad connectedRoad([&]() -> menu::CameraRoad* { return connected ? &road : nullptr; },
        [&](const bridge::DeviceDetails& camera) {
            roadMadeFor = &camera;
            return &road;
        });
    bridge::AppController controller;
    controller.setRoad(&connectedRoad);

    std::atomic<int> ran {0};
    // No camera connected: the road refuses and nothing is queued on it.
    EXPECT_FALSE(controller.onRoad(17, [&](bridge::AppController&) { ++ran; }));
    connected = true;
    std::promise<void> release;
    road.submitWork(-1, [released = release.get_future().share()] { released.wait(); });
    EXPECT_TRUE(controller.onRoad(17, [&](bridge::AppController&) { ++ran; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(ran, 0) << "the bridge's work did not wait for the road";
    release.set_value();
    settle([&] { return ran == 1; });
    EXPECT_EQ(ran, 1);
    // A camera just connected, before the panes hold its model: its own road.
    connected = false;
    const auto arriving = std::make_shared<bridge::DeviceDetails>();
    EXPECT_TRUE(controller.onRoadOf(*arriving, 17, [&](bridge::AppController&) { ++ran; }));
    EXPECT_EQ(roadMadeFor, arriving.get());
    settle([&] { return ran == 2; });
    EXPECT_EQ(ran, 2);
    controller.setRoad(nullptr);
}
