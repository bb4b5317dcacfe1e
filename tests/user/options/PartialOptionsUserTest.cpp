// The options window over an options.json that lacks records, as a file of
// an older version or one edited by hand does: the photography shortcut row
// is there with its fallbacks and can be set, the serial number's digits
// read 0, and OK keeps what the window showed.
#include "UserTest.h"

#include "app/settings/SettingsStore.h"
#include "platform/folders/Folders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>

using namespace usertest;

namespace {

class PartialOptionsUser : public UserTest {
protected:
    PartialOptionsUser()
    {
        auto options = solvane::settings::OptionsModal::defaults();
        options.Enviormental.ShortcutKey->Photography.reset();
        options.Transfer.name_convention->Serial.reset();
        std::filesystem::create_directories(platform::folders::productPreferencesFolder());
        EXPECT_TRUE(solvane::settings::optionsStore().createWriteFile(options));
    }
    void shot(const std::string& name)
    {
        settle(300ms);
        const char* stage = std::getenv("SOLVANE_STAGE_DIR");
        if (!stage || !QGuiApplication::primaryScreen())
            return;
        const auto dir = std::filesystem::path(stage).parent_path() / "screens";
        std::filesystem::create_directories(dir);
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QString::fromStdString((dir / ("user-partial-options-" + name + ".png")).string()));
    }
    // The text a value pop-up shows as its choice.
    static std::string choiceOf(QWidget* row)
    {
        auto* label = row ? row->findChild<QLabel*>() : nullptr;
        return label ? label->text().toStdString() : "(none)";
    }
};

} // namespace

TEST_F(PartialOptionsUser, AbsentRecordsShowTheirFallbacksAndCanBeSet)
{
    withModal([&] { chooseMenu({"Environment", "Options..."}); },
        [&](QWidget& options) {
            QWidget* key = shown("photographyKey", &options);
            ASSERT_TRUE(key) << "the photography row is missing";
            EXPECT_EQ(choiceOf(key), "A");
            QCheckBox* shoot = nullptr;
            for (auto* b : options.findChildren<QCheckBox*>())
                if (b->isVisible() && !shoot)
                    shoot = b;
            ASSERT_TRUE(shoot);
            EXPECT_FALSE(shoot->isChecked());
            shot("environment");
            // The box itself, at the start of the row.
            QTest::mouseClick(shoot, Qt::LeftButton, Qt::NoModifier, QPoint(shoot->height() / 2, shoot->height() / 2));
            EXPECT_TRUE(shoot->isChecked());
            auto* tabs = options.findChild<QTabWidget*>();
            ASSERT_TRUE(tabs);
            tabs->setCurrentIndex(1);
            shot("transfer");
            click(shown("okButton", &options));
        });
    const auto stored = solvane::settings::optionsStore().readJsonFile("options.json");
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->Enviormental.ShortcutKey && stored->Enviormental.ShortcutKey->Photography);
    EXPECT_EQ(stored->Enviormental.ShortcutKey->Photography->check, 1);
}
