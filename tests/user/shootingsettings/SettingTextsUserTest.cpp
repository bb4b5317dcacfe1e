// What the grid, its dialogs and the status line say of the simulated Y 20's
// settings: every choice has its text and the order a photographer steps
// through, the release cell's burst count and self-timer delay, the colour
// temperature mode's icon, and the status line's ISO agrees with the ISO set.
#include "GridUser.h"

#include "app/shared/Constants.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <memory>

#include <QLabel>
#include <QLineEdit>

using namespace usertest;

namespace {

class SettingTextsUser : public GridUser {
protected:
    std::string statusLine()
    {
        auto* pane = shown("ShutterPaneViewController", &mainWindow());
        if (!pane)
            return "(no shutter pane)";
        for (auto* l : pane->findChildren<QLabel*>())
            if (l->isVisible() && l->text().contains("ISO"))
                return l->text().toStdString();
        return {};
    }
};

using Texts = std::vector<std::string>;

} // namespace

// The list dialogs differ only in their data: each shows the camera's choices
// with their titles, in order.
TEST_F(SettingTextsUser, ListDialogsShowEveryChoiceWithItsTitleInOrder)
{
    struct Case {
        CellId cell;
        const char* dialog;
        Texts rows;
    } cases[] = {
        {CellId::ShakeDamping, "ShakeDampingVC", {"Off", "Normal", "Sport"}},
        {CellId::ShadowBoost, "ShadowBoostVC", {"Off", "Low", "Normal", "High", "Extra high"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        QWidget* dialog = openDialog(c.cell, c.dialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(choiceTexts(dialog), c.rows);
        click(cell(c.cell)); // a second click closes it
        ASSERT_TRUE(waitUntil([&] { return shown(c.dialog) == nullptr; }));
    }
}

TEST_F(SettingTextsUser, PixelShiftOffersTheCountsAndDelaysTheCameraShoots)
{
    QWidget* dialog = openDialog(CellId::PixelShift, "PixelShiftShootingVC");
    ASSERT_NE(dialog, nullptr);
    std::vector<Texts> popUps;
    for (auto* box : dialog->findChildren<QComboBox*>())
        if (box->isVisible())
            popUps.push_back(items(*box));
    EXPECT_EQ(popUps, (std::vector<Texts> {{"4 shots", "8 shots", "16 shots", "32 shots"},
                          {"No delay", "1 s", "2 s", "3 s", "5 s", "10 s"}}));
}

// A burst's count of shots and the self-timer's seconds, each followed by "s".
TEST_F(SettingTextsUser, TheReleaseCellShowsTheBurstsCountAndTheDelay)
{
    QWidget* dialog = openDialog(CellId::ReleaseMode, "ReleaseModeVC");
    ASSERT_NE(dialog, nullptr);
    // Single, continuous low, continuous high, self-timer; a choice fills the rows anew.
    ASSERT_EQ(choices(dialog).size(), 4u);
    auto isCount = [](const std::string& t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    auto countWithS = [&](const std::string& t) {
        return t.size() > 1 && t.back() == 's' && isCount(t.substr(0, t.size() - 1));
    };
    for (std::size_t choice : {1u, 3u}) {
        SCOPED_TRACE(choice);
        pointAndClick([&] { return choices(dialog).at(choice); });
        EXPECT_TRUE(waitUntil([&] { return countWithS(cellText(CellId::ReleaseMode)); }))
            << cellText(CellId::ReleaseMode);
    }
}

// The photographer turns the camera to colour temperature on its body: the
// cell shows the mode's icon under its plain title.
TEST_F(SettingTextsUser, KelvinModeShowsItsIcon)
{
    const std::vector<std::uint8_t> kelvin {0x12, 0x80};
    ASSERT_EQ(camera().handle({0x1016, 0, {0x5005}}, &kelvin).code, 0x2001);
    auto* wb = cell(CellId::WhiteBalance);
    ASSERT_NE(wb, nullptr);
    EXPECT_TRUE(waitUntil([&] { return wb->look().originalImage.starts_with("color_temperature_setting"); }))
        << wb->look().originalImage;
    EXPECT_EQ(cellText(CellId::WhiteBalance).find('K'), std::string::npos) << cellText(CellId::WhiteBalance);
}

// Automatic ISO on, ISO 400 set: the status line says what the camera shoots at.
TEST_F(SettingTextsUser, TheStatusLineShowsTheIsoTheCameraShootsAt)
{
    ASSERT_EQ(cameraValue(0xD054), 1u) << "automatic ISO";
    ASSERT_EQ(cameraValue(0xD0B4), 6u) << "the code of ISO 400";
    EXPECT_TRUE(waitUntil([&] { return statusLine().find("ISO 400") != std::string::npos; })) << statusLine();
}

// The burst's count typed as in any text field: Backspace takes the digit
// back, and Up steps the count as the spin box's arrow does.
TEST_F(SettingTextsUser, TheCountOfShotsFieldTakesItsEditingKeys)
{
    QWidget* dialog = openDialog(CellId::ReleaseMode, "ReleaseModeVC");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(choices(dialog).size(), 4u);
    // Continuous low, picked with the real pointer: a tile takes the choice
    // the pointer last entered, and the refreshes rebuild the tiles under it,
    // so the pointer rests on the tile before the click.
    const QPoint spot = [&] {
        QAbstractButton* low = choices(dialog).at(1);
        return low->mapToGlobal(low->rect().center());
    }();
    desktop().moveTo(spot);
    ASSERT_TRUE(waitUntil([&] {
        const auto tiles = choices(dialog);
        return tiles.size() == 4 && tiles[1]->underMouse();
    })) << "the pointer did not reach the tile";
    desktop().clickAt(spot);
    QLineEdit* field = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (field = shown<QLineEdit>("stepperMinuteValueLabel")) && field->isEnabled(); }))
        << windowsNow();
    click(field);
    field->selectAll();
    // From the keyboard at a person's pace, with the dialog refreshing between
    // the keys as the camera's events and the typing itself make it do: the
    // selection, the emptied field and each digit stay as typed.
    const auto refreshed = [this] {
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
        // The dialog's refresh is queued on the main loop: a mark queued after it runs after it.
        auto done = std::make_shared<bool>(false);
        platform::RunLoop::main().post([done] { *done = true; });
        return waitUntil([done] { return *done; });
    };
    const struct {
        const char* key;
        const char* text;
    } keys[] = {{"2", "2"}, {"BackSpace", ""}, {"4", "4"}};
    for (const auto& k : keys) {
        ASSERT_TRUE(refreshed());
        pressGlobalKey(k.key);
        EXPECT_TRUE(waitUntil([&] { return field->text() == k.text; }))
            << "after " << k.key << ": \"" << field->text().toStdString() << "\"";
        settle(150ms);
    }
    ASSERT_TRUE(refreshed());
    EXPECT_EQ(field->text().toStdString(), "4");
    pressGlobalKey("Up");
    EXPECT_TRUE(waitUntil([&] { return field->text() == "5"; })) << field->text().toStdString();
}
