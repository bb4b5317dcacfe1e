// The connection pane's camera button: the chooser made, the list refreshed
// in the background, the list notice, the detached window; a second press closes.
#include "app/panes/chooser/DeviceSelectionOpener.h"
#include "../../shared/CameraLinkDouble.h"
#include "../common/DetachedWindowHostDouble.h"
#include "app/shared/Constants.h"
#include "../../shared/CapturedLog.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../shared/FakeAppDelegate.h"
#include "FakeCameraWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace solvane;
using namespace solvane::chooser;
using namespace std::chrono_literals;

namespace {

class ChooserOpening : public QtAppSuite {
protected:
    void SetUp() override
    {
        world.listCameras(1);
        detachedHost.main = &mainWindow;
        pane = std::make_unique<panes::BaseViewController>(paneView, context);
    }
    // Turns the main loop until `done`, within a bound.
    static bool pump(const std::function<bool()>& done)
    {
        for (int i = 0; i < 250 && !done(); ++i)
            platform::RunLoop::main().runOnce(20ms);
        return done();
    }

    FakeAppDelegate appDelegateDouble;
    FakeCameraWorld world;
    ChooserHostDouble& host = world.host;
    panes::DetachedWindowFlags flags;
    DetachedWindowHostDouble detachedHost;
    panes::DetachedWindowContext context {.host = detachedHost, .flags = &flags};
    QWidget mainWindow;
    QWidget paneView;
    std::unique_ptr<panes::BaseViewController> pane;
};

TEST_F(ChooserOpening, OpensWithAFreshListAndClosesOnTheNextPress)
{
    for (bool big : {false, true}) {
        SCOPED_TRACE(big);
        appDelegateDouble.view150 = big;
        BridgeLinkDouble openerLink([&] { return host.appControler(); });
        DeviceSelectionOpener opener(*pane, host, openerLink, big);
        SelectionUpdates delegate;
        // Two cameras now, where the facade listed one: the opening lists again.
        world.setCameras(2);
        // How many choosers had shown at each list notice: each notice comes before its chooser.
        std::vector<int> shownAtNotices;
        int shown = 0;
        const auto id = platform::NotificationCenter::defaultCenter().addObserver(std::string(Constants::updateDeviceListUINotif), nullptr,
            [&](const platform::Notification&) { shownAtNotices.push_back(shown); });

        opener.cameraButtonAction(&delegate, {10, 400}, pane->keepDialogPosition(), [&] { ++shown; });
        EXPECT_TRUE(opener.opening());
        // A second press while the first is on its way makes a chooser of its own, shown after the first.
        opener.cameraButtonAction(&delegate, {10, 400}, pane->keepDialogPosition(), [&] { ++shown; });
        ASSERT_TRUE(pump([&] { return shown == 2; }));
        platform::NotificationCenter::defaultCenter().removeObserver(id);
        ASSERT_NE(opener.showing(), nullptr);
        DeviceSelectionVC& vc = *opener.showing();
        EXPECT_EQ(shownAtNotices, (std::vector<int> {0, 1}));
        EXPECT_FALSE(opener.opening());
        EXPECT_EQ(vc.objectName().toStdString(), deviceSelectionLayout(big));
        EXPECT_EQ(vc.deviceSelectionDelegate, &delegate);
        EXPECT_FALSE(vc.deviceButton(2).isHidden());
        EXPECT_EQ(pane->popWindow()->contentKind(), panes::DialogKind::Connection);
        // The mark is the detached window's load's, and a window's close since
        // then has cleared it.
        EXPECT_FALSE(flags.isDetachWindowOpen);

        opener.cameraButtonAction(&delegate, {10, 400}, pane->keepDialogPosition());
        EXPECT_EQ(opener.showing(), nullptr);
        EXPECT_FALSE(pane->popWindow()->isVisible());
        EXPECT_FALSE(opener.opening());

        // The next press makes a new chooser.
        world.setCameras(1);
        opener.cameraButtonAction(&delegate, {10, 400}, pane->keepDialogPosition());
        ASSERT_TRUE(pump([&] { return opener.showing() != nullptr; }));
        EXPECT_TRUE(opener.showing()->deviceButton(2).isHidden());
        opener.cameraButtonAction(&delegate, {10, 400}, pane->keepDialogPosition());
    }
}

// The opening lists through the capability sync: a camera that cannot be
// chosen is dropped and the listing logs its "ok"; while the application
// quits nothing is listed, and the chooser shows the list as it was.
TEST_F(ChooserOpening, TheOpeningListsAsTheSyncDoesAndNotWhileQuitting)
{
    BridgeLinkDouble openerLink([&] { return host.appControler(); });
    DeviceSelectionOpener opener(*pane, host, openerLink, false);
    SelectionUpdates delegate;
    struct Case {
        bool quitting;
        int listed;
        std::vector<std::int32_t> ids;
        std::ptrdiff_t oks;
    };
    for (const Case& c : {Case {false, 3, {7, 9}, 1}, Case {true, 1, {7, 9}, 0}}) {
        SCOPED_TRACE(c.quitting);
        world.syncHost.terminating = c.quitting;
        world.setCameras(c.listed);
        world.fake.function<void(int)>("FakeSdk_setUnavailable")(1);
        CapturedLog log(applog::Level::info);
        opener.cameraButtonAction(&delegate, {10, 400}, pane->keepDialogPosition());
        ASSERT_TRUE(pump([&] { return opener.showing() != nullptr; }));
        std::vector<std::int32_t> ids;
        for (const auto& d : world.controller->devices())
            ids.push_back(d->ID);
        EXPECT_EQ(ids, c.ids);
        EXPECT_FALSE(opener.showing()->deviceButton(2).isHidden());
        EXPECT_TRUE(opener.showing()->deviceButton(3).isHidden());
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), CapturedLog::Lines::value_type {applog::Level::info, "ok"}),
            c.oks);
        opener.cameraButtonAction(&delegate, {10, 400}, pane->keepDialogPosition());
    }
    world.syncHost.terminating = false;
}

TEST_F(ChooserOpening, AnOpenerGoneBeforeTheListReturnsShowsNothing)
{
    {
        BridgeLinkDouble openerLink([&] { return host.appControler(); });
        DeviceSelectionOpener opener(*pane, host, openerLink, false);
        opener.cameraButtonAction(nullptr, {0, 0}, pane->keepDialogPosition());
    }
    for (int i = 0; i < 20; ++i)
        platform::RunLoop::main().runOnce(20ms);
    EXPECT_EQ(pane->popWindow(), nullptr);
}

} // namespace

// The chooser keeps a window the user moved where it is while a dialog is
// still held there; with none held it forgets the move and opens beside the pane.
TEST_F(ChooserOpening, AHeldDialogKeepsTheMovedWindowWhereItIs)
{
    BridgeLinkDouble openerLink([&] { return host.appControler(); });
    DeviceSelectionOpener opener(*pane, host, openerLink, false);
    SelectionUpdates delegate;
    flags.isDetachWindowMoved = true;
    opener.cameraButtonAction(&delegate, {10, 400}, pane->keepDialogPosition());
    EXPECT_FALSE(flags.isDetachWindowMoved); // nothing held: as if never moved
    ASSERT_TRUE(pump([&] { return opener.showing() != nullptr; }));
    opener.cameraButtonAction(&delegate, {10, 400}, pane->keepDialogPosition()); // closed again

    // Another dialog is held in the window, which the user has moved.
    pane->addPopWindow(std::make_unique<QWidget>(), panes::DialogKind::Connection, {10, 400}, false);
    auto* window = pane->popWindow();
    window->move(window->x() + 120, window->y() + 80);
    const QPoint moved = window->pos();
    flags.isDetachWindowMoved = true;
    opener.cameraButtonAction(&delegate, {10, 400}, pane->keepDialogPosition());
    ASSERT_TRUE(pump([&] { return opener.showing() != nullptr; }));
    EXPECT_TRUE(flags.isDetachWindowMoved);
    EXPECT_EQ(pane->popWindow()->pos(), moved);
    opener.cameraButtonAction(&delegate, {10, 400}, pane->keepDialogPosition());
}
