// The options window over an options.json that lacks records, as a file of
// an older version or one edited by hand does: the photography shortcut row
// is there with its fallbacks and can be set, the serial number's digits
// read 0 and two typed digits raise them, and OK keeps what the window showed.
#include "UserTest.h"

#include "app/settings/SettingsStore.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/Program.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/utilities/Utilities.h"
#include "platform/folders/Folders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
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

// Every field that the window shows with a fallback left out of its record.
void withoutShownFields(solvane::settings::OptionsModal& options)
{
    auto& lv = options.LVSetting;
    for (auto* f : {&lv.lvTouchViewType, &lv.numberofRow, &lv.numberOfCol, &lv.gridThick, &lv.lvDisplayGrid_check,
             &lv.lvGridShowDiagonal_check})
        f->reset();
    auto& env = options.Enviormental;
    env.Notification_Sound.reset();
    env.Display_Size.reset();
    auto keyless = [](auto& record) {
        for (auto* f : {&(record.*std::remove_cvref_t<decltype(record)>::kSwitch), &record.ctrl_check,
                 &record.cmd_check, &record.shift_check, &record.alt_check})
            f->reset();
        record.alt_range.reset();
    };
    keyless(*env.ShortcutKey->Photography);
    keyless(*env.ShortcutKey->AF);
    keyless(*env.ShortcutKey->Video);
    auto& t = options.Transfer;
    t.prefix.reset();
    t.suffix.reset();
    auto& nc = *t.name_convention;
    nc.type.reset();
    for (auto* f : {&nc.Serial->seperator, &nc.Serial->start_number, &nc.Serial->digits, &nc.Date->dateDigits,
             &nc.Date->startDateNumber, &nc.Date->seperator, &nc.Date->date, &nc.Interval->seperator,
             &nc.Interval->date, &nc.Interval->interval})
        f->reset();
}

class ShownFieldsUser : public UserTest {
protected:
    ShownFieldsUser() { writeOptions(withoutShownFields); }
};

// The serial rule without a separator: the window shows none.
class SerialWithoutSeparatorUser : public UserTest {
protected:
    SerialWithoutSeparatorUser()
    {
        writeOptions([](solvane::settings::OptionsModal& options) {
            options.Transfer.name_convention->Serial->seperator.reset();
        });
    }
};

// Shooting and AF both on, drawn alike: the key "A" and no modifier ticked,
// the first by its fallbacks, the second stored so.
class LookAlikeShortcutsUser : public UserTest {
protected:
    LookAlikeShortcutsUser()
    {
        writeOptions([](solvane::settings::OptionsModal& options) {
            auto& shoot = *options.Enviormental.ShortcutKey->Photography;
            shoot = {};
            shoot.photography_check = 1;
            auto& af = *options.Enviormental.ShortcutKey->AF;
            af = {};
            af.af_check = 1;
            af.ctrl_check = af.cmd_check = af.shift_check = af.alt_check = 0;
            af.alt_range = "A";
        });
    }
};

} // namespace

// OK stores what the window shows: each left-out field as its fallback.
TEST_F(ShownFieldsUser, OkStoresTheFallbacksTheWindowShows)
{
    withModal([&] { chooseMenu({"Environment", "Options..."}); },
        [&](QWidget& options) { click(shown("okButton", &options)); });
    const auto stored = solvane::settings::optionsStore().readJsonFile("options.json");
    ASSERT_TRUE(stored);
    const auto& lv = stored->LVSetting;
    const struct {
        const char* name;
        std::optional<std::int64_t> value;
        std::int64_t shown;
    } shownValues[] = {{"lvTouchViewType", lv.lvTouchViewType, 1}, {"numberofRow", lv.numberofRow, 3},
        {"numberOfCol", lv.numberOfCol, 3}, {"gridThick", lv.gridThick, 3},
        {"lvDisplayGrid_check", lv.lvDisplayGrid_check, 0},
        {"lvGridShowDiagonal_check", lv.lvGridShowDiagonal_check, 0},
        {"Notification_Sound", stored->Enviormental.Notification_Sound, 1},
        {"Display_Size", stored->Enviormental.Display_Size, 0}};
    for (const auto& v : shownValues)
        EXPECT_EQ(v.value, v.shown) << v.name;
    const auto& keys = stored->Enviormental.ShortcutKey;
    ASSERT_TRUE(keys && keys->Photography && keys->AF && keys->Video);
    auto expectShown = [](const auto& record, const char* name) {
        SCOPED_TRACE(name);
        EXPECT_EQ(record.*std::remove_cvref_t<decltype(record)>::kSwitch, 0);
        for (const auto& f : {record.ctrl_check, record.cmd_check, record.shift_check, record.alt_check})
            EXPECT_EQ(f, 0);
        EXPECT_EQ(record.alt_range, "A");
    };
    expectShown(*keys->Photography, "photography");
    expectShown(*keys->AF, "AF");
    expectShown(*keys->Video, "video");
    const auto& t = stored->Transfer;
    EXPECT_EQ(t.prefix, "");
    EXPECT_EQ(t.suffix, "");
    ASSERT_TRUE(t.name_convention && t.name_convention->Serial && t.name_convention->Date
        && t.name_convention->Interval);
    const auto& nc = *t.name_convention;
    EXPECT_EQ(nc.type, 0);
    EXPECT_EQ(nc.Serial->seperator, 3);
    EXPECT_EQ(nc.Serial->start_number, 0);
    EXPECT_EQ(nc.Serial->current_number, 0);
    EXPECT_EQ(nc.Serial->digits, 0);
    EXPECT_EQ(nc.Date->dateDigits, 2);
    EXPECT_EQ(nc.Date->seperator, 3);
    EXPECT_EQ(nc.Date->date, 0);
    // No control shows the date counter: it stays as the file had it.
    EXPECT_EQ(nc.Date->startDateNumber, std::nullopt);
    EXPECT_EQ(nc.Interval->seperator, 3);
    EXPECT_EQ(nc.Interval->date, 0);
    EXPECT_EQ(nc.Interval->interval, 0);
}

// The sample the transfer tab shows is the name the next shot gets.
TEST_F(SerialWithoutSeparatorUser, FilesAreNamedAsTheSampleAfterOk)
{
    std::string sample;
    withModal([&] { chooseMenu({"Camera", "Transfer Settings..."}); },
        [&](QWidget& options) {
            auto* field = shown<QLineEdit>("sample", &options);
            ASSERT_TRUE(field);
            sample = field->text().toStdString();
            click(shown("okButton", &options));
        });
    EXPECT_EQ(sample, "Img000");
    const auto& app = program().delegate().state();
    EXPECT_EQ(solvane::utilities::Utilities::createImageFileName(app), sample);
    ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_TRUE(bringToFront(mainWindow()));
    const auto before = savedFiles();
    pressGlobalKey("1", Qt::ControlModifier);
    // The shot's two files, once both have landed under their names (a
    // transfer writes a hidden file first).
    auto landed = [&] {
        std::vector<std::string> names;
        for (const auto& file : savedFiles())
            if (std::find(before.begin(), before.end(), file) == before.end() && !file.filename().string().starts_with('.'))
                names.push_back(file.filename().string());
        return names;
    };
    ASSERT_TRUE(waitUntil([&] { return landed().size() >= 2; }, 20s)) << "the release key did nothing";
    settle(1s);
    for (const auto& name : landed())
        EXPECT_EQ(name.substr(0, name.find('.')), sample) << name;
}

// Two shortcuts the window draws alike are refused, with the warning as a
// sheet on the options window.
TEST_F(LookAlikeShortcutsUser, DuplicateWarningIsASheetOnTheWindow)
{
    struct Seen {
        std::string text;
        Qt::WindowModality modality = Qt::NonModal;
        QWidget* over = nullptr;
    };
    std::vector<Seen> seen;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QMessageBox* box = nullptr;
        for (auto* w : QApplication::allWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                box = b;
        if (!box)
            return;
        seen.push_back({box->informativeText().toStdString(), box->windowModality(),
            box->parentWidget() ? box->parentWidget()->window() : nullptr});
        box->done(0);
    });
    answer.start(100);
    withModal([&] { chooseMenu({"Environment", "Options..."}); },
        [&](QWidget& options) {
            click(shown("okButton", &options));
            EXPECT_TRUE(waitUntil([&] { return !seen.empty(); }, 5s)) << "no warning: " << windowsNow();
            answer.stop();
            settle();
            EXPECT_TRUE(options.isVisible()) << "OK was accepted";
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].text, HvLocalizedString("IDS_ERROR_DUPLICATE_SHORTCUTKEY"));
            EXPECT_EQ(seen[0].modality, Qt::WindowModal);
            EXPECT_EQ(seen[0].over, &options);
            if (options.isVisible())
                click(shown("cancelButton", &options));
        });
    answer.stop();
}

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
