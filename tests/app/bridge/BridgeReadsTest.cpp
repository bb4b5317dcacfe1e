#include "app/bridge/HalvoUIManager.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "../shared/MainLoopWait.h"
#include "../shared/SyncHostDouble.h"

#include "platform/bundle/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

using namespace solvane::bridge;

namespace {

struct NoHooks final : CapabilitySyncHooks {
    void playConnectionSound() override { }
    void setLookProfileDefault(std::optional<bool>, const DeviceDetails&) override { }
    void checkCompressionLevel() override { }
    std::int32_t exposureUserModeValue(const std::function<std::int32_t(std::int32_t)>&) override { return -1; }
};

class BridgeReadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HvManager::console = &console;
        fake = platform::DynamicLibrary::open(FAKE_SDK_MODULE);
        fake.function<void(int)>("FakeSdk_setCameras")(1);
        controller = std::make_unique<AppController>();
        ASSERT_TRUE(controller->loadHvModule(FAKE_SDK_MODULE));
        ASSERT_TRUE(controller->initializeSDK());
        ASSERT_EQ(controller->devices().size(), 1u);
        camera = controller->devices()[0];
        ASSERT_TRUE(controller->connectDevice(camera->ID).connected);
        sync = std::make_unique<HalvoUIManager>(*controller, app, hooks, host);
    }
    void TearDown() override
    {
        sync.reset();
        fake.function<void(uint32_t)>("FakeSdk_setSelector")(0);
        controller->freeSDK();
        controller.reset();
        HvManager::console = &std::cout;
    }
    int savePaths() { return fake.function<int()>("FakeSdk_savePaths")(); }

    std::ostringstream console;
    platform::DynamicLibrary fake;
    std::unique_ptr<AppController> controller;
    std::shared_ptr<DeviceDetails> camera;
    CameraSyncState app;
    NoHooks hooks;
    SyncHostDouble host;
    std::unique_ptr<HalvoUIManager> sync;
};

// The hand-over gives the module the transfer location for both folders
// (the movie one only while movies go to the computer); with no location
// it gets no folder text at all, not an empty one.
TEST_F(BridgeReadsTest, TheHandOverWithoutATransferLocationNamesNoFolder)
{
    controller->isMovieMode = true;
    app.connectedDeviceDetails = camera;
    app.restoreSetting.emplace();
    const auto folder = [this](const char* which) { return std::string(fake.function<const char*()>(which)()); };
    const struct {
        std::optional<std::string> location;
        bool pcTransfer;
        std::string image, movie;
    } cases[] = {
        {std::nullopt, true, "(none)", "(none)"},
        {std::nullopt, false, "(none)", ""},
        {"/srv/in", true, "/srv/in", "/srv/in"},
        {"/srv/in", false, "/srv/in", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location.value_or("no location") + (c.pcTransfer ? ", to the computer" : ""));
        if (c.location) // the cases without one come first: a location once set stays
            controller->setTransferLocation(*c.location);
        camera->edit().image().saveMediaCurrentIndex = c.pcTransfer ? 2 : 0;
        const int before = savePaths();
        ASSERT_TRUE(mainLoopUntilDone([this](auto done) { sync->setVedioPath([done](bool) { done(); }); }));
        ASSERT_EQ(savePaths(), before + 1);
        EXPECT_EQ(folder("FakeSdk_imageFolder"), c.image);
        EXPECT_EQ(folder("FakeSdk_movieFolder"), c.movie);
    }
}

// The movie folder is handed to the module for the camera the application
// holds; with none held the hand-over does nothing at all.
TEST_F(BridgeReadsTest, TheHandOverNeedsAConnectedCamera)
{
    controller->isMovieMode = true;
    app.restoreSetting.emplace();
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "connected" : "none connected");
        app.connectedDeviceDetails = connected ? camera : nullptr;
        const int before = savePaths();
        ASSERT_TRUE(mainLoopUntilDone([this](auto done) { sync->setVedioPath([done](bool) { done(); }); }));
        EXPECT_EQ(savePaths() - before, connected ? 1 : 0);
    }
}

// The selector refresh after the shutter pane's switch reads the settings of
// the side the switch left the facade on: the camera's mode is not read again.
TEST_F(BridgeReadsTest, TheSelectorRefreshReadsNoModeOfItsOwn)
{
    app.connectedDeviceDetails = camera;
    auto take = fake.function<uint32_t(uint32_t*, uint32_t)>("FakeSdk_takeJournal");
    std::vector<uint32_t> calls(4096);
    for (const std::uint32_t selector : {1u, 0u}) {
        SCOPED_TRACE(selector);
        fake.function<void(uint32_t)>("FakeSdk_setSelector")(selector);
        controller->isMovieMode = selector == 1; // as the switch's own write left it
        calls.resize(4096);
        take(calls.data(), static_cast<uint32_t>(calls.size()));
        ASSERT_TRUE(mainLoopUntilDone([this](auto done) { sync->updatePhotoMovieSelector(camera, [done](bool) { done(); }); }));
        calls.resize(take(calls.data(), static_cast<uint32_t>(calls.size())));
        EXPECT_FALSE(calls.empty());
        EXPECT_EQ(std::count(calls.begin(), calls.end(), kHvTROVCapability_LiveViewSelector), 0);
        EXPECT_EQ(controller->isMovieMode.load(), selector == 1);
    }
}

// The camera's mode is its live-view selector read as an enumeration: its
// list, then its current index.
TEST_F(BridgeReadsTest, TheCameraModeReadsTheSelectorsListAndIndex)
{
    auto take = fake.function<uint32_t(uint32_t*, uint32_t)>("FakeSdk_takeJournal");
    std::vector<uint32_t> calls(256);
    take(calls.data(), static_cast<uint32_t>(calls.size()));
    for (const std::uint32_t selector : {0u, 1u}) {
        fake.function<void(uint32_t)>("FakeSdk_setSelector")(selector);
        EXPECT_EQ(controller->checkCameraMode(), selector == 1);
        calls.resize(256);
        calls.resize(take(calls.data(), static_cast<uint32_t>(calls.size())));
        EXPECT_EQ(std::count(calls.begin(), calls.end(), kHvTROVCapability_LiveViewSelector), 2) << selector;
    }
}

} // namespace
