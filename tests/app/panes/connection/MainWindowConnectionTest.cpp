// The main window with its second pane: the connection pane stacked under the
// shutter pane, the window's title following the camera, drawn at both sizes.
#include "../../mainwindow/MainWindowDoubles.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/mainwindow/MainWindowSession.h"

#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"

#include "platform/notify/NotificationCenter.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"
#include "../chooser/FakeCameraWorld.h"
#include "../../shared/ProgramRoads.h"
#include "../chooser/LaunchedOnFakeModule.h"
#include "../settingpane/FakeSettingCamera.h"
#include "app/controls/NSButton_Hover.h"
#include "app/panes/savedestination/view/PCSelectionVC.h"
#include "app/shell/ChooserLinks.h"

#include "platform/runloop/RunLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace solvane;

namespace {

// Declaration order sets lifetimes: the session and its shell are locals of each test and go
// first, then world, and the delegate double last, so it outlives whatever was built on the other
// two.
class MainWindowConnection : public QtAppSuite {
protected:
    FakeAppDelegate appDelegateDouble;
    FakeCameraWorld world;
};

TEST_F(MainWindowConnection, StacksTheConnectionPaneSecondAndItsTitleFollowsTheCamera)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf");
    world.listCameras(1);
    world.app.picturesFolder = "/home/someone/Pictures";
    // The connection section opens unfolded.
    appDelegateDouble.hasRestore = true;
    appDelegateDouble.restore[AppDelegateState::RestoreFlag::isConnectionPane] = true;
    // Both passes share the world and the delegate double; only the shell and the session are
    // built anew. Whatever one pass leaves in the shared state is still there in the next.
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        // The first title check expects the program's own name, which holds only while no camera
        // is connected as the session is built.
        world.app.connectedDeviceDetails.reset();
        world.host.texts = [](std::string_view key) { return HvLocalizedString(key); };
        // Declared before the session that is handed it twice, so it is destroyed after it.
        SessionShellDouble sessionShell(world.app);
        // The size goes in here as big and also through the delegate double's view150; the two
        // must agree within a pass.
        panes::MainWindowSession session(world.app, sessionShell, sessionShell, solvane::panes::SessionCameraWork::of(world.controller.get()), big, "Solvane", &world.host);
        // Stops the test on a null pane, because the checks further down call through the pointer.
        ASSERT_NE(session.connectionPane(), nullptr);
        EXPECT_EQ(session.window().stackedTags(), (std::vector<int> {0, 1, 2}));
        EXPECT_TRUE(session.window().paneShown(1));
        EXPECT_EQ(session.window().windowTitle().toStdString(), "Solvane");

        // at(0) throws on an empty list, so listCameras(1) has to come first. The fields are
        // filled before the camera becomes the connected one, and the screen hears of it only with
        // the notification.
        auto camera = world.controller->devices().at(0);
        camera->edit().Name = std::make_shared<std::string>("Y 20");
        camera->edit().release().batteryLevelValue = 75; // no low-battery alert
        camera->edit().image().noOfRemainCountInMedia = 1234;
        world.app.connectedDeviceDetails = camera;
        // The checks follow with no turn of the run loop in between, so the title and the device
        // text must be updated inside post() itself.
        platform::NotificationCenter::defaultCenter().post("UpdateUINotif");
        EXPECT_EQ(session.window().windowTitle().toStdString(), "Y 20");
        EXPECT_EQ(session.connectionPane()->deviceText(), "Y 20");
        session.window().show();
        // The size is part of the picture's name; with one name the second pass would overwrite
        // the first pass's picture.
        EXPECT_TRUE(screens::save(session.window(), big ? "mainwindow-connection-150" : "mainwindow-connection-100"));

        world.app.connectedDeviceDetails.reset();
        platform::NotificationCenter::defaultCenter().post("UpdateUINotif");
        EXPECT_EQ(session.window().windowTitle().toStdString(), "Solvane");
        session.window().hide();
    }
}

// The pane's save-destination button opens the dialog beside it; a choice
// goes to the session's road, and what comes back reaches the restore record
// and the movie save path.
TEST_F(MainWindowConnection, TheSaveDestinationButtonOpensItsDialogOnTheSessionsRoad)
{
    world.listCameras(1);
    appDelegateDouble.view150 = false;
    // The optional record must hold a value before its field can be set. It starts at 1 because
    // the choice below stores 2, which lets the later check tell a stored choice from an untouched
    // record.
    world.app.restoreSetting.emplace();
    world.app.restoreSetting->saveDestinationSetting = 1;
    SessionShellDouble sessionShell(world.app);
    panes::MainWindowSession session(world.app, sessionShell, sessionShell, solvane::panes::SessionCameraWork::of(world.controller.get()), false, "Solvane", &world.host);
    // A reference, like moviePaths below: both are read after later presses and hand-backs, and a
    // copy would keep the values of this moment.
    auto& writes = sessionShell.writes;
    const int& moviePaths = sessionShell.moviePaths;
    auto camera = world.controller->devices().at(0);
    // With index 1 the dialog opens with its pc button on; the press on pcCard then asks for 2, so
    // the state before and after differ.
    camera->edit().image().saveMediaCurrentIndex = 1;
    world.app.connectedDeviceDetails = camera;
    session.window().show();

    auto& pane = *session.connectionPane();
    pane.pcButtonAction();
    ASSERT_TRUE(pane.popWindow() && pane.popWindow()->isVisible());
    // The cast gives null when the popup holds another kind of dialog, which the next assertion
    // turns into a stop.
    auto* dialog = dynamic_cast<settingpane::PCSelectionVC*>(pane.popWindow()->content());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->deviceButton(settingpane::SaveButton::pc).isOn());

    // The press reaches the shell's list of writes and goes no further: no answer comes until
    // handBack plays the camera's part, so the request can be checked by itself first.
    dialog->deviceButton(settingpane::SaveButton::pcCard).sendAction();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].setting, bridge::setting::SaveMedia);
    EXPECT_EQ(writes[0].value, 2);
    // The road's hand-back: the model holds what the camera read back, then
    // what the write asked to follow the read runs, then the dialog's refresh.
    const auto handBack = [&](solvane::camera::SettingWrite& w, std::int32_t readBack) {
        // The model is set first because the follow-up and the refresh below may read it. With 2
        // read back, the index is already 2 when they run.
        camera->edit().image().saveMediaCurrentIndex = readBack;
        // Only fills the parameter; the values readAfter works on are passed in beside it.
        settingpanetest::FakeCamera unused;
        // Both steps are optional: a write may carry no readAfter, and readAfter may return an
        // empty function, which must not be called.
        if (w.readAfter)
            if (auto more = w.readAfter(unused, {solvane::camera::ReadValue {readBack, nullptr, std::nullopt}}))
                more(*camera);
        if (w.refresh)
            w.refresh();
    };
    // Read back as 2, the choice moves the restore record from 1 to 2 and counts one movie path,
    // and the dialog is gone by the end.
    handBack(writes[0], 2);
    EXPECT_EQ(world.app.restoreSetting->saveDestinationSetting, 2);
    EXPECT_EQ(moviePaths, 1);
    EXPECT_FALSE(pane.popWindow()->isVisible());

    // A failed read-back (-1) keeps the destination the next connection restores.
    pane.pcButtonAction();
    // Fetched again, since the pointer from the first opening need not be the dialog shown now.
    dialog = dynamic_cast<settingpane::PCSelectionVC*>(pane.popWindow()->content());
    ASSERT_NE(dialog, nullptr);
    dialog->deviceButton(settingpane::SaveButton::card).sendAction();
    ASSERT_EQ(writes.size(), 2u);
    // The model's index becomes -1 here, yet the record must still say 2, the value left by the
    // first choice, and neither -1 nor the new press.
    handBack(writes[1], -1);
    EXPECT_EQ(world.app.restoreSetting->saveDestinationSetting, 2);
    session.window().hide();
}

// In movie mode the pane's format button opens the movie settings dialog in
// the detached window; the next press closes it.
TEST_F(MainWindowConnection, TheFormatButtonOpensTheMovieSettingsInMovieMode)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf");
    world.listCameras(1);
    appDelegateDouble.view150 = false;
    SessionShellDouble sessionShell(world.app);
    panes::MainWindowSession session(world.app, sessionShell, sessionShell, solvane::panes::SessionCameraWork::of(world.controller.get()), false, "Solvane", &world.host);
    auto* pane = session.connectionPane();
    ASSERT_NE(pane, nullptr);
    // The camera and the movie flag are both in place before the button is pressed, as the press
    // decides then which dialog to open.
    world.app.connectedDeviceDetails = world.controller->devices().at(0);
    world.controller->isMovieMode = true;
    session.window().show();

    pane->changeButtonAction();
    // Popup and content are each asserted before use, because the next line calls through both
    // pointers.
    ASSERT_NE(pane->popWindow(), nullptr);
    ASSERT_NE(pane->popWindow()->content(), nullptr);
    EXPECT_EQ(pane->popWindow()->content()->objectName().toStdString(), "VideoSettingVC");
    EXPECT_TRUE(pane->popWindow()->isVisible());
    // The same action serves both ways: with the dialog open it closes it, so the popup object
    // stays while its visibility changes.
    pane->changeButtonAction();
    EXPECT_FALSE(pane->popWindow()->isVisible());
    // The mode and the camera are put back while the session still exists; it is destroyed only
    // after this line.
    world.controller->isMovieMode = false;
    world.app.connectedDeviceDetails.reset();
}

// The pane's least width follows its format summary as it is drawn: within
// 400 at 100 % with the longest summary wrapped in its section; at 150 % the
// width at which the section holds the summary, which grows when the summary
// does. The window still goes down to 400 points: the pane keeps that width,
// nothing cut, and the stack scrolls sideways to its right edge.
TEST_F(MainWindowConnection, TheLeastWidthFollowsTheFormatSummary)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf");
    world.listCameras(1);
    world.app.picturesFolder = "/home/someone/Pictures";
    world.app.restoreSetting.emplace();
    world.app.restoreSetting->isPhotoSettingRAWDataPCtransfer = true;
    appDelegateDouble.hasRestore = true;
    appDelegateDouble.restore[AppDelegateState::RestoreFlag::isConnectionPane] = true;
    world.host.texts = [](std::string_view key) { return HvLocalizedString(key); };
    // Makes a new list with one entry on each call, so 0 is the one valid index for the fields
    // filled from it.
    const auto list = [](const char* label) { return std::make_shared<bridge::TitleList>(bridge::TitleList {label}); };
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        appDelegateDouble.view150 = big;
        world.app.connectedDeviceDetails.reset();
        SessionShellDouble sessionShell(world.app);
        panes::MainWindowSession session(world.app, sessionShell, sessionShell,
            solvane::panes::SessionCameraWork::of(world.controller.get()), big, "Solvane", &world.host);
        QWidget& window = session.window();
        auto camera = world.controller->devices().at(0);
        // A reference into the camera's model, kept for the whole pass: the later changes through
        // d reach the same camera the pane shows, and need only a notification to be drawn.
        auto& d = camera->edit();
        d.Name = std::make_shared<std::string>("Y 20");
        d.release().batteryLevelValue = 75;
        d.image().fileTypeArray = list("RAW + JPEG Fine");
        d.image().fileTypeCurrentIndex = 0;
        d.image().rawImageSizeArray = list("L");
        d.image().rawImageSizeCurrentIndex = 0;
        d.image().imageSizeArray = list("L");
        d.image().imageSizeCurrentIndex = 0;
        d.image().saveMediaCurrentIndex = 2;
        world.app.connectedDeviceDetails = camera;
        platform::NotificationCenter::defaultCenter().post("UpdateUINotif");
        window.show();
        // A new text's size reaches the window through a chain of layout requests, one level a pass.
        const auto settled = [&] {
            // Only layout requests are delivered, to every receiver; other queued events stay
            // queued. Eight passes are the limit for nested layouts, so a deeper chain would need
            // a higher number or the width is measured too early.
            for (int pass = 0; pass < 8; ++pass)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return session.connectionPane()->minimumSizeHint().width();
        };
        // Measured before the summary grows, as the baseline for the comparison at 150 %.
        const int shortSummary = settled();

        // The summary gains a compression text and a longer file type. The indexes stay at 0, so
        // only the list entries change.
        d.image().compressRAWExArray = list("Lossless compressed");
        d.image().compressRAWExIndex = 0;
        d.image().compressRAWBitMode = 1;
        d.image().fileTypeArray = list("RAW + JPEG Normal*");
        platform::NotificationCenter::defaultCenter().post("UpdateUINotif");
        const int longSummary = settled();
        // At 100 % the long text may wrap, so only the limit of 400 is checked and no growth is
        // demanded. At 150 % the least width itself has to grow with the text.
        if (!big) {
            EXPECT_LE(shortSummary, 400);
            EXPECT_LE(longSummary, 400);
        } else {
            EXPECT_GT(longSummary, shortSummary);
        }
        // The window's minimum is independent of the pane's: it stays 400 even when the pane needs
        // more, and the scroll area takes up the difference.
        EXPECT_EQ(window.minimumWidth(), 400);
        window.resize(400, window.height());
        // Called for its layout passes alone; the width it returns is not needed here.
        settled();
        EXPECT_EQ(window.width(), 400);
        QWidget& pane = *session.connectionPane();
        EXPECT_GE(pane.width(), longSummary);
        auto* stack = window.findChild<QScrollArea*>("stackScroll");
        ASSERT_NE(stack, nullptr);
        QScrollBar* across = stack->horizontalScrollBar();
        // When the content fits, the maximum is 0 and nothing moves; otherwise this goes to the
        // far right.
        across->setValue(across->maximum());
        QCoreApplication::processEvents();
        // Takes the pane's right edge in viewport coordinates. A pane 520 wide in a viewport of
        // 400, scrolled by 120, has its edge at 400 and passes; scrolled by only 100 it would lie
        // at 420, out of reach.
        EXPECT_LE(pane.mapTo(stack->viewport(), QPoint(pane.width(), 0)).x(), stack->viewport()->width())
            << "the pane's right edge is not reached";
        EXPECT_TRUE(screens::save(window, big ? "mainwindow-least-summary-150" : "mainwindow-least-summary-100"));
        window.hide();
        // The next pass uses this camera again and does not set this list for its short summary.
        // Left in place, the compression text would already be in the 150 % baseline and the
        // growth check would lose its meaning.
        d.image().compressRAWExArray.reset();
        world.app.connectedDeviceDetails.reset();
    }
}

// Two cameras: the pane's camera button opens the chooser, the second camera
// is chosen, and the pane, its title and the main window follow the switch.
class MainWindowConnectionSwitch : public QtAppSuite { };

TEST_F(MainWindowConnectionSwitch, ChoosingTheOtherCameraSwitchesThePaneToIt)
{
    FakeAppDelegate appDelegateDouble;
    LaunchedOnFakeModule launched;
    // A fatal assertion inside launch() only returns from launch(); this wrapper makes it end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(launched.launch());
    auto& delegate = launched.delegate;
    // The module's camera count is set through a function looked up by name, and must be set
    // before enumDevices() reads the list.
    launched.fake.function<void(int)>("FakeSdk_setCameras")(2);
    ASSERT_TRUE(delegate.appControler()->enumDevices());
    shell::DelegateChooserHost chooserHost {delegate};
    auto& app = delegate.state();
    app.connectedDeviceDetails->edit().release().batteryLevelValue = 75;
    SessionShellDouble sessionShell(app);
    // Held by pointer so that it can be destroyed by hand before the program quits, and not at the
    // end of the scope.
    auto roads = std::make_unique<ProgramRoads>(delegate.appControler(), app);
    sessionShell.roads = &roads->door();
    sessionShell.onDisconnect = [&] { delegate.disconnectCurrentDevice(); };
    panes::MainWindowSession session(app, sessionShell, sessionShell, solvane::panes::SessionCameraWork::of(delegate.appControler()), false, "Solvane", &chooserHost);
    auto& pane = *session.connectionPane();
    const auto pump = [](const std::function<bool()>& done) {
        // Waits at most 250 turns of up to 20 ms, about 5 seconds, and stops as soon as the
        // condition holds. The condition is asked once more for the result, so it must be cheap
        // and repeatable.
        for (int i = 0; i < 250 && !done(); ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
        return done();
    };
    // ID and name are copied, because the switch replaces the connected camera they come from.
    const std::int32_t first = app.connectedDeviceDetails->ID;
    const std::string firstName = pane.deviceText();
    EXPECT_EQ(session.window().windowTitle().toStdString(), firstName);

    pane.deviceSelectionAction();
    ASSERT_TRUE(pump([&] { return pane.popWindow() && pane.popWindow()->isVisible(); }));
    auto* chooser = dynamic_cast<chooser::DeviceSelectionVC*>(pane.popWindow()->content());
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(pane.button(connection::PaneButton::device).isOn());
    chooser->deviceButton(2).sendAction();
    // The pointer is tested on each turn, since there may be no connected camera for a while
    // during the switch.
    ASSERT_TRUE(pump([&] { return app.connectedDeviceDetails && app.connectedDeviceDetails->ID != first; }));
    // The pane may follow later than the model. The result is not used: after a timeout the
    // comparison below reports the old name.
    pump([&] { return pane.deviceText() != firstName; });
    const std::string second = bridge::DeviceDetails::text(app.connectedDeviceDetails->Name);
    EXPECT_EQ(pane.deviceText(), second);
    EXPECT_EQ(session.window().windowTitle().toStdString(), second);
    EXPECT_TRUE(pane.button(connection::PaneButton::disconnect).isEnabled());
    // The shell lets go of the door before the roads that own it are destroyed, and the roads go
    // while the controller they were built on is still running; quitting comes last.
    sessionShell.roads = nullptr;
    roads.reset();
    launched.quit();
}

} // namespace
