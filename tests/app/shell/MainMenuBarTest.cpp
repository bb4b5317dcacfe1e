#include "app/shell/MainMenuBar.h"
#include "../mainwindow/MainWindowDoubles.h"
#include "../panes/shutter/IdleCamera.h"
#include "app/mainwindow/MainWindowController.h"
#include "app/mainwindow/MainWindowSession.h"
#include "app/shell/ProgramEntry.h"

#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"

#include "../../platform/ui/QtTestApp.h"
#include "../../platform/ui/Screens.h"
#include "../shared/FakeAppDelegate.h"
#include "../utilities/AppServicesDouble.h"
#include "../shared/ShutterPaneSourcesDouble.h"

#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace solvane::shell;
using O = MenuOutlet;

namespace {

// The items chosen on a bar, in order.
struct ChosenItems : MainMenuTarget {
    void menuItemChosen(O item) override { chosen.push_back(item); }
    std::vector<O> chosen;
};

class MainMenuBarTest : public QtAppSuite {
protected:
    void SetUp() override { QM5LoadStrings("EN", "SolvaneLang.nlf"); }
    // The main window reads the application delegate.
    FakeAppDelegate appDelegateDouble;
    ChosenItems target;
    static std::string lookup(const std::string& key) { return HvLocalizedString(key); }
    // A menu bar along the top of an empty window, as the main window holds it.
    MainMenuBar* barAlongTheTop(QWidget& window)
    {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto* bar = new MainMenuBar(target);
        column->setMenuBar(bar);
        column->addStretch();
        return bar;
    }
};

TEST_F(MainMenuBarTest, ShowsTheModel)
{
    MainMenuBar bar(target);
    // Every title comes from the language file.
    for (const auto& row : menuItemRows()) {
        const QString text = bar.item(row.outlet)->text();
        EXPECT_FALSE(text.startsWith("IDS_")) << row.name << " " << text.toStdString();
    }
    EXPECT_EQ(bar.item(O::fileOpenMenuItem)->text().toStdString(), lookup("IDS_MAINMENU_READ_SETTINGS"));
    EXPECT_EQ(bar.item(O::fileOpenMenuItem)->parent(), bar.item(O::fileMenuItemList)->menu());

    MainMenuModel model;
    model[O::cameraMenuItem].checked = true;
    model[O::liveItem].enabled = false;
    showHideMainMenu(model, true);
    bar.apply(model);
    EXPECT_TRUE(bar.item(O::cameraMenuItem)->isChecked());
    EXPECT_FALSE(bar.item(O::liveItem)->isEnabled());
    EXPECT_FALSE(bar.item(O::helpMenuItemList)->isVisible());
    EXPECT_TRUE(bar.item(O::appMenuItemList)->isVisible());
    EXPECT_FALSE(bar.item(O::appServiceMenuItem)->isVisible()); // nothing to offer on this desktop
    EXPECT_TRUE(bar.item(O::hideMenuItem)->isVisible());
    EXPECT_EQ(bar.item(O::redoMenuItem)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(bar.item(O::hideOtherMenuItem)->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H));
    EXPECT_TRUE(bar.item(O::movieMenuItemList)->shortcut().isEmpty());

    // A chosen item reports its outlet; its check mark stays the model's.
    bar.item(O::cameraMenuItem)->trigger();
    EXPECT_EQ(target.chosen, std::vector<O> {O::cameraMenuItem});
    EXPECT_TRUE(bar.item(O::cameraMenuItem)->isChecked());

    QMenu* camera = bar.item(O::cameraMenuItemList)->menu();
    camera->popup(QPoint(0, 0));
    ASSERT_TRUE(camera->isVisible());
    bar.cancelAppMenuList();
    EXPECT_FALSE(camera->isVisible());
}

TEST_F(MainMenuBarTest, Screens)
{
    for (bool view150 : {false, true}) {
        const std::string suffix = view150 ? "_150" : "_100";
        QWidget window;
        MainMenuBar* bar = barAlongTheTop(window);
        MainMenuModel model;
        checkView150(model, view150);
        MenuInputs in;
        setMenuItemListBasedOnDeviceConnection(model, in);
        model[O::muteMenuItem].checked = true;
        bar->apply(model);
        window.resize(view150 ? 800 : 530, view150 ? 60 : 40);
        EXPECT_TRUE(screens::save(window, "mainmenu_bar" + suffix));
        for (O menu : {O::cameraMenuItemList, O::enviMemuItemList}) {
            QMenu* m = bar->item(menu)->menu();
            m->ensurePolished();
            m->resize(m->sizeHint());
            EXPECT_TRUE(screens::save(*m, "mainmenu_" + std::string(menuItemRow(menu).name) + suffix));
        }
    }
}

// The bar and its menus take the application's dark palette, as the main
// window beneath them does: dark ground, light titles.
TEST_F(MainMenuBarTest, TheBarAndItsMenusAreDarkLikeTheWindow)
{
    QApplication::setPalette(applicationPalette());
    QWidget window;
    MainMenuBar* bar = barAlongTheTop(window);
    window.resize(530, 40);
    window.ensurePolished();
    const QImage drawn = window.grab().toImage();
    // Past the last title the bar shows its ground.
    EXPECT_LT(qGray(drawn.pixel(drawn.width() - 3, bar->height() / 2)), 0x50);
    int lightest = 0;
    for (int x = 0; x < bar->actionGeometry(bar->actions().front()).right(); ++x)
        lightest = std::max(lightest, qGray(drawn.pixel(x, bar->height() / 2)));
    EXPECT_GT(lightest, 0xA0); // the first title's letters
    QMenu* menu = bar->item(O::cameraMenuItemList)->menu();
    menu->ensurePolished();
    menu->resize(menu->sizeHint());
    const QImage list = menu->grab().toImage();
    EXPECT_LT(qGray(list.pixel(list.width() - 4, list.height() / 2)), 0x50);
    EXPECT_TRUE(screens::save(window, "mainmenu_bar_dark"));
    EXPECT_TRUE(screens::save(*menu, "mainmenu_cameraMenuItemList_dark"));
    QApplication::setPalette(QPalette());
}

// The main window under its menu bar: the panes keep their height.
// The key equivalents reach the menu from any window of the application,
// also one without the bar (the live-view window); the shooting items' keys
// stay with the shutter pane's hot keys.
TEST_F(MainMenuBarTest, KeyEquivalentsWorkFromEveryWindow)
{
    QWidget mainWindow;
    auto* bar = new MainMenuBar(target, &mainWindow);
    MainMenuModel model;
    model[O::photoMenuItemList].key = {"p", K_COMMAND};
    bar->apply(model);
    mainWindow.show();
    QWidget liveView;
    liveView.show();
    liveView.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&liveView));
    QTest::keyClick(&liveView, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(&liveView, Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(&liveView, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(target.chosen, (std::vector<O> {O::quitMenuItem, O::muteMenuItem}));
}

TEST_F(MainMenuBarTest, MainWindowWithTheMenuBar)
{
    for (bool view150 : {false, true}) {
        MainWindowOwnerDouble owner;
        ShutterPaneSourcesDouble sources;
        solvane::panes::MainWindowController window(view150, sources, {}, "Solvane", owner);
        const int before = window.height();
        auto* bar = new MainMenuBar(target);
        MainMenuModel model;
        checkView150(model, view150);
        setMenuItemListBasedOnDeviceConnection(model, MenuInputs {});
        bar->apply(model);
        window.setMenuBar(bar);
        EXPECT_EQ(window.height(), before + bar->sizeHint().height());
        // Folded to the shutter pane, the folded height (less the title bar of
        // a window not yet framed): the bar stays above it.
        window.showHidePressed();
        EXPECT_EQ(window.height(), int(solvane::panes::FoldHeights::at(view150, 11).fold) - 22 + bar->sizeHint().height());
        window.showHidePressed();
        EXPECT_TRUE(screens::save(window, view150 ? "mainwindow-menu-150" : "mainwindow-menu-100"));
    }
}

// The shutter pane's information line takes its aperture and ISO prefixes
// from the language file through the application state.
TEST_F(MainMenuBarTest, InformationLinePrefixesComeFromTheLanguageFile)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    appServices.texts = [](std::string_view key) -> std::string {
        return key == "IDS_SHUTTERPANEVIEWCONTROLLER_F" ? "f/" : key == "IDS_SHUTTERPANEVIEWCONTROLLER_ISO" ? "Iso" : "";
    };
    app.connectedDeviceDetails = idleCamera("Y 20");
    SessionShellDouble sessionShell(app);
    solvane::panes::MainWindowSession session(app, sessionShell, sessionShell, solvane::panes::SessionCameraWork {}, false, "Solvane");
    session.window().shutterPane().refresh();
    const std::string info = session.window().shutterPane().infoText();
    EXPECT_NE(info.find("f/5.6"), std::string::npos) << info;
    EXPECT_NE(info.find("Iso 100"), std::string::npos) << info;
    EXPECT_EQ(HvLocalizedString("IDS_SHUTTERPANEVIEWCONTROLLER_ISO"), "ISO");
}

} // namespace
