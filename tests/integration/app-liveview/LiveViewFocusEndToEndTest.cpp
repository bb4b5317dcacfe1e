// The live-view screen's focus controls through the real module against the
// simulated camera: a press on the picture moves the AF point or starts
// tracking, the tracking-end button ends it, the zoom buttons zoom the
// camera and key moves walk the shown part, manual focus drives; the frames
// the camera sends back are drawn where its header puts them.
#include "../../app/liveview/window/TestScreenHost.h"
#include "../../app/shared/CameraLinkDouble.h"
#include "../../app/shared/ProgramRoads.h"
#include "AppEndToEndFixture.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/LiveViewDetails.h"

#include "app/controls/NSButton_Hover.h"
#include "app/liveview/focus/LiveViewFocus.h"
#include "app/liveview/overlays/LiveViewOverlays.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewViews.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/utilities/AppState.h"

#include "platform/notify/NotificationCenter.h"
#include "simulator/core/PtpCodes.h"
#include "../../app/utilities/AppServicesDouble.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace solvane;
using namespace solvane::liveview;
using namespace appe2e;

namespace {

class LiveViewFocusEndToEnd : public AppEndToEndFixture {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        std::string why;
        camera = connect(why);
        ASSERT_TRUE(camera) << why;
        app.connectedDeviceDetails = camera;
        app.OptionObj = settings::OptionsModal {};
        window = std::make_unique<LiveViewWindowController>(false);
        window->resize(1024, 768);
        window->show();
        // The screen's items go down the camera's road, as in the program.
        roads = std::make_unique<ProgramRoads>(controller.get(), app);
        screenLink.roads = &roads->door();
        screen = std::make_unique<LiveViewScreen>(
            *window, host, screenLink, controller.get(), [this] { return camera; }, &app);
        screen->startLV(true);
        ASSERT_TRUE(pumpUntil([&] { return screen->framesShown() >= 3 && screen->context().header(); }, 20s)) << log();
    }
    void TearDown() override
    {
        if (releaseObserver)
            platform::NotificationCenter::defaultCenter().removeObserver(releaseObserver);
        screen.reset();
        window.reset();
        screenLink.roads = nullptr;
        roads.reset();
        AppEndToEndFixture::TearDown();
    }

    // Presses the main picture where camera point (x, y) shows; answers the
    // camera point the press stands for.
    HvPoint pressPicture(double x, double y)
    {
        const auto m = screen->context().mainMapping();
        EXPECT_TRUE(m);
        const Point inView = m->pictureToView(m->cameraToPicture(x, y));
        const QPointF inWindow = window->mainImageView().mapTo(window.get(), QPointF(inView.x, window->mainImageView().height() - inView.y));
        trackAreaView() = TrackViewType::MainView;
        platform::NotificationCenter::defaultCenter().post(
            "afPointNotif", nullptr, {{"data", Point {inWindow.x(), window->height() - inWindow.y()}}});
        return *m->viewToCamera(inView);
    }
    const LiveViewHeaderSnapshot& header() { return *screen->context().header(); }
    // Presses ask for the point, AF and a release; the releases are counted.
    void pointAFAndRelease()
    {
        app.OptionObj->LVSetting.lvTouchViewType = settings::LVTouchOptions::LVTouchOption_FocusPoint_Plus_AF_Plus_Shutter;
        releaseObserver = platform::NotificationCenter::defaultCenter().addObserver(
            "photoShortcutKeyActionNotif", nullptr, [this](const auto&) { ++releases; });
    }
    bool afAt(HvPoint p) { return header().afFrame.centreX == p.point_x && header().afFrame.centreY == p.point_y; }

    AppServicesDouble appServices;

    utilities::AppState app {appServices};
    std::shared_ptr<bridge::DeviceDetails> camera;
    std::unique_ptr<LiveViewWindowController> window;
    TestScreenHost host;
    std::unique_ptr<ProgramRoads> roads;
    BridgeLinkDouble screenLink {[this] { return controller.get(); }};
    std::unique_ptr<LiveViewScreen> screen;
    platform::NotificationCenter::ObserverId releaseObserver {};
    int releases = 0;
};

} // namespace

TEST_F(LiveViewFocusEndToEnd, APressMovesTheAFPointAndStartsAF)
{
    camera->edit().focus().liveContrastAF = -99;
    const HvPoint sent = pressPicture(1500, 1000);
    EXPECT_NEAR(sent.point_x, 1500, 10);
    EXPECT_NEAR(sent.point_y, 1000, 10);
    ASSERT_TRUE(pumpUntil([&] { return afAt(sent); }, 10s)) << log();
    EXPECT_EQ(header().trackingAFStatus, 0);
    // The touch option's default adds AF, whose value is read back.
    EXPECT_TRUE(pumpUntil([&] { return camera->focus().liveContrastAF != -99; }, 5s));
    // The frame the camera sends back is drawn where the press was.
    auto* overlays = screen->component<LiveViewOverlays>();
    ASSERT_TRUE(overlays);
    window->state.isFocusAreaDisplayOnLV = true;
    ASSERT_TRUE(pumpUntil([&] { return !overlays->mainContent().frames.empty(); }, 5s));
    const auto m = screen->context().mainMapping();
    const Rect af = m->pictureToView(overlays->mainContent().frames.front().picture);
    const Point pressed = m->pictureToView(m->cameraToPicture(1500, 1000));
    // The press counts whole points across and the frame stands on whole
    // points: each may add up to a point.
    EXPECT_NEAR(af.midX(), pressed.x, 2.5);
    EXPECT_NEAR(af.midY(), pressed.y, 1.5);
}

TEST_F(LiveViewFocusEndToEnd, APressOnARecognisedSubjectStartsTrackingAndTheButtonEndsIt)
{
    core.setLiveViewScene({.faces = 3, .recognition = 1, .selected = 1});
    window->state.isFocusAreaDisplayOnLV = true;
    ASSERT_TRUE(pumpUntil([&] { return header().recognitionOn(); }, 5s));
    const HvPoint sent = pressPicture(4000, 2500);
    ASSERT_TRUE(pumpUntil([&] { return header().trackingAFStatus == 1; }, 10s)) << log();
    EXPECT_TRUE(pumpUntil([&] { return afAt(sent); }, 5s));
    // The selected subject alone, with the AF frame.
    auto* overlays = screen->component<LiveViewOverlays>();
    EXPECT_TRUE(pumpUntil([&] { return overlays->mainContent().frames.size() == 2; }, 5s));
    screen->component<LiveViewFocus>()->focusCCButtonAction();
    EXPECT_TRUE(pumpUntil([&] { return header().trackingAFStatus == 0; }, 10s)) << log();
}

TEST_F(LiveViewFocusEndToEnd, ZoomButtonsZoomTheCameraAndKeyMovesWalkTheShownPart)
{
    window->state.isZoomNavigationDisplayOnLV = true;
    const auto& c = window->controls();
    // Presses a zoom button once it is enabled; answers the camera's zoom width after it.
    auto press = [&](NSButton_Hover* button, int index, std::uint16_t width) {
        EXPECT_TRUE(pumpUntil([&] { return button->isEnabled(); }, 10s)) << button->objectName().toStdString();
        button->sendAction();
        EXPECT_TRUE(pumpUntil([&] { return camera->liveView().liveViewZoomCurrentIndex == index; }, 10s))
            << camera->liveView().liveViewZoomCurrentIndex << " " << log();
        EXPECT_TRUE(pumpUntil([&] { return header().displayArea.width == width; }, 10s)) << header().displayArea.width;
    };
    // The camera's list is 0 (whole), 3200, 2048, 1024: in from the whole
    // area goes to the closest, then back up to 3200, where in stops.
    press(c.zoomIn, 3, 1024);
    press(c.zoomIn, 2, 2048);
    press(c.zoomIn, 1, 3200);
    EXPECT_TRUE(pumpUntil([&] { return !c.zoomIn->isEnabled(); }, 5s));
    EXPECT_TRUE(c.zoomOut->isEnabled());

    // The navigator outlines the shown part, 3200 of the area's 6000, once it
    // is refreshed (its timer's tick at most 2 s later).
    auto* overlays = screen->component<LiveViewOverlays>();
    const auto nav = screen->context().navigatorMapping();
    ASSERT_TRUE(nav);
    ASSERT_TRUE(pumpUntil([&] {
        const auto& area = overlays->navigatorContent().zoomArea;
        return area && std::abs(area->width() - nav->picture().width() * 3200 / 6000) < 1;
    }, 5s));
    EXPECT_NEAR(overlays->navigatorContent().zoomArea->width(), nav->picture().width() * 3200 / 6000, 1);
    const Rect frame = window->zoomView().frame();
    EXPECT_NEAR(frame.width(), nav->picture().width() * 3200 / 6000, 1.5);

    const std::uint16_t y = header().displayCentreY;
    screen->component<LiveViewFocus>()->focusPointUpAction();
    EXPECT_EQ(trackAreaView(), TrackViewType::NavigatorView);
    ASSERT_TRUE(pumpUntil([&] { return header().displayCentreY != y; }, 10s)) << log();
    EXPECT_EQ(header().displayCentreY, y - 100);

    // Back to the whole area; the frame and its band follow it to the whole picture.
    press(c.zoomToNormalButton, 0, 6000);
    EXPECT_TRUE(pumpUntil([&] {
        const auto& area = overlays->navigatorContent().zoomArea;
        return area && std::abs(area->width() - nav->picture().width()) < 1;
    }, 5s));
    EXPECT_FALSE(c.zoomOut->isEnabled());
}

TEST_F(LiveViewFocusEndToEnd, ManualFocusDrivesAndRefreshesEveryWindow)
{
    int refreshes = 0;
    const auto id = platform::NotificationCenter::defaultCenter().addObserver(
        "UpdateUINotif", nullptr, [&](const auto&) { ++refreshes; });
    camera->edit().focus().mFDriveStep = bridge::HvTROVRange {};
    for (const MFDriveStep& step : {MFDriveStep {160, 1}, MFDriveStep {10, 0}})
        screen->focusArrowButtonAction(step);
    EXPECT_TRUE(pumpUntil([&] { return refreshes == 2; }, 10s)) << log();
    EXPECT_NE(camera->focus().mFDriveStep, bridge::HvTROVRange {}); // read back from the camera
    platform::NotificationCenter::defaultCenter().removeObserver(id);
}

TEST_F(LiveViewFocusEndToEnd, PointAFAndReleaseReleasesOnceAfterThePause)
{
    pointAFAndRelease();
    const HvPoint sent = pressPicture(2000, 1500);
    ASSERT_TRUE(pumpUntil([&] { return afAt(sent); }, 10s)) << log();
    EXPECT_EQ(releases, 0); // not before the pause
    EXPECT_TRUE(pumpUntil([&] { return releases == 1; }, 5s));
    pumpUntil([] { return false; }, 300ms);
    EXPECT_EQ(releases, 1);
}

// Nothing cancels the release the press asked for: it is posted after the
// pause also when the camera went meanwhile (the release then finds none).
TEST_F(LiveViewFocusEndToEnd, TheReleaseComesAfterThePauseAlsoWhenTheCameraWent)
{
    pointAFAndRelease();
    const HvPoint sent = pressPicture(2600, 1200);
    ASSERT_TRUE(pumpUntil([&] { return afAt(sent); }, 10s)) << log();
    // The screen loses its camera before the pause is over.
    const auto kept = camera;
    camera.reset();
    EXPECT_TRUE(pumpUntil([&] { return releases == 1; }, 5s));
    pumpUntil([] { return false; }, 300ms);
    EXPECT_EQ(releases, 1);
    camera = kept;
}
