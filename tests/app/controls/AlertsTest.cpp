/*
 * Shows real alerts over real Qt widgets and checks their texts, buttons, sounds and console
 * output, and how windows are locked while an alert is up. The fixture ties the app state to a
 * service double that records sounds and menu switches, and the window utilities work on that
 * state through AppWindows. Two kinds of alert return at once and are inspected directly. The
 * shooting-failed alert holds its caller until it is answered, so its tests queue a timer
 * beforehand that does the checking and the clicking from inside the wait. Title bar buttons,
 * window levels and saved pictures of an alert are covered at the end.
 */
#include "app/controls/AppWindows.h"

#include "../../platform/ui/QtTestApp.h"
#include "../../platform/ui/Screens.h"

#include "platform/ui/Alert.h"
#include "../utilities/AppServicesDouble.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <sstream>

using solvane::utilities::AppState;
using solvane::controls::AppWindows;
using solvane::controls::WindowUtilities;
using platform::ui::Alert;
using platform::ui::WindowButton;

namespace {

// Each test starts with a visible main window, a restore record and empty recordings. The
// live-view window is left unset; tests that need one make their own and set the pointer back to
// null when done.
class AlertsTest : public QtAppSuite {
protected:
    void SetUp() override
    {
        app.console = &out;
        // Sounds need this record to exist: MutedOrWithoutRestoreRecordShowsButPlaysNothing
        // removes it and hears nothing.
        app.restoreSetting.emplace();
        appServices.onSound = [this](const std::string& file) { sounds.push_back(file); };
        windows.mainWindow = &main;
        appServices.onMenuEnable = [this](bool value) { menuEnabled.push_back(value); };
        // The lock tests expect exactly this size as the maximum while an alert is up, so changing
        // it means changing them.
        main.resize(900, 700);
        main.show();
    }
    void TearDown() override
    {
        WindowUtilities::closeAlertWithAutoCLose(windows);
        // Qt frees a widget given to deleteLater only when this event is delivered. No event loop
        // runs at this point, so it is sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The alert shown as a top-level window, other than `except`.
    static Alert* visibleAlert(const Alert* except = nullptr)
    {
        // The order of the top-level widgets is not defined, so a test with two alerts up must
        // name the one it already has in `except` to be sure of getting the other.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* alert = dynamic_cast<Alert*>(w); alert && alert != except && alert->isVisible())
                return alert;
        return nullptr;
    }

    std::ostringstream out;
    AppServicesDouble appServices;
    // Built on appServices and in turn used by windows, so these three must stay in this order:
    // members are built from top to bottom and destroyed in reverse.
    AppState app {appServices};
    AppWindows windows {app};
    std::vector<std::string> sounds;
    std::vector<bool> menuEnabled;
    QWidget main;
    // A reference into windows, as is liveView below: assigning to it changes what the window
    // utilities see. It has to be declared after windows.
    QPointer<QWidget>& mainWindow = windows.mainWindow;
    QPointer<QWidget>& liveView = windows.liveViewWindow;
};

TEST_F(AlertsTest, TextsOnlyAsAPairButtonsAndStyleSound)
{
    struct Case {
        std::optional<std::string> message, title;
        int style;
        bool cancel;
        // Empty here means that the whole option object is absent, not just the sound number.
        std::optional<std::int64_t> notificationSound;
        std::string headline, informative, sound;
        std::size_t buttons;
    };
    // Styles 0 and 2 play the warning sound, 1 and 7 the error sound, and the number in front is
    // the chosen notification sound, or 1 without options. So style 1 with sound 2 gives
    // "2_error.mp3". A message or a title on its own leaves both texts empty.
    const Case cases[] = {
        {"Card full", "Warning", 2, false, std::nullopt, "Warning", "Card full", "1_warning.mp3", 1},
        {"Card full", std::nullopt, 2, false, 2, "", "", "2_warning.mp3", 1},
        {std::nullopt, "Warning", 0, true, 1, "", "", "1_warning.mp3", 2},
        {"m", "t", 1, false, 2, "t", "m", "2_error.mp3", 1},
        {"m", "t", 7, false, std::nullopt, "t", "m", "1_error.mp3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound + " " + std::to_string(c.style));
        sounds.clear();
        if (c.notificationSound) {
            app.OptionObj.emplace();
            app.OptionObj->Enviormental.Notification_Sound = c.notificationSound;
        } else {
            app.OptionObj.reset();
        }
        WindowUtilities::showAlertWithAutoCLose(windows, c.message, c.title, &main, c.style, c.cancel);
        // Kept as a plain pointer because closing clears globalAutoAlert, and the alert is looked
        // at once more after that.
        Alert* alert = windows.globalAutoAlert.data();
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->messageText(), c.headline);
        EXPECT_EQ(alert->informativeText(), c.informative);
        EXPECT_EQ(alert->alertStyle(), c.style);
        ASSERT_EQ(alert->alertButtons().size(), c.buttons);
        EXPECT_EQ(alert->alertButtons()[0]->text(), "OK");
        if (c.buttons == 2) {
            EXPECT_EQ(alert->alertButtons()[1]->text(), "Cancel");
        }
        EXPECT_EQ(sounds, std::vector<std::string> {c.sound});
        WindowUtilities::closeAlertWithAutoCLose(windows);
        EXPECT_EQ(windows.globalAutoAlert, nullptr);
        // Still readable here: the alert is hidden at once but freed only when the deferred
        // deletion is sent, so this check must come before it.
        EXPECT_FALSE(alert->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(out.str(), "") << "the self-closing alert writes nothing";
}

TEST_F(AlertsTest, MutedOrWithoutRestoreRecordShowsButPlaysNothing)
{
    // Two separate reasons for silence, one per alert: first the mute flag, then the missing
    // record.
    app.restoreSetting->isMute = true;
    WindowUtilities::showAlert(windows, "m", "Warning", &main, 2, false);
    app.restoreSetting.reset();
    WindowUtilities::showAlert(windows, "m", "Warning", &main, 2, false);
    EXPECT_TRUE(sounds.empty());
    Alert* first = visibleAlert();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(visibleAlert(first), nullptr);
    // The style number is written once per showAlert call, whether or not a sound plays.
    EXPECT_EQ(out.str(), "2\n2\n");
    // A click hides the alert, so each search finds the next one until none is left. TearDown
    // would not close these, as it reaches only the self-closing alert that is kept.
    for (Alert* a = visibleAlert(); a; a = visibleAlert())
        a->alertButtons().front()->click();
}

TEST_F(AlertsTest, WithoutWindowNothingShownButSoundPlays)
{
    WindowUtilities::showAlert(windows, "m", "Warning", nullptr, 1, false);
    // The same missing window for both kinds: the first is an error by its style 1, the second a
    // warning by its style 0.
    WindowUtilities::showAlertWithAutoCLose(windows, "m", "Warning", nullptr, 0, false);
    EXPECT_EQ(visibleAlert(), nullptr);
    EXPECT_NE(windows.globalAutoAlert, nullptr) << "the self-closing alert is still referenced";
    EXPECT_EQ(sounds, (std::vector<std::string> {"1_error.mp3", "1_warning.mp3"}));
    // Only the 1 from showAlert; the self-closing alert adds no line.
    EXPECT_EQ(out.str(), "1\n");
}

TEST_F(AlertsTest, TwoSelfClosingAlertsTheFirstToEndClearsTheReference)
{
    WindowUtilities::showAlertWithAutoCLose(windows, "one", "Warning", &main, 2, false);
    // A QPointer turns null when its alert is freed, which the last check of this test relies on.
    QPointer<Alert> first = windows.globalAutoAlert;
    // The new alert takes over the single reference while the first stays on screen, from now on
    // out of reach of closeAlertWithAutoCLose.
    WindowUtilities::showAlertWithAutoCLose(windows, "two", "Warning", &main, 2, false);
    QPointer<Alert> second = windows.globalAutoAlert;
    ASSERT_NE(first, second);

    // Closing acts on the second only.
    WindowUtilities::closeAlertWithAutoCLose(windows);
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(first->isVisible());
    WindowUtilities::closeAlertWithAutoCLose(windows); // nothing kept: nothing happens
    EXPECT_TRUE(first->isVisible());

    // The user ends the first while a third is kept: the reference goes anyway.
    WindowUtilities::showAlertWithAutoCLose(windows, "three", "Warning", &main, 2, false);
    QPointer<Alert> third = windows.globalAutoAlert;
    // The reference is cleared without a look at which alert it names, so ending the first drops
    // the third, which stays visible and has to be clicked itself.
    first->alertButtons().front()->click();
    EXPECT_EQ(windows.globalAutoAlert, nullptr);
    EXPECT_TRUE(third->isVisible());
    third->alertButtons().front()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "an ended sheet is freed";
}

TEST_F(AlertsTest, ShootingFailedAlertLocksTheMainWindowUntilOK)
{
    struct Case {
        std::optional<bool> isShootingSetting; // nullopt: no restore record
        // The height the user may still shrink the main window to: 400 in a shooting setting or
        // without a record, otherwise the full 700, which fixes the size entirely.
        double minHeightWhileUp;
    };
    for (const Case& c : {Case {true, 400}, Case {std::nullopt, 400}, Case {false, 700}}) {
        SCOPED_TRACE(c.minHeightWhileUp);
        if (c.isShootingSetting) {
            app.restoreSetting.emplace();
            app.restoreSetting->isShootingSetting = *c.isShootingSetting;
        } else {
            app.restoreSetting.reset();
        }
        QWidget liveWindow;
        liveWindow.show();
        liveView = &liveWindow;
        main.setMinimumSize(300, 200);
        main.setMaximumSize(1600, 1200);
        // The recordings are shared by the three cases, so each starts from an empty one.
        menuEnabled.clear();

        bool sawAlert = false;
        // Queued before the alert is opened because that call returns only once the alert is
        // answered; the timer fires in the event loop it runs meanwhile.
        QTimer::singleShot(0, [&] {
            Alert* alert = visibleAlert();
            ASSERT_NE(alert, nullptr);
            // Checked after the call, so that a timer that never fired cannot pass unnoticed.
            sawAlert = true;
            EXPECT_EQ(alert->messageText(), "Warning");
            EXPECT_TRUE(app.isCompProcShootingFailedAlertShowing);
            for (QWidget* w : {&main, &liveWindow})
                for (auto b : {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom})
                    EXPECT_FALSE(platform::ui::isWindowButtonEnabled(*w, b));
            EXPECT_EQ(main.maximumSize(), QSize(900, 700));
            // The width is held at 900 in every case; only the lower limit of the height varies.
            EXPECT_EQ(main.minimumSize(), QSize(900, int(c.minHeightWhileUp)));
            EXPECT_EQ(menuEnabled, std::vector<bool> {false});
            // Has to be the last step, since it ends the alert and with it the locked state
            // examined above.
            alert->alertButtons().front()->click();
        });
        WindowUtilities::showCompProcShootingFailedAlert(windows, "Shooting failed", "Warning", &main, 2, false);
        EXPECT_TRUE(sawAlert);
        EXPECT_FALSE(app.isCompProcShootingFailedAlertShowing);
        for (QWidget* w : {&main, &liveWindow})
            for (auto b : {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom})
                EXPECT_TRUE(platform::ui::isWindowButtonEnabled(*w, b));
        // The limits set before the alert come back, not Qt's defaults, which is why the test sets
        // its own beforehand.
        EXPECT_EQ(main.minimumSize(), QSize(300, 200));
        EXPECT_EQ(main.maximumSize(), QSize(1600, 1200));
        // Still the single false from the opening: answering the alert does not switch the menu on
        // again.
        EXPECT_EQ(menuEnabled, std::vector<bool> {false});
        liveView = nullptr;
    }
    EXPECT_EQ(out.str(), "2\n2\n2\n");
}

// A live-view warning: the alert belongs to the live-view window, but what it
// locks is the main window, and the buttons of both.
TEST_F(AlertsTest, ALiveViewWarningLocksTheMainWindowAndBothWindowsButtons)
{
    QWidget liveWindow;
    liveWindow.resize(640, 480);
    // A limit unlike the main window's, so that a lock applied to the wrong window would show in
    // the check inside the timer.
    liveWindow.setMaximumSize(2000, 2000);
    liveWindow.show();
    liveView = &liveWindow;
    main.setMaximumSize(1600, 1200);
    bool sawAlert = false;
    QTimer::singleShot(0, [&] {
        Alert* alert = visibleAlert();
        ASSERT_NE(alert, nullptr);
        sawAlert = true;
        EXPECT_EQ(main.maximumSize(), QSize(900, 700));
        EXPECT_EQ(liveWindow.maximumSize(), QSize(2000, 2000));
        for (QWidget* w : {&main, &liveWindow})
            for (auto b : {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom})
                EXPECT_FALSE(platform::ui::isWindowButtonEnabled(*w, b));
        alert->alertButtons().front()->click();
    });
    // Waits for the answer as well, so the timer above must already be queued.
    solvane::controls::showShootingFailedOver(windows, &liveWindow, "Release failed");
    EXPECT_TRUE(sawAlert);
    EXPECT_EQ(main.maximumSize(), QSize(1600, 1200));
    liveView = nullptr;
}

TEST_F(AlertsTest, ShootingFailedAlertWithoutWindowDoesNotRun)
{
    mainWindow = nullptr;
    WindowUtilities::showCompProcShootingFailedAlert(windows, "m", "Warning", nullptr, 2, false);
    // With no window the call comes straight back: no flag, sound or menu change is left, only the
    // style number on the console. The other two kinds of alert do play their sound without a
    // window.
    EXPECT_FALSE(app.isCompProcShootingFailedAlertShowing);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(menuEnabled.empty());
    EXPECT_EQ(visibleAlert(), nullptr);
    EXPECT_EQ(out.str(), "2\n");
}

// A second failure alert over the first: neither gives the menu back.
TEST_F(AlertsTest, ShootingFailedAlertsLeaveTheMenuOff)
{
    std::vector<std::vector<bool>> seen;
    // Three timers nest here. The first runs while the first alert waits and opens the second; the
    // next, queued just before that, answers the second; the last records the menu switches while
    // the first is still up, and then ends it.
    QTimer::singleShot(0, [&] {
        Alert* outer = visibleAlert();
        ASSERT_NE(outer, nullptr);
        // `outer` is copied because it is a local of the enclosing lambda, which may have returned
        // by the time the innermost timer runs.
        QTimer::singleShot(0, [&, outer] {
            Alert* inner = visibleAlert(outer);
            ASSERT_NE(inner, nullptr);
            inner->alertButtons().front()->click();
            QTimer::singleShot(0, [&, outer] {
                seen.push_back(menuEnabled);
                outer->alertButtons().front()->click();
            });
        });
        WindowUtilities::showCompProcShootingFailedAlert(windows, "second", "Warning", &main, 2, false);
    });
    WindowUtilities::showCompProcShootingFailedAlert(windows, "first", "Warning", &main, 2, false);
    EXPECT_EQ(seen, (std::vector<std::vector<bool>> {{false, false}})) << "the inner alert leaves the menu off";
    EXPECT_EQ(menuEnabled, (std::vector<bool> {false, false}));
    // The count of running alerts must be back at zero once both nested calls have returned.
    EXPECT_EQ(app.shootingFailedAlertsRunning, 0);
}

TEST_F(AlertsTest, TitleBarButtonsAndLevels)
{
    // Without a live-view window only the main window changes; the two-button
    // operations leave the close button alone.
    WindowUtilities::hideWindow_Close_Max_ReziseButton(windows);
    // Made after the main window's three buttons were switched off, so its own are still enabled.
    QWidget liveWindow;
    liveView = &liveWindow;
    WindowUtilities::showWindow_Max_ReziseButton(windows);
    // The close button went off with the three-button call, and only the three-button call further
    // down brings it back.
    EXPECT_FALSE(platform::ui::isWindowButtonEnabled(main, WindowButton::Close));
    EXPECT_TRUE(platform::ui::isWindowButtonEnabled(main, WindowButton::Miniaturize));
    EXPECT_TRUE(platform::ui::isWindowButtonEnabled(main, WindowButton::Zoom));
    WindowUtilities::hideWindow_Max_ReziseButton(windows);
    EXPECT_FALSE(platform::ui::isWindowButtonEnabled(liveWindow, WindowButton::Zoom));
    // Enabled because nothing has touched it: the two-button call skips it, and the earlier
    // three-button call came before this window was set.
    EXPECT_TRUE(platform::ui::isWindowButtonEnabled(liveWindow, WindowButton::Close));
    WindowUtilities::showWindow_Close_Max_ReziseButton(windows);
    for (QWidget* w : {&main, &liveWindow})
        for (auto b : {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom})
            EXPECT_TRUE(platform::ui::isWindowButtonEnabled(*w, b));
    EXPECT_TRUE(main.isVisible()) << "a shown window stays shown";
    liveView = nullptr;

    struct Case {
        std::optional<bool> isFrontScreen;
        int floating, popUp;
    };
    // The raised case comes first on purpose for the check: the window is at 101 when the false
    // case begins, so both calls must bring the level down to 0 and not merely leave it alone.
    for (const Case& c : {Case {true, 3, 101}, Case {false, 0, 0}, Case {std::nullopt, 0, 0}}) {
        if (c.isFrontScreen) {
            app.restoreSetting.emplace();
            app.restoreSetting->isFrontScreen = *c.isFrontScreen;
        } else {
            app.restoreSetting.reset();
        }
        WindowUtilities::setMainWindowLevelFloating(windows);
        EXPECT_EQ(platform::ui::windowLevel(main), c.floating);
        WindowUtilities::setMainWindowLevelPopUpMenu(windows);
        EXPECT_EQ(platform::ui::windowLevel(main), c.popUp);
        // The Qt flag has to follow the level: set at 101, and gone again at 0.
        EXPECT_EQ(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.popUp > 0);
    }
    mainWindow = nullptr;
    WindowUtilities::setMainWindowLevelFloating(windows); // no main window: nothing to do
}

// Builds an alert directly, without the window utilities, and saves it at two pixel ratios under
// separate names, so the second picture does not replace the first. The test checks only that
// saving succeeds, not what the pictures look like.
TEST_F(AlertsTest, Screens)
{
    for (double ratio : {1.0, 1.5}) {
        Alert alert;
        alert.setMessageText("Warning");
        alert.setInformativeText("The shooting failed. Check the camera and try again.");
        alert.setAlertStyle(Alert::Critical);
        alert.addButtonWithTitle("OK");
        alert.addButtonWithTitle("Cancel");
        EXPECT_TRUE(screens::save(alert, ratio == 1.0 ? "alert_critical_100" : "alert_critical_150", ratio));
    }
}

} // namespace
