// The keys the menus name are the keys that act: after the shooting keys are
// changed in the options, the menus show the new ones and the new ones shoot;
// the keys the grid's tooltips name are the setting shortcuts' menu keys.
#include "UserTest.h"

#include "app/options/ValuePopUp.h"
#include "app/panes/shootingsettings/view/SettingCellButton.h"

#include <QAbstractButton>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <string>

using namespace usertest;

namespace {

class KeysUser : public UserTest {
protected:
    // A menu item by its titles, whether or not it is enabled; null when missing.
    QAction* menuItem(const QStringList& path)
    {
        auto* bar = mainWindow().findChild<QMenuBar*>();
        if (!bar)
            return nullptr;
        QList<QAction*> actions = bar->actions();
        for (qsizetype level = 0; level < path.size(); ++level) {
            const auto found = std::find_if(actions.begin(), actions.end(),
                [&](QAction* a) { return QString(a->text()).remove('&') == path[level]; });
            if (found == actions.end())
                return nullptr;
            if (level + 1 == path.size())
                return *found;
            if (!(*found)->menu())
                return nullptr;
            actions = (*found)->menu()->actions();
        }
        return nullptr;
    }
    std::string label(const QStringList& path)
    {
        QAction* a = menuItem(path);
        return a ? a->shortcut().toString(QKeySequence::PortableText).toStdString() : "<no item>";
    }
    // The options opened from the menu, the given shooting keys chosen
    // (pop-up name, key), and OK.
    void chooseKeys(const std::vector<std::pair<QString, QString>>& keys)
    {
        withModal([&] { chooseMenu({"Environment", "Options..."}); },
            [&](QWidget& options) {
                for (const auto& [name, key] : keys) {
                    auto* popUp = shown<solvane::options::ValuePopUp>(name, &options);
                    ASSERT_NE(popUp, nullptr) << name.toStdString();
                    const int index = popUp->popUp().findText(key);
                    ASSERT_GE(index, 0) << key.toStdString();
                    popUp->popUp().setCurrentIndex(index);
                }
                click(shown("okButton", &options));
            });
        ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    }
};

// The camera's shutter speed (its list index).
constexpr std::uint16_t kShutterSpeed = 0xD100;

const QStringList kRelease {"Camera", "Release Shutter"};
const QStringList kAutofocus {"Camera", "Autofocus"};
const QStringList kMovie {"Camera", "Start/Stop Movie Recording"};
const QStringList kOptions {"Environment", "Options..."};

} // namespace

TEST_F(KeysUser, ShootingKeysChangedInTheOptionsLabelNoMenuItemAndAreTheReleaseKey)
{
    ASSERT_NO_FATAL_FAILURE(chooseKeys({{"photographyKey", "3"}, {"afKey", "4"}, {"videoKey", "5"}}));
    // The keys act as hot keys alone: their menu items name none.
    EXPECT_EQ(label(kRelease), "");
    EXPECT_EQ(label(kAutofocus), "");
    EXPECT_EQ(label(kMovie), "");

    ASSERT_TRUE(bringToFront(mainWindow()));
    const auto before = savedFiles().size();
    pressGlobalKey("3", Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return savedFiles().size() >= before + 2; }, 20s)) << "the new release key did nothing";
}

TEST_F(KeysUser, AShootingKeyTakesTheMenuItemKeyItMatchesAndGivesItBack)
{
    ASSERT_NO_FATAL_FAILURE(chooseKeys({{"photographyKey", "D"}}));
    EXPECT_EQ(label(kRelease), "");
    EXPECT_EQ(label(kOptions), "");
    ASSERT_NO_FATAL_FAILURE(chooseKeys({{"photographyKey", "1"}}));
    EXPECT_EQ(label(kRelease), "");
    EXPECT_EQ(label(kOptions), "Ctrl+D");
}

TEST_F(KeysUser, TheKeysTheGridsTooltipsNameAreTheSettingShortcutsKeysAndAct)
{
    using solvane::shootingsettings::CellId;
    const auto cellOf = [&](CellId id) -> solvane::shootingsettings::SettingCellButton* {
        for (auto* w : mainWindow().findChildren<QAbstractButton*>())
            if (auto* b = dynamic_cast<solvane::shootingsettings::SettingCellButton*>(w);
                b && b->isVisible() && b->look().cell == id)
                return b;
        return nullptr;
    };
    const auto tipOf = [&](CellId id) {
        auto* b = cellOf(id);
        return b ? b->toolTip().toStdString() : std::string("(no cell)");
    };
    struct Item {
        CellId cell;
        const char* menuItem;
        const char* menuKey;
        const char* tipLine; // the tooltip's line that names the same key
    };
    const Item items[] = {
        {CellId::ExposureMode, "Exposure Mode...", "Alt+X", "Alt + X"},
        {CellId::ShutterSpeed, "Shutter Speed...", "Alt+S", "Alt + S"},
        {CellId::ShutterSpeed, "Shutter Speed Up", "S", "] : S"},
        {CellId::ShutterSpeed, "Shutter Speed Down", "Shift+S", "] : Shift + S"},
        {CellId::ISO, "ISO Sensitivity...", "Alt+I", "Alt + I"},
    };
    for (const Item& i : items) {
        EXPECT_EQ(label({"Environment", "Shooting Settings", i.menuItem}), i.menuKey) << i.menuItem;
        EXPECT_NE(tipOf(i.cell).find(i.tipLine), std::string::npos) << tipOf(i.cell);
    }

    ASSERT_TRUE(bringToFront(mainWindow()));
    const auto start = cameraValue(kShutterSpeed);
    ASSERT_TRUE(start.has_value());
    const auto shownSpeed = [&] { return cellOf(CellId::ShutterSpeed) ? cellOf(CellId::ShutterSpeed)->look().first : std::string(); };
    const std::string before = shownSpeed();
    pressGlobalKey("s");
    EXPECT_TRUE(waitUntil([&] { return cameraValue(kShutterSpeed) != start; })) << "S did not step the shutter speed";
    // The user steps back once the cell shows the step.
    EXPECT_TRUE(waitUntil([&] { return shownSpeed() != before; })) << "the cell still shows " << before;
    // The grid shows a step while its write is on its way, before the
    // program's model holds the camera's answer, and a step pressed then aims
    // from the old value, as a second quick press does: the user's Shift+S
    // comes after the answer is in.
    settle(1s);
    // Back at the main window first, as before every key below.
    ASSERT_TRUE(bringToFront(mainWindow())) << "before Shift+S: " << windowsNow();
    const auto stepped = cameraValue(kShutterSpeed);
    const auto text = [](std::optional<std::uint64_t> v) { return v ? std::to_string(*v) : std::string("none"); };
    pressGlobalKey("s", Qt::ShiftModifier);
    EXPECT_TRUE(waitUntil([&] { return cameraValue(kShutterSpeed) == start; }))
        << "Shift+S did not step it back: from " << text(stepped) << " to " << text(cameraValue(kShutterSpeed))
        << ", start " << text(start) << "; " << windowsNow();

    // The exposure mode is the camera's own while the computer does not hold its controls.
    chooseMenu({"Camera", "Camera Controls Enabled"});
    ASSERT_TRUE(waitUntil([&] { return cellOf(CellId::ExposureMode) && cellOf(CellId::ExposureMode)->look().enabled; }));
    struct Opens {
        const char* key;
        const char* dialog;
    };
    for (const Opens& o : {Opens {"i", "ISOVC"}, Opens {"x", "ExposureModeVC"}, Opens {"s", "ShutterSpeedVC"}}) {
        ASSERT_TRUE(bringToFront(mainWindow())) << "before Alt+" << o.key << ": " << windowsNow();
        pressGlobalKey(o.key, Qt::AltModifier);
        // The dialog comes up with the focus, as the user sees it before the next key.
        EXPECT_TRUE(waitUntil([&] {
            auto* d = shown(o.dialog);
            return d && QApplication::activeWindow() == d->window();
        })) << "Alt+" << o.key << " opened no " << o.dialog << ": " << windowsNow();
        // The same key again closes the dialog, as a second click on its cell does.
        // The user goes back to the main window first: a press sent while the
        // focus is still on its way there, or on its way to the new dialog,
        // races the window manager.
        if (shown(o.dialog)) {
            ASSERT_TRUE(bringToFront(mainWindow())) << o.dialog << " shown: " << windowsNow();
            pressGlobalKey(o.key, Qt::AltModifier);
            EXPECT_TRUE(waitUntil([&] { return shown(o.dialog) == nullptr; })) << o.dialog << " stayed open";
        }
    }
}
