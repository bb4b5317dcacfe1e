// The pane's view and controller: the grid drawn at both sizes, connected
// and not, photo and movie (build/screens/), redrawn in place, and the menu
// shortcuts: a beep when refused, the cell's dialog row when allowed, a
// step down the write road.
#include "../common/DetachedWindowHostDouble.h"
#include "GridFixture.h"
#include "GridHostDouble.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/panes/shootingsettings/CellBuilder.h"
#include "app/panes/shootingsettings/view/ShootingSettingsPaneController.h"
#include "app/panes/shootingsettings/view/ShootingSettingsPaneView.h"
#include "app/controls/HeaderViewController.h"

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <QEnterEvent>

#include "../settingpane/FakeSettingCamera.h"
#include "../settingpane/WriteRoadHostDouble.h"
#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/CapturedLog.h"

#include "../../utilities/AppServicesDouble.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"
#include "app/utilities/UndoRedoStacks.h"
#include "app/shared/Palette.h"
#include "platform/ui/ColorQt.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace solvane::shootingsettings;
using namespace solvane::shootingsettings::test;
using namespace std::chrono_literals;

namespace {

class PaneView : public QtAppSuite { };

void turnMainLoop(const std::function<bool()>& until)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!until() && std::chrono::steady_clock::now() < deadline)
        platform::RunLoop::main().runOnce(10ms);
}

} // namespace

TEST_F(PaneView, DrawsEveryLayoutAtBothSizes)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf");
    struct Shot {
        const char* name;
        bool connected, movie, view150, full;
    };
    const Shot shots[] = {
        {"shootingsettings_photo", true, false, false, true},
        {"shootingsettings_photo_150", true, false, true, true},
        {"shootingsettings_movie", true, true, false, true},
        {"shootingsettings_movie_150", true, true, true, true},
        {"shootingsettings_disconnected", false, false, false, true},
        {"shootingsettings_disconnected_150", false, false, true, true},
        {"shootingsettings_reduced_photo", true, false, false, false},
    };
    for (const Shot& s : shots) {
        Grid g;
        g.connected = s.connected;
        g.camera.exposure().aE_LValue = 1;
        g.camera.colour().wBSettingCurrentIndex = 2;
        g.camera.release().releaseModeSettingCurrentIndex = 2;
        g.refused.insert(solvane::bridge::setting::Aperture);
        ShootingSettingsPaneView view(s.view150);
        g.camera.bracketing().enableBracketing = 0;
        g.languageFile = true;
        GridContext ctx = g.context(s.movie, s.view150, s.full);
        ctx.selectedItem = 1; // the shutter-speed cell, as while its dialog is open
        view.reload(ctx);
        EXPECT_EQ(view.sections(), sectionCount(ctx.layout)) << s.name;
        EXPECT_TRUE(screens::save(view, s.name)) << s.name;
        EXPECT_TRUE(screens::save(view, std::string(s.name) + "_x2", 2.0)) << s.name;
    }
}

// The cells flow to the grid's width: each section's cells in order, as
// many to a row as fit, the next section on a row of its own.
TEST_F(PaneView, TheCellsWrapToTheGridsWidth)
{
    struct Case {
        bool view150;
        int width;
        std::size_t perRow;
    };
    // 100 %: cells of 64, 6 between, 8 round; 150 %: 96, 9 and 12.
    const Case cases[] = {
        {false, 500, 7}, {false, 499, 6}, {false, 290, 4}, {false, 80, 1}, {false, 40, 1},
        {false, 640, 9}, {true, 750, 7}, {true, 749, 6}, {true, 120, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.view150 ? "150 % " : "100 % ") << c.width);
        Grid g;
        ShootingSettingsPaneView view(c.view150);
        view.reload(g.context(false, c.view150));
        // Shown, as the window shows it: a hidden widget hears of its new size only when shown.
        view.show();
        view.resize(c.width, view.heightForWidth(c.width));
        const double scale = c.view150 ? 1.5 : 1;
        const int side = int(cellSide(c.view150));
        const int margin = int(8 * scale);
        const int step = side + int(6 * scale);
        int top = margin;
        for (int s = 0; s < view.sections(); ++s) {
            for (int i = 0; i < view.items(s); ++i) {
                const QRect r = view.button(s, i)->geometry();
                const int row = i / int(c.perRow);
                const int column = i % int(c.perRow);
                EXPECT_EQ(r.topLeft(), QPoint(margin + column * step, top + row * step)) << s << "," << i;
                EXPECT_EQ(r.size(), QSize(side, side));
            }
            const int rows = (view.items(s) + int(c.perRow) - 1) / int(c.perRow);
            top += rows * step + int(6 * scale);
        }
        // The last row's cells end a margin above the grid's foot.
        const QRect last = view.button(view.sections() - 1, view.items(view.sections() - 1) - 1)->geometry();
        EXPECT_EQ(view.heightForWidth(c.width), last.bottom() + 1 + margin);
        EXPECT_EQ(view.height(), view.heightForWidth(c.width));
    }
}

// Wider and taller than its rows, as the window may make it, the grid
// stands on its ground whole: the strips beside and below the rows are
// Colorsblack_19 too, and only the corners are rounded off.
TEST_F(PaneView, TheGroundFillsTheWholeGrid)
{
    Grid g;
    ShootingSettingsPaneView view(false);
    view.reload(g.context());
    view.show();
    view.resize(530, 400);
    QImage shot(view.size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    view.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren); // the ground, not the window's
    const QColor ground = platform::ui::toQColor(Palette::Colorsblack_19());
    const QPoint onGround[] = {{497, 150}, {503, 150}, {526, 150}, {250, 298}, {250, 305}, {250, 396}, {526, 396}};
    for (const QPoint& at : onGround)
        EXPECT_EQ(shot.pixelColor(at), ground) << at.x() << "," << at.y();
    EXPECT_NE(shot.pixelColor(529, 399), ground);
}

// Not yet laid out, the grid is as wide as seven cells.
TEST_F(PaneView, AGridNobodySizedIsSevenCellsWide)
{
    Grid g;
    ShootingSettingsPaneView view(false);
    view.reload(g.context());
    EXPECT_EQ(view.size(), QSize(500, 302));
    EXPECT_EQ(view.sizeHint(), QSize(500, 302));
    EXPECT_EQ(view.minimumSizeHint().width(), 80);
}

TEST_F(PaneView, ReloadRedrawsTheSameButtons)
{
    Grid g;
    ShootingSettingsPaneView view(false);
    view.reload(g.context());
    SettingCellButton* iso = view.button(0, 3);
    ASSERT_TRUE(iso);
    EXPECT_EQ(iso->look().title(), "IDS_SHOOTINGSETTINGSPANEVC_ISO \n400");
    g.camera.exposure().isoSettingCurrentIndex = 0;
    view.reload(g.context());
    EXPECT_EQ(view.button(0, 3), iso);
    EXPECT_EQ(iso->look().title(), "IDS_SHOOTINGSETTINGSPANEVC_ISO \n100");
    EXPECT_EQ(view.shortcutButton(ShortcutButton::iSO), iso);
    // Movie mode has another shape: the grid is rebuilt.
    view.reload(g.context(true));
    EXPECT_EQ(view.items(0), 12);
    EXPECT_EQ(view.items(1), 6);
}

// A cell clicked under the pointer is rebuilt selected: it shows its Black
// image at once, not its hover image until the pointer leaves.
TEST_F(PaneView, ASelectedCellShowsItsBlackImageUnderThePointer)
{
    SettingCellButton b;
    CellLook look;
    look.enabled = true;
    look.hoverImageChange = true;
    look.image = look.originalImage = "icon";
    look.currentImage = "black_icon";
    look.hoverImage = "hover_icon";
    b.setLook(look);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&b, &enter);
    EXPECT_EQ(b.shownImage(), "hover_icon");
    look.on = true;
    look.image = "black_icon";
    b.setLook(look);
    EXPECT_EQ(b.shownImage(), "black_icon");
}

static CellLook textCellLook();

// A reload under the pointer draws the cell as built: its normal image,
// background and title colour, until the pointer enters again.
TEST_F(PaneView, AReloadUnderThePointerDropsTheHoverLook)
{
    for (bool sameLook : {true, false}) {
        SCOPED_TRACE(sameLook ? "the same look again" : "a new look");
        SettingCellButton b;
        b.resize(64, 64);
        CellLook look = textCellLook();
        look.hoverImageChange = true;
        look.imagePosition = ImagePosition::above;
        look.image = look.originalImage = "icon";
        look.hoverImage = "hover_icon";
        b.setLook(look);
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&b, &enter);
        ASSERT_EQ(b.shownImage(), "hover_icon");
        ASSERT_EQ(b.shownBackground(), Palette::buttonhoverColor());
        ASSERT_EQ(b.shownTitleColor(), Palette::buttonTexthoverColor());
        if (!sameLook)
            look.first = "AF-C";
        b.setLook(look);
        EXPECT_EQ(b.shownImage(), "icon");
        EXPECT_EQ(b.shownBackground(), Palette::buttonNormalColor());
        EXPECT_EQ(b.shownTitleColor(), Palette::buttonTextNormalColor());
        EXPECT_EQ(screens::grab(b).pixelColor(32, 4), platform::ui::toQColor(Palette::buttonNormalColor()));
        QCoreApplication::sendEvent(&b, &enter);
        EXPECT_EQ(b.shownImage(), "hover_icon") << "entered again";
        EXPECT_EQ(b.shownTitleColor(), Palette::buttonTexthoverColor());
    }
}

// Under the pointer an enabled cell that is not selected takes the hover
// background; leaving, an enabled cell takes grey 56, or the selection's
// colour when selected. A disabled cell keeps its own.
TEST_F(PaneView, CellsTakeTheHoverBackgroundUnderThePointer)
{
    using platform::ui::Color;
    struct Case {
        const char* what;
        bool enabled;
        bool on;
        Color own;
        Color entered;
        Color left;
    };
    const Case cases[] {
        {"enabled", true, false, Palette::buttonNormalColor(), Palette::buttonhoverColor(), Palette::Colorsgrey_56()},
        {"selected", true, true, Palette::Primary_100(), Palette::Primary_100(), Palette::Primary_100()},
        {"disabled", false, false, Palette::buttondisabledBGColor(), Palette::buttondisabledBGColor(),
            Palette::buttondisabledBGColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingCellButton b;
        b.resize(64, 64);
        CellLook look;
        look.enabled = c.enabled;
        look.on = c.on;
        look.background = c.own;
        b.setLook(look);
        EXPECT_EQ(b.shownBackground(), c.own);
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&b, &enter);
        EXPECT_EQ(b.shownBackground(), c.entered);
        const QImage under = screens::grab(b);
        EXPECT_EQ(under.pixelColor(32, 32), platform::ui::toQColor(c.entered));
        EXPECT_TRUE(screens::save(under, std::string("cell_hover_") + c.what));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&b, &leave);
        EXPECT_EQ(b.shownBackground(), c.left);
        EXPECT_TRUE(screens::save(screens::grab(b), std::string("cell_left_") + c.what));
    }
}

// An enabled text cell in its plain colours.
static CellLook textCellLook()
{
    CellLook look;
    look.enabled = true;
    look.first = "AF-S";
    look.titleColor = Palette::buttonTextNormalColor();
    look.background = Palette::buttonNormalColor();
    return look;
}

// A left-button press or release at the middle of a 64-point cell.
static void pressAt(SettingCellButton& b, QEvent::Type type)
{
    const QPointF at(32, 32);
    QMouseEvent e(type, at, b.mapToGlobal(at), Qt::LeftButton,
        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&b, &e);
}

// A 64-point text cell that counts its presses in `pressed`.
static void countPresses(SettingCellButton& b, int& pressed)
{
    b.resize(64, 64);
    b.setLook(textCellLook());
    b.onPress = [&pressed](SettingCellButton&) { ++pressed; };
}

// Under the pointer a text cell that is not selected draws its title in the
// hover colour, and back in its own as the pointer leaves; held down, an
// enabled cell takes the pressed colour until it is let go.
TEST_F(PaneView, ACellsTitleLightensUnderThePointerAndAHeldCellLooksPressed)
{
    using platform::ui::Color;
    SettingCellButton b;
    b.resize(64, 64);
    b.setLook(textCellLook());
    EXPECT_EQ(b.shownTitleColor(), Palette::buttonTextNormalColor());
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&b, &enter);
    EXPECT_EQ(b.shownTitleColor(), Palette::buttonTexthoverColor());
    const auto mouse = [&b](QEvent::Type type) { pressAt(b, type); };
    mouse(QEvent::MouseButtonPress);
    EXPECT_EQ(b.shownBackground(), Palette::buttonPressedColor());
    EXPECT_EQ(b.shownTitleColor(), Palette::buttonTextNormalColor());
    EXPECT_EQ(screens::grab(b).pixelColor(32, 4), platform::ui::toQColor(Palette::buttonPressedColor()));
    mouse(QEvent::MouseButtonRelease);
    EXPECT_EQ(b.shownBackground(), Palette::buttonhoverColor());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&b, &leave);
    EXPECT_EQ(b.shownTitleColor(), Palette::buttonTextNormalColor());
}

// A held icon cell shows its plain image, whatever it showed under the
// pointer or as the selected cell, and goes back to that on release; a cell
// without a plain image keeps what it shows.
TEST_F(PaneView, AHeldIconCellShowsItsPlainImage)
{
    struct Case {
        const char* what;
        bool on;
        const char* original;
        const char* held;
        const char* released;
    };
    const Case cases[] = {
        {"hovered", false, "icon_P", "icon_P", "hover_icon_P"},
        {"selected", true, "icon_P", "icon_P", "black_icon_P"},
        {"no plain image", false, "", "hover_icon_P", "hover_icon_P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingCellButton b;
        b.resize(64, 64);
        CellLook look;
        look.enabled = true;
        look.on = c.on;
        look.imagePosition = ImagePosition::only;
        look.hoverImageChange = true;
        look.image = c.on ? "black_icon_P" : "icon_P";
        look.hoverImage = "hover_icon_P";
        look.originalImage = c.original;
        look.currentImage = "black_icon_P";
        b.setLook(look);
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&b, &enter);
        const auto mouse = [&b](QEvent::Type type) { pressAt(b, type); };
        mouse(QEvent::MouseButtonPress);
        EXPECT_EQ(b.shownImage(), c.held);
        mouse(QEvent::MouseButtonRelease);
        EXPECT_EQ(b.shownImage(), c.released);
    }
}

// An image cell without a hover, plain or selected image of its own takes
// the application's button faces under the pointer and when it leaves.
TEST_F(PaneView, ACellWithoutItsOwnHoverImagesTakesTheButtonFaces)
{
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        SettingCellButton b;
        CellLook look;
        look.enabled = true;
        look.on = on;
        look.hoverImageChange = true;
        b.setLook(look);
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&b, &enter);
        EXPECT_EQ(b.shownImage(), on ? "" : "buttonbtn_bgsetting_btn-hover");
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&b, &leave);
        EXPECT_EQ(b.shownImage(), on ? "buttonbtn_bgsetting_btn-current" : "buttonbtn_bgsetting_btn-normal");
    }
}

// Once a cell has acted, a second press before the pointer leaves shows no
// pressed look (its release still reports); entering again brings it back.
TEST_F(PaneView, ACellShowsItsPressedLookOncePerHover)
{
    SettingCellButton b;
    int pressed = 0;
    countPresses(b, pressed);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    const auto mouse = [&b](QEvent::Type type) { pressAt(b, type); };
    for (const char* round : {"first hover", "entered again"}) {
        SCOPED_TRACE(round);
        QCoreApplication::sendEvent(&b, &enter);
        mouse(QEvent::MouseButtonPress);
        EXPECT_EQ(b.shownBackground(), Palette::buttonPressedColor());
        mouse(QEvent::MouseButtonRelease);
        mouse(QEvent::MouseButtonPress);
        EXPECT_EQ(b.shownBackground(), Palette::buttonhoverColor()) << "the second press of the hover";
        EXPECT_EQ(b.shownTitleColor(), Palette::buttonTexthoverColor());
        mouse(QEvent::MouseButtonRelease);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&b, &leave);
    }
    EXPECT_EQ(pressed, 4);
}

// A press dragged off the cell is over: the pressed look goes, dragging back
// does not bring it back, and the release there does not act.
TEST_F(PaneView, APressDraggedOffACellIsCancelled)
{
    SettingCellButton b;
    int pressed = 0;
    countPresses(b, pressed);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&b, &enter);
    const auto drag = [&b](QPointF at) {
        QMouseEvent e(QEvent::MouseMove, at, b.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&b, &e);
    };
    pressAt(b, QEvent::MouseButtonPress);
    drag(QPointF(40, 40));
    EXPECT_EQ(b.shownBackground(), Palette::buttonPressedColor()) << "moved within the cell";
    drag(QPointF(100, 32));
    // Off the cell it looks as the pointer's exit leaves it, whenever the
    // toolkit reports that exit.
    EXPECT_EQ(b.shownBackground(), Palette::Colorsgrey_56()) << "dragged off";
    EXPECT_EQ(b.shownTitleColor(), Palette::buttonTextNormalColor());
    drag(QPointF(32, 32));
    EXPECT_NE(b.shownBackground(), Palette::buttonPressedColor()) << "dragged back";
    pressAt(b, QEvent::MouseButtonRelease);
    EXPECT_EQ(pressed, 0);
    // The next press is a press of its own.
    pressAt(b, QEvent::MouseButtonPress);
    drag(QPointF(40, 40));
    pressAt(b, QEvent::MouseButtonRelease);
    EXPECT_EQ(pressed, 1);
}

// In the grid: the cell under the pointer drawn lighter than its neighbours.
TEST_F(PaneView, TheGridDrawsTheCellUnderThePointerInTheHoverColour)
{
    QM5LoadStrings("EN", "SolvaneLang.nlf");
    Grid g;
    g.connected = true;
    g.languageFile = true;
    ShootingSettingsPaneView view(false);
    view.reload(g.context(false, false, true));
    SettingCellButton* hovered = nullptr;
    SettingCellButton* other = nullptr;
    for (auto* cell : view.findChildren<SettingCellButton*>()) {
        if (!cell->isVisibleTo(&view) || !cell->look().enabled || cell->look().on)
            continue;
        (hovered ? other : hovered) = cell;
        if (other)
            break;
    }
    ASSERT_TRUE(hovered && other);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(hovered, &enter);
    const QImage shot = screens::grab(view);
    EXPECT_TRUE(screens::save(shot, "shootingsettings_photo_hover"));
    // Inside the rounded corner, clear of the icon and the title.
    const auto ground = [&](const QWidget* cell) { return shot.pixelColor(cell->mapTo(&view, QPoint(4, 4))); };
    EXPECT_EQ(ground(hovered), platform::ui::toQColor(Palette::buttonhoverColor()));
    EXPECT_EQ(ground(other), platform::ui::toQColor(Palette::buttonNormalColor()));
}

// A cell rebuilt takes its own background, under the pointer and once the
// pointer has gone.
TEST_F(PaneView, ACellRebuiltTakesItsOwnBackground)
{
    SettingCellButton b;
    CellLook look;
    look.enabled = true;
    look.background = Palette::buttonNormalColor();
    b.setLook(look);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&b, &enter);
    look.toolTip = "rebuilt";
    b.setLook(look);
    EXPECT_EQ(b.shownBackground(), Palette::buttonNormalColor());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&b, &leave);
    look.toolTip = "rebuilt again";
    b.setLook(look);
    EXPECT_EQ(b.shownBackground(), Palette::buttonNormalColor());
}

// The grid stands on Colorsblack_19 with rounded corners.
TEST_F(PaneView, TheGroundHasRoundedCorners)
{
    Grid g;
    ShootingSettingsPaneView view(false);
    view.reload(g.context());
    QImage shot(view.size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    view.render(&shot);
    const QColor ground = platform::ui::toQColor(Palette::Colorsblack_19());
    EXPECT_EQ(shot.pixelColor(view.width() / 2, 2), ground);
    EXPECT_NE(shot.pixelColor(0, 0), ground);
}

// While a modal window is open a rebuild gives the keyboard focus to the
// main window's cover, through the window the grid stands in; no cell takes it.
TEST_F(PaneView, WhileAModalWindowIsOpenTheWindowsCoverTakesTheFocus)
{
    struct Window : QWidget, HeaderWindow {
        void setTopConstraintConstant(double) override { }
        void markStackNeedsDisplay() override { }
        void focusOverlayButton() override { ++asked; }
        int asked = 0;
    } window;
    auto* view = new ShootingSettingsPaneView(false, &window);
    Grid g;
    view->reload(g.context());
    EXPECT_EQ(window.asked, 0);
    GridContext modal = g.context();
    modal.modalWindowOpen = true;
    view->reload(modal);
    EXPECT_EQ(window.asked, 1);
}

// A cell keeps what it painted only while its look stays: a changed look
// paints anew at once, the same look again paints as it first did, and a
// sharper target is painted at its own sharpness.
TEST_F(PaneView, CellsRepaintWhenTheirLookChanges)
{
    Grid g;
    ShootingSettingsPaneView view(false);
    view.reload(g.context());
    const QImage first = screens::grab(view);
    const QImage firstSharp = screens::grab(view, 2.0);
    g.camera.exposure().isoSettingCurrentIndex = 0;
    view.reload(g.context());
    const QImage changed = screens::grab(view);
    EXPECT_NE(changed, first);
    g.camera.exposure().isoSettingCurrentIndex = 2;
    view.reload(g.context());
    EXPECT_EQ(screens::grab(view), first);
    EXPECT_EQ(screens::grab(view, 2.0), firstSharp);
    EXPECT_EQ(screens::grab(view), first);
    // The same view drawn fresh gives the same picture as the one that kept its cells.
    g.camera.exposure().isoSettingCurrentIndex = 0;
    ShootingSettingsPaneView fresh(false);
    fresh.reload(g.context());
    EXPECT_EQ(screens::grab(fresh), changed);
}

// A pane on a camera model whose ISO sits at the last of three values,
// with a fake camera behind its write road.
struct PaneOnRoad {
    // `before`: changes to the camera model before the pane loads.
    explicit PaneOnRoad(bool allowed, std::function<void(solvane::bridge::DeviceDetails&)> before = {})
    {
        app.connectedDeviceDetails = std::make_shared<solvane::bridge::DeviceDetails>(Grid().camera);
        if (before)
            before(app.connectedDeviceDetails->edit());
        camera.lists[solvane::bridge::setting::Sensitivity] = {"100", "200", "400"};
        host.road = [this](solvane::camera::SettingWrite w) { road.submit(std::move(w)); };
        if (allowed) {
            host.facade = [this] { return &facade; };
            host.allowAll = true;
        }
        pane = std::make_unique<ShootingSettingsPaneController>(
            app, host, host, dialogs, false, view, solvane::panes::DetachedWindowContext {.host = detachedHost, .flags = &flags});
        pane->viewDidLoad();
    }
    // Records the rows it is asked to open; shows what the test says.
    struct Dialogs : solvane::shootingsettings::GridDialogs {
        explicit Dialogs(PaneOnRoad& p) : p(p) { }
        void pressDialog(const DialogRow& row, bool keepPlace) override
        {
            p.opened.emplace_back(row.className);
            p.keptPlace.push_back(keepPlace);
        }
        bool dialogShowing() override { return showing; }
        std::string_view dialogShowingClass() override { return showingClass; }
        PaneOnRoad& p;
        bool showing = false;
        std::string_view showingClass;
    };
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    solvane::panes::DetachedWindowFlags flags;
    DetachedWindowHostDouble detachedHost;
    std::vector<bool> keptPlace;
    settingpanetest::FakeCamera camera;
    solvane::camera::UndoListsOf<solvane::utilities::UndoRedoStacks> undo {app.undoRedo};
    std::vector<std::string> posts;
    solvane::camera::CameraRoad road {&camera, &undo,
        settingpanetest::roadHost([this] { return app.connectedDeviceDetails; }, {},
            [this](std::string_view n) { posts.emplace_back(n); }),
        "test"};
    ShootingSettingsPaneView view {false};
    solvane::bridge::AppController facade;
    GridHostDouble host;
    Dialogs dialogs {*this};
    std::unique_ptr<ShootingSettingsPaneController> pane;
    std::vector<std::string> opened;
};

TEST_F(PaneView, MenuShortcutsBeepWhenRefused)
{
    PaneOnRoad p(false);
    // Without a facade nothing is settable: every shortcut beeps and nothing else.
    platform::NotificationCenter::defaultCenter().post("isoForward_MenuShrotcutNotif");
    platform::NotificationCenter::defaultCenter().post("aperturePopUp_MenuShrotcutNotif");
    platform::RunLoop::main().runOnce(20ms);
    EXPECT_EQ(p.host.beeps, 2);
    EXPECT_TRUE(p.opened.empty());
    EXPECT_TRUE(p.camera.log().empty());

    // A click on a cell opens its row; an unclaimed item of the first section
    // opens the AE-lock dialog, one of the second nothing and keeps its selection.
    p.pane->sectionAction(0, 3);
    p.pane->sectionAction(0, 30);
    EXPECT_EQ(p.opened, (std::vector<std::string> {"ISOVC", "AELONVC"}));
    EXPECT_EQ(p.pane->selectedItem(), -1); // the row's dialog is not shown: nothing selected
    p.pane->sectionAction(1, 30);
    EXPECT_EQ(p.opened.size(), 2u);
    EXPECT_EQ(p.pane->selectedItem(), 30);

    // A pane that is gone hears nothing more.
    p.pane.reset();
    platform::NotificationCenter::defaultCenter().post("isoForward_MenuShrotcutNotif");
    EXPECT_EQ(p.host.beeps, 2);
}

// A click while no dialog shows forgets the user's move of the detached
// window (the next dialog goes beside the pane); while one shows, the move
// stands and the dialog keeps its place. A refused click forgets it too.
TEST_F(PaneView, AClickWhileNoDialogShowsForgetsTheMovedWindow)
{
    PaneOnRoad p(true);
    bool& showing = p.dialogs.showing;
    p.flags.isDetachWindowMoved = true;
    p.pane->sectionAction(0, 3);
    EXPECT_FALSE(p.flags.isDetachWindowMoved);
    showing = true;
    p.flags.isDetachWindowMoved = true;
    p.pane->sectionAction(0, 3);
    EXPECT_TRUE(p.flags.isDetachWindowMoved);
    EXPECT_EQ(p.keptPlace, (std::vector<bool> {false, true}));
    showing = false;
    p.app.connectedDeviceDetails.reset();
    p.pane->sectionAction(0, 3);
    EXPECT_FALSE(p.flags.isDetachWindowMoved);
    EXPECT_EQ(p.opened.size(), 2u);
}

TEST_F(PaneView, MenuStepsWriteDownTheCamerasRoad)
{
    PaneOnRoad p(true);
    // At the last value a forward step writes the position past the end all
    // the same: the camera refuses it and keeps its value; the entry stays.
    p.camera.values[solvane::bridge::setting::Sensitivity] = 2;
    p.camera.accept = false;
    p.pane->menuShortcut("isoForward_MenuShrotcutNotif");
    turnMainLoop([&] { return !p.posts.empty(); });
    EXPECT_EQ(p.app.connectedDeviceDetails->exposure().isoSettingCurrentIndex, 2);
    ASSERT_EQ(p.app.undoRedo.undoCount(), 1u);
    p.camera.accept = true;
    p.posts.clear();
    // A step back writes position 1; the model takes the camera's answer on the main thread.
    p.pane->menuShortcut("isoBack_MenuShrotcutNotif");
    turnMainLoop([&] { return !p.posts.empty(); });
    ASSERT_EQ(p.posts, std::vector<std::string> {"UpdateUINotif"});
    EXPECT_EQ(p.camera.values[solvane::bridge::setting::Sensitivity], 1);
    EXPECT_EQ(p.app.connectedDeviceDetails->exposure().isoSettingCurrentIndex, 1);
    ASSERT_EQ(p.app.undoRedo.undoCount(), 2u);
    // The pop-up shortcut opens the dialog of the cell that holds its button.
    p.pane->menuShortcut("releaseModePopUp_MenuShrotcutNotif");
    platform::RunLoop::main().runOnce(20ms);
    EXPECT_EQ(p.opened, std::vector<std::string> {"ReleaseModeVC"});
}

// The AE-lock step queued while a camera was there and run once it has gone
// (its undo lists emptied) leaves the lists alone: an entry there would undo
// onto the next camera.
TEST_F(PaneView, AnAELockStepWhoseCameraWentLeavesTheUndoListsAlone)
{
    PaneOnRoad p(true);
    p.pane->menuShortcut("aELockForward_MenuShrotcutNotif");
    ASSERT_EQ(p.host.beeps, 0);
    p.app.connectedDeviceDetails.reset();
    p.app.undoRedo.clearAll();
    platform::RunLoop::main().runOnce(20ms);
    EXPECT_EQ(p.app.undoRedo.undoCount(), 0u);
    EXPECT_TRUE(p.camera.log().empty());
}

// Steps pressed while the earlier ones are still on the camera's road start
// from the model as it is, which their answers have not reached yet: two
// quick presses write the same value. Once the model holds the camera's
// answer, the next step starts from there.
TEST_F(PaneView, QuickStepsBeforeTheAnswerAllStartFromTheModel)
{
    using Details = solvane::bridge::DeviceDetails;
    struct Case {
        const char* shortcut;
        std::int64_t target;
        std::int64_t next;
        void (*answer)(Details&, std::int32_t);
    };
    const Case cases[] = {
        {"isoBack_MenuShrotcutNotif", 1, 0, [](Details& d, std::int32_t i) { d.exposure().isoSettingCurrentIndex = i; }},
        {"apertureForward_MenuShrotcutNotif", 2, 3,
            [](Details& d, std::int32_t i) { d.exposure().apertureSettingCurrentIndex = i; }},
        {"exposureCompensationForward_MenuShrotcutNotif", 17, 18,
            [](Details& d, std::int32_t i) { d.exposure().exposureComp.ulValueIndex = i; }},
        {"flashCompensationBack_MenuShrotcutNotif", 6, 5,
            [](Details& d, std::int32_t i) { d.exposure().internalFlashComp.ulValueIndex = i; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortcut);
        PaneOnRoad p(true);
        p.host.road = nullptr; // the writes stay on their way
        const auto press = [&] {
            p.pane->menuShortcut(c.shortcut);
            platform::RunLoop::main().runOnce(20ms);
        };
        press();
        press();
        std::vector<std::int64_t> written;
        for (const auto& w : p.host.writes)
            written.push_back(w.value);
        EXPECT_EQ(written, (std::vector<std::int64_t> {c.target, c.target}));

        // The camera's answer in the model, then each write's hand-back.
        c.answer(p.app.connectedDeviceDetails->edit(), std::int32_t(c.target));
        for (auto& w : p.host.writes)
            if (w.refresh)
                w.refresh();
        p.host.writes.clear();
        press();
        ASSERT_EQ(p.host.writes.size(), 1u);
        EXPECT_EQ(p.host.writes[0].value, c.next);
    }
}

// The pane's diagnostics: a refresh's line on the posting thread before the
// refresh, and on standard output a pressed cell's line with its item, and the
// item and section of a choice in sections 1 and 2 only.
TEST_F(PaneView, RefreshesAndPressesLeaveTheirLines)
{
    PaneOnRoad p(true);
    const CapturedLog log;
    const auto kept = [&log](solvane::applog::Level level) {
        std::vector<std::string> l;
        for (const auto& [at, text] : log.lines)
            if (at == level)
                l.push_back(text);
        return l;
    };
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    EXPECT_EQ(kept(solvane::applog::Level::info), std::vector<std::string> {"updateUI-------->"})
        << "written before the main loop turns";
    SettingCellButton* cell = p.view.button(0, 3);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->isEnabled());
    cell->click();
    p.pane->sectionAction(1, 2);
    EXPECT_EQ(kept(solvane::applog::Level::output),
        (std::vector<std::string> {"5786 buttonactionNotification ----------------3", "2", "1"}));
    // The pane going out of sight says so.
    p.view.show();
    p.view.hide();
    EXPECT_EQ(kept(solvane::applog::Level::info),
        (std::vector<std::string> {"updateUI-------->", "reloadMainWindowcalled false -------1"}));
}

// A refresh builds the grid once and, when nothing shoots, once more; while
// a shooting runs only the first refresh builds it (each build tells the
// release of Bulb).
TEST_F(PaneView, WhileAShootingRunsOnlyTheFirstRefreshBuildsTheGrid)
{
    PaneOnRoad p(true);
    auto& marks = p.host.bulbMarks;
    const auto buildsOf = [&] {
        marks.clear();
        p.pane->updateUI();
        return marks.size();
    };
    EXPECT_EQ(buildsOf(), 2u);
    p.app.connectedDeviceDetails->edit().movie().isMovieRecordingStart = 1;
    EXPECT_EQ(buildsOf(), 1u);
    EXPECT_EQ(buildsOf(), 0u);
    p.app.connectedDeviceDetails->edit().movie().isMovieRecordingStart = 0;
    EXPECT_EQ(buildsOf(), 1u) << "the first refresh after the shooting builds it again";
    EXPECT_EQ(buildsOf(), 2u);
}

// Loading builds the grid only: a series running then gets its dialog at
// the first refresh.
TEST_F(PaneView, LoadingLeavesARunningFocusShiftSeriesToTheFirstRefresh)
{
    PaneOnRoad p(true, [](solvane::bridge::DeviceDetails& d) {
        d.isDeviceFullSupported = true;
        d.specialShooting().isFocusShiftShootingStart = 1;
    });
    EXPECT_TRUE(p.opened.empty());
    p.pane->updateUI();
    EXPECT_EQ(p.opened, std::vector<std::string> {"FocusShiftShootingVC"});
}

TEST_F(PaneView, ARunningFocusShiftSeriesGetsItsDialogBack)
{
    PaneOnRoad p(true);
    std::string_view& showing = p.dialogs.showingClass;
    auto& camera = p.app.connectedDeviceDetails->edit();
    camera.isDeviceFullSupported = true;
    p.opened.clear();
    // Nothing runs: the refresh opens nothing.
    p.pane->updateUI();
    EXPECT_TRUE(p.opened.empty());
    camera.specialShooting().isFocusShiftShootingStart = 1;
    p.pane->updateUI();
    ASSERT_EQ(p.opened, std::vector<std::string> {"FocusShiftShootingVC"});
    EXPECT_EQ(p.pane->selectedSection(), 2);
    EXPECT_EQ(p.pane->selectedItem(), 2);
    // Shown already: the next refresh leaves it.
    showing = "FocusShiftShootingVC";
    p.pane->updateUI();
    EXPECT_EQ(p.opened.size(), 1u);
    // A camera the grid does not fully support never reopens it.
    showing = {};
    camera.isDeviceFullSupported = false;
    p.pane->updateUI();
    EXPECT_EQ(p.opened.size(), 1u);
}

// The focus-shift heading is two lines of one part: its line spacing still
// stands between them, as it does in the pixel-shift cell.
TEST_F(PaneView, TheFocusShiftTitleSpacesItsTwoLines)
{
    Grid g;
    const GridContext ctx = g.context();
    CellLook look;
    for (int s = 0; s < sectionCount(ctx.layout); ++s)
        for (int i = 0; i < itemCount(ctx.layout, s); ++i)
            if (cellAt(ctx.codes, s, i) == CellId::FocusShift)
                look = buildCell(ctx, s, i);
    ASSERT_EQ(look.title(), "Focus\nshift");
    ASSERT_GT(look.lineSpace, 0);
    // The blank rows between the ink of the first line and the second,
    // within the cell's frame.
    const auto gapBetweenLines = [](const CellLook& l) {
        SettingCellButton b;
        b.setLook(l);
        b.resize(120, 90);
        QImage img(b.size(), QImage::Format_ARGB32);
        img.fill(Qt::black);
        b.render(&img);
        const int ground = qGray(img.pixel(img.width() / 2, 10));
        std::vector<bool> ink;
        for (int y = 10; y < img.height() - 10; ++y) {
            bool any = false;
            for (int x = 20; x < img.width() - 20 && !any; ++x)
                any = std::abs(qGray(img.pixel(x, y)) - ground) > 12;
            ink.push_back(any);
        }
        const auto first = std::find(ink.begin(), ink.end(), true);
        const auto blank = std::find(first, ink.end(), false);
        const auto second = std::find(blank, ink.end(), true);
        EXPECT_NE(second, ink.end()) << "two lines drawn";
        return int(second - blank);
    };
    CellLook unspaced = look;
    unspaced.lineSpace = 0;
    EXPECT_GT(gapBetweenLines(look), gapBetweenLines(unspaced));
}
