// A pane's detached window with a grid of setting items, drawn offscreen at
// 100 % and 150 % into build/screens/, and its life around the close notifications.
#include "DetachedWindowHostDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/panes/common/BaseViewController.h"
#include "app/panes/common/CollectionItem.h"

#include "app/shared/Palette.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GeometryQt.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QTest>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace solvane::panes;

namespace {

class DetachedWindowScreens : public QtAppSuite {
protected:
    FakeAppDelegate delegate;
    void SetUp() override { setAppDelegate(&delegate); }
    void TearDown() override { setAppDelegate(nullptr); }
};

// A release-mode-like dialog: a grid of square setting items.
std::unique_ptr<QWidget> gridDialog(bool big)
{
    auto dialog = std::make_unique<QWidget>();
    dialog->setAutoFillBackground(true);
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, QColor(0x33, 0x33, 0x33));
    dialog->setPalette(palette);
    auto* grid = new QGridLayout(dialog.get());
    const double gap = big ? 9 : 6;
    grid->setSpacing(int(gap));
    grid->setContentsMargins(int(gap), int(gap), int(gap), int(gap));
    const char* titles[] = {"S", "CL", "CH", "Q", "Self", "MUP"};
    for (int i = 0; i < 6; ++i) {
        auto* item = new CollectionItem(big);
        item->settingButton()->setTitle(titles[i]);
        item->settingButton()->setTitleColor(Palette::Colorslight_100());
        item->settingButton()->setTitleFont(big ? 21 : 14, platform::ui::Button::FontWeight::medium);
        if (i == 0)
            item->settingButton()->setBackgroundColor(Palette::Colorsblack_44());
        grid->addWidget(item, i / 3, i % 3);
    }
    dialog->adjustSize();
    return dialog;
}

} // namespace

TEST_F(DetachedWindowScreens, DialogBesideTheMainWindowAtBothSizes)
{
    for (bool big : {false, true}) {
        delegate.view150 = big;
        DetachedWindowFlags flags;
        QWidget main;
        main.resize(530, 600);
        platform::ui::setFrame(main, {700, 200, 530, 600});
        QWidget pane(&main);
        std::shared_ptr<solvane::bridge::DeviceDetails> camera;
        DetachedWindowHostDouble host;
        host.model = [&camera] { return camera; };
        host.main = &main;
        DetachedWindowContext context {.host = host, .flags = &flags};
        BaseViewController base(pane, context);
        EXPECT_FALSE(base.detachedWindowControllerLoaded());
        base.addPopWindow(gridDialog(big), DialogKind::Other, {0, 600}, false);
        ASSERT_NE(base.popWindow(), nullptr);
        EXPECT_TRUE(flags.isDetachWindowOpen);
        EXPECT_EQ(base.popWindow()->contentKind(), DialogKind::Other);
        const auto frame = platform::ui::frameOf(*base.popWindow());
        EXPECT_EQ(frame.minX() + frame.width(), 700); // right edge on the main window's left edge
        const double side = CollectionItem::sideFor(big);
        EXPECT_GE(frame.width(), 3 * side);
        EXPECT_TRUE(screens::save(*base.popWindow(), big ? "detached-window-grid-150" : "detached-window-grid-100"));

        // A second dialog of the pane replaces the first in the same window.
        auto* window = base.popWindow();
        base.addPopWindow(gridDialog(big), DialogKind::Connection, {0, 600}, true);
        EXPECT_EQ(base.popWindow(), window);
        EXPECT_EQ(window->contentKind(), DialogKind::Connection);
        // With a camera the shooting buttons' rule leaves the connection dialogs to the top rule.
        camera = std::make_shared<solvane::bridge::DeviceDetails>();
        auto& center = platform::NotificationCenter::defaultCenter();
        center.post("closeShootingButtonPopUpNotify");
        EXPECT_TRUE(window->isVisible());
        center.post("closeTopPopUpNotify");
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(flags.isDetachWindowOpen);
        // The mark is the window's load's: the window shown again with the
        // pane's next dialog is not loaded again.
        base.addPopWindow(gridDialog(big), DialogKind::Other, {0, 600}, false);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(flags.isDetachWindowOpen);
    }
}

// The window carries its dialog's name and follows it; Escape is its cancel:
// it closes, except while the interval dialog's series runs.
TEST_F(DetachedWindowScreens, TheWindowIsNamedByItsDialogAndEscapeCancels)
{
    auto camera = std::make_shared<solvane::bridge::DeviceDetails>();
    DetachedWindowHostDouble host;
    host.model = [&camera] { return camera; };
    DetachedWindowController window(DetachedWindowContext {.host = host});
    auto dialog = gridDialog(false);
    dialog->setWindowTitle("ISO sensitivity");
    QWidget* shown = dialog.get();
    window.setContent(std::move(dialog), DialogKind::Other);
    EXPECT_EQ(window.windowTitle(), "ISO sensitivity");
    shown->setWindowTitle("Movie ISO sensitivity");
    EXPECT_EQ(window.windowTitle(), "Movie ISO sensitivity");

    struct Case {
        DialogKind kind;
        std::int32_t interval;
        bool closes;
    };
    const Case cases[] = {{DialogKind::Other, 0, true}, {DialogKind::IntervalTimer, 1, false},
        {DialogKind::IntervalTimer, 0, true}};
    for (const Case& c : cases) {
        camera->interval().intervalShootOnOffValue = c.interval;
        window.setContent(gridDialog(false), c.kind);
        window.show();
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_EQ(window.isVisible(), !c.closes) << int(c.kind) << " " << c.interval;
        window.hide();
    }
}

TEST_F(DetachedWindowScreens, HeaderTitleFieldIsTheFirstTextField)
{
    ShootingSettingPaneHeaderView empty;
    EXPECT_EQ(empty.titleTextField(), nullptr);
    new QLabel("late", &empty);
    EXPECT_EQ(empty.titleTextField(), nullptr); // the first answer is kept

    ShootingSettingPaneHeaderView header;
    new QWidget(&header);
    auto* first = new QLabel("Shooting settings", &header);
    new QLabel("second", &header);
    EXPECT_EQ(header.titleTextField(), first);
    header.setTitleTextField(nullptr);
    EXPECT_EQ(header.titleTextField(), nullptr);
}

TEST_F(DetachedWindowScreens, CollectionItemSize)
{
    for (bool big : {false, true}) {
        CollectionItem item(big);
        EXPECT_EQ(item.width(), big ? 98 : 66);
        EXPECT_EQ(item.height(), big ? 98 : 66);
        EXPECT_TRUE(item.settingButton()->behaviour().ishoverColorChange);
        EXPECT_TRUE(item.settingButton()->behaviour().isbuttonPressRequired);
    }
}

namespace {

// A pane in a main window of 530 x 600 at (700, 200), its host and flags.
struct PaneOnMainWindow {
    PaneOnMainWindow()
    {
        platform::ui::setFrame(main, {700, 200, 530, 600});
        host.main = &main;
    }
    DetachedWindowFlags flags;
    QWidget main;
    QWidget pane {&main};
    DetachedWindowHostDouble host;
};

} // namespace

// A dialog that only lays itself out (never resized, as the setting dialogs
// are made) gives the window its layout's size, not Qt's default 640 x 480.
TEST_F(DetachedWindowScreens, AnUnsizedDialogGivesTheWindowItsLayoutsSize)
{
    PaneOnMainWindow w;
    BaseViewController base(w.pane, DetachedWindowContext {.host = w.host, .flags = &w.flags});
    auto dialog = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(dialog.get());
    auto* label = new QLabel("Shutter speed");
    label->setFixedSize(300, 200);
    column->addWidget(label);
    QWidget* shown = dialog.get();
    base.addPopWindow(std::move(dialog), DialogKind::Other, {0, 600}, false);
    ASSERT_NE(base.popWindow(), nullptr);
    EXPECT_EQ(base.popWindow()->size(), shown->sizeHint());
    EXPECT_GE(base.popWindow()->width(), 300);
    EXPECT_LT(base.popWindow()->width(), 640);
}

// A pane button that opens a dialog keeps the user's place for the detached
// window once the pane has shown a dialog there; before the pane's first
// dialog the move is forgotten, and the dialog opens beside the pane.
TEST_F(DetachedWindowScreens, DialogButtonsForgetTheMoveBeforeThePanesFirstDialog)
{
    PaneOnMainWindow w;
    BaseViewController base(w.pane, DetachedWindowContext {.host = w.host, .flags = &w.flags});
    w.flags.isDetachWindowMoved = true;
    EXPECT_FALSE(base.keepDialogPosition());
    EXPECT_FALSE(w.flags.isDetachWindowMoved);
    base.addPopWindow(gridDialog(false), DialogKind::Other, {0, 600}, false);
    base.detachedWindowController().popUpAction();
    w.flags.isDetachWindowMoved = true;
    EXPECT_TRUE(base.keepDialogPosition()); // closed, it still holds the last dialog
    EXPECT_TRUE(w.flags.isDetachWindowMoved);
}

// The user's move of any of the program's windows marks the detached window
// moved, the main window's included; the program's own placing, a tip or a
// menu following the pointer, and a hidden window's move do not. Any window
// closing clears the open mark.
TEST_F(DetachedWindowScreens, AnyWindowTheUserMovesMarksTheDetachedWindowMoved)
{
    QWidget main;
    main.setGeometry(100, 100, 300, 200);
    main.show();
    QWidget other;
    other.setGeometry(500, 100, 200, 100);
    DetachedWindowHostDouble host;
    host.main = &main;
    DetachedWindowFlags flags;
    DetachedWindowController window(DetachedWindowContext {.host = host, .flags = &flags});
    window.setContent(gridDialog(false), DialogKind::Other);
    window.show();
    window.place({420, 300, double(window.width()), double(window.height())});
    QWidget tip(nullptr, Qt::ToolTip);
    tip.setGeometry(10, 10, 50, 20);
    tip.show();
    QCoreApplication::processEvents();
    flags.isDetachWindowMoved = false;

    struct Case {
        const char* what;
        std::function<void()> move;
        bool marks;
    };
    const Case cases[] {
        {"the program places the detached window", [&] { window.place({440, 320, double(window.width()), double(window.height())}); }, false},
        {"the program places the main window", [&] { platform::ui::setFrame(main, {120, 300, 300, 200}); }, false},
        {"a tip follows the pointer", [&] { tip.move(30, 40); }, false},
        {"a hidden window moves", [&] { other.move(520, 140); }, false},
        {"the user moves the main window", [&] { main.move(main.x() + 40, main.y() + 30); }, true},
        {"the user moves the detached window", [&] { window.move(window.x() + 25, window.y() + 15); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flags.isDetachWindowMoved = false;
        c.move();
        QCoreApplication::processEvents();
        EXPECT_EQ(flags.isDetachWindowMoved, c.marks);
    }

    // Another window closing clears the open mark as the detached one's own closing does.
    ASSERT_TRUE(flags.isDetachWindowOpen);
    other.show();
    other.close();
    EXPECT_FALSE(flags.isDetachWindowOpen);
}

// A drag on the dialog's background moves the window, as a user's move;
// one that starts on a control leaves the window where it is.
TEST_F(DetachedWindowScreens, TheWindowMovesByItsBackground)
{
    DetachedWindowHostDouble host;
    DetachedWindowFlags flags;
    DetachedWindowController window(DetachedWindowContext {.host = host, .flags = &flags});
    auto dialog = std::make_unique<QWidget>();
    dialog->setFixedSize(200, 100);
    auto* control = new QPushButton("OK", dialog.get());
    control->setGeometry(10, 10, 60, 30);
    QWidget* shown = dialog.get();
    window.setContent(std::move(dialog), DialogKind::Other);
    window.show();
    window.place({300, 300, double(window.width()), double(window.height())});
    QCoreApplication::processEvents();

    struct Case {
        const char* what;
        QWidget* target;
        QPoint at;
        bool moves;
    };
    const Case cases[] {{"the background", shown, {150, 70}, true}, {"a control", control, {30, 15}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flags.isDetachWindowMoved = false;
        const QPoint before = window.pos();
        const QPointF local(c.at);
        const QPointF global(c.target->mapToGlobal(c.at));
        const QPointF to = global + QPointF(40, 25);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c.target, &press);
        QMouseEvent drag(QEvent::MouseMove, local + QPointF(40, 25), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c.target, &drag);
        QMouseEvent release(QEvent::MouseButtonRelease, local + QPointF(40, 25), to, Qt::LeftButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(c.target, &release);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.pos(), c.moves ? before + QPoint(40, 25) : before);
        EXPECT_EQ(flags.isDetachWindowMoved, c.moves);
    }
}

// A window the user moved half off the screen stays there for the next
// dialog that keeps its place, and as that dialog grows; a dialog placed
// beside the main window is brought onto the screen.
TEST_F(DetachedWindowScreens, AWindowTheUserMovedKeepsItsPlaceOffTheScreen)
{
    for (const bool keepPlace : {true, false}) {
        SCOPED_TRACE(keepPlace ? "kept place" : "placed beside");
        PaneOnMainWindow w;
        w.main.show();
        BaseViewController base(w.pane, DetachedWindowContext {.host = w.host, .flags = &w.flags});
        base.addPopWindow(gridDialog(false), DialogKind::Other, {0, 600}, false);
        QWidget* window = base.popWindow();
        ASSERT_NE(window, nullptr);
        const QRect screen = window->screen()->availableGeometry();
        // The main window reaches off the screen's right edge too, so that
        // the dialog beside it would be off the screen as well.
        platform::ui::setFrame(w.main, {double(screen.right() - 100), 200, 530, 600});
        window->move(screen.right() - window->width() / 2, screen.top() + 100);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w.flags.isDetachWindowMoved);
        const QPoint moved = window->pos();

        base.addPopWindow(gridDialog(false), DialogKind::Other, {0, 600}, keepPlace);
        ASSERT_EQ(base.popWindow(), window);
        const bool inside = screen.contains(window->frameGeometry());
        EXPECT_EQ(inside, !keepPlace);
        if (!keepPlace)
            continue;
        EXPECT_EQ(window->pos(), moved);
        // Rows coming in: the window grows where it stands.
        window->resize(window->width(), window->height() + 40);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->x(), moved.x());
        EXPECT_GT(window->frameGeometry().right(), screen.right());
    }
}

// The window system answers a placing in its own time. A dialog that grows
// after it was placed beside the main window has its window brought back
// onto the screen, and the window system's late answer to the first placing
// then shows it there again for a moment: no move of the user's, so the
// pane's next dialog is placed beside the main window again and kept on the
// screen as it grows.
TEST_F(DetachedWindowScreens, TheWindowSystemsLateAnswerIsNoMoveOfTheUsers)
{
    PaneOnMainWindow w;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int height = screen.height();
    platform::ui::setFrame(w.main, {100, 0, 300, double(height - 40)});
    w.main.show();
    BaseViewController base(w.pane, DetachedWindowContext {.host = w.host, .flags = &w.flags});
    // A dialog whose rows come in once it shows.
    const auto rows = [](QWidget* dialog, int height) {
        dialog->setFixedSize(300, height);
        QCoreApplication::processEvents();
    };
    auto first = std::make_unique<QWidget>();
    QWidget* dialog = first.get();
    dialog->setFixedSize(300, 200);
    base.addPopWindow(std::move(first), DialogKind::Other, {0, double(height - 100)}, false);
    QWidget* window = base.popWindow();
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    const QPoint placed = window->geometry().topLeft();
    rows(dialog, height - 80);
    const QPoint onScreen = window->geometry().topLeft();
    ASSERT_NE(onScreen, placed) << "the grown window was not brought onto the screen";
    ASSERT_TRUE(screen.contains(window->frameGeometry()));
    // The window system's answers, the first one late.
    for (const QPoint& at : {placed, onScreen}) {
        window->windowHandle()->setPosition(at);
        QCoreApplication::processEvents();
        ASSERT_EQ(window->geometry().topLeft(), at);
    }
    EXPECT_FALSE(w.flags.isDetachWindowMoved);

    auto second = std::make_unique<QWidget>();
    dialog = second.get();
    dialog->setFixedSize(300, 200);
    base.addPopWindow(std::move(second), DialogKind::Other, {0, double(height - 100)}, true);
    ASSERT_EQ(base.popWindow(), window);
    rows(dialog, height - 40);
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << "the window at " << window->x() << "," << window->y() << " " << window->frameGeometry().width() << "x"
        << window->frameGeometry().height();
}

// A dialog taller than the screen's room takes the room, and its lowest
// control scrolls into view; one that fits keeps its own size, also as it
// grows past the room and shrinks back while shown.
TEST_F(DetachedWindowScreens, ADialogTallerThanTheScreenScrollsInItsWindow)
{
    PaneOnMainWindow w;
    w.main.show();
    BaseViewController base(w.pane, DetachedWindowContext {.host = w.host, .flags = &w.flags});
    auto made = std::make_unique<QWidget>();
    QWidget* dialog = made.get();
    auto* column = new QVBoxLayout(dialog);
    auto* body = new QLabel("Exposure");
    column->addWidget(body);
    auto* last = new QPushButton("Close");
    column->addWidget(last);
    body->setFixedSize(300, 200);
    base.addPopWindow(std::move(made), DialogKind::Other, {0, 600}, false);
    QWidget* window = base.popWindow();
    ASSERT_NE(window, nullptr);
    const QSize own = dialog->sizeHint();
    EXPECT_EQ(window->size(), own);
    // What the screen leaves inside the window's frame.
    const int room = window->screen()->availableGeometry().height()
        - (window->frameGeometry().height() - window->geometry().height());

    struct Case {
        const char* what;
        int bodyHeight;
        bool cut;
    };
    const Case cases[] = {{"grown past the room", room + 300, true}, {"back within it", 300, false},
        {"as high as the room", room - (own.height() - 200), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body->setFixedHeight(c.bodyHeight);
        QCoreApplication::processEvents();
        const int ownHeight = dialog->sizeHint().height();
        ASSERT_EQ(ownHeight > room, c.cut);
        EXPECT_EQ(window->height(), c.cut ? room : ownHeight);
        EXPECT_GE(window->width(), own.width());
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->geometry()));
        auto* area = window->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        area->ensureWidgetVisible(last, 0, 0);
        const QRect at(last->mapTo(window, QPoint(0, 0)), last->size());
        EXPECT_TRUE(window->rect().contains(at)) << at.y() << "+" << at.height() << " in " << window->height();
        // The room reaches the dialog, for one that scrolls its own body.
        EXPECT_EQ(dialog->property(platform::ui::kRoomHeight).toInt(), room);
    }
}

// Placed left of the main window, a window whose dialog widens while shown
// keeps its right edge on the main window's left edge; one the user moved
// away widens where it stands.
TEST_F(DetachedWindowScreens, AWindowBesideTheMainWindowWidensAwayFromIt)
{
    for (const bool moved : {false, true}) {
        auto made = std::make_unique<QWidget>();
        QWidget* dialog = made.get();
        dialog->setFixedSize(300, 200);
        SCOPED_TRACE(moved ? "moved by the user" : "as placed");
        PaneOnMainWindow w;
        w.main.show();
        BaseViewController base(w.pane, DetachedWindowContext {.host = w.host, .flags = &w.flags});
        base.addPopWindow(std::move(made), DialogKind::Other, {0, 600}, false);
        QWidget* window = base.popWindow();
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
        ASSERT_EQ(window->x() + window->width(), w.main.x());
        if (moved) {
            window->move(window->x() - 50, window->y());
            QCoreApplication::processEvents();
        }
        const int left = window->x();
        dialog->setFixedSize(340, 200);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->width(), 340);
        if (moved)
            EXPECT_EQ(window->x(), left);
        else
            EXPECT_EQ(window->x() + window->width(), w.main.x());
    }
}

// A fixed-width dialog with wrapping text gives the window the height its
// layout asks at that width, as a window laying the dialog out itself does:
// neither its last lines cut off nor space left under them.
TEST_F(DetachedWindowScreens, AWrappingDialogGetsTheHeightForItsWidth)
{
    const QString comment = "Adjusts the colour so that white looks white under the light of the shot; "
                            "choose the mode that matches the light, or measure a preset.";
    struct Case {
        const char* what;
        int width;
        QString text;
    };
    const Case cases[] = {{"long text, narrow", 180, comment}, {"long text, wide", 300, comment + " " + comment},
        {"short text, wide", 300, "Preset"}};
    const auto made = [](const Case& c) {
        auto dialog = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(dialog.get());
        column->addWidget(new QLabel("White balance"));
        auto* wrapping = new QLabel(c.text);
        wrapping->setWordWrap(true);
        column->addWidget(wrapping);
        dialog->setFixedWidth(c.width);
        return dialog;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog laid out straight in a window that takes its size.
        QWidget plain;
        auto* holder = new QVBoxLayout(&plain);
        holder->setContentsMargins(0, 0, 0, 0);
        holder->setSizeConstraint(QLayout::SetFixedSize);
        holder->addWidget(made(c).release());
        plain.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(plain.width(), c.width);

        PaneOnMainWindow w;
        w.main.show();
        BaseViewController base(w.pane, DetachedWindowContext {.host = w.host, .flags = &w.flags});
        auto dialog = made(c);
        QWidget* shown = dialog.get();
        base.addPopWindow(std::move(dialog), DialogKind::Other, {0, 600}, false);
        QWidget* window = base.popWindow();
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), plain.size());
        EXPECT_EQ(shown->height(), shown->heightForWidth(c.width));
    }
}

// On a short screen a dialog is placed by the size it is cut to, its first
// time as every time after: the same dialog opens on the same side of the
// main window, also where the room left of it is between the uncut and the
// cut width. That holds for a dialog only a title bar's height short of the
// screen too, though the window has no frame yet when it is first placed.
TEST_F(DetachedWindowScreens, ADialogCutToTheScreenIsPlacedByItsCutSize)
{
    const auto tall = [](int height) {
        auto dialog = std::make_unique<QWidget>();
        dialog->setFixedSize(300, height);
        return dialog;
    };
    // The scroll bar's width, from a window cut once.
    int bar = 0;
    {
        PaneOnMainWindow w;
        w.main.show();
        BaseViewController base(w.pane, DetachedWindowContext {.host = w.host, .flags = &w.flags});
        base.addPopWindow(
            tall(w.main.screen()->availableGeometry().height() + 300), DialogKind::Other, {0, 600}, false);
        ASSERT_NE(base.popWindow(), nullptr);
        bar = base.popWindow()->width() - 300;
    }
    ASSERT_GT(bar, 1);
    for (const bool withinTheFrame : {false, true}) {
        SCOPED_TRACE(withinTheFrame ? "within the frame's height of the screen" : "far past the screen");
        PaneOnMainWindow w;
        // Narrow enough to leave the cut window room on its right.
        platform::ui::setFrame(w.main, {300.0 + bar / 2, 200, 150, 600});
        w.main.show();
        QCoreApplication::processEvents();
        const int available = w.main.screen()->availableGeometry().height();
        const int frame = w.main.frameGeometry().height() - w.main.height();
        ASSERT_GT(frame, 1);
        const int height = withinTheFrame ? available - frame / 2 : available + 300;
        BaseViewController base(w.pane, DetachedWindowContext {.host = w.host, .flags = &w.flags});
        base.addPopWindow(tall(height), DialogKind::Other, {0, 600}, false);
        QWidget* window = base.popWindow();
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
        const QRect first = window->geometry();
        EXPECT_EQ(first.width(), 300 + bar);
        EXPECT_FALSE(first.intersects(w.main.geometry()))
            << first.x() << "+" << first.width() << " by the main window at " << w.main.x();
        base.addPopWindow(tall(height), DialogKind::Other, {0, 600}, false);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->geometry(), first);
    }
}

// Placed left of the main window with little room, a window cut as its dialog
// grows past the screen widens away from the main window but stays on the
// screen, and stays where it is as the dialog lays itself out again.
TEST_F(DetachedWindowScreens, AWindowBesideTheMainWindowWidensOnlyWithinTheScreen)
{
    PaneOnMainWindow w;
    auto made = std::make_unique<QWidget>();
    QWidget* dialog = made.get();
    dialog->setFixedSize(300, 200);
    BaseViewController base(w.pane, DetachedWindowContext {.host = w.host, .flags = &w.flags});
    const QRect screen = w.main.screen()->availableGeometry();
    platform::ui::setFrame(w.main, {screen.x() + 305.0, 200, 530, 600});
    w.main.show();
    base.addPopWindow(std::move(made), DialogKind::Other, {0, 600}, false);
    QWidget* window = base.popWindow();
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->x() + window->width(), w.main.x());
    ASSERT_LT(window->x() - screen.x(), window->findChild<QScrollArea*>()->verticalScrollBar()->sizeHint().width());

    dialog->setFixedHeight(screen.height() + 300);
    QCoreApplication::processEvents();
    ASSERT_GT(window->width(), 300);
    EXPECT_TRUE(screen.contains(window->geometry())) << window->x();
    const QRect cut = window->geometry();
    dialog->setFixedHeight(screen.height() + 310);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->geometry(), cut);
}

namespace {

// A window manager that frames a maximised window with its title bar only and
// a tool window with a higher title bar than the others; a window it has not
// mapped has no frame.
struct FramesByKind {
    static constexpr QMargins maximised {0, 19, 0, 0};
    static constexpr QMargins tool {1, 27, 1, 5};
    static constexpr QMargins other {1, 20, 1, 5};
    FramesByKind()
    {
        platform::ui::setFrameMarginsLookup([](const QWidget& w) -> QMargins {
            if (!w.isVisible() || w.isFullScreen())
                return {};
            if (w.isMaximized())
                return maximised;
            return w.windowType() == Qt::Tool ? tool : other;
        });
    }
    ~FramesByKind() { platform::ui::setFrameMarginsLookup({}); }
};

// A dialog that keeps the first room it is told: one that scrolls its own
// body sizes itself by it before its window is framed.
class RoomHearingDialog : public QWidget {
public:
    std::optional<int> firstRoom;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::DynamicPropertyChange && !firstRoom
            && static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == platform::ui::kRoomHeight)
            firstRoom = property(platform::ui::kRoomHeight).toInt();
        return QWidget::event(e);
    }
};

int heightOf(QMargins m) { return m.top() + m.bottom(); }

} // namespace

// A pane's first setting window is told its room inside the frame the window
// manager will give it: that of a window like it (another pane's setting
// window, shown or closed since), else that of a titled window neither
// maximised nor full screen, else that of the main window as it is framed.
TEST_F(DetachedWindowScreens, AFirstSettingWindowIsToldTheRoomInsideAFrameLikeItsOwn)
{
    enum class Beside { nothing, settingWindowClosed, settingWindowKeptOpen, normalWindow };
    // The main window maximised when it is first shown, or after the window
    // manager had framed it as placed.
    enum class Main { placed, maximised, maximisedOnceFramed };
    struct Case {
        const char* what;
        Main main;
        Beside beside;
        int frame;
    };
    const int tool = heightOf(FramesByKind::tool);
    const Case cases[] = {
        {"maximised main window, another pane's setting window closed by the new dialog", Main::maximised,
            Beside::settingWindowClosed, tool},
        {"maximised main window, another pane's setting window kept open", Main::maximised,
            Beside::settingWindowKeptOpen, tool},
        {"maximised main window, a normal window shown", Main::maximised, Beside::normalWindow,
            heightOf(FramesByKind::other)},
        {"main window maximised once framed as placed", Main::maximisedOnceFramed, Beside::nothing,
            heightOf(FramesByKind::other)},
        {"maximised main window alone", Main::maximised, Beside::nothing, heightOf(FramesByKind::maximised)},
        {"main window as placed, another pane's setting window kept open", Main::placed,
            Beside::settingWindowKeptOpen, tool},
        {"main window as placed alone", Main::placed, Beside::nothing, heightOf(FramesByKind::other)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramesByKind frames;
        PaneOnMainWindow w;
        auto camera = std::make_shared<solvane::bridge::DeviceDetails>();
        camera->interval().intervalShootOnOffValue = 1;
        w.host.model = [&] { return c.beside == Beside::settingWindowKeptOpen ? camera : nullptr; };
        if (c.main == Main::maximised) {
            w.main.showMaximized();
        } else {
            w.main.show();
            platform::ui::keepWindowOnScreen(w.main);
        }
        if (c.main == Main::maximisedOnceFramed)
            w.main.showMaximized();
        QWidget normal;
        if (c.beside == Beside::normalWindow) {
            normal.setGeometry(40, 40, 200, 100);
            normal.show();
        }
        QWidget otherPane(&w.main);
        BaseViewController other(otherPane, DetachedWindowContext {.host = w.host, .flags = &w.flags});
        if (c.beside == Beside::settingWindowClosed || c.beside == Beside::settingWindowKeptOpen) {
            auto interval = std::make_unique<QWidget>();
            interval->setFixedSize(300, 200);
            other.addPopWindow(std::move(interval), DialogKind::IntervalTimer, {0, 600}, false);
        }
        QCoreApplication::processEvents();

        BaseViewController base(w.pane, DetachedWindowContext {.host = w.host, .flags = &w.flags});
        auto made = std::make_unique<RoomHearingDialog>();
        RoomHearingDialog* dialog = made.get();
        dialog->setFixedSize(300, 200);
        base.addPopWindow(std::move(made), DialogKind::Other, {0, 600}, false);
        ASSERT_NE(base.popWindow(), nullptr);
        if (c.beside == Beside::settingWindowClosed || c.beside == Beside::settingWindowKeptOpen) {
            ASSERT_EQ(other.popWindow()->isVisible(), c.beside == Beside::settingWindowKeptOpen);
        }
        ASSERT_TRUE(dialog->firstRoom.has_value());
        EXPECT_EQ(*dialog->firstRoom, base.popWindow()->screen()->availableGeometry().height() - c.frame);
    }
}
