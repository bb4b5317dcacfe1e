// The live-view window at three widths down to the bar's narrowest: the first toggles fold into the
// overflow menu as the window narrows, and the menu lists them, its items
// sending only what the bar's toggles would. Drawn into build/screens/.
#include "../window/OnScreen.h"
#include "../window/ScreenOverCamera.h"
#include "../window/ScreenPump.h"
#include "../../shared/CameraLinkDouble.h"
#include "../window/ScreenWithoutBridge.h"
#include "../window/TestScreenHost.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/controls/NSButton_Hover.h"
#include "app/liveview/LVImageLayers/ViewExtensions.h"
#include "app/liveview/toolbar/UpperBarWidthLayout.h"
#include "app/liveview/controlstate/LiveViewControlState.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/toolbar/LiveViewToolbarLayout.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"

#include "app/bridge/AppController.h"
#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"

#include "platform/runloop/RunLoop.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <vector>

using namespace solvane;
using namespace solvane::liveview;

namespace {

class ToolbarScreens : public QtAppSuite {
protected:
    void SetUp() override { QM5LoadStrings("EN", "SolvaneLang.nlf"); }
};

int foldedCount(const LiveViewControls& c)
{
    int n = 0;
    for (auto* t : c.toggles())
        n += t->isHidden();
    return n;
}

TEST_F(ToolbarScreens, TogglesFoldByWidthAtBothSizes)
{
    auto camera = std::make_shared<bridge::DeviceDetails>();
    camera->liveView().iSLiveViewStatusON = true;
    for (bool big : {false, true}) {
        const double s = big ? 1.5 : 1.0;
        LiveViewWindowController window(big);
        TestScreenHost host;
        BridgeLinkDouble screenLink([] { return nullptr; });
        LiveViewScreen screen(window, host, screenLink, nullptr, [&] { return camera; });
        window.show();
        int last = -1;
        // Window widths in pixels: each display size has thresholds of its
        // own, so a 1500-pixel window at 150 % still holds every toggle.
        const std::vector<int> widths = big ? std::vector<int> {1500, 1200, 1100} : std::vector<int> {1400, 1000, 950};
        for (int width : widths) {
            SCOPED_TRACE(width);
            window.resize(width, int(700 * s));
            fitAsOpened(window); // no wider than the screen gives
            for (int i = 0; i < 5; ++i)
                platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
            // A refresh ends with a fit to the width; a resize posts it as well.
            screen.updateUI();
            for (int i = 0; i < 5; ++i)
                platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
            screen.handle(ScreenHandler::dragLiveView, {});
            runWaitingPosts(); // the pass it queued
            const int folded = foldedCount(window.controls());
            // Narrower never folds fewer, and the widest window folds none.
            EXPECT_GE(folded, last);
            if (width == 1400 || width == 1500) {
                EXPECT_EQ(folded, 0);
            }
            if (width == 950 || width == 1100) {
                EXPECT_GT(folded, 0);
            }
            EXPECT_EQ(window.controls().forwordArrowMenuButton->isHidden(), folded == 0);
            // The overflow menu lists exactly the folded toggles, and the
            // menu list marks exactly their twins as shown.
            EXPECT_EQ(int(screen.doubleArrowMenuTitles().size()), folded);
            for (std::size_t i = 0; i < kUpperBarToggleCount; ++i)
                EXPECT_EQ(window.controls().menuListButtons[i]->isHidden(), !window.controls().toggles()[i]->isHidden())
                    << window.controls().menuListButtons[i]->objectName().toStdString();
            last = folded;
            // The release button stands in the lower bar, with its image.
            auto* shoot = window.findChild<NSButton_Hover*>("shootButton");
            ASSERT_NE(shoot, nullptr);
            EXPECT_FALSE(shoot->isHidden());
            EXPECT_EQ(shoot->imageName(), "Icon_Single_Shoot");
            EXPECT_TRUE(screens::save(window,
                "liveview-toolbar-" + std::to_string(window.width()) + (big ? "px-150" : "px-100")));
        }
        // The tool tips reach the controls by their outlet names, with their combinations.
        screen.component<LiveViewControlState>()->setTootTipForControls();
        EXPECT_EQ(window.controls().zoomToNormalButton->toolTip().toStdString(), "Fit to the window\nCtrl + 0");
        EXPECT_EQ(window.controls().GridRowButton->toolTip().toStdString(), "Show the grid");
        // The camera's live view stops: the toggles go off, while their items
        // stay enabled; the switch goes off with it, so the toggles come back
        // once the user turns it on again.
        for (bool live : {false, true}) {
            camera->liveView().iSLiveViewStatusON = live;
            if (live) {
                EXPECT_FALSE(window.state.isLvButtonON);
                EXPECT_FALSE(window.controls().lvSwitchButton->isOn());
                window.setLiveViewOn(true);
            }
            screen.updateUI();
            for (int i = 0; i < 10; ++i)
                platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
            EXPECT_EQ(window.controls().lvInfoButton->isEnabled(), live);
            for (QAction* item : screen.doubleArrowMenu().findChildren<QAction*>()) {
                if (item->objectName().endsWith("MenuItem")) {
                    EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
                }
            }
        }
        window.hide();
    }
}

// "DragLiveView" measures the check box and writes its line at once, and
// leaves the closing of the overflow panel and the pass to the main loop, in
// that order: the pass takes the place measured at the post, and the movie
// mode when it runs.
TEST_F(ToolbarScreens, ThePassRunsAfterThePostWithThePlaceMeasuredThen)
{
    ScreenOverCamera over;
    over.camera->liveView().iSLiveViewStatusON = true;
    auto& window = over.window;
    auto& screen = over.screen;
    auto& controller = over.controller;
    auto* fit = screen.component<LiveViewToolbarLayout>();
    ASSERT_TRUE(fit);
    window.resize(1400, 700);
    fitAsOpened(window);
    window.show();
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
    const auto& c = window.controls();
    ASSERT_EQ(fit->layout().zoomGroupWidth, 255); // full width
    // The check box at 300 (band 5 at K 83), moved away before the loop runs.
    c.autoRotateCheckBox->move(300, c.autoRotateCheckBox->y());
    c.menuView->show();
    screen.handle(ScreenHandler::dragLiveView, {});
    EXPECT_FALSE(c.menuView->isHidden());
    EXPECT_EQ(fit->layout().zoomGroupWidth, 255);
    EXPECT_FALSE(fit->layout().folded[0]);
    c.autoRotateCheckBox->move(700, c.autoRotateCheckBox->y());
    controller.isMovieMode = true;
    runWaitingPosts();
    EXPECT_TRUE(c.menuView->isHidden());
    const auto& layout = fit->layout();
    EXPECT_EQ(layout.zoomGroupWidth, 0);
    EXPECT_TRUE(layout.folded[4]);
    EXPECT_FALSE(layout.folded[5]);
    EXPECT_EQ(layout.remainingTimeOffset, -200); // movie mode, read as the pass ran
    window.hide();
}

// The darkest pixel of a rectangle: on the menu's light ground, the colour the
// text was drawn in (its smoothed edges only blend towards the ground).
QRgb darkest(const QImage& image, const QRect& r)
{
    QRgb out = qRgb(255, 255, 255);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(out))
                out = image.pixel(x, y) | 0xff000000u;
    return out;
}

// The overflow menu's titles are drawn in the bar's text colour, and a disabled
// item's in the dimmed one, not in the platform menu's own colours.
TEST_F(ToolbarScreens, OverflowMenuTitlesTakeTheBarsColoursDisabledOnesDimmed)
{
    ScreenWithoutBridge s;
    auto& window = s.window;
    auto& screen = s.screen;
    for (auto* t : window.controls().toggles())
        t->hide(); // every item listed
    ASSERT_EQ(screen.doubleArrowMenuTitles().size(), kUpperBarToggleCount);
    QMenu& menu = screen.doubleArrowMenu();
    const auto items = menu.actions();
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setEnabled(i % 2 == 0);
    menu.adjustSize();
    const QImage image = menu.grab().toImage();
    EXPECT_TRUE(screens::save(menu, "liveview-overflow-menu-titles"));
    const QColor normal = platform::ui::toQColor(Palette::buttonTextNormalColor());
    const QColor dimmed = platform::ui::toQColor(Palette::buttonTextdisabledColor());
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]->text().toStdString());
        // Past the check mark and short of the menu's frame: only the title is drawn there.
        const QRect row = menu.actionGeometry(items[i]);
        const QRect title = row.adjusted(row.width() / 4, 2, -8, -2);
        EXPECT_EQ(darkest(image, title), (items[i]->isEnabled() ? normal : dimmed).rgb());
    }
}

// The fit moves the movie time from its place by the layout's offset and folds
// the lower bar's power-zoom group to nothing in every band; the full width
// gives the group its width back.
// A live-view screen over a bridge controller and camera of the test's own.
struct ScreenOverController {
    ScreenOverController(bool big, bridge::AppController& controller, std::shared_ptr<bridge::DeviceDetails> camera)
        : window(big)
        , link([&controller] { return &controller; })
        , screen(window, host, link, &controller, [camera] { return camera; })
    {
    }
    LiveViewWindowController window;
    TestScreenHost host;
    BridgeLinkDouble link;
    LiveViewScreen screen;
};

TEST_F(ToolbarScreens, MovieTimeMovesAndThePowerZoomGroupFoldsWithTheBands)
{
    bridge::AppController controller;
    controller.isMovieMode = true;
    auto camera = std::make_shared<bridge::DeviceDetails>();
    camera->liveView().iSLiveViewStatusON = true;
    for (bool big : {false, true}) {
        const double s = big ? 1.5 : 1.0;
        ScreenOverController over(big, controller, camera);
        auto& window = over.window;
        auto& screen = over.screen;
        auto* fit = screen.component<LiveViewToolbarLayout>();
        ASSERT_TRUE(fit);
        window.show();
        const auto& c = window.controls();
        bool moved = false, folded = false;
        for (int width : {1400, 950, 860, 780, 700, 1400}) {
            SCOPED_TRACE(std::to_string(width) + (big ? " at 150" : " at 100"));
            window.resize(int(width * s), int(700 * s));
            fitAsOpened(window); // no wider than the screen gives
            screen.handle(ScreenHandler::dragLiveView, {});
            runWaitingPosts(); // the pass it queued
            const auto& layout = fit->layout();
            // The offsets are the display size's own points.
            EXPECT_EQ(c.videoRemainingTimerView->x(), int(window.width() / 2 + layout.remainingTimeOffset));
            moved |= layout.remainingTimeOffset != 0;
            const bool collapsed = layout.zoomGroupWidth == 0;
            folded |= collapsed;
            for (QWidget* part : std::initializer_list<QWidget*> {c.lowerBarZoomView, c.zoomWButton, c.zoomTButton})
                EXPECT_EQ(part->width() == 0, collapsed) << part->objectName().toStdString();
            // Unfolded the group takes the full width's own figure, a toggle
            // kept on the bar its own width: each display size's points.
            if (!collapsed) {
                EXPECT_EQ(c.lowerBarZoomView->width(), big ? 382 : 255);
            }
            for (auto* t : c.toggles())
                if (!t->isHidden()) {
                    EXPECT_EQ(t->width(), big ? 60 : 40) << t->objectName().toStdString();
                }
            if (width == 1400) {
                EXPECT_FALSE(collapsed);
                EXPECT_EQ(layout.remainingTimeOffset, 0);
            }
            if (width == 780) {
                EXPECT_TRUE(screens::save(window, std::string("liveview-toolbar-movie-780") + (big ? "-150" : "-100")));
            }
        }
        // The widths reached bands that move the time and fold the group.
        EXPECT_TRUE(moved);
        EXPECT_TRUE(folded);
        window.hide();
    }
}

// A window whose first width pass holds no band (at 100 %, the check box's
// left edge exactly 520 + K points) leaves the power-zoom group as the screen
// first shows it, whole, not folded.
TEST_F(ToolbarScreens, AFirstPassInNoBandLeavesThePowerZoomGroupWhole)
{
    bridge::AppController controller;
    auto camera = std::make_shared<bridge::DeviceDetails>();
    camera->liveView().iSLiveViewStatusON = true;
    ScreenOverController over(false, controller, camera);
    auto& window = over.window;
    auto& screen = over.screen;
    ASSERT_TRUE(screen.component<LiveViewToolbarLayout>());
    window.resize(1097, 700);
    fitAsOpened(window);
    window.show();
    const auto& c = window.controls();
    const int k = toolbar::bandMargin(c.autoRotateCheckBox->width(), false);
    ASSERT_EQ(c.autoRotateCheckBox->x(), 520 + k) << "the width no band holds at 100 %";
    screen.handle(ScreenHandler::dragLiveView, {});
    runWaitingPosts();
    EXPECT_FALSE(c.forwordArrowMenuButton->isHidden());
    for (QWidget* part : std::initializer_list<QWidget*> {c.lowerBarZoomView, c.zoomWButton, c.zoomTButton})
        EXPECT_GT(part->width(), 0) << part->objectName().toStdString();
    EXPECT_EQ(c.lowerBarZoomView->width(), 290); // its whole frame, as the screen is made
    window.hide();
}

// Where a control shows in the window: its frame cut by every parent's.
QRect shownRect(const QWidget& w, const QWidget& window)
{
    QRect r(w.mapTo(&window, QPoint(0, 0)), w.size());
    for (const QWidget* p = w.parentWidget(); p && p != &window; p = p->parentWidget())
        r &= QRect(p->mapTo(&window, QPoint(0, 0)), p->size());
    return r;
}

// At every width down to the window's narrowest the bars' controls stand
// apart: folded toggles free their slots, the overflow button stands behind
// the toggles left, and neither reaches the rotation or the zoom groups.
TEST_F(ToolbarScreens, NoTwoVisibleControlsOverlapAtAnyWidth)
{
    bridge::AppController controller;
    auto camera = std::make_shared<bridge::DeviceDetails>();
    camera->liveView().iSLiveViewStatusON = true;
    for (bool big : {false, true}) {
        LiveViewWindowController window(big);
        TestScreenHost host;
        BridgeLinkDouble screenLink([&] { return &controller; });
        LiveViewScreen screen(window, host, screenLink, &controller, [&] { return camera; });
        window.show();
        const auto& c = window.controls();
        for (int width : {1200, 946, 800, 600}) {
            SCOPED_TRACE(std::to_string(width) + (big ? " px at 150" : " px at 100"));
            window.resize(width, window.height());
            fitAsOpened(window);
            screen.updateUI();
            for (int i = 0; i < 5; ++i)
                platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
            runWaitingPosts(); // the bar's pass after the refresh
            EXPECT_LE(window.width(), std::max(width, window.minimumWidth()));
            std::vector<const QWidget*> shown;
            for (const QWidget* bar : {static_cast<const QWidget*>(c.upperBar), static_cast<const QWidget*>(c.lowerBar)})
                for (const QWidget* w : bar->findChildren<QWidget*>())
                    if (w->isVisibleTo(&window) && (dynamic_cast<const platform::ui::Button*>(w) || w == c.powerZoomTouchPopUpButton)
                        && !shownRect(*w, window).isEmpty())
                        shown.push_back(w);
            ASSERT_GT(shown.size(), 10u);
            for (std::size_t i = 0; i < shown.size(); ++i)
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(shownRect(*shown[i], window).intersects(shownRect(*shown[j], window)))
                        << shown[i]->objectName().toStdString() << " and " << shown[j]->objectName().toStdString();
            // Every toggle is on the bar or in the overflow menu.
            EXPECT_EQ(int(screen.doubleArrowMenuTitles().size()), foldedCount(c));
            EXPECT_EQ(c.forwordArrowMenuButton->isHidden(), foldedCount(c) == 0);
            EXPECT_TRUE(screens::save(window, "liveview-bars-" + std::to_string(width) + (big ? "-150" : "-100")));
        }
        window.hide();
    }
}

} // namespace

// The command buttons of both bars and the bottom bar's sections have rounded
// corners of 3 points and no visible outline (the exit from full screen keeps
// its square edge); the buttons change colour under the pointer and take a
// press while an earlier one acts. On screen a button's corner shows the bar.
TEST_F(ToolbarScreens, CommandButtonsAndSectionsAreRoundedWithoutAnOutline)
{
    auto camera = std::make_shared<bridge::DeviceDetails>();
    camera->liveView().iSLiveViewStatusON = true;
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        LiveViewWindowController window(big);
        TestScreenHost host;
        BridgeLinkDouble screenLink([] { return nullptr; });
        LiveViewScreen screen(window, host, screenLink, nullptr, [&] { return camera; });
        window.resize(int(1400 * window.scale()), int(800 * window.scale()));
        fitAsOpened(window);
        window.show();
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
        const auto& c = window.controls();
        const platform::ui::Color clear = platform::ui::Color::components(0, 0, 0, 0);
        for (NSButton_Hover* b : {c.rotateLeft, c.rotateRight, c.rotateNone, c.zoomIn, c.zoomOut, c.zoomToNormalButton,
                 c.windowStretch, c.focusAFButton, c.focusLeftArrow3Button, c.focusLeftArrow2Button,
                 c.focusLeftArrow1Button, c.focusRightArrow1Button, c.focusRightArrow2Button, c.focusRightArrow3Button,
                 c.focusCCButton, c.zoomWButton, c.zoomTButton}) {
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_EQ(cornerRadius(*b), 3);
            EXPECT_TRUE(masksToBounds(*b));
            EXPECT_EQ(b->borderWidth(), 1);
            EXPECT_EQ(b->borderColor(), clear);
            EXPECT_TRUE(b->behaviour().ishoverColorChange && b->behaviour().iscontinuesActionRequired);
        }
        EXPECT_EQ(cornerRadius(*c.lVExitFullScreenButton), 0);
        EXPECT_TRUE(c.lVExitFullScreenButton->behaviour().iscontinuesActionRequired);
        for (platform::ui::View* v : {c.lowerBarFocusView, c.lowerBarWBView, c.lowerBarZoomView, c.videoRemainingTimerView}) {
            SCOPED_TRACE(v->objectName().toStdString());
            EXPECT_EQ(cornerRadius(*v), 3);
            EXPECT_EQ(borderWidth(*v), 1);
            EXPECT_EQ(borderColor(*v), clear);
        }
        // The separators stand in the gaps after the AF button and before the end of tracking.
        const auto inBar = [&](QWidget* w) { return QRect(w->mapTo(c.lowerBar, QPoint(0, 0)), w->size()); };
        const std::pair<QWidget*, QWidget*> gaps[] = {
            {c.focusAFButton, c.focusLeftArrow3Button}, {c.focusRightArrow3Button, c.focusCCButton}};
        for (std::size_t i = 0; i < 2; ++i) {
            const QRect separator = inBar(i == 0 ? c.focusSperate1Label : c.focusSperate2Label);
            EXPECT_GT(separator.left(), inBar(gaps[i].first).right()) << i;
            EXPECT_LT(separator.right(), inBar(gaps[i].second).left()) << i;
        }
        const QImage shot = window.grab().toImage();
        const auto at = [&](QWidget* w, QPoint p) { return QColor(shot.pixel(w->mapTo(&window, p) * shot.devicePixelRatio())); };
        // The window-size button's corner shows the upper bar, the middle of
        // its edge the button; the AF button's corner shows its section.
        const QColor upperBar = platform::ui::toQColor(Palette::backgrounddarkgrey_333333());
        QWidget* stretch = c.windowStretch;
        EXPECT_EQ(at(stretch, {0, 0}).name(), upperBar.name());
        EXPECT_NE(at(stretch, {0, stretch->height() / 2}).name(), upperBar.name());
        EXPECT_EQ(at(c.focusAFButton, {0, 0}).name(), platform::ui::toQColor(Palette::backgrounddarkgrey_191919()).name());
        EXPECT_TRUE(screens::save(window, std::string("liveview-bar-buttons-") + (big ? "150" : "100")));
    }
}

// Each toggle's twin in the menu list carries the toggle's state as a tick
// at every refresh, and its title the colour of its own enabled state.
TEST_F(ToolbarScreens, MenuListTwinsTickTheTogglesThatAreOn)
{
    LiveViewWindowController window(false);
    window.state.isHistogramDispalyOnLV = true;
    window.state.isGridDisplayOnLV = false;
    window.applyControlState({});
    const auto& items = overflowMenuItems();
    const auto& twins = window.controls().menuListButtons;
    const auto twinOf = [&](UpperBarToggle toggle) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].toggle == toggle)
                return twins[i];
        return static_cast<NSButton_Hover*>(nullptr);
    };
    ASSERT_NE(twinOf(UpperBarToggle::histogram), nullptr);
    EXPECT_EQ(twinOf(UpperBarToggle::histogram)->objectName().toStdString(), "menuHistogramButton");
    EXPECT_EQ(twinOf(UpperBarToggle::histogram)->imageName(), "YellowTickMark");
    EXPECT_EQ(twinOf(UpperBarToggle::grid)->imageName(), "EmptyTickMark");
    window.state.isHistogramDispalyOnLV = false;
    window.state.isGridDisplayOnLV = true;
    twinOf(UpperBarToggle::grid)->setEnabled(false);
    window.applyControlState({});
    EXPECT_EQ(twinOf(UpperBarToggle::histogram)->imageName(), "EmptyTickMark");
    EXPECT_EQ(twinOf(UpperBarToggle::grid)->imageName(), "YellowTickMark");
    EXPECT_EQ(twinOf(UpperBarToggle::grid)->titleTextColor(), Palette::buttonTextdisabledColor());
    EXPECT_EQ(twinOf(UpperBarToggle::histogram)->titleTextColor(), Palette::buttonTextNormalColor());
}

// The menu list is styled once, when the controls are made, and stays
// hidden: a 3-point light border, and each twin titled with its list text
// and three spaces, white, at 12 points (17 at 150 %).
TEST_F(ToolbarScreens, TheMenuListIsStyledOnceAndStaysHidden)
{
    for (bool big : {false, true}) {
        SCOPED_TRACE(big);
        LiveViewWindowController window(big);
        const LiveViewControls& c = window.controls();
        EXPECT_TRUE(c.menuView->isHidden());
        EXPECT_EQ(borderWidth(*c.menuView), 3);
        EXPECT_EQ(borderColor(*c.menuView), platform::ui::Color::components(0xC8 / 255.0, 0xC8 / 255.0, 0xC8 / 255.0));
        const auto& items = overflowMenuItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const NSButton_Hover& twin = *c.menuListButtons[i];
            SCOPED_TRACE(twin.objectName().toStdString());
            EXPECT_EQ(twin.title(), HvLocalizedString(items[i].titleKey) + "   ");
            // 12 points at both display sizes, regular.
            EXPECT_EQ(twin.titleFontSize(), 12);
            EXPECT_EQ(twin.titleFontWeight(), NSButton_Hover::FontWeight::regular);
            EXPECT_FALSE(twin.behaviour().ishover);
            EXPECT_TRUE(twin.isHidden());
        }
    }
}

// A refresh shows a display toggle and the overflow button by their state
// alone, also under the pointer (off: normal, on: selected); a command button
// under the pointer keeps the look its hover handling gave it.
TEST_F(ToolbarScreens, ARefreshShowsATogglesStateAlsoUnderThePointer)
{
    LiveViewWindowController window(false);
    const LiveViewControls& c = window.controls();
    NSButton_Hover& level = *c.showVirtualHorizonButton;
    NSButton_Hover& arrow = *c.forwordArrowMenuButton;
    NSButton_Hover& rotate = *c.rotateLeft;
    for (NSButton_Hover* b : {&level, &arrow, &rotate}) {
        b->setEnabled(true);
        b->setAttribute(Qt::WA_UnderMouse, true);
        b->setImageName("as hovered");
        b->setOn(false);
    }
    c.showButtonImages(false);
    EXPECT_EQ(level.imageName(), "LV_ShowLevel_Normal");
    EXPECT_EQ(arrow.imageName(), "LV_Darg_Normal");
    EXPECT_EQ(rotate.imageName(), "as hovered");
    level.setOn(true);
    c.showButtonImages(false);
    EXPECT_EQ(level.imageName(), "LV_ShowLevel_Selected");
}
