// The options window driven by the keyboard alone, with real key presses
// through the X server: each control Tab reaches shows the ring, the
// warnings it raises are drawn on the screen, and once it closes the keys
// are back with the main window.
#include "UserTest.h"

#include "app/shared/lang/HvLocalizedString.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/Program.h"

#include "platform/ui/Keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

#include <functional>
#include <set>

using namespace usertest;

namespace {

class OptionsKeysUser : public UserTest {
protected:
    // At the standard size, whatever size a test before chose in the options.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startAtDisplaySize(false));
        UserTest::SetUp();
    }
    void key(const std::string& keysym, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        pressGlobalKey(keysym, modifiers);
        settle(250ms);
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Tab, and the time the focus takes to move on.
    void tab()
    {
        const QWidget* before = focused();
        pressGlobalKey("Tab");
        EXPECT_TRUE(waitUntil([&] { return focused() != before; }, 5s)) << "Tab keeps the focus";
    }
    // The options window opened by its key; `inside` runs in its loop and must close it.
    void withOptions(const std::function<void(QWidget& options)>& inside)
    {
        ASSERT_TRUE(bringToFront(mainWindow()));
        withModal([&] { pressGlobalKey("d", Qt::ControlModifier); },
            [&](QWidget& options) {
                EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &options && focused(); }))
                    << "the options window has not the keys: " << windowsNow();
                inside(options);
                // A step that failed leaves the window to be closed here.
                if (auto* dialog = qobject_cast<QDialog*>(&options); dialog && HasFatalFailure())
                    dialog->reject();
                EXPECT_TRUE(waitUntil([&] { return !options.isVisible(); })) << "the options stay open";
            });
    }
    // Tab until `wanted` holds for the focused control; false when a round passes without it.
    bool tabTo(const std::function<bool(QWidget*)>& wanted)
    {
        for (int i = 0; i < 40 && !wanted(focused()); ++i)
            tab();
        return wanted(focused());
    }
    // The display size's drop-down opened by Space, the other size, Return; then OK by Return.
    void chooseTheOtherDisplaySize(QWidget& options)
    {
        const QString large = QString::fromStdString(HvLocalizedString("IDS_OPTIONWINDOW_ICONSIZE_BIG"));
        QComboBox* size = nullptr;
        for (auto* c : options.findChildren<QComboBox*>())
            if (c->findText(large) >= 0)
                size = c;
        ASSERT_TRUE(size);
        ASSERT_TRUE(tabTo([&](QWidget* w) { return w == size; })) << "Tab never reaches the display size";
        const int was = size->currentIndex();
        pressGlobalKey("space");
        ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; })) << "Space opens no list";
        key(was == 0 ? "Down" : "Up");
        pressGlobalKey("Return");
        ASSERT_TRUE(waitUntil([&] { return !QApplication::activePopupWidget() && size->currentIndex() != was; }))
            << "the list did not take the other size";
        key("Return");
    }
    // The screen's own pixels inside a shown window, as the X server holds them.
    static QImage onScreen(const QWidget& window)
    {
        const QRect r(window.mapToGlobal(QPoint(0, 0)), window.size());
        return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    }
    // The share of a picture in a colour.
    static double shareOf(const QImage& image, QColor colour)
    {
        if (image.isNull())
            return 0;
        long n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y).rgb() == colour.rgb();
        return double(n) / (double(image.width()) * image.height());
    }
};

} // namespace

// The two warnings of the options window, the duplicate shortcut key and the
// new display size, come up drawn: on the screen, the alert shows its own
// background, not the black of a window never painted.
TEST_F(OptionsKeysUser, TheOptionsWarningsAreDrawnOnTheScreen)
{
    struct Seen {
        std::string text;
        double background = 0, black = 0;
    };
    std::vector<Seen> seen;
    // Each warning runs a loop of its own inside OK: it is looked at and answered from here, by its key.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow())
            return;
        answer.stop();
        // The screen as it stands once the alert shows its background, or at the limit.
        const QColor background = box->palette().color(QPalette::Window);
        QImage picture;
        waitUntil([&] {
            picture = onScreen(*box);
            return shareOf(picture, background) > 0.5;
        }, 5s);
        seen.push_back({box->informativeText().toStdString(), shareOf(picture, background), shareOf(picture, Qt::black)});
        saveDesktopPicture("options-warning-" + std::to_string(seen.size()) + ".png");
        pressGlobalKey("Return");
        answer.start(200);
    });
    answer.start(200);
    withOptions([&](QWidget& options) {
        // Shoot and movie recording on one key (both with Ctrl alone), then the movie's own key back.
        const auto keyOf = [&](const char* row) {
            QWidget* popUp = options.findChild<QWidget*>(row);
            return popUp ? popUp->findChild<QComboBox*>() : nullptr;
        };
        QComboBox* shoot = keyOf("photographyKey");
        QComboBox* movie = keyOf("videoKey");
        ASSERT_TRUE(shoot && movie);
        const int movieKey = movie->currentIndex();
        movie->setCurrentIndex(shoot->currentIndex());
        key("Return");
        ASSERT_TRUE(waitUntil([&] { return seen.size() == 1 && options.isActiveWindow(); }))
            << "no duplicate-key warning: " << windowsNow();
        movie->setCurrentIndex(movieKey);
        chooseTheOtherDisplaySize(options);
    });
    answer.stop();
    ASSERT_EQ(seen.size(), 2u) << "the display-size warning did not come";
    const char* keys[] {"IDS_ERROR_DUPLICATE_SHORTCUTKEY", "IDS_WARNING_TEXTSIZE_CHANGED"};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(seen[i].text, HvLocalizedString(keys[i]));
        EXPECT_GT(seen[i].background, 0.5) << "the alert is not drawn on the screen";
        EXPECT_LT(seen[i].black, 0.1) << "the alert shows black";
    }
}

// The options window opened by its key, left by Escape, then by a new
// display size whose warning is answered by Return: each time the keys go
// back to the main window, so that its key opens the window again.
TEST_F(OptionsKeysUser, TheKeysGoBackToTheMainWindowWhenTheOptionsClose)
{
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isActiveWindow())
            pressGlobalKey("Return");
    });
    answer.start(500);
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "a new display size");
        withOptions([&](QWidget& options) {
            if (escape)
                key("Escape");
            else
                chooseTheOtherDisplaySize(options);
        });
        EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &mainWindow(); }))
            << "the keys stay away from the main window: " << windowsNow();
    }
    const auto& options = program().delegate().state().OptionObj;
    ASSERT_TRUE(options);
    EXPECT_EQ(options->Enviormental.Display_Size.value_or(0), 1) << "the keys did not reach the display size";
}

// Opened while the live-view window has the keys, the options give them back
// to it when they close, and the main window stays behind it.
TEST_F(OptionsKeysUser, OpenedOverTheLiveViewTheKeysGoBackToIt)
{
    click(shown("lVButton", &mainWindow()));
    ASSERT_TRUE(waitUntil([&] { return liveViewWindow() != nullptr; })) << "the live-view window did not open";
    QWidget& liveView = *liveViewWindow();
    ASSERT_TRUE(bringToFront(liveView));
    withModal([&] { chooseMenu({"Environment", "Options..."}); },
        [&](QWidget& options) {
            EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &options; })) << windowsNow();
            key("Escape");
            EXPECT_TRUE(waitUntil([&] { return !options.isVisible(); })) << "the options stay open";
        });
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &liveView; }))
        << "the keys did not go back to the live view: " << windowsNow();
    settle(500ms);
    EXPECT_TRUE(desktop().stackedAbove(liveView, mainWindow())) << "the main window came up over the live view";
}

// Every control of each tab that Tab reaches shows the ring: the tab bar,
// the check boxes, the drop-downs, the fields and the grid-colour button as
// well as OK and Cancel. The right arrow on the tab bar shows the next page.
TEST_F(OptionsKeysUser, EveryControlTabReachesShowsTheRing)
{
    const auto ringed = [](QWidget& control) {
        const QImage picture = control.grab().toImage();
        long blue = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (const QColor c = picture.pixelColor(x, y); c.blue() - c.red() > 100 && c.blue() > 190)
                    ++blue;
        // Round a rectangle as tall as the control at least: up both of its sides.
        return blue >= 2 * picture.height();
    };
    withOptions([&](QWidget& options) {
        std::set<std::string> kinds;
        for (int page = 0; page < 3; ++page) {
            const std::size_t count = platform::ui::tabControls(options).size();
            ASSERT_GE(count, 3u);
            for (std::size_t i = 0; i < count; ++i, tab()) {
                QWidget* now = focused();
                ASSERT_TRUE(now);
                const std::string kind = now->metaObject()->className();
                SCOPED_TRACE("page " + std::to_string(page) + ", Tab " + std::to_string(i) + ": " + kind);
                EXPECT_TRUE(platform::ui::showsFocusRing(*now));
                // Its picture with its children: the ring over a toolkit field is one of them.
                EXPECT_TRUE(ringed(*now)) << "no ring drawn";
                kinds.insert(kind);
            }
            auto* bar = qobject_cast<QTabBar*>(focused());
            ASSERT_TRUE(bar) << "a round of Tab ends away from the tab bar";
            if (page == 2)
                break;
            pressGlobalKey("Right");
            ASSERT_TRUE(waitUntil([&] { return bar->currentIndex() == page + 1; })) << "Right keeps the page";
        }
        for (const char* kind : {"QTabBar", "QCheckBox", "QComboBox", "QLineEdit", "QPushButton"})
            EXPECT_TRUE(kinds.count(kind)) << "Tab never reaches a " << kind;
        key("Escape");
    });
}
