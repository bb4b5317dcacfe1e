#include "app/panes/shutter/ShutterPaneView.h"
#include "app/controls/NSButton_Hover.h"
#include "IdleCamera.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/shared/Palette.h"
#include "app/shared/lang/QM5String.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"

#include "platform/runloop/RunLoop.h"
#include "platform/ui/Alert.h"
#include "../../shared/ShutterPaneSourcesDouble.h"
#include "../../shared/CapturedLog.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLayout>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <tuple>
#include <utility>
#include <vector>

using namespace solvane;
using namespace solvane::panes;

namespace {

class ShutterPaneViewTest : public QtAppSuite {
protected:
    std::unique_ptr<ShutterPaneView> make(bool view150, bool languageFile = false)
    {
        sources.cameraIs = [this] { return camera; };
        sources.infoIs = [this, view150] {
            InfoContext ctx;
            ctx.pane = pane;
            ctx.pane.view150 = view150;
            return ctx;
        };
        // Texts that differ from their keys show that the titles are looked up.
        sources.textOf = [](std::string_view key) { return "<" + std::string(key) + ">"; };
        // The pictures show what a photographer reads.
        if (languageFile) {
            QM5LoadStrings("EN", "SolvaneLang.nlf");
            sources.textOf = [](std::string_view key) { return std::string(QM5GetLocalizedString(std::string(key).c_str())); };
        }
        auto view = std::make_unique<ShutterPaneView>(view150, sources);
        view->resize(view->sizeHint().width() + 200, view->height());
        view->show();
        return view;
    }
    std::shared_ptr<DeviceDetails> camera;
    PaneContext pane;
    ShutterPaneSourcesDouble sources;
};

} // namespace

// Each time the pane comes on the screen it says so in the log, once.
TEST_F(ShutterPaneViewTest, ComingOnTheScreenIsLogged)
{
    CapturedLog log;
    auto view = make(false);
    const std::string line = "viewWillAppear called------------>\n";
    EXPECT_EQ(log.text(), line);
    view->hide();
    view->show();
    EXPECT_EQ(log.text(), line + line);
}

TEST_F(ShutterPaneViewTest, TitlesComeFromTheLanguageKeys)
{
    auto view = make(false);
    const auto t = view->topLook();
    EXPECT_EQ(t.liveView.title, "<IDS_SHUTTERPANEVC_LV>");
    EXPECT_EQ(t.photo.title, "    <IDS_SHUTTERPANEVC_PHOTO>");
    EXPECT_EQ(t.movieMode.title, "    <IDS_SHUTTERPANEVC_VIDEO>");
    EXPECT_EQ(t.pause.title, "<IDS_PAUSE_TITLE>");
    EXPECT_EQ(t.stop.title, "<IDS_STOP_TITLE>");
    EXPECT_EQ(t.afCaption, "<IDS_SHUTTERPANEVIEWCONTROLLER_AF>");
}

TEST_F(ShutterPaneViewTest, NoCameraThenPhotoThenLockedMovie)
{
    for (bool big : {false, true}) {
        camera.reset();
        pane = {};
        auto view = make(big, true);
        const std::string size = big ? "150" : "100";
        auto t = view->topLook();
        EXPECT_FALSE(t.photo.enabled);
        EXPECT_FALSE(t.movieMode.enabled);
        EXPECT_DOUBLE_EQ(t.photo.alpha, 0.4);
        EXPECT_EQ(t.photo.image, "photoSelection_Normal");
        EXPECT_EQ(t.movieMode.image, "movieSelection_Normal");
        EXPECT_EQ(t.photo.titleColor, Palette::buttonTextdisabledColor());
        EXPECT_TRUE(t.liveView.shown);
        EXPECT_FALSE(view->liveViewEnabled());
        EXPECT_EQ(t.liveView.image, "buttonbtn_bgsetting_btn-disabled");
        EXPECT_TRUE(t.release.shown);
        EXPECT_FALSE(t.movie.shown);
        EXPECT_TRUE(screens::save(*view, "shutterpane-nocamera-" + size));

        camera = idleCamera("Cam V");
        camera->release().isPCModeLockCamera = 1;
        view->refresh();
        t = view->topLook();
        EXPECT_TRUE(t.photo.enabled);
        EXPECT_TRUE(t.photo.on);
        EXPECT_EQ(t.photo.image, "photoSelection_Selcted");
        EXPECT_EQ(t.photoUnderline, Palette::Primary_100());
        EXPECT_EQ(t.photo.titleColor, Palette::Primary_100());
        EXPECT_EQ(t.movieMode.titleColor, Palette::buttonTextNormalColor());
        EXPECT_EQ(t.movieUnderline.alpha, 0);
        EXPECT_TRUE(view->liveViewEnabled());
        EXPECT_EQ(t.liveView.image, "buttonbtn_bgsetting_btn-normal");
        EXPECT_EQ(t.release.width, big ? 82 : 60);
        EXPECT_EQ(t.liveView.width, big ? 96 : 64);
        EXPECT_TRUE(screens::save(*view, "shutterpane-photo-" + size));

        // Movie mode, recording, live view shown: the switch is locked and
        // the live-view button is on but disabled.
        pane.movieMode = true;
        pane.liveViewDisplayed = true;
        camera->movie().isMovieRecordingStart = 1;
        view->refresh();
        view->setmovieButton();
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(5));
        t = view->topLook();
        EXPECT_FALSE(t.movieMode.enabled);
        EXPECT_TRUE(t.movieMode.on);
        EXPECT_EQ(t.movieMode.image, "movieSelection_Selcted_Disable");
        EXPECT_DOUBLE_EQ(t.movieMode.alpha, 1.0);
        EXPECT_DOUBLE_EQ(t.photo.alpha, 0.4);
        EXPECT_EQ(t.movieUnderline, Palette::Primary_100_Tint());
        EXPECT_EQ(t.movieMode.titleColor, Palette::Primary_100_Tint());
        EXPECT_TRUE(t.movie.shown);
        EXPECT_FALSE(t.release.shown);
        EXPECT_TRUE(t.liveView.on);
        EXPECT_EQ(t.liveView.image, "buttonbtn_bgsetting_btn-disabled");
        EXPECT_EQ(t.liveView.titleColor, Palette::buttonTextdisabledColor());
        EXPECT_EQ(view->movieImage(), "movieshutter");
        EXPECT_TRUE(screens::save(*view, "shutterpane-recording-" + size));

        // The compact layout hides the live-view button with a camera.
        pane.fullLayout = false;
        view->refresh();
        EXPECT_FALSE(view->topLook().liveView.shown);
    }
}

// A click on an enabled button reaches its handler; a locked selection or a
// disabled live-view button does not.
TEST_F(ShutterPaneViewTest, ClicksReachTheHandlersOfEnabledButtons)
{
    camera = idleCamera("Cam V");
    camera->release().isPCModeLockCamera = 1;
    auto view = make(false);
    std::vector<int> modes;
    int liveViews = 0;
    view->onSelectMode = [&](int index) { modes.push_back(index); };
    view->onLiveView = [&] { ++liveViews; };
    const auto click = [&](const char* name) {
        auto* b = view->findChild<QWidget*>(name);
        ASSERT_NE(b, nullptr) << name;
        const QPointF at(b->width() / 2.0, b->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b, &release);
    };
    click("movieSelectionButton");
    click("photoSelectionButton");
    click("lVButton");
    EXPECT_EQ(modes, (std::vector<int> {1, 0}));
    EXPECT_EQ(liveViews, 1);

    camera->release().isPCModeLockCamera = 0;
    camera->interval().isIntervalShootingStart = 1;
    view->refresh();
    click("movieSelectionButton");
    click("lVButton");
    EXPECT_EQ(modes.size(), 2u);
    EXPECT_EQ(liveViews, 1);
}

// The main window cannot be closed while a shooting or spot white balance runs.
TEST_F(ShutterPaneViewTest, CloseButtonHeldWhileBusy)
{
    camera = idleCamera("Cam V");
    QWidget window;
    auto view = make(false);
    view->setParent(&window);
    window.show();
    using platform::ui::WindowButton;
    struct Row {
        const char* name;
        void (*set)(DeviceDetails&);
        bool closable;
    };
    const Row rows[] = {
        {"idle", [](DeviceDetails&) {}, true},
        {"continuous", [](DeviceDetails& d) { d.release().isContinousShootingStart = 1; }, false},
        {"spot white balance", [](DeviceDetails& d) { d.colour().isSpotWBON = true; }, false},
        {"mirror held up", [](DeviceDetails& d) { d.release().mirrorUpStatus = 1; }, false},
    };
    for (const Row& r : rows) {
        camera = idleCamera("Cam V");
        r.set(*camera);
        view->refresh();
        EXPECT_EQ(platform::ui::isWindowButtonEnabled(window, WindowButton::Close), r.closable) << r.name;
    }
    camera.reset();
    view->refresh();
    EXPECT_TRUE(platform::ui::isWindowButtonEnabled(window, WindowButton::Close));
    view->setParent(nullptr);
}

// A movie button enabled again after spot white balance keeps its disabled
// drawing through the refresh; the movie button's own images bring the mode's back.
TEST_F(ShutterPaneViewTest, MovieButtonKeepsItsDisabledDrawingUntilItsImagesAreSet)
{
    camera = idleCamera("Cam V");
    pane.movieMode = true;
    pane.liveViewSpotWBGoing = true;
    auto view = make(false);
    EXPECT_FALSE(view->movieEnabled());
    EXPECT_EQ(view->movieImage(), "Icon_Video_Rec_disable");
    pane.liveViewSpotWBGoing = false;
    view->refresh();
    EXPECT_TRUE(view->movieEnabled());
    EXPECT_EQ(view->movieImage(), "Icon_Video_Rec_disable");
    view->setmovieButton();
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (view->movieImage() == "Icon_Video_Rec_disable" && std::chrono::steady_clock::now() < bound)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(5));
    EXPECT_EQ(view->movieImage(), "Icon_Video_Rec_Shoot");
}

// Pause and stop stand in the timed shooting's strip: hidden without a camera
// and while idle, shown and enabled while bulb or self-timer runs, kept through
// an interval shooting that started from the strip.
TEST_F(ShutterPaneViewTest, PauseAndStopOnlyWhileATimedShootingRuns)
{
    auto view = make(false);
    EXPECT_FALSE(view->topLook().stop.shown);
    EXPECT_FALSE(view->topLook().pause.shown);
    camera = idleCamera("Cam V");
    view->refresh();
    EXPECT_FALSE(view->topLook().stop.shown);
    for (auto flag : {bridge::fields::isBlubShootStart, bridge::fields::isSelfTimeShootStart}) {
        flag(*camera) = 1;
        view->refresh();
        EXPECT_TRUE(view->topLook().stop.shown);
        EXPECT_TRUE(view->topLook().stop.enabled);
        EXPECT_TRUE(view->topLook().pause.shown);
        flag(*camera) = 0;
        view->refresh();
        EXPECT_FALSE(view->topLook().stop.shown);
    }
}

// The pane is as tall as its rows at either size, the timed shooting's title
// row and pause and stop included: nothing of it is squeezed when they show.
TEST_F(ShutterPaneViewTest, TheRowsFitThePaneWhileATimedShootingRuns)
{
    for (bool view150 : {false, true}) {
        SCOPED_TRACE(view150 ? "150 %" : "100 %");
        camera = idleCamera("Cam V");
        camera->release().isBlubShootStart = 1;
        auto view = make(view150);
        view->refresh();
        ASSERT_TRUE(view->topLook().stop.shown);
        view->layout()->activate();
        EXPECT_LE(view->layout()->minimumSize().height(), view->height());
        EXPECT_LE(view->layout()->sizeHint().height(), view->height());
    }
}

// The two lines carry their pictures where the text is written: the slot
// icon after four spaces, then one space and the count (or "[-E-]"), and
// while a movie is recorded the recording icon and three spaces before the time.
TEST_F(ShutterPaneViewTest, LinesCarryTheSlotAndRecordingIcons)
{
    const std::string mark = "\xEF\xBF\xBC"; // where the picture stands
    camera = idleCamera("Cam V");
    camera->image().noOfRemainCountInMedia = 1234;
    auto view = make(false);
    const struct {
        std::int32_t slot;
        std::string icon, count;
    } passes[] = {{3, "LV_Still_Info_Count_I", "[1.2k]"}, {8, "LV_Still_Info_Count_2", "[1.2k]"},
        {2, "LV_Still_Info_Count_0", "[-E-]"}, {5, "LV_Still_Info_Count_Blank", "[1.2k]"}};
    for (const auto& p : passes) {
        camera->image().selectedSlotValue = p.slot;
        view->refresh();
        EXPECT_EQ(view->remainingIcon(), p.icon) << p.slot;
        EXPECT_EQ(view->remainingText(), "    " + mark + " " + p.count) << p.slot;
        EXPECT_EQ(view->infoIcon(), "") << "the exposure line has no picture";
    }

    view->showRecordingTime("00h00m07s", "[--]", "LV_Still_Info_Count_I");
    EXPECT_EQ(view->infoIcon(), "rec_icon");
    EXPECT_EQ(view->infoText(), mark + "   00h00m07s");
    EXPECT_EQ(view->remainingIcon(), "LV_Still_Info_Count_I");
    EXPECT_EQ(view->remainingText(), mark + " [--]");
    // In photo mode the tick leaves the remaining count as it was.
    view->showRecordingTime("00h00m08s", std::nullopt, "");
    EXPECT_EQ(view->infoText(), mark + "   00h00m08s");
    EXPECT_EQ(view->remainingText(), mark + " [--]");
}

// The recording time is written a size smaller at 150 % than the exposure
// line it replaces (12 and 18 against 12 and 19); the exposure line comes back in its own,
// and a photo-mode tick leaves the remaining count in it.
TEST_F(ShutterPaneViewTest, TheRecordingTimeHasItsOwnSize)
{
    for (auto [view150, line, recording] : {std::tuple {false, 12, 12}, std::tuple {true, 19, 18}}) {
        SCOPED_TRACE(view150 ? "150 %" : "100 %");
        camera = idleCamera("Cam V");
        auto view = make(view150);
        view->refresh();
        EXPECT_EQ(view->linePixelSizes(), std::pair(line, line));
        view->showRecordingTime("00h00m07s", "[--]", "LV_Still_Info_Count_I");
        EXPECT_EQ(view->linePixelSizes(), std::pair(recording, recording));
        view->refresh();
        EXPECT_EQ(view->linePixelSizes(), std::pair(line, line));
        // A tick in photo mode writes the recording time alone: the remaining
        // count keeps the exposure line's size as well as its text.
        const auto remaining = view->remainingText();
        view->showRecordingTime("00h00m08s", std::nullopt, "");
        EXPECT_EQ(view->linePixelSizes(), std::pair(recording, line));
        EXPECT_EQ(view->remainingText(), remaining);
    }
}

// The release button changes its drawing under the pointer and back as it leaves.
TEST_F(ShutterPaneViewTest, ReleaseButtonShowsItsHoverDrawing)
{
    camera = idleCamera("Cam V");
    auto view = make(false);
    auto* release = view->findChild<QWidget*>("shootButton");
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(view->topLook().release.image, "Icon_Single_Shoot");
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(release, &enter);
    EXPECT_EQ(view->topLook().release.image, "Icon_Single_hover");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(release, &leave);
    EXPECT_EQ(view->topLook().release.image, "Icon_Single_Shoot");
}

// Without a camera the AF button draws its disabled picture, at load and
// after a camera has gone.
TEST_F(ShutterPaneViewTest, AFButtonDrawsItsDisabledPictureWithoutACamera)
{
    auto view = make(false);
    auto* af = dynamic_cast<NSButton_Hover*>(view->findChild<QWidget*>("aFShootButton"));
    ASSERT_NE(af, nullptr);
    EXPECT_FALSE(af->isEnabled());
    EXPECT_EQ(af->imageName(), "icon-shoot_area-AF-ON_Disable");
    camera = idleCamera("Cam V");
    view->refresh();
    EXPECT_TRUE(af->isEnabled());
    EXPECT_EQ(af->imageName(), "icon-shoot_area-AF-ON_normal");
    camera.reset();
    view->refresh();
    EXPECT_FALSE(af->isEnabled());
    EXPECT_EQ(af->imageName(), "icon-shoot_area-AF-ON_Disable");
}

// The release, movie and AF buttons show their pressed pictures while held,
// and their own again once released, which runs their handler.
TEST_F(ShutterPaneViewTest, ShootingButtonsShowTheirPressedPictures)
{
    camera = idleCamera("Cam V");
    auto view = make(false);
    int releases = 0, movies = 0, afs = 0;
    view->onRelease = [&] { ++releases; };
    view->onMovie = [&] { ++movies; };
    view->onAF = [&] { ++afs; };
    const struct {
        const char* name;
        bool movieMode;
        const char* normal;
        const char* pressed;
        const int* calls;
    } rows[] = {{"shootButton", false, "Icon_Single_Shoot", "Icon_Single_Pressed", &releases},
        {"movieButton", true, "Icon_Video_Rec_Shoot", "Icon_Video_Rec_pressed", &movies},
        {"aFShootButton", true, "icon-shoot_area-AF-ON_normal", "icon-shoot_area-AF-ON_pressed", &afs}};
    for (const auto& r : rows) {
        pane.movieMode = r.movieMode;
        view->refresh();
        auto* b = dynamic_cast<NSButton_Hover*>(view->findChild<QWidget*>(r.name));
        ASSERT_NE(b, nullptr) << r.name;
        ASSERT_FALSE(b->isHidden()) << r.name;
        EXPECT_EQ(b->imageName(), r.normal) << r.name;
        const QPointF at(b->width() / 2.0, b->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b, &press);
        EXPECT_EQ(b->imageName(), r.pressed) << r.name;
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b, &release);
        EXPECT_EQ(b->imageName(), r.normal) << r.name;
        EXPECT_EQ(*r.calls, 1) << r.name;
    }
}

// While the camera cancels, the stop button shows its disabled face and title
// and no refresh enables it; once the cancel has returned it is itself again.
TEST_F(ShutterPaneViewTest, StopButtonStaysOutOfUseWhileTheCancelRuns)
{
    camera = idleCamera("Cam V");
    camera->release().isBlubShootStart = 1;
    auto view = make(false);
    ASSERT_TRUE(view->topLook().stop.enabled);
    const auto stop = [&] { return view->topLook().stop; };
    view->setStopEnabled(false);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass ? "after a refresh" : "at the press");
        EXPECT_FALSE(stop().enabled);
        EXPECT_FALSE(stop().on);
        EXPECT_EQ(stop().image, "buttonbtn_bgsetting_btn-disabled");
        EXPECT_EQ(stop().titleColor, Palette::buttonTextdisabledColor());
        view->refresh();
    }
    view->setStopEnabled(true);
    EXPECT_TRUE(stop().enabled);
    EXPECT_EQ(stop().image, "buttonbtn_bgsetting_btn-normal");
    EXPECT_EQ(stop().titleColor, Palette::buttonTextNormalColor());
    view->refresh();
    EXPECT_TRUE(stop().enabled);
}

// The stop button, told from pause by its tag, has corners rounded by 4 at either size.
TEST_F(ShutterPaneViewTest, StopButtonIsTaggedAndRounded)
{
    for (bool view150 : {false, true}) {
        auto view = make(view150);
        auto* stop = dynamic_cast<NSButton_Hover*>(view->findChild<QWidget*>("stopButton"));
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(stop->tag(), 101) << view150;
        EXPECT_DOUBLE_EQ(stop->cornerRadius(), 4) << view150;
    }
}

// The information lines lie on the pane's darker bottom strip, at either size.
TEST_F(ShutterPaneViewTest, TheLinesLieOnTheDarkBottomStrip)
{
    for (bool view150 : {false, true}) {
        SCOPED_TRACE(view150 ? "150 %" : "100 %");
        camera = idleCamera("Cam V");
        auto view = make(view150);
        auto* strip = view->findChild<QWidget*>("bottomView");
        ASSERT_NE(strip, nullptr);
        int lines = 0;
        for (auto* w : strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            lines += dynamic_cast<IconLine*>(w) != nullptr;
        EXPECT_EQ(lines, 2);
        // Between the exposure values and the remaining count nothing is written.
        const QImage shot = strip->grab().toImage();
        EXPECT_EQ(shot.pixelColor(shot.width() / 2, 1), QColor(0x19, 0x19, 0x19));
        EXPECT_EQ(view->grab().toImage().pixelColor(1, 1), QColor(0x33, 0x33, 0x33)); // the pane itself
    }
}
