// The compact live-view screen over a camera bridge without a module: set-up
// and teardown, frames with their areas and grid, the movie-complete event,
// the release, AF and movie buttons, and its look at 100 % and 150 %.
#include "TraceLines.h"
#include "app/model/DeviceDetails.h"
#include "../../shared/CameraLinkDouble.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/liveview/window/LiveViewController.h"

#include "app/bridge/TrovNotifications.h"
#include "app/shared/Constants.h"
#include "app/controls/CustomSlider.h"
#include "app/controls/NSButton_Hover.h"
#include "app/utilities/AppState.h"

#include "platform/runloop/RunLoop.h"
#include "platform/runloop/WorkQueue.h"
#include "platform/ui/Controls.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../utilities/AppServicesDouble.h"
#include "TestHeader.h"
#include "TestJpeg.h"

#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace solvane;
using namespace solvane::liveview;

namespace {

std::shared_ptr<bridge::LiveViewFrame> frame(std::vector<std::uint8_t> jpeg)
{
    auto f = std::make_shared<bridge::LiveViewFrame>();
    f->record.stLiveViewHeader = testHeader();
    f->record.stLiveViewHeader.m_cFocused = 2;
    f->image = std::move(jpeg);
    return f;
}

class CompactLiveView : public QtAppSuite {
protected:
    void pumpUntil(const std::function<bool()>& done, int turns = 40)
    {
        for (int i = 0; i < turns && !done(); ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
    }
    int count(const char* name)
    {
        auto n = std::make_shared<int>(0);
        ids.push_back(platform::NotificationCenter::defaultCenter().addObserver(name, nullptr, [n](const auto&) { ++*n; }));
        counters.push_back(n);
        return int(counters.size() - 1);
    }
    void TearDown() override
    {
        for (auto id : ids)
            platform::NotificationCenter::defaultCenter().removeObserver(id);
        QtAppSuite::TearDown();
    }
    // The application around the compact screen: what it was asked.
    struct Host final : CompactLiveViewHost {
        compact::ReleaseSettings releaseSettings() const override { return {}; }
        void setTransferCounters(
            std::optional<std::int64_t> total, std::optional<std::int64_t>, std::optional<std::int64_t>) override
        {
            totals.push_back(total.value_or(-1));
        }
        void enableLiveItem() override { liveItem = true; }
        void showWarning(const std::string& key) override { warnings.push_back(key); }
        std::vector<std::int64_t> totals;
        bool liveItem = false;
        std::vector<std::string> warnings;
    };
    bridge::AppController controller;
    std::shared_ptr<bridge::DeviceDetails> camera = std::make_shared<bridge::DeviceDetails>();
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    Host host;
    std::vector<platform::NotificationCenter::ObserverId> ids;
    std::vector<std::shared_ptr<int>> counters;
};

} // namespace

TEST_F(CompactLiveView, SetUpFramesAndTeardown)
{
    BridgeLinkDouble screenLink([this] { return &controller; });
    LiveViewController screen(false, host, screenLink, &controller, [this] { return camera; }, &app);
    screen.viewDidLoad();
    EXPECT_EQ(screen.observerCount(), 2);
    pumpUntil([&] { return !screen.rangeArray().empty(); });
    ASSERT_EQ(screen.rangeArray().size(), 99u);
    // The rotation buttons take round corners and keep the border the other buttons have.
    const auto* release = screen.findChild<NSButton_Hover*>("ShootingButton");
    for (const char* name : {"leftRotationButton", "rightRotationButton"}) {
        const auto* b = screen.findChild<NSButton_Hover*>(name);
        ASSERT_TRUE(b && release) << name;
        EXPECT_EQ(b->cornerRadius(), 3.0) << name;
        EXPECT_EQ(b->borderColor(), release->borderColor()) << name;
    }
    EXPECT_EQ(screen.popUp(compact::kGridRowPopUpTag).count(), 99);
    EXPECT_EQ(screen.popUp(compact::kGridRowPopUpTag).currentText(), "3");
    EXPECT_EQ(screen.popUp(compact::kGridThicknessPopUpTag).count(), 10);
    // The camera offers no zoom without a module: range 0 to -1, value -1, still enabled.
    EXPECT_EQ(camera->liveView().liveViewZoomCurrentIndex, -1);
    EXPECT_EQ(screen.gridSlider().maxValue(), -1);
    EXPECT_TRUE(screen.gridSlider().isEnabled());

    bridge::SendLVData(frame(testCard(640, 426)));
    pumpUntil([&] { return screen.focusView() != nullptr; });
    ASSERT_TRUE(screen.focusView());
    const Rect image = screen.mainImageView().imageRect();
    ASSERT_FALSE(image.isEmpty());
    EXPECT_EQ(screen.overlayer().frame(), image);
    EXPECT_NEAR(screen.focusView()->frame().width(), image.width() / 10, 0.01);
    EXPECT_EQ(screen.zoomView()->frame(), screen.zoomImageView().frame());
    // The zoom area's 1-point outline is opaque black.
    EXPECT_EQ(screen.zoomView()->borderWidth(), 1.0);
    EXPECT_EQ(screen.zoomView()->borderColor(), platform::ui::Color::components(0, 0, 0));
    // A grid choice, picked in its pop-up, shows with the next frame, not before.
    screen.popUp(compact::kGridRowPopUpTag).setCurrentIndex(4);
    screen.popUp(compact::kGridRowPopUpTag).activated(4);
    EXPECT_EQ(screen.overlayer().numberOfRow, 3);
    auto blank = frame({});
    bridge::SendLVData(blank); // no image: nothing changes
    pumpUntil([] { return false; }, 3);
    EXPECT_EQ(screen.overlayer().numberOfRow, 3);
    bridge::SendLVData(frame(testCard(640, 426)));
    pumpUntil([&] { return screen.overlayer().numberOfRow == 5; });
    EXPECT_EQ(screen.overlayer().numberOfRow, 5);

    {
        // The closing lines are the system log's, not a terminal's.
        const TraceLines trace;
        screen.viewWillDisappear();
        pumpUntil([&] { return host.liveItem; });
        using L = solvane::applog::Level;
        EXPECT_EQ(trace.lines(L::info), (std::vector<std::string> {"LiveviewWillDisappear", "Live window Closed"}));
        EXPECT_TRUE(trace.lines(L::output).empty());
    }
    EXPECT_TRUE(host.liveItem);
    EXPECT_EQ(screen.observerCount(), 0);
}

// The grid starts with a zero frame, and a "LiveView" notice shows the
// bridge's newest record when it is handled, not the one it announced.
TEST_F(CompactLiveView, ANoticeShowsTheBridgesNewestRecord)
{
    BridgeLinkDouble screenLink([this] { return &controller; });
    LiveViewController screen(false, host, screenLink, &controller, [this] { return camera; }, &app);
    EXPECT_EQ(screen.overlayer().frame().size, (platform::ui::Size {0, 0})); // no cross before the first frame
    screen.viewDidLoad();
    bridge::SendLVData(frame(testCard(640, 426)));
    pumpUntil([&] { return screen.mainImageView().image() != nullptr; });
    ASSERT_TRUE(screen.mainImageView().image());
    platform::NotificationCenter::defaultCenter().post(
        std::string(Constants::liveViewNotif), nullptr, {{bridge::kDataKey, std::shared_ptr<const bridge::LiveViewFrame>(frame(testCard(320, 200)))}});
    ASSERT_TRUE(screen.mainImageView().image());
    EXPECT_EQ(screen.mainImageView().image()->width(), 640);
    screen.viewWillDisappear();
    pumpUntil([&] { return screen.observerCount() == 0; });
}

// A click takes the camera's displayed area from the bridge's newest record,
// also one the screen did not show (it carried no picture).
TEST_F(CompactLiveView, AClickReadsTheBridgesNewestRecord)
{
    std::vector<HvPoint> sent;
    CameraLinkDouble link;
    link.onSubmit = [&sent](solvane::camera::RoadItem item) {
        if (const auto* touch = std::get_if<solvane::camera::FocusDrive>(&item))
            sent.push_back(touch->point);
        solvane::camera::answerNoCamera(std::move(item));
        return false;
    };
    LiveViewController screen(false, host, link, &controller, [this] { return camera; }, &app);
    screen.viewDidLoad();
    bridge::SendLVData(frame(testCard(640, 426)));
    pumpUntil([&] { return screen.focusView() != nullptr; });
    ASSERT_TRUE(screen.focusView());
    const Rect image = screen.mainImageView().imageRect();
    const Point centre {image.midX(), image.midY()};
    screen.clickInImage(centre);
    auto unshown = frame({});
    unshown->record.stLiveViewHeader.m_DispAreaW = 3000;
    unshown->record.stLiveViewHeader.m_DispAreaH = 2000;
    bridge::SendLVData(unshown);
    pumpUntil([&] { return controller.hVLiveViewData() == unshown; });
    ASSERT_EQ(controller.hVLiveViewData(), unshown);
    screen.clickInImage(centre);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NEAR(double(sent[1].point_x), sent[0].point_x / 2.0, 1);
    EXPECT_NEAR(double(sent[1].point_y), sent[0].point_y / 2.0, 1);
    screen.viewWillDisappear();
    pumpUntil([&] { return screen.observerCount() == 0; });
}

TEST_F(CompactLiveView, MovieEventsAndTheRecordingTime)
{
    BridgeLinkDouble screenLink([this] { return &controller; });
    LiveViewController screen(false, host, screenLink, &controller, [this] { return camera; }, &app);
    const int timer = count("timerShootingNotif");
    screen.viewDidLoad();
    camera->movie().isMovieRecordingStart = 1;
    platform::NotificationCenter::defaultCenter().post("kHvTROVEvent_MovieRecordComplete");
    pumpUntil([&] { return screen.infoText() == "Movie Recording Completed"; });
    EXPECT_EQ(screen.infoText(), "Movie Recording Completed");
    EXPECT_EQ(camera->movie().isMovieRecordingStart, 0);
    EXPECT_EQ(*counters[timer], 1);

    // Under one second left: the recording is stopped from the screen.
    HvLiveViewHeader h {};
    h.m_MovieRemainTime[0] = 0xE7; // 999 ms
    h.m_MovieRemainTime[1] = 0x03;
    screen.movieRecordingButton().setOn(true);
    screen.AFShootButton().setOn(false);
    screen.AFShootButton().setImageName("Icon_shootare_AF_OFF");
    screen.setMovieRecordingTime(h);
    EXPECT_EQ(screen.infoText(), "Recording Stop");
    EXPECT_FALSE(screen.movieRecordingButton().isOn());
    EXPECT_EQ(screen.movieRecordingButton().imageName(), "Icon_Video_Rec_Shoot");
    // The AF button keeps what the user chose.
    EXPECT_FALSE(screen.AFShootButton().isOn());
    EXPECT_EQ(screen.AFShootButton().imageName(), "Icon_shootare_AF_OFF");
    EXPECT_EQ(*counters[timer], 2);
    // Every frame that reports the last second runs the whole stop again.
    screen.movieRecordingButton().setOn(true);
    screen.setMovieRecordingTime(h);
    EXPECT_EQ(screen.infoText(), "Recording Stop");
    EXPECT_FALSE(screen.movieRecordingButton().isOn());
    EXPECT_EQ(*counters[timer], 3);
    h.m_MovieRemainTime[1] = 0x27; // 10 s and more
    screen.setMovieRecordingTime(h);
    EXPECT_EQ(screen.infoText(), "\xF0\x9F\x94\xB4 REC 0:10");
    EXPECT_EQ(*counters[timer], 3);

    // Without a module the live-view selector reads as still: the screen asks to switch.
    screen.movieRecordingButton().setOn(true);
    screen.MovingShootingAction();
    pumpUntil([&] { return screen.infoText() == "Live mode is ON please switch to Movie mode."; });
    EXPECT_EQ(screen.infoText(), "Live mode is ON please switch to Movie mode.");
    EXPECT_EQ(camera->movie().isMovieRecordingStart, 0);
    screen.viewWillDisappear();
    pumpUntil([&] { return screen.observerCount() == 0; });
}

namespace {

// The bridge's live-view work over a camera whose selector the test sets:
// commands run on the background queue, the recording calls are logged, and
// a start can be held until the test lets it go.
struct MovieCamera final : camera::LiveViewCamera, camera::LiveViewCalls {
    std::int32_t selector = 1;
    bool holdStart = false;

    std::vector<std::string> calls() const
    {
        std::lock_guard lock(m);
        return calls_;
    }
    void letStartGo()
    {
        {
            std::lock_guard lock(m);
            holdStart = false;
        }
        cv.notify_all();
    }
    ~MovieCamera() { letStartGo(); }

    bool movieMode() const override { return false; }
    std::int32_t mapCapValue(std::int32_t n) const override { return n; }
    bool CheckCapability(std::int64_t, std::uint32_t) const override { return false; }
    std::shared_ptr<const bridge::LiveViewFrame> hVLiveViewData() const override { return nullptr; }
    std::string flickerReductionShuuterCurrentvalue() const override { return {}; }
    std::optional<std::string> transferLocation() const override { return std::nullopt; }
    void setTransferLocation(const std::string&) override { }
    bridge::LiveViewZoomLists liveViewZoomLists() override { return {}; }
    void command(camera::LiveViewCommand command, std::function<bool()> wanted) override
    {
        platform::WorkQueue::global().async([this, command = std::move(command), wanted = std::move(wanted)]() mutable {
            if (wanted())
                camera::runLiveViewCommand(command, this);
        });
    }

    bool startLiveView() override { return true; }
    bool stopLiveView() override { return true; }
    bool getLiveStatus() override { return true; }
    bool startShooting(const bridge::ShootingInfo&, bool) override { return false; }
    std::int32_t StartRecording() override
    {
        std::unique_lock lock(m);
        calls_.push_back("start");
        cv.wait(lock, [this] { return !holdStart; });
        return 0;
    }
    bool StopRecording() override { return log("stop"), true; }
    std::int32_t liveViewSelector() override { return log("selector"), selector; }

private:
    void log(const char* call)
    {
        std::lock_guard lock(m);
        calls_.push_back(call);
    }
    mutable std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> calls_;
};

} // namespace

// Each press of the movie button: the selector read, then a start or stop by
// the state the press left, only with the camera's model; the screen shows
// the outcome whatever the camera answered.
TEST_F(CompactLiveView, TheMovieButtonStartsAndStopsByItsState)
{
    using Calls = std::vector<std::string>;
    struct Press {
        Calls calls;
        int flag;
        const char* text;
        const char* image;
        int timerPosts;
    };
    struct Case {
        const char* name;
        std::int32_t selector;
        bool model;
        std::vector<Press> presses;
    };
    const char* const still = "Live mode is ON please switch to Movie mode.";
    const std::vector<Case> cases {
        {"still", 0, true, {{{"selector"}, 0, still, "Icon_Video_Rec_Shoot", 0}}},
        {"unreadable selector", -1, true, {{{"selector"}, 0, still, "Icon_Video_Rec_Shoot", 0}}},
        {"movie, two presses", 1, true,
            {{{"selector", "start"}, 1, "Recording Start", "movieshutter", 1},
                {{"selector", "start", "selector", "stop"}, 0, "Recording Stop", "Icon_Video_Rec_Shoot", 2}}},
        {"movie without a model", 1, false,
            {{{"selector"}, 0, "Recording Start", "movieshutter", 1},
                {{"selector", "selector"}, 0, "Recording Stop", "Icon_Video_Rec_Shoot", 2}}},
    };
    for (const auto& c : cases) {
        MovieCamera movie;
        movie.selector = c.selector;
        camera->movie().isMovieRecordingStart = 0;
        CameraLinkDouble link;
        const int timer = count("timerShootingNotif");
        LiveViewController screen(
            false, host, link, &movie, [this, &c] { return c.model ? camera : nullptr; }, &app);
        auto& button = screen.movieRecordingButton();
        bool on = button.isOn();
        for (const auto& p : c.presses) {
            button.sendAction();
            on = !on;
            pumpUntil([&] { return screen.infoText() == p.text; }, 100);
            EXPECT_EQ(screen.infoText(), p.text) << c.name;
            EXPECT_EQ(movie.calls(), p.calls) << c.name;
            EXPECT_EQ(camera->movie().isMovieRecordingStart, p.flag) << c.name;
            EXPECT_EQ(button.imageName(), p.image) << c.name;
            EXPECT_EQ(button.isOn(), on) << c.name << ": the press leaves the state it made";
            EXPECT_EQ(*counters[timer], p.timerPosts) << c.name;
        }
    }
}

// A second press while the first one's start still runs has its selector
// read at once but waits for that start to end before it stops.
TEST_F(CompactLiveView, ASecondPressWaitsForTheFirstsStart)
{
    MovieCamera movie;
    movie.holdStart = true;
    CameraLinkDouble link;
    LiveViewController screen(false, host, link, &movie, [this] { return camera; }, &app);
    auto& button = screen.movieRecordingButton();
    const auto seen = [&](std::size_t n) {
        for (int i = 0; i < 200 && movie.calls().size() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return movie.calls().size() >= n;
    };
    button.sendAction();
    ASSERT_TRUE(seen(2));
    button.sendAction();
    ASSERT_TRUE(seen(3));
    pumpUntil([] { return false; }, 10);
    EXPECT_EQ(movie.calls(), (std::vector<std::string> {"selector", "start", "selector"}));
    movie.letStartGo();
    pumpUntil([&] { return screen.infoText() == "Recording Stop"; }, 100);
    EXPECT_EQ(movie.calls(), (std::vector<std::string> {"selector", "start", "selector", "stop"}));
    EXPECT_EQ(screen.infoText(), "Recording Stop");
    EXPECT_EQ(camera->movie().isMovieRecordingStart, 0);
    EXPECT_EQ(button.imageName(), "Icon_Video_Rec_Shoot");
}

TEST_F(CompactLiveView, ReleaseAndAFButtons)
{
    BridgeLinkDouble screenLink([this] { return &controller; });
    LiveViewController screen(false, host, screenLink, &controller, [this] { return camera; }, &app);
    auto& warnings = host.warnings;
    auto& totals = host.totals;
    camera->release().releaseModeSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"S"});
    camera->specialShooting().isFocusShiftShootingStart = 1;
    {
        const TraceLines trace;
        screen.shootButtonAction();
        pumpUntil([&] { return !warnings.empty(); });
        const auto lines = trace.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "This is run on the background queue"), lines.end());
    }
    EXPECT_EQ(screen.infoText(), "Single Shoot Start");
    // Of the start flags this road writes only the interval and continuous ones.
    EXPECT_EQ(camera->specialShooting().isFocusShiftShootingStart, 1);
    // The module refuses (there is none): the one warning.
    EXPECT_EQ(warnings, std::vector<std::string> {"IDS_ERROR_INVALID_SHOOTING"});
    EXPECT_EQ(totals, (std::vector<std::int64_t> {0, 1}));

    // A mode this screen does not release: counters reset, nothing else.
    warnings.clear();
    camera->release().releaseModeSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"Quiet"});
    screen.shootButtonAction();
    pumpUntil([] { return false; }, 5);
    EXPECT_TRUE(warnings.empty());

    // AF without a camera: switching on changes the image, switching off does nothing.
    camera.reset();
    screen.AFShootButton().setOn(false);
    screen.AFShootingAction();
    pumpUntil([&] { return screen.AFShootButton().imageName() == "Icon_shootare_AF_OFF"; });
    EXPECT_EQ(screen.AFShootButton().imageName(), "Icon_shootare_AF_OFF");
    screen.AFShootButton().setOn(true);
    screen.AFShootingAction();
    pumpUntil([] { return false; }, 5);
    EXPECT_EQ(screen.AFShootButton().imageName(), "Icon_shootare_AF_OFF");
}

TEST_F(CompactLiveView, RotationsAddUp)
{
    BridgeLinkDouble screenLink([this] { return &controller; });
    LiveViewController screen(false, host, screenLink, &controller, [this] { return camera; }, &app);
    screen.rightRotationAction();
    screen.leftRotationAction();
    EXPECT_EQ(screen.mainImageView().boundsRotation(), 0);
    screen.rightRotationAction();
    screen.rightRotationAction();
    EXPECT_EQ(screen.mainImageView().boundsRotation(), 180);
    screen.rightRotationAction();
    screen.rightRotationAction();
    EXPECT_EQ(screen.mainImageView().boundsRotation(), 0); // a whole turn
}

// A turn takes the focus area and the grid round with the picture, at once:
// the AF frame above the centre stands left of it after a right turn, right
// of it after a left one, and the grid's rows run across.
TEST_F(CompactLiveView, TheFocusAreaAndGridTurnWithThePicture)
{
    BridgeLinkDouble screenLink([this] { return &controller; });
    LiveViewController screen(false, host, screenLink, &controller, [this] { return camera; }, &app);
    screen.viewDidLoad();
    pumpUntil([&] { return !screen.rangeArray().empty(); });
    screen.popUp(compact::kGridRowPopUpTag).setCurrentIndex(4);
    screen.popUp(compact::kGridRowPopUpTag).activated(4);
    bridge::SendLVData(frame(testCard(640, 426)));
    pumpUntil([&] { return screen.overlayer().numberOfRow == 5; });
    ASSERT_TRUE(screen.focusView());
    ASSERT_EQ(screen.overlayer().numberOfRow, 5);
    ASSERT_EQ(screen.overlayer().numberOfCol, 3);
    const auto centreOf = [](const Rect& r) { return std::pair {r.midX(), r.midY()}; };
    const Rect upright = screen.focusView()->frame();
    const auto [cx, cy] = centreOf(screen.mainImageView().imageRect());
    EXPECT_NEAR(centreOf(upright).first, cx, 1);
    EXPECT_GT(centreOf(upright).second, cy + 10); // above the centre
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    pumpUntil([] { return false; }, 3);
    // Paints reach the picture's view before the action returns.
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } painted;
    screen.mainImageView().installEventFilter(&painted);
    for (const double turn : {90.0, -90.0}) {
        SCOPED_TRACE(turn);
        painted.paints = 0;
        if (turn > 0)
            screen.rightRotationAction();
        else
            screen.leftRotationAction();
        EXPECT_GT(painted.paints, 0);
        const Rect picture = screen.mainImageView().imageRect();
        const Rect f = screen.focusView()->frame();
        EXPECT_NEAR(centreOf(f).second, picture.midY(), 1);
        if (turn > 0)
            EXPECT_LT(centreOf(f).first, picture.midX() - 10);
        else
            EXPECT_GT(centreOf(f).first, picture.midX() + 10);
        EXPECT_NEAR(f.width() / picture.width(), 0.1, 0.01); // the AF frame's height on the upright picture
        EXPECT_EQ(screen.overlayer().frame(), picture);
        EXPECT_EQ(screen.overlayer().numberOfRow, 3);
        EXPECT_EQ(screen.overlayer().numberOfCol, 5);
        // Back upright.
        if (turn > 0)
            screen.leftRotationAction();
        else
            screen.rightRotationAction();
        EXPECT_EQ(screen.focusView()->frame(), upright);
    }
    screen.mainImageView().removeEventFilter(&painted);
    screen.viewWillDisappear();
    pumpUntil([&] { return screen.observerCount() == 0; });
}

TEST_F(CompactLiveView, ScreenAtBothSizes)
{
    const auto jpeg = testCard(640, 426);
    for (bool big : {false, true}) {
        BridgeLinkDouble screenLink([this] { return &controller; });
        LiveViewController screen(big, host, screenLink, &controller, [this] { return camera; }, &app);
        screen.viewDidLoad();
        pumpUntil([&] { return !screen.rangeArray().empty(); });
        screen.popUpAction(compact::kGridColorPopUpTag, 3);
        bridge::SendLVData(frame(jpeg));
        pumpUntil([&] { return screen.focusView() != nullptr; });
        ASSERT_TRUE(screen.mainImageView().image());
        // Boxes showing the same number tell what they choose.
        for (auto [box, caption] : {std::pair {"GridRowButtonView", "Grid rows"},
                 std::pair {"GridColButtonView", "Grid columns"}, std::pair {"GridThicknessButtonView", "Grid line thickness"}}) {
            const auto* view = screen.findChild<QWidget*>(box);
            ASSERT_NE(view, nullptr) << box;
            std::vector<std::string> texts;
            for (const auto* label : view->findChildren<platform::ui::Label*>())
                texts.push_back(label->text());
            std::sort(texts.begin(), texts.end());
            EXPECT_EQ(texts, (std::vector<std::string> {"3", caption})) << box;
        }
        EXPECT_TRUE(screens::save(screen, big ? "compact-liveview-150" : "compact-liveview-100"));
        screen.viewWillDisappear();
        pumpUntil([&] { return screen.observerCount() == 0; });
    }
}

namespace {

// Counts the releases that reach it from its children.
class ReleaseCatcher : public QWidget {
public:
    int releases = 0;

protected:
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

} // namespace

// A left-button release over the compact screen ends there: nothing is done
// with it and it is not passed on.
TEST_F(CompactLiveView, AReleaseEndsOnTheScreen)
{
    CameraLinkDouble link;
    ReleaseCatcher parent;
    auto* screen = new LiveViewController(false, host, link, &controller, [this] { return camera; }, &app);
    screen->setParent(&parent);
    parent.resize(800, 600);
    screen->resize(800, 600);
    parent.show();
    QTest::mouseRelease(screen, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(parent.releases, 0);
    // The other buttons' releases go on as before.
    QTest::mouseRelease(screen, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(parent.releases, 1);
    parent.hide();
}
