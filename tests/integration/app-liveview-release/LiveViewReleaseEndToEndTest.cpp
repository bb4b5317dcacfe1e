// Releases from the live-view screen's own button, through the screen's own
// release road, in the application as it starts (delegate, main window,
// live-view window, offscreen) against the real module and the simulated
// camera: single, continuous and bulb, each saved under the naming rule, the
// self-timer mode releasing nothing on this screen; and a movie through the
// shutter pane's movie road.
#include "HvTROVSdk.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/controls/NSButton_Hover.h"
#include "app/liveview/window/LiveViewControls.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/utilities/Utilities.h"

#include "../app-connection/LaunchedSession.h"


#include <gtest/gtest.h>

#include <filesystem>

using namespace solvane;
using namespace appe2e;
namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kExposureMode = 0, kShutterSpeed = 1, kLockCamera = 5, kReleaseMode = 11;
constexpr const char* kPrefix = "LVE";

struct LiveViewRelease {
    const char* name;
    const char* releaseMode;
    int shots; // 0: the screen releases nothing in this mode
    std::uint32_t bulbSeconds = 0;
    std::int32_t selfTimerSeconds = 0;
};

class LiveViewReleaseEndToEnd : public LaunchedSession, public ::testing::WithParamInterface<LiveViewRelease> {
protected:
    // Launched and connected, files to the computer under a serial rule, live view open.
    void openLiveView()
    {
        ASSERT_NO_FATAL_FAILURE(launch(false));
        auto& app = delegate.state();
        camera = app.connectedDeviceDetails;
        app.OptionObj->Transfer.prefix = kPrefix;
        settings::NameConventionModal rule;
        rule.type = 0;
        rule.Serial = settings::SerialModal {1, 1, 1, 4};
        app.OptionObj->Transfer.name_convention = rule;
        sessionShell.space = std::uint64_t(1) << 40;
        camera->image().saveMediaCurrentIndex = 1;
        folder = utilities::Utilities::transferFolder(app);
        ASSERT_FALSE(folder.empty());
        fs::create_directories(folder);
        session->toggleLiveView();
        ASSERT_NE(session->liveViewWindow(), nullptr);
        ASSERT_TRUE(pumpUntil([&] { return camera->liveView().iSLiveViewStatusON; }, 20s)) << log();
        shoot = session->liveViewWindow()->findChild<NSButton_Hover*>("shootButton");
        ASSERT_NE(shoot, nullptr);
    }
    bool choose(std::int32_t number, const std::string& title,
        bridge::OwnedField<std::shared_ptr<bridge::TitleList>>* list = nullptr,
        bridge::OwnedField<std::int32_t>* index = nullptr)
    {
        std::vector<std::string> titles;
        bridge::AppController& c = *delegate.appControler();
        c.getEnumCapability(number, &titles);
        const auto it = std::find(titles.begin(), titles.end(), title);
        if (it == titles.end() || !c.setEnumCapability(number, std::int32_t(it - titles.begin())))
            return false;
        if (list)
            *list = std::make_shared<bridge::TitleList>(titles.begin(), titles.end());
        if (index)
            *index = std::int32_t(it - titles.begin());
        return true;
    }
    std::size_t named() const
    {
        std::size_t n = 0;
        for (const auto& e : fs::directory_iterator(folder))
            n += e.path().filename().string().rfind(kPrefix, 0) == 0;
        return n;
    }
    bool running() const
    {
        const auto& d = *camera;
        return d.release().isSingleShootStart + d.release().isContinousShootingStart + d.release().isSelfTimeShootStart + d.release().isBlubShootStart != 0;
    }

    std::shared_ptr<bridge::DeviceDetails> camera;
    fs::path folder;
    NSButton_Hover* shoot = nullptr;
    const std::vector<std::string>& alerts = sessionShell.alerts;
};

const LiveViewRelease kCases[] = {
    {"single", "S", 1},
    {"continuous", "L", 3},
    {"selftimer", "Self", 0, 0, 1},
    {"bulb", "S", 1, 1},
};

TEST_P(LiveViewReleaseEndToEnd, SavesItsFilesThroughTheScreensOwnRoad)
{
    const LiveViewRelease& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openLiveView());
    bridge::AppController& controller = *delegate.appControler();
    auto& d = *camera;
    if (c.bulbSeconds != 0) {
        // The exposure mode follows the computer only while the camera is locked to it.
        ASSERT_TRUE(controller.setBoolCapability(kLockCamera, true)) << log();
        ASSERT_TRUE(pumpUntil([&] { return choose(kExposureMode, "M"); }, 5s)) << log();
        ASSERT_TRUE(pumpUntil([&] { return choose(kShutterSpeed, "Bulb"); }, 5s)) << log();
        // The model at Bulb as its refresh leaves it: the grid's refresh tells
        // the release from the model whether to release a bulb exposure.
        std::vector<std::string> speeds;
        d.exposure().shutterSettingCurrentIndex = controller.getEnumCapability(kShutterSpeed, &speeds);
        d.exposure().shutterBulbIndex = d.exposure().shutterSettingCurrentIndex;
        d.exposure().isBulbFound = true;
    }
    ASSERT_TRUE(choose(kReleaseMode, c.releaseMode, &d.release().releaseModeSettingsArray, &d.release().releaseModeSettingCurrentIndex));
    d.release().numberOfReleaseShoots = c.shots;
    d.release().numberOfSelfTimerSec = c.selfTimerSeconds;
    auto& s = session->shutter().session();
    s.isBulbShoot = c.bulbSeconds != 0;
    s.bulbShootDuration = c.bulbSeconds;
    platform::NotificationCenter::defaultCenter().post("UpdateUINotif");
    ASSERT_TRUE(pumpUntil([&] { return shoot->isEnabled(); }, 5s));
    const std::size_t before = named();
    shoot->sendAction();
    const std::size_t files = before + std::size_t(c.shots) * 2; // each shot a JPEG and its RAW
    EXPECT_TRUE(pumpUntil([&] { return named() >= files && !running(); }, 60s)) << named() << " files; " << log();
    // Long enough for a shot that was wrongly released to arrive.
    pumpUntil([] { return false; }, c.shots == 0 ? 5s : 1s);
    EXPECT_EQ(named(), files);
    EXPECT_FALSE(running());
    EXPECT_EQ(alerts, std::vector<std::string>());
}

// A movie from the live-view screen's movie button: recorded through the
// shutter pane's movie road and saved into the folder.
class LiveViewMovieEndToEnd : public LiveViewReleaseEndToEnd { };

TEST_F(LiveViewMovieEndToEnd, RecordsAndSavesTheMovie)
{
    ASSERT_NO_FATAL_FAILURE(openLiveView());
    bridge::AppController& controller = *delegate.appControler();
    auto& app = delegate.state();
    app.restoreSetting->isVideoSettingVideoDataPCtransfer = true;
    controller.SetSavePath(folder.string(), folder.string(), true);
    // The photo/movie selector follows the computer only while the camera is locked to it.
    ASSERT_TRUE(controller.setBoolCapability(kLockCamera, true)) << log();
    camera->edit().release().isPCModeLockCamera = 1;
    constexpr std::int32_t kLiveViewSelector = 21;
    ASSERT_TRUE(pumpUntil([&] {
        return controller.CheckCapability(controller.mapCapValue(kLiveViewSelector), kHvTROVOperation_Set);
    }, 10s)) << log();
    session->shutter().actions().selectMode(1);
    ASSERT_TRUE(pumpUntil([&] { return controller.isMovieMode.load(); }, 10s)) << log();
    // Movies to the computer as well as the card.
    constexpr std::int32_t kSaveMedia = 6;
    ASSERT_TRUE(pumpUntil([&] { return controller.setUnsignedIntCapability(kSaveMedia, 2); }, 5s)) << log();
    camera->edit().image().saveMediaCurrentIndex = 2;
    auto* movie = session->liveViewWindow()->findChild<NSButton_Hover*>("movieButton");
    ASSERT_NE(movie, nullptr);
    platform::NotificationCenter::defaultCenter().post("UpdateUINotif");
    ASSERT_TRUE(pumpUntil([&] { return movie->isEnabled() && !movie->isHidden(); }, 5s));
    EXPECT_TRUE(shoot->isHidden());
    const std::size_t before = entries(folder);
    movie->sendAction();
    ASSERT_TRUE(pumpUntil([&] { return camera->movie().isMovieRecordingStart == 1; }, 10s)) << log();
    EXPECT_TRUE(pumpUntil([&] { return session->shutter().movieTimer().seconds() >= 1; }, 10s)) << log();
    // The screen mirrors it: the recording mark and the elapsed time.
    const auto& c = session->liveViewWindow()->controls();
    EXPECT_TRUE(pumpUntil([&] {
        return !c.rec_Info->isHidden() && c.videoRemainingTimer->text().starts_with("00h00m0");
    }, 5s)) << c.videoRemainingTimer->text();
    ASSERT_TRUE(camera->liveView().lv_videoRemainingTimer);
    EXPECT_EQ(*camera->liveView().lv_videoRemainingTimer, c.videoRemainingTimer->text().substr(0, 9));
    movie->sendAction();
    EXPECT_TRUE(pumpUntil([&] { return camera->movie().isMovieRecordingStart == 0; }, 20s)) << log();
    EXPECT_TRUE(pumpUntil([&] { return entries(folder) > before; }, 20s)) << log();
    EXPECT_TRUE(pumpUntil([&] { return c.rec_Info->isHidden(); }, 5s));
    EXPECT_EQ(alerts, std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Modes, LiveViewReleaseEndToEnd, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<LiveViewRelease>& info) { return std::string(info.param.name); });

} // namespace
