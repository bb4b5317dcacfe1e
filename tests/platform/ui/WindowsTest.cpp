// Top-level windows: their title-bar buttons, their place on the screen and
// what the window manager is asked for them.
#include "platform/ui/Alert.h"
#include "platform/ui/GeometryQt.h"
#include "platform/ui/WindowHiding.h"
#include "platform/ui/WindowMoving.h"

#include "QtTestApp.h"

#include <QEvent>
#include <QMoveEvent>
#include <QSpontaneKeyEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

using namespace platform::ui;

namespace {

class Windows : public QtAppSuite { };

// Counts the hides a window goes through.
struct HideCounter : QObject {
    int hides = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

} // namespace

// Every change of a shown window's flags unmaps and maps it again; one made
// just after the first show could leave the window unmapped under a window
// manager. Enabling buttons that are all there already changes nothing.
TEST_F(Windows, EnablingTheButtonsOfAPlainTitleBarLeavesTheWindowAlone)
{
    QWidget window;
    window.setGeometry(40, 60, 300, 200);
    window.show();
    HideCounter counter;
    window.installEventFilter(&counter);
    const Qt::WindowFlags before = window.windowFlags();
    for (WindowButton b : {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom})
        setWindowButtonEnabled(window, b, true);
    EXPECT_EQ(window.windowFlags(), before);
    EXPECT_EQ(counter.hides, 0);

    // A real change shows the window again where it was.
    setWindowButtonEnabled(window, WindowButton::Zoom, false);
    EXPECT_FALSE(isWindowButtonEnabled(window, WindowButton::Zoom));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(40, 60, 300, 200));
    setWindowButtonEnabled(window, WindowButton::Zoom, true);
    EXPECT_TRUE(isWindowButtonEnabled(window, WindowButton::Zoom));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(40, 60, 300, 200));
}

namespace {

// Hands every event of a window to isWindowSystemsMove, as the program's
// windows do, and keeps its answer for the last move.
struct MoveJudge : QObject {
    std::optional<bool> windowSystems;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const bool own = isWindowSystemsMove(*static_cast<QWidget*>(watched), *e);
        if (e->type() == QEvent::Move)
            windowSystems = own;
        return false;
    }
};

// The window system telling that it put the window at `at`.
void report(QWidget& window, QPoint at)
{
    QMoveEvent e(at, window.geometry().topLeft());
    QSpontaneKeyEvent::setSpontaneous(&e);
    // Delivered as the window system's events are: sendEvent would make it the program's.
    QCoreApplication::instance()->notify(&window, &e);
}

} // namespace

// The window system's own moves: the window manager placing a window it maps
// before it shows it, its answers to the program's placings (at once with a
// place of its own, or late with one the program had given), and not the
// program's own move; a place the program never gave is someone else's move
// once the window system has had the time to answer.
TEST_F(Windows, TheWindowSystemsOwnMovesAreToldFromOthers)
{
    QWidget window;
    MoveJudge judge;
    window.installEventFilter(&judge);
    window.setGeometry(100, 100, 200, 150);
    window.show();
    ASSERT_FALSE(window.windowHandle()->isExposed());
    report(window, {600, 400});
    EXPECT_EQ(judge.windowSystems, true) << "placed by the window manager before it shows";
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.windowHandle()->isExposed());

    window.setGeometry(300, 200, 200, 150);
    window.setGeometry(320, 180, 200, 150);
    window.resize(200, 300);
    const struct {
        const char* what;
        QPoint at;
        bool windowSystems;
        bool answerTimePassed;
    } cases[] = {
        {"an answer with a place of the window manager's own", {340, 190}, true, false},
        {"the late answer to the first placing", {300, 200}, true, true},
        {"the answer to the last one", {320, 180}, true, true},
        {"the place it was shown at", {100, 100}, true, true},
        {"a place the program never gave it", {340, 190}, false, true},
    };
    bool waited = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.answerTimePassed && !waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            waited = true;
        }
        judge.windowSystems.reset();
        report(window, c.at);
        EXPECT_EQ(judge.windowSystems, c.windowSystems);
    }
    judge.windowSystems.reset();
    window.move(400, 300);
    EXPECT_EQ(judge.windowSystems, false);
}

TEST_F(Windows, AWindowReachingOffTheScreenIsMovedOntoIt)
{
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        QPoint at;
        bool stays;
    } cases[] = {{{visible.left() + 20, visible.top() + 30}, true}, {{visible.left() + 5, visible.top() - 80}, false},
        {{visible.right() - 50, visible.bottom() - 40}, false}, {{visible.left() - 300, visible.top() + 10}, false}};
    for (const auto& c : cases) {
        QWidget window;
        window.setGeometry(QRect(c.at, QSize(200, 150)));
        window.show();
        keepWindowOnScreen(window);
        EXPECT_TRUE(visible.contains(window.frameGeometry())) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(window.size(), QSize(200, 150));
        if (c.stays) {
            EXPECT_EQ(window.geometry().topLeft(), c.at);
        }
    }
    // Larger than the screen: cut to it.
    QWidget huge;
    huge.setGeometry(0, 0, visible.width() + 400, visible.height() + 300);
    huge.show();
    keepWindowOnScreen(huge);
    EXPECT_TRUE(visible.contains(huge.frameGeometry()));
}

// Moving a minimised window shows it again under a window manager: a fit that
// waited for the frame would undo a Hide that came meanwhile.
TEST_F(Windows, AMinimisedWindowIsLeftWhereItIs)
{
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect off(QPoint(visible.left() - 300, visible.top() + 10), QSize(200, 150));
    QWidget window;
    window.setGeometry(off);
    window.showMinimized();
    keepWindowOnScreen(window);
    EXPECT_TRUE(window.isMinimized());
    EXPECT_EQ(window.geometry(), off);
}

// Off X11 (the suite runs on the offscreen platform, which still hands out an
// X11 interface with no usable connection) the window manager is not asked:
// a window made immovable is left as it is, and a Hide minimises through Qt.
TEST_F(Windows, OffX11TheWindowManagerIsNotAskedToKeepOrHideAWindow)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("offscreen"));
    QWidget window;
    window.setGeometry(40, 60, 300, 200);
    window.show();
    ASSERT_NE(window.internalWinId(), 0u);
    setWindowMovable(window, false);
    setWindowMovable(window, true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(40, 60, 300, 200));

    hideWindows({&window});
    EXPECT_TRUE(window.isMinimized());
}
