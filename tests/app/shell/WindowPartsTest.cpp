/*
 * Runs the shell's window functions against live Qt objects and checks what they leave behind on
 * the window, the menu item and the shared state. Doubles stand in for the application services
 * and the delegate's host, while the screen, the widgets and the notification center are real.
 * Screen changes are made by emitting Qt's own signals, so the handlers under test run inside the
 * emit. The replace question blocks until it is answered, so its answer is queued on a timer
 * before the question is asked.
 */
#include "app/shell/WindowParts.h"

#include "app/shared/Constants.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SharedDelegateState.h"

#include "../../platform/ui/QtTestApp.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "../../platform/ui/Screens.h"
#include "../utilities/AppServicesDouble.h"
#include "DelegateHostDouble.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace solvane::shell;

class WindowPartsTest : public QtAppSuite {};

TEST_F(WindowPartsTest, FrontScreenOptionSetsLevelMenuMarkAndAnnouncesIt)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    QWidget window;
    solvane::controls::AppWindows windows {app};
    QPointer<QWidget>& mainWindow = windows.mainWindow;
    int posts = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    // The observer fires inside the call that posts, so posts can be read straight after each
    // checkFrontScreen.
    const auto id = center.addObserver(std::string(Constants::windowLevelNotifcation), nullptr,
        [&](const platform::Notification&) { ++posts; });
    std::vector<bool> marks;
    auto mark = [&](bool on) { marks.push_back(on); };

    checkFrontScreen(windows, mark); // no record, no window: mark off, still announced
    // The reference points into windows, so this assignment is what gives checkFrontScreen a
    // window to work on.
    mainWindow = &window;
    app.restoreSetting.emplace();
    app.restoreSetting->isFrontScreen = true;
    checkFrontScreen(windows, mark);
    EXPECT_EQ(platform::ui::windowLevel(window), 101);
    app.restoreSetting->isFrontScreen = false;
    checkFrontScreen(windows, mark);
    EXPECT_EQ(platform::ui::windowLevel(window), 0);
    // One mark per call: false without a record, true with the option on, false with it off. The
    // post count is 3 because the first call posts as well.
    EXPECT_EQ(marks, (std::vector<bool> {false, true, false}));
    EXPECT_EQ(posts, 3);
    // The observer holds a reference to the local posts, so it must be gone before the test
    // returns; a later post would otherwise write to a dead variable.
    center.removeObserver(id);

    EXPECT_FALSE(checkiSWindowFullScreen(window));
}

TEST_F(WindowPartsTest, ScreenSizeComesFromTheMainScreen)
{
    // Each object is built from the one before it, so this order also makes them go away in
    // reverse, the shared state first.
    DelegateHostDouble host;
    AppDelegate delegate {host};
    SharedDelegateState shared(delegate);
    getCurrentMacScreenWdithandHeight(shared);
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(shared.main_window_MAxWidth(), QGuiApplication::primaryScreen()->geometry().width());
    EXPECT_EQ(shared.main_window_MAXHeight(), QGuiApplication::primaryScreen()->geometry().height());
}

// The delegate's modal-window flag, as the shared controls ask it: off
// until a modal window sets it.
TEST_F(WindowPartsTest, TheModalWindowFlagIsWhatTheControlsRead)
{
    DelegateHostDouble host;
    AppDelegate delegate {host};
    SharedDelegateState shared(delegate);
    EXPECT_FALSE(shared.modalWindowOpen());
    // Written through the field and read through the method, which shows that both reach the same
    // flag.
    shared.isModalWindowOpen = true;
    EXPECT_TRUE(shared.modalWindowOpen());
    shared.isModalWindowOpen = false;
    EXPECT_FALSE(shared.modalWindowOpen());
}

// The size is read again on each change of the screens and as the main
// window enters or leaves full screen, where the front-screen item is
// disabled; once the watch's holder is gone a change reads nothing.
TEST_F(WindowPartsTest, TheScreenSizeIsReadAgainOnScreenAndFullScreenChanges)
{
    DelegateHostDouble host;
    AppDelegate delegate {host};
    SharedDelegateState shared(delegate);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // instance() returns a QCoreApplication, but the screen signals emitted below belong to
    // QGuiApplication.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    const QSize size = screen->geometry().size();
    // Held on the heap so that its life can end in the middle of the test, while the screen and
    // the shared state live on.
    auto holder = std::make_unique<QObject>();
    followScreenParameters(shared, *holder);
    std::vector<bool> itemEnabled;
    const auto item = [&](bool enabled) { itemEnabled.push_back(enabled); };
    // The real screen is passed each time, so its geometry does not change; what changes is only
    // that the handlers are told to look again.
    const std::pair<const char*, std::function<void()>> changes[] {
        {"frame", [&] { emit screen->geometryChanged(screen->geometry()); }},
        {"added", [&] { emit app->screenAdded(screen); }},
        {"removed", [&] { emit app->screenRemoved(screen); }},
        {"main screen", [&] { emit app->primaryScreenChanged(screen); }},
        {"full screen", [&] { fullScreenChanged(shared, true, item); }},
        {"windowed", [&] { fullScreenChanged(shared, false, item); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Wrong values are put back before each change, so a size left by the previous step cannot
        // pass for a new read.
        shared.screenWidth = 1;
        shared.screenHeight = 2;
        change();
        EXPECT_EQ(shared.main_window_MAxWidth(), size.width());
        EXPECT_EQ(shared.main_window_MAXHeight(), size.height());
    }
    // Only the two full-screen steps call item: false on entering, true on leaving. The four
    // screen signals leave it alone.
    EXPECT_EQ(itemEnabled, (std::vector<bool> {false, true}));
    EXPECT_FALSE(shared.isFullScreen());

    holder.reset();
    // A handler still connected would replace this 1 with the real width.
    shared.screenWidth = 1;
    emit screen->geometryChanged(screen->geometry());
    EXPECT_EQ(shared.main_window_MAxWidth(), 1);
}

// The replace question is the program's alert, a sheet on the window that
// the save comes back to once it is answered: OK replaces; Cancel, Escape
// and a window taken down keep the old file.
TEST_F(WindowPartsTest, TheReplaceQuestionIsASheetOfTheProgramsAlert)
{
    using platform::ui::Alert;
    // windowGone is no button: the window is destroyed while the question is still open.
    enum class Answer { ok, cancel, escape, windowGone };
    struct Case {
        const char* name;
        Answer answer;
        bool replace;
    };
    const Case cases[] = {{"OK", Answer::ok, true}, {"Cancel", Answer::cancel, false},
        {"Escape", Answer::escape, false}, {"window gone", Answer::windowGone, false}};
    const std::string path = "/home/user/Solvane.hsf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain pointer, because one of the answers deletes the window while askToReplaceFile is
        // still running.
        auto* window = new QWidget;
        window->resize(400, 300);
        window->show();
        bool asked = false;
        // Queued before the question is asked: the timer fires in the event loop that runs while
        // the call below waits. The captured locals are still alive then, as the call has not
        // returned.
        QTimer::singleShot(0, [&] {
            auto* alert = window->findChild<Alert*>("replaceFileAlert");
            // With no alert to answer, closing the active modal widget lets the waiting call
            // return, so the case ends as a failure instead of hanging.
            if (!alert || !alert->isVisible()) {
                ADD_FAILURE() << "no sheet of the program's alert on the window";
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                return;
            }
            asked = true;
            EXPECT_TRUE(alert->isWindow());
            // Window modality blocks the parent window only, not the whole application.
            EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
            EXPECT_EQ(alert->alertStyle(), Alert::Warning);
            EXPECT_EQ(alert->messageText(), "Warning");
            EXPECT_EQ(alert->informativeText(), "\"" + path + "\" already exists. Replace it?");
            ASSERT_EQ(alert->alertButtons().size(), 2u);
            EXPECT_EQ(alert->alertButtons()[0]->text(), "OK");
            EXPECT_EQ(alert->alertButtons()[1]->text(), "Cancel");
            EXPECT_TRUE(screens::save(*alert, "replace_file_alert"));
            switch (c.answer) {
            case Answer::ok: alert->alertButtons()[0]->click(); break;
            case Answer::cancel: alert->alertButtons()[1]->click(); break;
            case Answer::escape: QTest::keyClick(alert, Qt::Key_Escape); break;
            // exchange sets the outer pointer to null and hands the old one to delete, so the
            // delete after the call acts on null and does nothing. The alert, a child of the
            // window, is destroyed with it.
            case Answer::windowGone: delete std::exchange(window, nullptr); break;
            }
        });
        EXPECT_EQ(askToReplaceFile(window, path), c.replace);
        // Three of the four cases expect false, which a function that never asked could also
        // return; this flag tells the two apart.
        EXPECT_TRUE(asked);
        delete window;
    }
}

} // namespace
