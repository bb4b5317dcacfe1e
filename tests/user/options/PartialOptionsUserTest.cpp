// The options window over an options.json that lacks records, as a file of
// an older version or one edited by hand does: the photography shortcut row
// is there with its fallbacks and can be set, the serial number's digits
// read 0 and two typed digits raise them, and OK keeps what the window showed.
#include "UserTest.h"

#include "app/settings/SettingsStore.h"
#include "platform/folders/Folders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace usertest;

namespace {

// The options.json the program starts with: the first-run options as `edit` leaves them.
void writeOptions(const std::function<void(solvane::settings::OptionsModal&)>& edit)
{
    auto options = solvane::settings::OptionsModal::defaults();
    edit(options);
    std::filesystem::create_directories(platform::folders::productPreferencesFolder());
    EXPECT_TRUE(solvane::settings::optionsStore().createWriteFile(options));
}

class PartialOptionsUser : public UserTest {
protected:
    PartialOptionsUser()
    {
        writeOptions([](solvane::settings::OptionsModal& options) {
            options.Enviormental.ShortcutKey->Photography.reset();
            options.Transfer.name_convention->Serial.reset();
        });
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

// A Serial record without "digits", with the underscore separator.
class SerialWithoutDigitsUser : public UserTest {
protected:
    SerialWithoutDigitsUser()
    {
        writeOptions([](solvane::settings::OptionsModal& options) {
            auto& serial = *options.Transfer.name_convention->Serial;
            serial.digits.reset();
            serial.seperator = 0;
        });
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
    EXPECT_EQ(stored->Enviormental.ShortcutKey->Photography->photography_check, 1);
}

// The digit count the window shows for the absent "digits" is 0, and two
// digits typed into the start number raise it to 2: the label, the sample
// and what OK stores.
TEST_F(SerialWithoutDigitsUser, TwoTypedDigitsRaiseTheCountTheLabelShows)
{
    withModal([&] { chooseMenu({"Camera", "Transfer Settings..."}); },
        [&](QWidget& options) {
            auto* start = shown<QLineEdit>("serialStartNumber", &options);
            QWidget* digits = shown("serialNumberDigits", &options);
            auto* sample = shown<QLineEdit>("sample", &options);
            ASSERT_TRUE(start && digits && sample);
            EXPECT_EQ(digits->findChild<QLabel*>()->text().toStdString(), "0");
            start->setFocus();
            start->selectAll();
            QTest::keyClicks(start, "12");
            EXPECT_EQ(start->text().toStdString(), "12");
            EXPECT_EQ(digits->findChild<QLabel*>()->text().toStdString(), "2");
            EXPECT_EQ(sample->text().toStdString(), "Img_12");
            click(shown("okButton", &options));
        });
    const auto stored = solvane::settings::optionsStore().readJsonFile("options.json");
    ASSERT_TRUE(stored && stored->Transfer.name_convention && stored->Transfer.name_convention->Serial);
    EXPECT_EQ(stored->Transfer.name_convention->Serial->digits, 2);
    EXPECT_EQ(stored->Transfer.name_convention->Serial->start_number, 12);
}
