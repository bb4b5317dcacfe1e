// The shooting-settings grid and its dialogs as a photographer uses them on
// the simulated Y 20: the shutter speed stepped from its dialog and from the
// menu, Bulb known from the camera itself, and a slider moved just before its
// dialog goes.
#include "GridCells.h"
#include "UserTest.h"

#include "app/panes/settingpane/view/RangeStepperView.h"
#include "app/panes/shutteraperture/view/ShutterSpeedVC.h"

#include <QTest>

using namespace usertest;
using solvane::shootingsettings::CellId;
using solvane::settingpane::RangeStepperView;
using solvane::settingpane::StepperArrow;

namespace {

constexpr std::uint16_t kShutterSpeed = 0xD100, kAperture = 0x5007, kIso = 0xD0B4, kExposureComp = 0x5010;
constexpr std::uint32_t kBulb = 0xFFFFFFFF;

class ShootingSettingsUser : public UserTest {
protected:
    // Opens a cell's dialog with a click and waits until it shows.
    QWidget* openDialog(CellId id, const QString& dialog)
    {
        auto* cell = gridCell(mainWindow(), id);
        EXPECT_TRUE(cell) << "no cell";
        if (!cell)
            return nullptr;
        // The cells take the camera's settings once the connection has read them.
        EXPECT_TRUE(waitUntil([&] { return cell->isEnabled(); })) << "the cell stays disabled";
        click(cell);
        EXPECT_TRUE(waitUntil([&] { return shown(dialog) != nullptr; })) << dialog.toStdString();
        return shown(dialog);
    }
    // Sets a property on the camera's body, as its dials do.
    void setOnBody(std::uint16_t property, std::vector<std::uint8_t> value)
    {
        ASSERT_EQ(camera().handle({0x1016, 0, {property}}, &value).code, 0x2001);
    }
    // A click on the slider at the given share of its width.
    void clickSlider(RangeStepperView& stepper, double share)
    {
        auto& slider = stepper.slider();
        ASSERT_TRUE(slider.isVisible() && slider.isEnabled());
        QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(int(slider.width() * share), slider.height() / 2));
    }
};

} // namespace

// The arrows and the menu's Shutter Speed Up step the ordinary speed of a
// camera whose flicker reduction is off, and each step reaches the camera;
// the speed reads as the camera lists it.
TEST_F(ShootingSettingsUser, TheShutterSpeedStepsFromItsDialogAndFromTheMenu)
{
    auto* dialog = dynamic_cast<solvane::shutteraperture::ShutterSpeedVC*>(
        openDialog(CellId::ShutterSpeed, QStringLiteral("ShutterSpeedVC")));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->shutterValueLabel().text(), "1/125");
    EXPECT_EQ(gridCell(mainWindow(), CellId::ShutterSpeed)->look().title(), "1/125");
    for (StepperArrow a : {StepperArrow::right, StepperArrow::leftDouble, StepperArrow::left, StepperArrow::rightDouble}) {
        const auto before = cameraValue(kShutterSpeed);
        click(&dialog->stepper().arrow(a));
        EXPECT_TRUE(waitUntil([&] { return cameraValue(kShutterSpeed) != before; }, 10s)) << int(a);
        settle();
    }
    const auto beforeMenu = cameraValue(kShutterSpeed);
    chooseMenu({"Environment", "Shooting Settings", "Shutter Speed Up"});
    EXPECT_TRUE(waitUntil([&] { return cameraValue(kShutterSpeed) != beforeMenu; }, 10s));
}

// Bulb chosen in the dialog reads "Bulb" there, not a fine speed left behind.
TEST_F(ShootingSettingsUser, TheShutterDialogSaysBulbInBulb)
{
    auto* dialog = dynamic_cast<solvane::shutteraperture::ShutterSpeedVC*>(
        openDialog(CellId::ShutterSpeed, QStringLiteral("ShutterSpeedVC")));
    ASSERT_TRUE(dialog);
    click(&dialog->checkBox());
    ASSERT_TRUE(waitUntil([&] { return cameraValue(kShutterSpeed) == kBulb; }, 10s));
    EXPECT_TRUE(waitUntil([&] { return dialog->shutterValueLabel().text() == "Bulb"; }, 5s))
        << dialog->shutterValueLabel().text();
}

// A camera set to Bulb on its body, the shutter dialog never opened: the
// release button starts a bulb exposure, which the shutter pane shows.
TEST_F(ShootingSettingsUser, ABulbSetOnTheCameraReleasesABulbExposure)
{
    setOnBody(kShutterSpeed, {0xFF, 0xFF, 0xFF, 0xFF});
    ASSERT_TRUE(waitUntil([&] { return gridCell(mainWindow(), CellId::ShutterSpeed)->look().title() == "Bulb"; }))
        << "the grid does not show Bulb";
    click(shown("shootButton", &mainWindow()));
    EXPECT_TRUE(waitUntil([&] { return !withText(QStringLiteral("Bulb shooting"), &mainWindow()).empty(); }, 10s))
        << "released as a normal shot";
}

// A slider moved less than its pause before the dialog is closed by a second
// click on its cell still reaches the camera.
TEST_F(ShootingSettingsUser, ASliderMovedJustBeforeTheDialogClosesReachesTheCamera)
{
    struct Case {
        const char* what;
        CellId cell;
        const char* dialog;
        std::uint16_t property;
        std::function<RangeStepperView*(QWidget&)> stepper;
    };
    const auto only = [](QWidget& d) {
        RangeStepperView* found = nullptr;
        for (QWidget* w : d.findChildren<QWidget*>())
            if (auto* s = dynamic_cast<RangeStepperView*>(w); s && s->isVisible() && !found)
                found = s;
        return found;
    };
    const Case cases[] = {
        {"ISO", CellId::ISO, "ISOVC", kIso, only},
        {"aperture", CellId::Aperture, "ApertureVC", kAperture, only},
        {"shutter speed", CellId::ShutterSpeed, "ShutterSpeedVC", kShutterSpeed, only},
        {"exposure compensation", CellId::ExposureCompensation, "ExposureAdjVC", kExposureComp, only},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* dialog = openDialog(c.cell, QString::fromUtf8(c.dialog));
        ASSERT_TRUE(dialog);
        RangeStepperView* stepper = c.stepper(*dialog);
        ASSERT_TRUE(stepper);
        const auto before = cameraValue(c.property);
        const auto at = stepper->sliderPosition().value_or(0);
        const double share = at * 2 < stepper->slider().maxValue() ? 0.8 : 0.2;
        clickSlider(*stepper, share);
        ASSERT_NE(stepper->sliderPosition().value_or(at), at) << "the click moved nothing";
        click(gridCell(mainWindow(), c.cell));
        ASSERT_TRUE(waitUntil([&] { return shown(QString::fromUtf8(c.dialog)) == nullptr; }, 5s));
        EXPECT_TRUE(waitUntil([&] { return cameraValue(c.property) != before; }, 10s)) << "the write was dropped";
        settle();
    }
}
