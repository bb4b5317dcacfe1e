// Setting dialogs as a photographer meets them in the assembled program: when
// they stay open and when they go, what a choice leaves behind once its
// dialog has gone, and the shutter speed's "Time" and "Bulb".
#include "UserTest.h"

#include "app/panes/savedestination/view/PCSelectionVC.h"
#include "app/panes/settingpane/view/RangeStepperView.h"
#include "app/panes/shootingsettings/view/SettingCellButton.h"
#include "app/panes/shutteraperture/view/ShutterSpeedVC.h"
#include "app/panes/whitebalance/view/WhiteBalanceVC.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/Program.h"

#include <QAbstractButton>

using namespace usertest;
using solvane::settingpane::PCSelectionVC;
using solvane::settingpane::SaveButton;
using solvane::settingpane::StepperArrow;
using solvane::shootingsettings::CellId;
using solvane::shutteraperture::ShutterSpeedVC;
using solvane::whitebalance::WhiteBalanceVC;

namespace {

// A grid cell by the setting it shows (the cell buttons carry no meta-object of their own).
solvane::shootingsettings::SettingCellButton* gridCell(QWidget& mainWindow, CellId id)
{
    for (auto* w : mainWindow.findChildren<QAbstractButton*>())
        if (auto* b = dynamic_cast<solvane::shootingsettings::SettingCellButton*>(w); b && b->isVisible() && b->look().cell == id)
            return b;
    return nullptr;
}

constexpr std::uint16_t kShutterSpeed = 0xD100, kElectronicQS = 0xD314, kSaveMedia = 0xD10B, kLiveViewSelector = 0xD1A6;
// The camera's code of "Time", which no shipped model offers.
constexpr std::int64_t kTime = 0xFFFFFFFD;

class DialogUser : public UserTest {
protected:
    QWidget* cell(CellId id) { return gridCell(mainWindow(), id); }
    // A click on a cell once it is enabled; the dialog it opens, or null.
    QWidget* openDialog(CellId id, const QString& dialog)
    {
        // The grid may be rebuilt meanwhile (a mode change): the cell is looked up afresh.
        const bool ready = waitUntil([&] { return cell(id) && cell(id)->isEnabled(); });
        EXPECT_TRUE(ready) << "no enabled cell";
        QWidget* c = cell(id);
        if (!ready || !c)
            return nullptr;
        click(c);
        waitUntil([&] { return shown(dialog) != nullptr; });
        return shown(dialog);
    }
    void setOnBody(std::uint16_t property, std::vector<std::uint8_t> value)
    {
        ASSERT_EQ(camera().handle({0x1016, 0, {property}}, &value).code, 0x2001);
    }
    // The camera's controls taken, live view on where the camera has it, then the tab.
    void switchTo(const char* tab, std::uint64_t selector)
    {
        auto* button = shown(tab, &mainWindow());
        ASSERT_TRUE(waitUntil([&] { return button && button->isEnabled(); })) << tab << " stays locked";
        click(button);
        ASSERT_TRUE(waitUntil([&] { return cameraValue(kLiveViewSelector) == selector; })) << tab;
    }
};

} // namespace

// Electronic QS belongs to movie mode, the only mode its cell is shown in:
// a press keeps the dialog open and reaches the camera; leaving movie mode
// closes it.
TEST_F(DialogUser, ElectronicQSStaysOpenInMovieModeAndGoesWithIt)
{
    ASSERT_NO_FATAL_FAILURE(switchToMovie());
    // The switch closes the dialogs once the camera reports its new mode: a
    // user opens the dialog once the movie grid stands.
    ASSERT_TRUE(waitUntil([&] { return cell(CellId::ElectronicQS) && cell(CellId::ElectronicQS)->isEnabled(); }));
    settle(1s);
    QWidget* dialog = openDialog(CellId::ElectronicQS, "ElectronicIEVVC");
    ASSERT_TRUE(dialog) << "the electronic QS dialog did not open";
    click(shown("ONButton", dialog));
    ASSERT_TRUE(waitUntil([&] { return cameraValue(kElectronicQS) == 1u; })) << "ON did not reach the camera";
    settle(500ms); // the refresh that follows the write
    EXPECT_NE(shown("ElectronicIEVVC"), nullptr) << "the dialog went after its own press";
    click(shown("OFFButton", dialog));
    ASSERT_TRUE(waitUntil([&] { return cameraValue(kElectronicQS) == 0u; })) << "OFF did not reach the camera";
    settle(500ms);
    ASSERT_NE(shown("ElectronicIEVVC"), nullptr) << "the dialog went after its own press";

    ASSERT_NO_FATAL_FAILURE(switchTo("photoSelectionButton", 0));
    EXPECT_TRUE(waitUntil([&] { return shown("ElectronicIEVVC") == nullptr; }, 10s))
        << "the dialog stays open in still mode";
}

// In movie mode a destination chosen and the dialog replaced by the movie
// settings before the camera answered: the choice still goes into what the
// next connection restores.
class SaveDestinationUser : public DialogUser {
protected:
    void TearDown() override
    {
        DialogUser::TearDown(); // quitting writes the restore record
        if (!expectedRestored)
            return;
        const auto record = solvane::settings::restoreStore().readJsonFile(solvane::settings::kRestoreFileName);
        ASSERT_TRUE(record) << "no restore record after quitting";
        EXPECT_EQ(record->saveDestinationSetting, expectedRestored) << "the restore record keeps the old destination";
    }
    std::optional<std::int32_t> expectedRestored;
};

TEST_F(SaveDestinationUser, AChoiceWhoseDialogWasReplacedIsStillRestored)
{
    ASSERT_NO_FATAL_FAILURE(switchToMovie());
    auto* pc = shown("pcButton", &mainWindow());
    auto* format = shown("changeButton", &mainWindow());
    ASSERT_TRUE(waitUntil([&] { return pc && pc->isEnabled() && format && format->isEnabled(); }));
    settle(1s); // the switch's own closing of the dialogs is over
    click(pc);
    ASSERT_TRUE(waitUntil([&] { return shown("PCSelectionVC") != nullptr; }));
    auto* dialog = dynamic_cast<PCSelectionVC*>(shown("PCSelectionVC"));
    ASSERT_TRUE(dialog);
    // Movies go to the card, or to the computer and the card: the one not current.
    const SaveButton choice = cameraValue(kSaveMedia) == 0u ? SaveButton::pcCard : SaveButton::card;
    const std::int32_t value = choice == SaveButton::card ? 0 : 2;
    ASSERT_TRUE(waitUntil([&] { return dialog->deviceButton(choice).isEnabled(); }));
    // Two clicks in a row, faster than the camera answers.
    click(&dialog->deviceButton(choice));
    click(format);
    ASSERT_TRUE(waitUntil([&] { return shown("VideoSettingVC") != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return cameraValue(kSaveMedia) == std::uint64_t(value); })) << value;
    expectedRestored = value;
    // The choice goes into the restore record once the camera's answer has
    // reached the program.
    EXPECT_TRUE(waitUntil([&] {
        const auto& restore = program().delegate().state().restoreSetting;
        return restore && restore->saveDestinationSetting == value;
    })) << "the program kept the old destination for the next connection";
}

// A camera that offers "Time": its right arrows step forward from it,
// skipping "Bulb"; its left arrows have nowhere to go.
class TimeUser : public DialogUser {
protected:
    TimeUser()
    {
        adjustCamera = [](sim::CameraModel& m) {
            for (auto& p : m.properties)
                if (p.code == kShutterSpeed)
                    p.values.emplace_back(std::in_place_type<std::int64_t>, kTime);
        };
    }
};

TEST_F(TimeUser, TheRightArrowsStepForwardFromTime)
{
    setOnBody(kShutterSpeed, {0xFD, 0xFF, 0xFF, 0xFF});
    ASSERT_TRUE(waitUntil([&] { return gridCell(mainWindow(), CellId::ShutterSpeed)->look().title() == "Time"; }))
        << gridCell(mainWindow(), CellId::ShutterSpeed)->look().title();
    auto* dialog = dynamic_cast<ShutterSpeedVC*>(openDialog(CellId::ShutterSpeed, "ShutterSpeedVC"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->shutterValueLabel().text(), "Time");
    EXPECT_FALSE(dialog->stepper().arrow(StepperArrow::left).isEnabled());
    EXPECT_FALSE(dialog->stepper().arrow(StepperArrow::leftDouble).isEnabled());
    ASSERT_TRUE(dialog->stepper().arrow(StepperArrow::right).isEnabled()) << "no way forward from Time";
    EXPECT_TRUE(dialog->stepper().arrow(StepperArrow::rightDouble).isEnabled());
    click(&dialog->stepper().arrow(StepperArrow::right));
    ASSERT_TRUE(waitUntil([&] { return cameraValue(kShutterSpeed) != std::uint64_t(kTime); }, 10s));
    // "Time" and "Bulb" stand first in the camera's list: the next is its first ordinary speed.
    const std::string first = dialog->shutterMinValueLabel().text();
    EXPECT_TRUE(waitUntil([&] { return dialog->shutterValueLabel().text().rfind(first, 0) == 0; }, 5s))
        << dialog->shutterValueLabel().text() << " is not the first speed " << first;
    EXPECT_TRUE(dialog->stepper().arrow(StepperArrow::right).isEnabled());
    EXPECT_FALSE(dialog->stepper().arrow(StepperArrow::left).isEnabled()) << "left of the first speed";
}

// Opened while the camera is at Bulb, the shutter dialog's slider stands at
// the speed used before Bulb.
TEST_F(DialogUser, OpenedInBulbTheSliderStandsAtTheSpeedBefore)
{
    auto* dialog = dynamic_cast<ShutterSpeedVC*>(openDialog(CellId::ShutterSpeed, "ShutterSpeedVC"));
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->shutterValueLabel().text(), "1/125");
    const double before = dialog->stepper().slider().value();
    ASSERT_GT(before, 0);
    click(&dialog->checkBox());
    ASSERT_TRUE(waitUntil([&] { return cameraValue(kShutterSpeed) == 0xFFFFFFFFu; }, 10s));
    ASSERT_TRUE(waitUntil([&] { return dialog->shutterValueLabel().text() == "Bulb"; }));
    click(cell(CellId::ShutterSpeed));
    ASSERT_TRUE(waitUntil([&] { return shown("ShutterSpeedVC") == nullptr; }));

    dialog = dynamic_cast<ShutterSpeedVC*>(openDialog(CellId::ShutterSpeed, "ShutterSpeedVC"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->shutterValueLabel().text(), "Bulb");
    EXPECT_EQ(dialog->stepper().slider().value(), before);
    EXPECT_FALSE(dialog->stepper().arrow(StepperArrow::right).isEnabled()) << "arrows in Bulb";
}

// The camera in automatic white balance: the pane's window is wide enough
// for every automatic title as the radio draws it.
TEST_F(DialogUser, TheAutomaticWhiteBalanceTitlesHaveTheirRoom)
{
    auto* dialog = dynamic_cast<WhiteBalanceVC*>(openDialog(CellId::WhiteBalance, "WhiteBalanceVC"));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->autoView().isVisible(); })) << "the camera is not in automatic";
    settle();
    EXPECT_LE(dialog->width(), dialog->window()->width());
    for (std::size_t i = 0; i < solvane::whitebalance::kAutoChoices.size(); ++i) {
        const NSButton_Hover& b = dialog->autoRadio(i);
        QFont f = b.font();
        f.setPointSizeF(b.titleFontSize());
        f.setWeight(QFont::Medium);
        // The radio mark and its gaps take 24 on the left, the inset 6 on the right.
        const int needed = QFontMetrics(f).horizontalAdvance(QString::fromStdString(b.title())) + 30;
        EXPECT_LE(needed, b.width()) << b.title();
    }
}
