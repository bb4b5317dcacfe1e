// What a refresh of the live-view screen draws again by itself, over a
// camera state model without a module.
#include "ScreenOverCamera.h"
#include "ScreenPump.h"
#include "ShowFrame.h"
#include "TestHeader.h"
#include "TestJpeg.h"

#include "app/bridge/TrovNotifications.h"
#include "app/liveview/overlays/LiveViewOverlays.h"
#include "app/controls/NSButton_Hover.h"
#include "app/liveview/window/LiveViewControls.h"
#include "platform/ui/Controls.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/liveview/context/LiveViewHeaderSnapshot.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/notify/NotificationCenter.h"

#include "../../../platform/ui/QtTestApp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRect>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace solvane;
using namespace solvane::liveview;

namespace {

class LiveViewRefresh : public QtAppSuite, protected ScreenOverCamera {
protected:
    void SetUp() override
    {
        QtAppSuite::SetUp();
        camera->liveView().iSLiveViewStatusON = true;
        app.connectedDeviceDetails = camera;
        auto& s = window.state;
        s.isLvButtonON = s.isFocusAreaDisplayOnLV = s.isZoomNavigationDisplayOnLV = true;
        window.show();
        bridge::reopenLiveViewHandoff();
    }
    void TearDown() override
    {
        screen.viewWillDisappear();
        pumpUntil([] { return false; }, 2);
    }
    const LiveViewOverlays& overlays() { return *screen.component<LiveViewOverlays>(); }
};

// The AF frame a quarter across instead of in the middle.
void afToTheLeft(HvLiveViewHeader& h) { h.m_AFCenterW = 1500; }

// A record with the AF frame to the left that the screen does not show (it
// carries no picture) becomes the camera's latest.
void postUnshownRecordToTheLeft(const std::vector<std::uint8_t>& jpeg)
{
    auto record = std::make_shared<bridge::LiveViewFrame>();
    record->record.stLiveViewHeader = testHeader();
    afToTheLeft(record->record.stLiveViewHeader);
    completeRecord(record->record, jpeg.size());
    record->header = readLiveViewHeader(record->record, jpeg).snapshot;
    ASSERT_TRUE(record->header);
    record->prepared = true;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewDataNotif), nullptr,
        {{bridge::kDataKey, std::shared_ptr<const bridge::LiveViewFrame>(record)}});
}

// Each refresh takes the focus frames off and draws them again from the
// latest record the camera sent, on the main picture and on the shown
// navigator, whatever frame is on screen.
TEST_F(LiveViewRefresh, TheFocusFramesComeFromTheLatestRecord)
{
    const auto jpeg = testCard();
    ASSERT_TRUE(showFrame(screen, jpeg, afToTheLeft));
    const auto leftMain = overlays().mainContent().frames;
    const auto leftNavigator = overlays().navigatorContent().frames;
    ASSERT_TRUE(showFrame(screen, jpeg, [](HvLiveViewHeader&) { }));
    ASSERT_FALSE(leftMain.empty());
    ASSERT_FALSE(leftNavigator.empty());
    ASSERT_NE(overlays().mainContent().frames, leftMain);

    const int shown = screen.framesShown();
    postUnshownRecordToTheLeft(jpeg);
    ASSERT_EQ(controller.hVLiveViewData()->record.stLiveViewHeader.m_AFCenterW, 1500);

    refreshOnce(screen);
    EXPECT_EQ(screen.framesShown(), shown);
    EXPECT_EQ(overlays().mainContent().frames, leftMain);
    EXPECT_EQ(overlays().navigatorContent().frames, leftNavigator);

    // The navigator's frames only while it is shown; none during spot white balance.
    window.state.isZoomNavigationDisplayOnLV = false;
    refreshOnce(screen);
    EXPECT_EQ(overlays().mainContent().frames, leftMain);
    EXPECT_TRUE(overlays().navigatorContent().frames.empty());
    window.state.isSpotWBDispalyOnLV = true;
    refreshOnce(screen);
    EXPECT_TRUE(overlays().mainContent().frames.empty());
}

// The navigator's rebuild every 2 s lays the focus frames again from the
// latest record, over the new zoom area, also while no frame is shown.
TEST_F(LiveViewRefresh, TheNavigatorsRebuildLaysTheFocusFramesFromTheLatestRecord)
{
    const auto jpeg = testCard();
    ASSERT_TRUE(showFrame(screen, jpeg, afToTheLeft));
    const auto leftMain = overlays().mainContent().frames;
    ASSERT_TRUE(showFrame(screen, jpeg, [](HvLiveViewHeader&) { }));
    refreshOnce(screen); // the rebuild's timer runs from here
    ASSERT_NE(overlays().mainContent().frames, leftMain);
    const int shown = screen.framesShown();
    postUnshownRecordToTheLeft(jpeg);
    EXPECT_NE(overlays().mainContent().frames, leftMain);
    pumpUntil([&] { return overlays().mainContent().frames == leftMain; }, 200);
    EXPECT_EQ(overlays().mainContent().frames, leftMain);
    EXPECT_EQ(screen.framesShown(), shown);
}

// With a camera the switch stays on only while the camera's live view runs;
// without one a refresh leaves it as it was, under the off look.
TEST_F(LiveViewRefresh, TheSwitchIsClearedOnlyWithACamera)
{
    struct Case {
        bool connected, liveViewRuns, before, after;
        const char* text;
    };
    for (const Case& c : {Case {true, true, true, true, ""}, Case {true, false, true, false, "Lv OFF"},
             Case {false, false, true, true, "Lv OFF"}, Case {false, false, false, false, "Lv OFF"}}) {
        SCOPED_TRACE(testing::Message() << c.connected << c.liveViewRuns << c.before);
        auto model = std::make_shared<bridge::DeviceDetails>();
        model->liveView().iSLiveViewStatusON = c.liveViewRuns;
        camera = c.connected ? model : nullptr;
        app.connectedDeviceDetails = camera;
        window.setLiveViewOn(c.before);
        refreshOnce(screen);
        EXPECT_EQ(window.state.isLvButtonON, c.after);
        EXPECT_EQ(window.liveViewOffText(), c.text);
    }
}

// Without the camera bridge a refresh leaves the shot counter's field alone;
// with it the refresh writes the field.
TEST_F(LiveViewRefresh, TheShotCounterWaitsForTheCameraBridge)
{
    for (const bool bridged : {false, true}) {
        SCOPED_TRACE(bridged);
        LiveViewWindowController alone(false);
        BridgeLinkDouble link([&] { return bridged ? &controller : nullptr; });
        LiveViewScreen other(alone, host, link, (bridged ? &controller : nullptr),
            [this] { return camera; }, &app);
        auto* field = alone.controls().videoRemainingTimer;
        field->setText("kept");
        refreshOnce(other);
        EXPECT_EQ(field->text() == "kept", !bridged) << field->text();
        other.viewWillDisappear();
    }
}

// The events of the given kinds that the watched widgets are told of, by
// name and kind.
struct EventsTold : QObject {
    EventsTold(const std::vector<QWidget*>& watched, std::map<QEvent::Type, std::string> kinds)
        : kinds(std::move(kinds))
    {
        for (QWidget* w : watched)
            w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (const auto kind = kinds.find(e->type()); kind != kinds.end())
            ++told[o->objectName().toStdString() + " " + kind->second];
        return false;
    }
    std::string list() const
    {
        std::string out;
        for (const auto& [what, times] : told)
            out += what + " " + std::to_string(times) + "; ";
        return out;
    }
    const std::map<QEvent::Type, std::string> kinds;
    std::map<std::string, int> told;
};

const std::map<QEvent::Type, std::string> kGeometry {{QEvent::Resize, "resized"}, {QEvent::Move, "moved"}};
const std::map<QEvent::Type, std::string> kRedraws {{QEvent::Paint, "painted"}, {QEvent::LayoutRequest, "relaid"}};

// A refresh lays the bars again: the power-zoom group, folded in a narrow
// window and at the width pass's width in a wide one, stays as it is rather
// than going to its whole frame and back.
TEST_F(LiveViewRefresh, ARefreshLeavesThePowerZoomGroupAsItIs)
{
    const auto& c = window.controls();
    for (const int width : {1024, 1600, 1024}) {
        SCOPED_TRACE(width);
        window.resize(width, window.height());
        refreshOnce(screen);
        ASSERT_EQ(window.width(), width);
        const std::array<QWidget*, 3> group {c.lowerBarZoomView, c.zoomWButton, c.zoomTButton};
        std::array<QRect, 3> laid;
        for (std::size_t i = 0; i < group.size(); ++i)
            laid[i] = group[i]->geometry();
        EXPECT_EQ(laid[0].width() == 0, width == 1024) << laid[0].width();
        EXPECT_EQ(laid[1].width() == 0, width == 1024) << laid[1].width();
        EventsTold events({group[0], group[1], group[2]}, kGeometry);
        refreshOnce(screen);
        refreshOnce(screen);
        EXPECT_TRUE(events.told.empty()) << events.told.begin()->first << " " << events.told.begin()->second;
        for (std::size_t i = 0; i < group.size(); ++i)
            EXPECT_EQ(group[i]->geometry(), laid[i]) << i;
    }
}

// The overflow button stands behind the toggles left in the bar at the place
// the width pass gave it: a refresh lays the bars and the pass again without
// moving it to the toggles' closed-up end and back.
TEST_F(LiveViewRefresh, ARefreshLeavesTheOverflowButtonWhereItStands)
{
    QWidget& arrow = *window.controls().forwordArrowMenuButton;
    for (const int width : {1024, 760, 1024}) {
        SCOPED_TRACE(width);
        window.resize(width, window.height());
        refreshOnce(screen);
        ASSERT_FALSE(arrow.isHidden());
        const QRect laid = arrow.geometry();
        EventsTold events({&arrow}, kGeometry);
        refreshOnce(screen);
        refreshOnce(screen);
        EXPECT_TRUE(events.told.empty()) << events.list();
        EXPECT_EQ(arrow.geometry(), laid);
    }
}

// Paints what waits to be painted.
void paintWaiting()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A refresh that changes nothing draws no bar button again: each keeps the
// image and ground it shows, the movie time's panel its ground. A toggle
// switched shows its other image.
TEST_F(LiveViewRefresh, AnUnchangedRefreshDrawsNoBarButtonAgain)
{
    const auto& c = window.controls();
    std::vector<QWidget*> watched {c.upperBar, c.lowerBar, c.infoStillBar};
    for (QWidget* bar : {c.upperBar, c.lowerBar, c.infoStillBar})
        for (QWidget* part : bar->findChildren<QWidget*>())
            watched.push_back(part);
    refreshOnce(screen);
    paintWaiting();
    {
        EventsTold events(watched, kRedraws);
        refreshOnce(screen);
        refreshOnce(screen);
        paintWaiting();
        EXPECT_TRUE(events.told.empty()) << events.list();
    }
    const std::string gridOff = c.GridRowButton->imageName();
    window.state.isGridDisplayOnLV = !window.state.isGridDisplayOnLV;
    refreshOnce(screen);
    EXPECT_NE(c.GridRowButton->imageName(), gridOff);
    // A button gone under its bar's panel comes up over it again.
    const auto stackedAt = [](const QWidget* w) { return w->parentWidget()->children().indexOf(w); };
    c.focusAFButton->lower();
    ASSERT_LT(stackedAt(c.focusAFButton), stackedAt(c.lowerBarFocusView));
    refreshOnce(screen);
    EXPECT_GT(stackedAt(c.focusAFButton), stackedAt(c.lowerBarFocusView));
    EXPECT_LT(stackedAt(c.lowerBarZoomView), stackedAt(c.lowerBarWBView));
    EXPECT_LT(stackedAt(c.lowerBarWBView), stackedAt(c.lowerBarFocusView));
}

// The rotation check box's title keeps the normal colour under the pointer
// and, dimmed by its alpha, while disabled.
TEST_F(LiveViewRefresh, TheRotationCheckBoxKeepsItsTitleColour)
{
    auto& box = *window.controls().autoRotateCheckBox;
    const auto normal = Palette::buttonTextNormalColor();
    for (bool spot : {false, true}) {
        SCOPED_TRACE(spot ? "disabled (spot white balance)" : "enabled");
        window.state.isSpotWBDispalyOnLV = spot;
        refreshOnce(screen);
        ASSERT_EQ(box.isEnabled(), !spot);
        EXPECT_EQ(box.titleColor(), normal);
        box.behaviour().mouseEntered();
        EXPECT_EQ(box.titleColor(), normal);
        box.behaviour().mouseExited();
        EXPECT_EQ(box.titleColor(), normal);
    }
    window.state.isSpotWBDispalyOnLV = false;
}

} // namespace
