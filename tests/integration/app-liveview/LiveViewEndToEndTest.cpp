// Live view of the application through the real module against the simulated
// camera: started from the live-view screen, frames decoded and drawn with
// their histogram, stopped; and the camera pulled while frames flow.
#include "../../app/liveview/window/TestScreenHost.h"
#include "../../app/shared/CameraLinkDouble.h"
#include "../../app/shared/ProgramRoads.h"
#include "AppEndToEndFixture.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/LiveViewDetails.h"

#include "app/bridge/TrovNotifications.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace solvane;
using namespace appe2e;

namespace {

class LiveViewEndToEnd : public AppEndToEndFixture {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        if (modelName) {
            ASSERT_NO_FATAL_FAILURE(serveCamera(AppEndToEndFixture::model(modelName)));
        }
        std::string why;
        camera = connect(why);
        ASSERT_TRUE(camera) << why;
        window = std::make_unique<liveview::LiveViewWindowController>(false);
        window->state.isHistogramDispalyOnLV = true;
        // The panel is shown before the first frame, so every frame gets its histogram.
        window->applyControlState({});
        ASSERT_TRUE(window->histogramShown());
        // The screen's items go down the camera's road, as in the program.
        road = std::make_unique<OneCameraRoad>(controller.get(), [this] { return camera; });
        screenLink.roads = road.get();
        screen = std::make_unique<liveview::LiveViewScreen>(
            *window, host, screenLink, controller.get(), [this] { return camera; });
        // Every frame the bridge hands to the main thread, as it arrives.
        observer = platform::NotificationCenter::defaultCenter().addObserver(
            std::string(Constants::liveViewDataNotif), nullptr, [this](const platform::Notification& n) {
                if (const auto* f = n.find<std::shared_ptr<const bridge::LiveViewFrame>>(bridge::kDataKey))
                    frames.push_back(*f);
            });
    }
    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(observer);
        screen.reset();
        window.reset();
        screenLink.roads = nullptr;
        if (road)
            road->waitForQueued();
        road.reset();
        AppEndToEndFixture::TearDown();
    }

    const char* modelName = nullptr; // another model than the fixture's
    std::shared_ptr<bridge::DeviceDetails> camera;
    std::unique_ptr<liveview::LiveViewWindowController> window;
    TestScreenHost host;
    std::unique_ptr<OneCameraRoad> road;
    BridgeLinkDouble screenLink {[this] { return controller.get(); }};
    std::unique_ptr<liveview::LiveViewScreen> screen;
    platform::NotificationCenter::ObserverId observer {};
    std::vector<std::shared_ptr<const bridge::LiveViewFrame>> frames;
};

class Y5LiveView : public LiveViewEndToEnd {
public:
    Y5LiveView() { modelName = "Y5"; }
};

} // namespace

TEST_F(LiveViewEndToEnd, StartsShowsFramesWithTheirHistogramAndStops)
{
    screen->startLV(true);
    ASSERT_TRUE(pumpUntil([&] { return screen->framesShown() >= 10; }, 20s)) << log();
    EXPECT_TRUE(camera->liveView().iSLiveViewStatusON);
    ASSERT_TRUE(window->mainImageView().image());
    EXPECT_EQ(window->mainImageView().image()->size(), QSize(1024, 682));
    // Each frame holds exactly its picture: a whole JPEG and nothing after it,
    // as long as the camera says; decoded, with a histogram of every pixel.
    ASSERT_FALSE(frames.empty());
    for (const auto& f : frames) {
        ASSERT_GE(f->image.size(), 4u);
        EXPECT_EQ(f->record.ulLvImageSize, f->image.size());
        EXPECT_EQ(f->image[0], 0xFF);
        EXPECT_EQ(f->image[1], 0xD8);
        EXPECT_EQ(f->image[f->image.size() - 2], 0xFF);
        EXPECT_EQ(f->image[f->image.size() - 1], 0xD9);
        if (f->record.stLiveViewHeader.LvImageLength != 0) {
            EXPECT_EQ(f->image.size(), f->record.stLiveViewHeader.LvImageLength);
        }
        ASSERT_TRUE(f->prepared && f->shown);
        const auto& h = f->shown->histogram;
        // 0.01 * (0.299 + 0.587 + 0.114) per pixel over all levels.
        EXPECT_NEAR(std::accumulate(h.begin(), h.end(), 0.0), 0.01 * 1024 * 682, 1.0);
    }

    screen->stopLV();
    EXPECT_TRUE(pumpUntil([&] { return !camera->liveView().iSLiveViewStatusON; }, 10s)) << log();
    // The off look follows the camera's report on the main loop.
    pumpUntil([&] { return window->liveViewOffText() == "Lv OFF"; }, 5s);
    EXPECT_EQ(window->liveViewOffText(), "Lv OFF");
    const int stopped = screen->framesShown();
    pumpUntil([] { return false; }, 500ms);
    EXPECT_LE(screen->framesShown() - stopped, 1);
}

TEST_F(LiveViewEndToEnd, ACameraPulledDuringLiveViewEndsItAndIsReportedGone)
{
    screen->startLV(true);
    ASSERT_TRUE(pumpUntil([&] { return screen->framesShown() >= 10; }, 20s)) << log();
    pullCamera();
    // Live view ends: no frame after the camera has gone for good, and the
    // main loop keeps turning (a frame in flight may still be drawn).
    const int before = screen->framesShown();
    pumpUntil([] { return false; }, 3s);
    const int after = screen->framesShown();
    EXPECT_LE(after - before, 2);
    pumpUntil([] { return false; }, 1s);
    EXPECT_EQ(screen->framesShown(), after);
    // The camera is reported gone: it leaves the bridge's device list.
    EXPECT_TRUE(pumpUntil([&] { return controller->enumDevices() && controller->devices().empty(); }, 30s)) << log();
}

// A model of its own, with its own header size and properties, whose start
// reads the live-view prohibit conditions like the others.
TEST_F(Y5LiveView, StartsAndShowsFrames)
{
    screen->startLV(true);
    ASSERT_TRUE(pumpUntil([&] { return screen->framesShown() >= 10; }, 20s)) << log();
    EXPECT_TRUE(camera->liveView().iSLiveViewStatusON);
    ASSERT_TRUE(window->mainImageView().image());
    screen->stopLV();
    EXPECT_TRUE(pumpUntil([&] { return !camera->liveView().iSLiveViewStatusON; }, 10s)) << log();
}
