#include "app/options/OptionsWindow.h"
#include "app/options/TransferEntries.h"

#include "app/controls/NSButton_Hover.h"

#include "app/shared/Constants.h"
#include "app/shared/Palette.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"
#include "platform/bundle/Bundle.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ColorQt.h"

#include "../../platform/ui/QtTestApp.h"
#include "../../platform/ui/Screens.h"
#include "../utilities/AppServicesDouble.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

using namespace solvane;
using options::OptionsWindow;

namespace {

// The fixture is the window's application: it names entries from `titles`
// (an entry without one by itself), answers the chooser with `chosen` and a
// removal with `removalAnswer` (the window's own alert when none is set),
// and keeps warnings and the tool-tip size it is told.
class OptionsWindowTest : public QtAppSuite, public options::OptionsApplication {
protected:
    OptionsWindowTest()
    {
        app.OptionObj = settings::OptionsModal::defaults();
        appServices.onSound = [this](const std::string& file) { played.push_back(file); };
    }
    // The shipped texts, but with date and time items that differ from their
    // patterns, so that the pop-ups show which of the two they read.
    void SetUp() override
    {
        const auto resources = platform::bundle::resourcesFolder();
        ASSERT_TRUE(resources);
        std::ifstream in(*resources / "SolvaneLang.nlf");
        std::ofstream out(folder() / "SolvaneLang.nlf");
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("IDS_OPTIONWINDOW_DATE_FORMAT_", 0) == 0)
                line.insert(line.find('"') + 1, "Text ");
            out << line << '\n';
        }
        out.close();
        const auto texts = folder();
        ASSERT_GT(QM5LoadStrings("EN", "SolvaneLang.nlf", &texts), 0);
    }
    options::OptionsWindowHost host(bool view150)
    {
        return {.app = app,
            .application = *this,
            .isView150 = view150,
            .transferEntries = {"", "org.example.Viewer.desktop"}};
    }

    std::string transferTitle(const std::string& entry) override
    {
        const auto t = titles.find(entry);
        return t == titles.end() ? entry : t->second;
    }
    bool liveViewShown() override { return liveView; }
    std::vector<QWidget*> titleBarWindows() override { return titleBars; }
    std::optional<std::string> chooseApplication(QWidget* parent) override
    {
        levelsWhileChoosing.push_back(parent ? platform::ui::windowLevel(*parent) : -1);
        return chosen;
    }
    settings::SettingsStore<settings::OptionsModal> store() override
    {
        return settings::SettingsStore<settings::OptionsModal>(folder(), "options.json", console);
    }
    void warn(QWidget*, const std::string& key) override { warnings.push_back(key); }
    // A sheet's warning is answered at once with `sheetAnswer`.
    void warnOnSheet(QWidget& window, const std::string& key, std::function<void(int)> answered) override
    {
        warnings.push_back(key);
        sheetsOn.push_back(&window);
        answered(sheetAnswer);
    }
    void confirmRemoval(QWidget& window, std::function<void(int)> answered) override
    {
        if (!removalAnswer)
            return options::confirmRemovalAlert(window, std::move(answered));
        answered(platform::ui::Alert::kFirstButtonReturn + (*removalAnswer ? 1 : 0));
    }
    void setToolTipSize(double points) override { toolTips = points; }
    void closed() override
    {
        ++closings;
        if (onClosed)
            onClosed();
    }
    std::filesystem::path folder()
    {
        auto f = std::filesystem::temp_directory_path() / "options-window";
        std::filesystem::create_directories(f);
        return f;
    }
    QLineEdit* field(OptionsWindow& w, int index) { return w.findChildren<QLineEdit*>().at(index); }
    // Three ways a window closes: Cancel, OK, the application's request.
    static void closeByWay(OptionsWindow& w, int way)
    {
        if (way == 0)
            w.cancelPressed();
        else if (way == 1)
            w.okPressed();
        else
            platform::NotificationCenter::defaultCenter().post(std::string(Constants::close_optionView_DisplayNotif));
    }
    // The pop-up of `count` items whose item `at` reads the text of `key`.
    QComboBox* comboWith(OptionsWindow& w, int count, int at, std::string_view key)
    {
        const QString title = QString::fromStdString(HvLocalizedString(key));
        for (auto* c : w.findChildren<QComboBox*>())
            if (c->count() == count && c->itemText(at) == title)
                return c;
        return nullptr;
    }

    // The environment's pop-ups, as the user chooses in them.
    void chooseSound(OptionsWindow& w, int index)
    {
        comboWith(w, 3, 1, "IDS_OPTIONWINDOW_NOTIFICATION_SOUND_1")->setCurrentIndex(index);
    }
    void chooseLargeSize(OptionsWindow& w) { comboWith(w, 2, 1, "IDS_OPTIONWINDOW_ICONSIZE_BIG")->setCurrentIndex(1); }

    // A shortcut switched on as Ctrl+K.
    template <class Record> static void ctrlK(Record& r)
    {
        r.*Record::kSwitch = r.ctrl_check = 1;
        r.cmd_check = r.shift_check = r.alt_check = 0;
        r.alt_range = "K";
    }
    // The photography and AF keys both switched on as Ctrl+K in the options the window opens on.
    void sameKeys()
    {
        auto& keys = *app.OptionObj->Enviormental.ShortcutKey;
        ctrlK(*keys.Photography);
        ctrlK(*keys.AF);
    }

    // The value label over a pop-up: what the user reads as its choice.
    static std::string labelOf(QComboBox* c)
    {
        auto* box = c ? dynamic_cast<options::ValuePopUp*>(c->parentWidget()) : nullptr;
        return box ? box->label().text().toStdString() : "(no value label)";
    }

    AppServicesDouble appServices;

    utilities::AppState app {appServices};
    std::map<std::string, std::string> titles {{"", "Do nothing"}, {"org.example.Viewer.desktop", "Viewer"}};
    bool liveView = false;
    std::vector<QWidget*> titleBars;
    int closings = 0;
    std::vector<QWidget*> sheetsOn;
    int sheetAnswer = platform::ui::Alert::kFirstButtonReturn;
    std::function<void()> onClosed;
    std::optional<std::string> chosen;
    std::vector<int> levelsWhileChoosing;
    std::optional<bool> removalAnswer;
    double toolTips = 0;
    std::ostringstream console;
    std::vector<std::string> warnings;
    std::vector<std::string> played;
};

} // namespace

// The three tabs at both sizes, for people to look at.
TEST_F(OptionsWindowTest, Screens)
{
    for (bool view150 : {false, true}) {
        OptionsWindow w(host(view150));
        EXPECT_EQ(w.width(), view150 ? 990 : 660);
        const char* names[] = {"environment", "transfer", "liveview"};
        for (int tab = 0; tab < 3; ++tab) {
            w.showTab(static_cast<OptionsWindow::Tab>(tab));
            EXPECT_TRUE(screens::save(w, std::string("options_") + names[tab] + (view150 ? "_150" : "")));
        }
    }
}

// OK and Cancel wear the settings face and swap to its hover form under the
// pointer; the transfer tab takes its fixed width.
TEST_F(OptionsWindowTest, ButtonFacesAndTransferTab)
{
    for (bool view150 : {false, true}) {
        OptionsWindow w(host(view150));
        for (const char* name : {"okButton", "cancelButton"}) {
            auto* b = w.findChild<NSButton_Hover*>(name);
            ASSERT_NE(b, nullptr) << name;
            EXPECT_EQ(b->imageName(), "buttonbtn_bgsetting_btn-normal");
            EXPECT_EQ(b->cornerRadius(), 4) << name;
            b->behaviour().mouseEntered();
            EXPECT_EQ(b->imageName(), "buttonbtn_bgsetting_btn-hover");
            b->behaviour().mouseExited();
            EXPECT_EQ(b->imageName(), "buttonbtn_bgsetting_btn-normal");
        }
        auto* tabs = w.findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabRect(1).width(), view150 ? 249 : 188);
    }
}

// Every check box of the window, the shortcut rows' fifteen and the live
// view's two, is titled with three spaces before its text, in the medium
// weight of the small size (13, 18 at 150 %).
TEST_F(OptionsWindowTest, CheckBoxTitlesStandThreeSpacesFromTheBox)
{
    std::multiset<std::string> expected;
    for (const char* key : {"IDS_OPTIONWINDOW_PHOTOGRAPHY_TITLE", "IDS_OPTIONWINDOW_AFPHOTOGRAPHY_TITLE",
             "IDS_OPTIONWINDOW_VIDEO_TITLE", "IDS_OPTIONWINDOW_GRID_DISPLAY_PREVIEW_LV",
             "IDS_OPTIONWINDOW_DISPLAYOF_DIAGONALLINE_LABEL_TITLE"})
        expected.insert("   " + HvLocalizedString(key));
    for (const char* key : {"IDS_OPTIONWINDOW_CTRL_TITLE", "IDS_OPTIONWINDOW_CMD_TITLE",
             "IDS_OPTIONWINDOW_SHIFT_TITLE", "IDS_OPTIONWINDOW_OPT_TITLE"})
        for (int row = 0; row < 3; ++row)
            expected.insert("   " + HvLocalizedString(key));
    for (bool view150 : {false, true}) {
        OptionsWindow w(host(view150));
        std::multiset<std::string> titled;
        for (auto* b : w.findChildren<QCheckBox*>()) {
            titled.insert(b->text().toStdString());
            EXPECT_EQ(b->font().pixelSize(), view150 ? 18 : 13) << b->text().toStdString();
            EXPECT_EQ(b->font().weight(), QFont::Medium) << b->text().toStdString();
        }
        EXPECT_EQ(titled, expected) << view150;
    }
}

// Typing a path into the prefix leaves only what a name may hold, and the
// sample follows the typing.
TEST_F(OptionsWindowTest, PrefixIsFilteredAsTyped)
{
    OptionsWindow w(host(false));
    w.showTab(OptionsWindow::Tab::transfer);
    QLineEdit* prefix = nullptr;
    for (auto* e : w.findChildren<QLineEdit*>())
        if (e->text() == QString::fromStdString(app.OptionObj->Transfer.prefix.value_or("")) && !e->isReadOnly()) {
            prefix = e;
            break;
        }
    ASSERT_NE(prefix, nullptr);
    prefix->clear();
    QTest::keyClicks(prefix, "../a/b");
    EXPECT_EQ(prefix->text().toStdString(), "ab");
    EXPECT_EQ(w.session().working.Transfer.prefix, "ab");
    EXPECT_EQ(w.sampleName().rfind("ab", 0), 0u) << w.sampleName();
}

// Keep in front raises the open options window to the pop-up-menu level and
// lowers it to the normal one; a window closed, or gone, it reaches no more.
TEST_F(OptionsWindowTest, KeepInFrontReachesTheOpenWindow)
{
    {
        OptionsWindow w(host(false));
        w.show();
        options::setOpenOptionsWindowInFront(true);
        EXPECT_EQ(platform::ui::windowLevel(w), platform::ui::kPopUpMenuWindowLevel);
        options::setOpenOptionsWindowInFront(false);
        EXPECT_EQ(platform::ui::windowLevel(w), platform::ui::kNormalWindowLevel);
        options::setOpenOptionsWindowInFront(true);
        EXPECT_EQ(platform::ui::windowLevel(w), platform::ui::kPopUpMenuWindowLevel);
        w.cancelPressed();
        ASSERT_FALSE(w.isVisible());
        options::setOpenOptionsWindowInFront(false);
        EXPECT_EQ(platform::ui::windowLevel(w), platform::ui::kPopUpMenuWindowLevel) << "a closed window was reached";
    }
    options::setOpenOptionsWindowInFront(false);
}

// Cancel, the title bar's close, Escape and the application's close request
// leave the application's options as they were, grid preview included, and
// give the shooting keys back once; OK (also by Return) applies and writes them.
TEST_F(OptionsWindowTest, CancelCloseAndOk)
{
    app.OptionObj->LVSetting.lvDisplayGrid_check = 1;
    liveView = true;
    const settings::OptionsModal before = *app.OptionObj;
    int updates = 0;
    auto& centre = platform::NotificationCenter::defaultCenter();
    const auto counting = centre.addObserver(
        std::string(Constants::shortcutKeyUpdateNotif), nullptr, [&updates](const platform::Notification&) { ++updates; });
    for (int way = 0; way < 4; ++way) {
        OptionsWindow w(host(false));
        w.show();
        w.session().working.LVSetting.numberofRow = 9;
        w.session().previewGrid(true);
        ASSERT_EQ(app.OptionObj->LVSetting.numberofRow, 9);
        updates = 0;
        if (way == 0)
            w.cancelPressed();
        else if (way == 1)
            w.close();
        else if (way == 2)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            centre.post(std::string(Constants::close_optionView_DisplayNotif));
        EXPECT_FALSE(w.isVisible()) << way;
        EXPECT_EQ(*app.OptionObj, before) << way;
        EXPECT_EQ(updates, 1) << way;
    }
    updates = 0;
    sameKeys();
    OptionsWindow refused(host(false));
    refused.okPressed();
    EXPECT_EQ(warnings, std::vector<std::string> {"IDS_ERROR_DUPLICATE_SHORTCUTKEY"});
    EXPECT_EQ(updates, 0);
    warnings.clear();
    app.OptionObj->Enviormental.ShortcutKey->AF->af_check = 0;
    OptionsWindow w(host(false));
    w.show();
    chooseSound(w, 2);
    QTest::keyClick(&w, Qt::Key_Return); // Return is OK
    EXPECT_EQ(updates, 2);
    centre.removeObserver(counting);
    EXPECT_EQ(app.OptionObj->Enviormental.Notification_Sound, 2);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(std::filesystem::exists(folder() / "options.json"));
}

// The last transfer entry adds the application the user picks before
// itself and chooses it; giving up keeps the choice that was.
TEST_F(OptionsWindowTest, ChoosingAnotherApplication)
{
    auto h = host(false);
    h.transferEntries = {"", "org.example.Viewer.desktop", "choose"};
    std::optional<std::string>& answer = chosen;
    answer = "/opt/tools/bin/viewer";
    titles["/opt/tools/bin/viewer"] = "Tool";
    std::ostringstream printed;
    app.console = &printed;
    OptionsWindow w(std::move(h));
    QComboBox* apps = nullptr;
    for (auto* c : w.findChildren<QComboBox*>())
        if (c->count() == 3 && c->itemText(1) == "Viewer")
            apps = c;
    ASSERT_NE(apps, nullptr);
    printed.str("");
    // An added application taken by a click is printed as one.
    apps->setCurrentIndex(1);
    EXPECT_EQ(printed.str(), "Left click!\n");
    printed.str("");
    answer.reset();
    apps->setCurrentIndex(2);
    EXPECT_EQ(printed.str(), "");
    EXPECT_EQ(apps->currentIndex(), 1);
    EXPECT_EQ(labelOf(apps), "Viewer");
    EXPECT_EQ(w.session().working.Transfer.image_transfer, "org.example.Viewer.desktop");
    answer = "/opt/tools/bin/viewer";
    apps->setCurrentIndex(2);
    // The chosen application's path is printed as the chooser hands it over.
    EXPECT_EQ(printed.str(), "/opt/tools/bin/viewer\n");
    EXPECT_EQ(apps->count(), 4);
    EXPECT_EQ(apps->currentIndex(), 2);
    EXPECT_EQ(labelOf(apps), "Tool");
    EXPECT_EQ(w.session().working.Transfer.image_transfer, "/opt/tools/bin/viewer");
    // While the chooser runs the window stands at the modal-panel level, after it at the pop-up-menu one.
    EXPECT_EQ(levelsWhileChoosing, (std::vector<int> {8, 8}));
    EXPECT_EQ(platform::ui::windowLevel(w), platform::ui::kPopUpMenuWindowLevel);
    EXPECT_EQ(w.session().working.Transfer.image_TransferApp_Array,
        (std::vector<std::string> {"", "org.example.Viewer.desktop", "/opt/tools/bin/viewer", "choose"}));
}

// Giving the chooser up leaves the label as it was: a stored application
// the list lacks stays the choice, and the label names it still.
TEST_F(OptionsWindowTest, GivingTheChooserUpLeavesTheLabel)
{
    app.OptionObj->Transfer.image_transfer = "/opt/gone";
    auto h = host(false);
    h.transferEntries = {"", "org.example.Viewer.desktop", "choose"};
    OptionsWindow w(std::move(h));
    QComboBox* apps = comboWith(w, 3, 2, "choose");
    ASSERT_NE(apps, nullptr);
    ASSERT_EQ(labelOf(apps), "/opt/gone");
    chosen.reset();
    apps->setCurrentIndex(2);
    EXPECT_EQ(levelsWhileChoosing.size(), 1u);
    EXPECT_EQ(apps->currentIndex(), 0);
    EXPECT_EQ(labelOf(apps), "/opt/gone");
    EXPECT_EQ(w.session().working.Transfer.image_transfer, "/opt/gone");
}

// A refused OK plays the warning sound of the applied sound set with its alert.
TEST_F(OptionsWindowTest, DuplicateKeysWarnWithTheWarningSound)
{
    app.restoreSetting.emplace();
    app.OptionObj->Enviormental.Notification_Sound = 2;
    app.OptionObj->Transfer.prefix = "";
    app.OptionObj->Transfer.suffix = "";
    sameKeys();
    OptionsWindow w(host(false));
    // The none rule chosen, then the prefix emptied: the refused OK still puts "Img" in the field.
    comboWith(w, 5, 4, "IDS_OPTIONWINDOW_NONE_TITLE")->setCurrentIndex(4);
    w.findChildren<QLineEdit*>().at(0)->setText("");
    w.okPressed();
    EXPECT_EQ(warnings, std::vector<std::string> {"IDS_ERROR_DUPLICATE_SHORTCUTKEY"});
    EXPECT_EQ(played, std::vector<std::string> {"2_warning.mp3"});
    const auto fields = w.findChildren<QLineEdit*>();
    EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [](QLineEdit* f) { return f->text() == "Img"; }));
}

// Names loaded with characters a file name cannot hold: a refused OK shows
// both fields as they would be stored.
TEST_F(OptionsWindowTest, ARefusedOkShowsBothNamesCleaned)
{
    app.OptionObj->Transfer.prefix = "a:b";
    app.OptionObj->Transfer.suffix = "c?d|";
    sameKeys();
    OptionsWindow w(host(false));
    ASSERT_EQ(field(w, 0)->text(), "a:b");
    ASSERT_EQ(field(w, 1)->text(), "c?d|");
    w.okPressed();
    ASSERT_EQ(warnings, std::vector<std::string> {"IDS_ERROR_DUPLICATE_SHORTCUTKEY"});
    EXPECT_EQ(field(w, 0)->text(), "ab");
    EXPECT_EQ(field(w, 1)->text(), "cd");
}

// The end of an edit in any of the naming fields cleans both names, puts
// "Img" in for the none rule with both empty, and refreshes the sample.
TEST_F(OptionsWindowTest, EndingAnEditCleansBothNames)
{
    app.OptionObj->Transfer.prefix = "a:b";
    app.OptionObj->Transfer.suffix = "c?d";
    {
        OptionsWindow w(host(false));
        QLineEdit* prefix = field(w, 0);
        QLineEdit* suffix = field(w, 1);
        QTest::keyClicks(suffix, "x");
        ASSERT_EQ(suffix->text(), "cdx");
        ASSERT_EQ(prefix->text(), "a:b");
        Q_EMIT suffix->editingFinished();
        EXPECT_EQ(prefix->text(), "ab");
        EXPECT_EQ(suffix->text(), "cdx");
        EXPECT_EQ(w.sampleName().find(':'), std::string::npos) << w.sampleName();
        EXPECT_EQ(w.sampleName().rfind("ab", 0), 0u) << w.sampleName();
    }
    app.OptionObj->Transfer.suffix = "e|f";
    {
        OptionsWindow w(host(false));
        Q_EMIT w.findChild<QLineEdit*>("serialStartNumber")->editingFinished();
        EXPECT_EQ(field(w, 0)->text(), "ab");
        EXPECT_EQ(field(w, 1)->text(), "ef");
    }
    app.OptionObj->Transfer.prefix = "::";
    app.OptionObj->Transfer.suffix = "";
    app.OptionObj->Transfer.name_convention->type = 4;
    {
        OptionsWindow w(host(false));
        ASSERT_EQ(field(w, 0)->text(), "::");
        Q_EMIT field(w, 0)->editingFinished();
        EXPECT_EQ(field(w, 0)->text(), "Img");
        EXPECT_EQ(w.sampleName(), "Img");
    }
}

// A new display size stores its tool-tip size and warns before closing.
TEST_F(OptionsWindowTest, DisplaySizeChangeWarns)
{
    OptionsWindow w(host(false));
    chooseLargeSize(w);
    w.okPressed();
    EXPECT_EQ(toolTips, 19);
    EXPECT_EQ(warnings, std::vector<std::string> {"IDS_WARNING_TEXTSIZE_CHANGED"});
    EXPECT_TRUE(played.empty()); // no restore record: the application counts as muted

    // With sound: the warning of the sound set just applied; muted: none.
    app.restoreSetting.emplace();
    for (bool mute : {false, true}) {
        app.restoreSetting->isMute = mute;
        app.OptionObj->Enviormental.Display_Size = 0;
        OptionsWindow again(host(false));
        chooseLargeSize(again);
        chooseSound(again, 2);
        again.okPressed();
    }
    EXPECT_EQ(played, std::vector<std::string> {"2_warning.mp3"});
}

// The display-size warning is a sheet on the options window: its OK closes
// the window, any other end leaves it open. The keys are told twice either way.
TEST_F(OptionsWindowTest, OnlyTheDisplaySizeWarningsOkCloses)
{
    int updates = 0;
    auto& centre = platform::NotificationCenter::defaultCenter();
    const auto counting = centre.addObserver(
        std::string(Constants::shortcutKeyUpdateNotif), nullptr, [&updates](const platform::Notification&) { ++updates; });
    for (const bool ok : {false, true}) {
        sheetsOn.clear();
        updates = 0;
        sheetAnswer = ok ? platform::ui::Alert::kFirstButtonReturn : platform::ui::Alert::kFirstButtonReturn + 1;
        app.OptionObj->Enviormental.Display_Size = 0;
        OptionsWindow w(host(false));
        w.show();
        chooseLargeSize(w);
        w.okPressed();
        EXPECT_EQ(sheetsOn, std::vector<QWidget*> {&w}) << ok;
        EXPECT_EQ(w.isVisible(), !ok) << ok;
        EXPECT_EQ(updates, 2) << ok;
    }
    centre.removeObserver(counting);
}

// The application's request to close the window discards the edits, as
// Cancel does; it does nothing while the window is not shown.
TEST_F(OptionsWindowTest, CloseRequestDiscardsTheEdits)
{
    app.OptionObj->LVSetting.lvDisplayGrid_check = 1;
    liveView = true;
    const settings::OptionsModal before = *app.OptionObj;
    OptionsWindow w(host(false));
    w.session().working.LVSetting.numberofRow = 9;
    w.session().previewGrid(true);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::close_optionView_DisplayNotif));
    EXPECT_EQ(app.OptionObj->LVSetting.numberofRow, 9);
    w.show();
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::close_optionView_DisplayNotif));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(*app.OptionObj, before);
}

// Loading: with no application to offer the transfer pop-up has no items
// and cannot be used, its label reading the do-nothing text; the none rule
// with nothing typed loads as "Img".
TEST_F(OptionsWindowTest, LoadingEmptyListAndNoneRule)
{
    auto& t = app.OptionObj->Transfer;
    t.name_convention->type = 4;
    t.prefix = "";
    t.suffix = "";
    auto h = host(false);
    h.transferEntries.clear();
    OptionsWindow w(std::move(h));
    const std::string doNothing = HvLocalizedString("IDS_OPTIONWINDOW_TRANSFER_OPTION_DONOTHING");
    QComboBox* apps = nullptr;
    for (auto* c : w.findChildren<QComboBox*>())
        if (labelOf(c) == doNothing)
            apps = c;
    ASSERT_NE(apps, nullptr);
    EXPECT_EQ(apps->count(), 0);
    EXPECT_FALSE(apps->isEnabled());
    EXPECT_EQ(w.session().working.Transfer.prefix, "Img");
    EXPECT_EQ(field(w, 0)->text(), "Img");
    EXPECT_EQ(w.sampleName(), "Img");
}

// Only an added application can be removed, and only once confirmed; the
// entry before it becomes the choice.
TEST_F(OptionsWindowTest, RemovingAnAddedApplication)
{
    auto h = host(false);
    h.transferEntries = {"", "org.example.Viewer.desktop", "/opt/v", "choose"};
    std::optional<bool>& confirm = removalAnswer;
    confirm = false;
    OptionsWindow w(std::move(h));
    const auto before = w.session().working.Transfer;
    w.removeTransferEntry(2);
    EXPECT_EQ(w.session().working.Transfer, before);
    confirm = true;
    w.removeTransferEntry(0);
    w.removeTransferEntry(3);
    w.removeTransferEntry(2);
    EXPECT_EQ(w.session().working.Transfer.image_TransferApp_Array,
        (std::vector<std::string> {"", "org.example.Viewer.desktop", "choose"}));
    EXPECT_EQ(w.session().working.Transfer.image_transfer, "org.example.Viewer.desktop");
    EXPECT_EQ(labelOf(comboWith(w, 3, 1, "Viewer")), "Viewer");
}

// A pick in the open list is a choice even of the item already selected:
// the do-nothing entry under the label of a stored application the list
// lacks, the added application already chosen (printed as a left click), a
// digit count under a stored count the list lacks. A pick or an arrow key
// that moves the choice is heard once.
TEST_F(OptionsWindowTest, PickingTheSelectedItemAgainIsAChoice)
{
    std::ostringstream printed;
    app.console = &printed;
    struct Case {
        const char* name;
        std::optional<std::string> storedApplication;
        std::optional<std::int64_t> storedDigits;
        // The pop-up: the transfer list (4 items), else the serial digit count.
        bool transfer;
        // Down on the closed pop-up, else a pick in its list.
        bool arrow;
        int pick;
        // The label before and after the pick.
        std::string before, label;
        std::string print;
    };
    const Case cases[] = {
        {"do nothing under an unlisted application", "/opt/gone", std::nullopt, true, false, 0, "/opt/gone", "Do nothing",
            ""},
        {"the added application chosen", "/opt/v", std::nullopt, true, false, 2, "Tool", "Tool", "Left click!\n"},
        {"two digits under nine", std::nullopt, 9, false, false, 0, "9", "2", ""},
        {"another application picked", "", std::nullopt, true, false, 2, "Do nothing", "Tool", "Left click!\n"},
        {"another application by the arrow", "org.example.Viewer.desktop", std::nullopt, true, true, 2, "Viewer", "Tool",
            "Left click!\n"},
    };
    titles["/opt/v"] = "Tool";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& t = app.OptionObj->Transfer;
        t.image_transfer = c.storedApplication;
        t.name_convention->Serial->digits = c.storedDigits;
        auto h = host(false);
        h.transferEntries = {"", "org.example.Viewer.desktop", "/opt/v", "choose"};
        OptionsWindow w(std::move(h));
        w.showTab(OptionsWindow::Tab::transfer);
        w.show();
        QComboBox* popUp = nullptr;
        for (auto* box : w.findChildren<QComboBox*>())
            if (c.transfer ? box->count() == 4 && box->itemText(3) == "choose" : box->count() == 7 && labelOf(box) == "9")
                popUp = box;
        ASSERT_NE(popUp, nullptr);
        ASSERT_EQ(labelOf(popUp), c.before);
        printed.str("");
        if (c.arrow) {
            QTest::keyClick(popUp, Qt::Key_Down);
        } else {
            popUp->showPopup();
            QAbstractItemView* list = popUp->view();
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
            list->setCurrentIndex(popUp->model()->index(c.pick, 0));
            QTest::keyClick(list, Qt::Key_Return);
            EXPECT_FALSE(list->isVisible());
        }
        EXPECT_EQ(popUp->currentIndex(), c.pick);
        EXPECT_EQ(labelOf(popUp), c.label);
        EXPECT_EQ(printed.str(), c.print);
        if (c.transfer)
            EXPECT_EQ(w.session().working.Transfer.image_transfer,
                (std::vector<std::string> {"", "org.example.Viewer.desktop", "/opt/v", "choose"})[std::size_t(c.pick)]);
        else
            EXPECT_EQ(w.session().working.Transfer.name_convention->Serial->digits, 2);
    }
}

// A right click chooses the do-nothing entry, the image browser and the
// last entry as a left click does; only an added application is offered
// for removal.
TEST_F(OptionsWindowTest, RightClickChoosesWhatCannotBeRemoved)
{
    auto h = host(false);
    const std::string browser = options::kImageBrowserDesktopId;
    h.transferEntries = {"", browser, "/opt/v", "choose"};
    app.OptionObj->Transfer.image_transfer = "/opt/v";
    removalAnswer = false;
    std::ostringstream printed;
    app.console = &printed;
    OptionsWindow w(std::move(h));
    auto& t = w.session().working.Transfer;
    printed.str("");
    w.rightClickEntry(1);
    EXPECT_EQ(t.image_transfer, browser);
    w.rightClickEntry(0);
    EXPECT_EQ(t.image_transfer, "");
    // Neither is an added application: no click is printed.
    EXPECT_EQ(printed.str(), "");
    // The last entry opens the chooser; given up, the choice stays.
    chosen = "/opt/other";
    w.rightClickEntry(3);
    EXPECT_EQ(t.image_transfer, "/opt/other");
    removalAnswer = true;
    w.rightClickEntry(2);
    EXPECT_EQ(t.image_TransferApp_Array, (std::vector<std::string> {"", browser, "/opt/other", "choose"}));
}

// A right click on the do-nothing entry already selected under the label of
// a stored application the list lacks chooses it, as a left click does.
TEST_F(OptionsWindowTest, RightClickOnTheSelectedDoNothingEntryChoosesIt)
{
    auto h = host(false);
    h.transferEntries = {"", "org.example.Viewer.desktop", "choose"};
    app.OptionObj->Transfer.image_transfer = "/opt/gone";
    std::ostringstream printed;
    app.console = &printed;
    OptionsWindow w(std::move(h));
    QComboBox* apps = comboWith(w, 3, 2, "choose");
    ASSERT_NE(apps, nullptr);
    ASSERT_EQ(apps->currentIndex(), 0);
    ASSERT_EQ(labelOf(apps), "/opt/gone");
    printed.str("");
    w.rightClickEntry(0);
    EXPECT_EQ(labelOf(apps), "Do nothing");
    EXPECT_EQ(w.session().working.Transfer.image_transfer, "");
    EXPECT_EQ(printed.str(), "");
}

// Without a host's answer the window asks with its own alert, a sheet on
// it: "NO" first, then "YES". The call returns while the sheet is up and the
// entry stays until the answer; "NO" and Escape keep it, "YES" removes it.
TEST_F(OptionsWindowTest, RemovalAlertIsASheetAnsweredNoOrYes)
{
    using platform::ui::Alert;
    struct Case {
        const char* name;
        const char* button; // clicked, else Escape
        int response;
        bool removed;
    };
    const Case cases[] = {{"NO", "NO", 1000, false}, {"YES", "YES", 1001, true}, {"Escape", nullptr, 1000, false}};
    std::ostringstream printed;
    app.console = &printed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = host(false);
        h.transferEntries = {"", "org.example.Viewer.desktop", "/opt/v", "choose"};
        OptionsWindow w(std::move(h));
        w.show();
        const auto before = w.session().working.Transfer;
        printed.str("");
        // An alert that runs its own loop is closed, so that it fails rather than hangs.
        bool returned = false;
        QTimer::singleShot(0, &w, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && !returned) {
                ADD_FAILURE() << "the removal waited for its alert";
                modal->close();
            }
        });
        w.removeTransferEntry(2);
        returned = true;
        auto* alert = w.findChild<Alert*>("removeApplicationAlert");
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->isVisible());
        EXPECT_TRUE(alert->isWindow());
        EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
        EXPECT_EQ(alert->parentWidget(), &w);
        EXPECT_EQ(alert->alertStyle(), Alert::Critical);
        EXPECT_EQ(alert->messageText(), "Warning");
        EXPECT_EQ(alert->informativeText(), "Do you want to Delete the selected App?");
        QStringList buttons;
        for (QPushButton* b : alert->alertButtons())
            buttons << b->text();
        EXPECT_EQ(buttons, (QStringList {"NO", "YES"}));
        // Nothing goes before the answer.
        EXPECT_EQ(printed.str(), "Right click!\n");
        EXPECT_EQ(w.session().working.Transfer, before);
        EXPECT_TRUE(screens::save(*alert, "options_remove_application_alert"));
        if (!c.button)
            QTest::keyClick(alert, Qt::Key_Escape);
        for (QPushButton* b : alert->alertButtons())
            if (c.button && b->text() == c.button)
                b->click();
        EXPECT_EQ(printed.str(), "Right click!\nreturnCode: " + std::to_string(c.response) + "\n");
        if (c.removed)
            EXPECT_EQ(w.session().working.Transfer.image_TransferApp_Array,
                (std::vector<std::string> {"", "org.example.Viewer.desktop", "choose"}));
        else
            EXPECT_EQ(w.session().working.Transfer, before);
    }
}

// The same-as-camera rule names files without prefix or suffix: their rows
// go away and the sample is empty; another rule brings them back.
TEST_F(OptionsWindowTest, SameAsCameraRuleTakesThePrefixRowsAway)
{
    OptionsWindow w(host(false));
    w.showTab(OptionsWindow::Tab::transfer);
    w.show();
    QComboBox* rule = comboWith(w, 5, 3, "IDS_OPTIONWINDOW_SAME_AS_CAMERA_LABEL_TITLE");
    ASSERT_NE(rule, nullptr);
    QLineEdit* prefix = field(w, 0);
    ASSERT_FALSE(prefix->isReadOnly());
    EXPECT_TRUE(prefix->isVisible());
    rule->setCurrentIndex(3);
    EXPECT_FALSE(prefix->isVisible());
    EXPECT_EQ(w.sampleName(), "");
    rule->setCurrentIndex(4);
    EXPECT_TRUE(prefix->isVisible());
    QApplication::processEvents(); // the page's layout settles
    EXPECT_TRUE(screens::save(w, "options_transfer_none_rule"));
    rule->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_TRUE(screens::save(w, "options_transfer_same_as_camera"));
}

// Each pop-up's value label names the stored choice on loading (a stored key
// and digit count as they stand) and every later choice; the pop-up itself
// draws the same whatever is chosen, and clicks on the label reach it.
TEST_F(OptionsWindowTest, ValueLabelsNameTheChoices)
{
    auto& o = *app.OptionObj;
    ASSERT_TRUE(o.Enviormental.ShortcutKey && o.Transfer.name_convention && o.Transfer.name_convention->Serial);
    o.Enviormental.Notification_Sound = 2;
    o.Enviormental.Display_Size = 1;
    o.Enviormental.ShortcutKey->Photography->alt_range = "\r";
    o.Enviormental.ShortcutKey->AF->alt_range = "a"; // not in the key list: the first item is selected
    o.LVSetting.lvTouchViewType = 3;
    o.LVSetting.gridThick = 9;
    o.Transfer.name_convention->Serial->seperator = 1;
    o.Transfer.name_convention->Serial->digits = 9; // beyond the list, kept until another is chosen
    ASSERT_TRUE(o.Transfer.name_convention->Date && o.Transfer.name_convention->Interval);
    o.Transfer.name_convention->Date->seperator = 2;
    o.Transfer.name_convention->Date->dateDigits = 4;
    o.Transfer.name_convention->Interval->seperator = 3;
    for (bool view150 : {false, true}) {
        OptionsWindow w(host(view150));
        struct Row {
            QComboBox* popUp;
            std::string loaded;
            int choose;
            std::string chosen;
        };
        const std::vector<Row> rows {
            {comboWith(w, 3, 2, "IDS_OPTIONWINDOW_NOTIFICATION_SOUND_2"), HvLocalizedString("IDS_OPTIONWINDOW_NOTIFICATION_SOUND_2"), 0,
                HvLocalizedString("IDS_OPTIONWINDOW_NONE_TITLE")},
            {comboWith(w, 4, 3, "IDS_OPTIONWINDOW_FUNCTION_LV_TOUCHED_NONE"),
                HvLocalizedString("IDS_OPTIONWINDOW_FUNCTION_LV_TOUCHED_NONE"), 0,
                HvLocalizedString("IDS_OPTIONWINDOW_FUNCTION_LV_TOUCHED_FOCUS_POINT")},
            {comboWith(w, 10, 9, "10"), "10", 0, "1"},
        };
        for (const Row& r : rows) {
            ASSERT_NE(r.popUp, nullptr) << r.loaded;
            EXPECT_EQ(labelOf(r.popUp), r.loaded);
            r.popUp->setCurrentIndex(r.choose);
            EXPECT_EQ(labelOf(r.popUp), r.chosen);
        }
        // The keys and the digit counts, found by their items; the display
        // sizes, dates and times read the language file's texts as they are.
        std::vector<QComboBox*> keys, digits, sizes;
        if (QComboBox* c = comboWith(w, 2, 0, "IDS_OPTIONWINDOW_ICONSIZE_STANDARD");
            c && c->itemText(1) == QString::fromStdString(HvLocalizedString("IDS_OPTIONWINDOW_ICONSIZE_BIG")))
            sizes.push_back(c);
        std::multiset<std::string> separators;
        for (auto* c : w.findChildren<QComboBox*>()) {
            if (c->count() == 38)
                keys.push_back(c);
            if (c->count() == 7 && c->itemText(0) == "2")
                digits.push_back(c);
            if (c->count() == 4 && c->itemText(1) == QString::fromStdString(HvLocalizedString("IDS_OPTIONWINDOW_HYPHEN_TITLE")))
                separators.insert(labelOf(c));
        }
        ASSERT_EQ(keys.size(), 3u);
        ASSERT_EQ(digits.size(), 2u);
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_NE(comboWith(w, 15, 14, "IDS_OPTIONWINDOW_DATE_FORMAT_mmdd"), nullptr);
        EXPECT_NE(comboWith(w, 6, 5, "IDS_OPTIONWINDOW_DATE_FORMAT_hhmm"), nullptr);
        EXPECT_EQ(labelOf(sizes[0]), sizes[0]->itemText(1).toStdString());
        EXPECT_EQ(labelOf(keys[0]), "Return");
        EXPECT_EQ(keys[0]->currentIndex(), 1);
        EXPECT_EQ(labelOf(keys[1]), "a");
        EXPECT_EQ(keys[1]->currentIndex(), 0);
        keys[1]->setCurrentIndex(2);
        EXPECT_EQ(labelOf(keys[1]), "A");
        EXPECT_EQ(separators,
            (std::multiset<std::string> {HvLocalizedString("IDS_OPTIONWINDOW_HYPHEN_TITLE"),
                HvLocalizedString("IDS_OPTIONWINDOW_SPACE_TITLE"), HvLocalizedString("IDS_OPTIONWINDOW_NONE_TITLE")}));
        if (labelOf(digits[0]) != "9")
            std::swap(digits[0], digits[1]);
        EXPECT_EQ(labelOf(digits[0]), "9");
        EXPECT_EQ(labelOf(digits[1]), "4");
        digits[0]->setCurrentIndex(3);
        EXPECT_EQ(labelOf(digits[0]), "5");
        EXPECT_EQ(w.session().working.Transfer.name_convention->Serial->digits, 5);

        auto* box = dynamic_cast<options::ValuePopUp*>(keys[0]->parentWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->label().font().pixelSize(), view150 ? 22 : 16);
        EXPECT_TRUE(box->label().testAttribute(Qt::WA_TransparentForMouseEvents));
        box->resize(box->sizeHint());
        QApplication::processEvents();
        const QImage space = keys[0]->grab().toImage();
        keys[0]->setCurrentIndex(30);
        EXPECT_EQ(keys[0]->grab().toImage(), space);
    }
}

// The title bar without its buttons: an uncustomised bar keeps its title
// and menu; putting the bar back leaves the other flags as they are now.
TEST(TitleBarButtons, Flags)
{
    using options::withoutTitleBarButtons;
    const Qt::WindowFlags plain = Qt::Window;
    EXPECT_EQ(withoutTitleBarButtons(plain), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    const Qt::WindowFlags custom = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    EXPECT_EQ(withoutTitleBarButtons(custom), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    EXPECT_EQ(options::withTitleBarOf(withoutTitleBarButtons(plain) | Qt::WindowStaysOnTopHint, plain),
        plain | Qt::WindowStaysOnTopHint);
}

// While the window is open the main and live-view windows offer no close,
// minimise or zoom button, to the window system too; however the window
// closes they get back exactly the flags they had, never hidden or moved.
TEST_F(OptionsWindowTest, TitleBarButtonsRestWhileOpen)
{
    struct Hides : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::Hide;
            return false;
        }
    } hides;
    QWidget main, live;
    live.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    main.setGeometry(40, 50, 300, 200);
    main.show();
    live.show();
    main.installEventFilter(&hides);
    live.installEventFilter(&hides);
    const Qt::WindowFlags mainBefore = main.windowFlags(), liveBefore = live.windowFlags();
    const QRect at = main.geometry();
    using platform::ui::WindowButton;
    for (int way = 0; way < 3; ++way) {
        auto h = host(false);
        titleBars = {&main, &live};
        OptionsWindow w(std::move(h));
        w.show();
        for (QWidget* window : {&main, &live}) {
            for (auto b : {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom})
                EXPECT_FALSE(platform::ui::isWindowButtonEnabled(*window, b)) << way;
            ASSERT_NE(window->windowHandle(), nullptr);
            EXPECT_EQ(window->windowHandle()->flags(), window->windowFlags()) << way;
        }
        EXPECT_TRUE(live.windowFlags() & Qt::WindowStaysOnTopHint);
        closeByWay(w, way);
        EXPECT_FALSE(w.isVisible()) << way;
        EXPECT_EQ(main.windowFlags(), mainBefore) << way;
        EXPECT_EQ(live.windowFlags(), liveBefore) << way;
        EXPECT_EQ(main.windowHandle()->flags(), mainBefore) << way;
    }
    EXPECT_EQ(hides.count, 0);
    EXPECT_TRUE(main.isVisible() && live.isVisible());
    EXPECT_EQ(main.geometry(), at);

    // A window that goes while the options are open is left alone.
    auto* gone = new QWidget;
    gone->show();
    auto h = host(false);
    titleBars = {&main, gone, nullptr};
    OptionsWindow w(std::move(h));
    delete gone;
    w.cancelPressed();
    EXPECT_EQ(main.windowFlags(), mainBefore);
}

// Every close leaves the modal run, has the application undo the opening
// once, and only then gives the title-bar buttons back and closes the
// colour panel.
TEST_F(OptionsWindowTest, TheApplicationIsUndoneBeforeTheTitleBarsComeBack)
{
    QWidget main;
    main.show();
    using platform::ui::WindowButton;
    for (int way = 0; way < 3; ++way) {
        titleBars = {&main};
        closings = 0;
        OptionsWindow w(host(false));
        w.show();
        w.findChild<QPushButton*>("gridColourButton")->click();
        auto* panel = w.findChild<QColorDialog*>("gridColourDialog");
        ASSERT_NE(panel, nullptr);
        bool hidden = false, buttonsResting = false, panelShown = false;
        onClosed = [&] {
            hidden = !w.isVisible();
            buttonsResting = !platform::ui::isWindowButtonEnabled(main, WindowButton::Close);
            panelShown = panel->isVisible();
        };
        closeByWay(w, way);
        EXPECT_EQ(closings, 1) << way;
        EXPECT_TRUE(hidden && buttonsResting && panelShown) << way;
        EXPECT_TRUE(platform::ui::isWindowButtonEnabled(main, WindowButton::Close)) << way;
        EXPECT_FALSE(panel->isVisible()) << way;
        onClosed = nullptr;
    }
}

// Over a main window with a style sheet, as the application has it, the
// titles and fields still take the label size of the display size.
TEST_F(OptionsWindowTest, TitlesTakeTheLabelSizeUnderAStyleSheet)
{
    QWidget main;
    main.setStyleSheet("QLabel#header { font-size: 13px; }");
    for (bool view150 : {false, true}) {
        OptionsWindow w(host(view150), &main);
        const QString title = QString::fromStdString(HvLocalizedString("IDS_OPTIONWINDOW_NOTIFICATION_SOUND_LABEL_TITLE"));
        QLabel* label = nullptr;
        for (auto* l : w.findChildren<QLabel*>())
            if (l->text() == title)
                label = l;
        ASSERT_NE(label, nullptr);
        w.show();
        EXPECT_EQ(QFontInfo(label->font()).pixelSize(), view150 ? 22 : 16);
        EXPECT_EQ(QFontInfo(field(w, 0)->font()).pixelSize(), view150 ? 22 : 16);
        w.cancelPressed();
    }
}

// Loading names what is stored even where the pop-up cannot show it: a
// serial number without a digit count (no number in the name) reads 0, a
// date counter without one reads 2, and an application the list lacks is
// named while the first entry is selected.
TEST_F(OptionsWindowTest, LabelsOfValuesThePopUpsLack)
{
    auto& nc = *app.OptionObj->Transfer.name_convention;
    nc.Serial->digits.reset();
    nc.Date->dateDigits.reset();
    app.OptionObj->Transfer.image_transfer = "org.example.Gone.desktop";
    auto h = host(false);
    titles["org.example.Gone.desktop"] = "Gone";
    OptionsWindow w(std::move(h));
    std::multiset<std::string> digits;
    for (auto* c : w.findChildren<QComboBox*>())
        if (c->count() == 7 && c->itemText(0) == "2") {
            EXPECT_EQ(c->currentIndex(), 0);
            digits.insert(labelOf(c));
        }
    EXPECT_EQ(digits, (std::multiset<std::string> {"0", "2"}));
    QComboBox* apps = comboWith(w, 2, 0, "Do nothing");
    ASSERT_NE(apps, nullptr);
    EXPECT_EQ(apps->currentIndex(), 0);
    EXPECT_EQ(labelOf(apps), "Gone");
}

// With the none rule, emptying the prefix while the suffix is empty puts
// "Img" back at once.
TEST_F(OptionsWindowTest, NoneRulePrefixComesBackAsTyped)
{
    app.OptionObj->Transfer.name_convention->type = 4;
    app.OptionObj->Transfer.prefix = "ab";
    app.OptionObj->Transfer.suffix = "";
    OptionsWindow w(host(false));
    QLineEdit* prefix = field(w, 0);
    ASSERT_EQ(prefix->text(), "ab");
    prefix->setFocus();
    prefix->end(false);
    QTest::keyClick(prefix, Qt::Key_Backspace);
    EXPECT_EQ(prefix->text(), "a");
    QTest::keyClick(prefix, Qt::Key_Backspace);
    EXPECT_EQ(prefix->text(), "Img");
    EXPECT_EQ(w.session().working.Transfer.prefix, "Img");
    EXPECT_EQ(w.sampleName(), "Img");
}

// The colour panel opens beside the window on the edited colour; each
// colour it moves through is the grid's at once, on the button, in the
// window's record and (live view and grid shown) in the application's,
// and is traced on the console. The panel asks nothing: Cancel of the
// window returns to the opening colour, and the panel closes with it.
TEST_F(OptionsWindowTest, GridColourFollowsThePanel)
{
    app.OptionObj->LVSetting.lvDisplayGrid_check = 1;
    liveView = true;
    auto colourOf = [](const settings::CodableColor& c) {
        return QColor::fromRgbF(c.wrappedValue.red, c.wrappedValue.green, c.wrappedValue.blue, c.wrappedValue.alpha);
    };
    const QColor opening = colourOf(app.OptionObj->LVSetting.gridColor);
    ASSERT_NE(opening, QColor(Qt::green));
    OptionsWindow w(host(false));
    // What the window prints from here on.
    std::ostringstream traced;
    app.console = &traced;
    w.show();
    auto* button = w.findChild<QPushButton*>("gridColourButton");
    ASSERT_NE(button, nullptr);
    button->click();
    auto* panel = w.findChild<QColorDialog*>("gridColourDialog");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->isModal());
    EXPECT_EQ(panel->currentColor(), opening);
    EXPECT_TRUE(traced.str().empty());
    for (QColor c : {QColor(Qt::red), QColor(Qt::green)}) {
        panel->setCurrentColor(c);
        EXPECT_EQ(colourOf(w.session().working.LVSetting.gridColor), c);
        EXPECT_EQ(colourOf(app.OptionObj->LVSetting.gridColor), c);
        EXPECT_TRUE(button->styleSheet().contains(c.name(QColor::HexArgb)));
    }
    EXPECT_EQ(traced.str(), "Color #ffff0000\nColor #ff00ff00\n");
    // Opened again: on the colour being edited, the same panel.
    panel->hide();
    button->click();
    EXPECT_EQ(w.findChildren<QColorDialog*>().size(), 1);
    EXPECT_EQ(panel->currentColor(), QColor(Qt::green));
    w.cancelPressed();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(colourOf(app.OptionObj->LVSetting.gridColor), opening);
}

// The grid's preview switched off shows the opening grid; switched on again
// it shows the controls' grid, and OK stores what the controls show, whether
// or not the live view was up.
TEST_F(OptionsWindowTest, OkStoresTheGridTheControlsShowAfterThePreviewWasOff)
{
    for (const bool shown : {true, false}) {
        app.OptionObj = settings::OptionsModal::defaults();
        app.OptionObj->LVSetting.lvDisplayGrid_check = 1;
        app.OptionObj->LVSetting.gridThick.reset(); // shows its fourth entry
        liveView = shown;
        const std::int64_t openingRows = app.OptionObj->LVSetting.numberofRow.value_or(3);
        OptionsWindow w(host(false));
        w.show();
        auto* rows = comboWith(w, 13, 12, "12");
        auto* preview = [&]() -> QCheckBox* {
            const QString title = QString::fromStdString("   " + HvLocalizedString("IDS_OPTIONWINDOW_GRID_DISPLAY_PREVIEW_LV"));
            for (auto* b : w.findChildren<QCheckBox*>())
                if (b->text() == title)
                    return b;
            return nullptr;
        }();
        ASSERT_NE(rows, nullptr);
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(openingRows, 7);
        rows->setCurrentIndex(7);
        EXPECT_EQ(app.OptionObj->LVSetting.numberofRow, shown ? 7 : openingRows);
        preview->setChecked(false);
        EXPECT_EQ(app.OptionObj->LVSetting.numberofRow, openingRows);
        EXPECT_EQ(labelOf(rows), "7");
        preview->setChecked(true);
        EXPECT_EQ(app.OptionObj->LVSetting.numberofRow, shown ? 7 : openingRows);
        w.okPressed();
        EXPECT_EQ(app.OptionObj->LVSetting.numberofRow, 7) << shown;
        EXPECT_EQ(app.OptionObj->LVSetting.gridThick, 3) << shown;
        EXPECT_EQ(app.OptionObj->LVSetting.lvDisplayGrid_check, 1) << shown;
    }
}

// The preview box switched off with the live view closed hands nothing to
// the application's options: they keep what they hold.
TEST_F(OptionsWindowTest, PreviewOffWithTheLiveViewClosedLeavesTheApplicationsGrid)
{
    app.OptionObj->LVSetting.lvDisplayGrid_check = 1;
    app.OptionObj->LVSetting.numberofRow = 4;
    liveView = false;
    OptionsWindow w(host(false));
    QCheckBox* preview = nullptr;
    const QString title = QString::fromStdString("   " + HvLocalizedString("IDS_OPTIONWINDOW_GRID_DISPLAY_PREVIEW_LV"));
    for (auto* b : w.findChildren<QCheckBox*>())
        if (b->text() == title)
            preview = b;
    ASSERT_NE(preview, nullptr);
    app.OptionObj->LVSetting.numberofRow = 9; // left by an earlier preview
    preview->setChecked(false);
    EXPECT_EQ(app.OptionObj->LVSetting.numberofRow, 9);
    EXPECT_EQ(w.session().working.LVSetting.numberofRow, 4);
}

// OK marks the image browser's entry as the choice, and only that entry.
TEST_F(OptionsWindowTest, OkMarksTheImageBrowserChoice)
{
    const std::string browser = Constants::transferAPP_Prismet();
    for (const int choose : {1, 2, 0}) {
        auto h = host(false);
        h.transferEntries = {"", browser, "org.example.Viewer.desktop", "choose"};
        OptionsWindow w(h);
        auto* apps = comboWith(w, 4, 1, browser);
        ASSERT_NE(apps, nullptr);
        apps->setCurrentIndex(choose);
        w.okPressed();
        EXPECT_EQ(app.OptionObj->Transfer.prismet_Slected, choose == 1) << choose;
        EXPECT_EQ(app.OptionObj->Transfer.image_transfer, h.transferEntries[static_cast<std::size_t>(choose)]);
        EXPECT_EQ(app.OptionObj->Transfer.image_TransferApp_Array, h.transferEntries);
    }
}

// An options.json that lacks records: each control shows the value's own
// fallback (keys off, the key "A", serial separator 3 and digits 0), a row
// without its record is still there to be set, and what the window keeps is
// what it showed, not the first-run defaults.
TEST_F(OptionsWindowTest, APartialOptionsFileShowsEachFallback)
{
    auto pressedCheck = [](OptionsWindow& w, const QString& title) -> QCheckBox* {
        for (auto* b : w.findChildren<QCheckBox*>())
            if (b->text() == title)
                return b;
        return nullptr;
    };
    const QString photography = QString::fromStdString("   " + HvLocalizedString("IDS_OPTIONWINDOW_PHOTOGRAPHY_TITLE"));
    {
        SCOPED_TRACE("no Photography record");
        app.OptionObj->Enviormental.ShortcutKey->Photography.reset();
        OptionsWindow w(host(false));
        auto* row = w.findChild<QWidget*>("photographyKey");
        auto* key = row ? row->findChild<QComboBox*>() : nullptr;
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(labelOf(key), "A");
        QCheckBox* on = pressedCheck(w, photography);
        ASSERT_NE(on, nullptr);
        EXPECT_FALSE(on->isChecked());
        on->setChecked(true);
        const auto& kept = w.session().working.Enviormental.ShortcutKey->Photography;
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->photography_check, 1);
    }
    {
        SCOPED_TRACE("no ShortcutKey record");
        app.OptionObj->Enviormental.ShortcutKey.reset();
        OptionsWindow w(host(false));
        for (const char* name : {"photographyKey", "afKey", "videoKey"}) {
            auto* row = w.findChild<QWidget*>(name);
            auto* key = row ? row->findChild<QComboBox*>() : nullptr;
            ASSERT_NE(key, nullptr) << name;
            EXPECT_EQ(labelOf(key), "A") << name;
        }
        for (auto* b : w.findChildren<QCheckBox*>()) {
            if (b->text() == photography) {
                EXPECT_FALSE(b->isChecked());
            }
        }
        const auto& keys = w.session().working.Enviormental.ShortcutKey;
        ASSERT_TRUE(keys && keys->Photography);
        EXPECT_NE(keys->Photography->photography_check, 1) << "the first-run keys would be stored";
    }
    {
        SCOPED_TRACE("no Serial record");
        app.OptionObj->Transfer.name_convention->Serial.reset();
        OptionsWindow w(host(false));
        std::vector<std::string> labels;
        for (auto* c : w.findChildren<QComboBox*>())
            if (c->count() == 7 && c->itemText(0) == "2")
                labels.push_back(labelOf(c));
        // The date's digits stay as stored (3); the serial number's read 0.
        std::sort(labels.begin(), labels.end());
        EXPECT_EQ(labels, (std::vector<std::string> {"0", "3"}));
    }
}

// A Serial record without digits counts as the 0 its label shows: a number
// of more than eight digits is cut to that count, two typed digits raise it
// to 2 (the label, the pop-up, the sample) and OK stores what was raised.
TEST_F(OptionsWindowTest, ASerialRecordWithoutDigitsCountsAsItsLabelShows)
{
    auto& serial = *app.OptionObj->Transfer.name_convention->Serial;
    serial.digits.reset();
    serial.seperator = 0;
    OptionsWindow w(host(false));
    w.showTab(OptionsWindow::Tab::transfer);
    w.show();
    auto* start = w.findChild<QLineEdit*>("serialStartNumber");
    auto* digits = w.findChild<options::ValuePopUp*>("serialNumberDigits");
    ASSERT_TRUE(start && digits);
    EXPECT_EQ(labelOf(&digits->popUp()), "0");
    start->selectAll();
    start->insert("123456789");
    EXPECT_EQ(start->text(), "");
    EXPECT_EQ(labelOf(&digits->popUp()), "0");
    start->clear();
    QTest::keyClicks(start, "12");
    EXPECT_EQ(start->text(), "12");
    EXPECT_EQ(labelOf(&digits->popUp()), "2");
    EXPECT_EQ(digits->popUp().currentText(), "2");
    EXPECT_EQ(w.sampleName(), "Img_12");
    w.okPressed();
    EXPECT_EQ(app.OptionObj->Transfer.name_convention->Serial->digits, 2);
    EXPECT_EQ(app.OptionObj->Transfer.name_convention->Serial->start_number, 12);
}

// A start number from a hand-edited file shows as it stands; OK stores the
// field's value as a 32-bit number, held to its range.
TEST_F(OptionsWindowTest, OkHoldsTheStartNumberToThirtyTwoBits)
{
    const struct {
        std::int64_t loaded;
        std::int64_t stored;
    } cases[] = {{2147483647, 2147483647}, {2147483648, 2147483647}, {99999999999, 2147483647},
        {-2147483649, -2147483648}, {-7, -7}, {12, 12}};
    for (const auto& c : cases) {
        app.OptionObj = settings::OptionsModal::defaults();
        app.OptionObj->Transfer.name_convention->Serial->start_number = c.loaded;
        OptionsWindow w(host(false));
        auto* start = w.findChild<QLineEdit*>("serialStartNumber");
        ASSERT_TRUE(start);
        EXPECT_EQ(start->text().toStdString(), std::to_string(c.loaded));
        w.okPressed();
        EXPECT_EQ(app.OptionObj->Transfer.name_convention->Serial->start_number, c.stored) << c.loaded;
    }
}

// The tabs are buttons: the one under the pointer takes the hover colour
// and the hover title colour, a pressed one the pressed colour, and the page
// changes on the release over the tab the press began on, not on the press.
TEST_F(OptionsWindowTest, TabsHoverPressAndSwitchOnRelease)
{
    OptionsWindow w(host(false));
    w.show();
    auto* tabs = w.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    ASSERT_EQ(tabs->currentIndex(), 0);
    auto send = [&](QEvent::Type type, int tab, Qt::MouseButtons buttons) {
        const QPoint at = bar->tabRect(tab).center();
        QMouseEvent e(type, QPointF(at), bar->mapToGlobal(QPointF(at)),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    };
    // A corner of a tab, away from its title; and the whole tab.
    auto colourOf = [&](int tab) { return bar->grab().toImage().pixelColor(bar->tabRect(tab).topLeft() + QPoint(3, 3)); };
    auto pictureOf = [&](int tab) { return bar->grab().toImage().copy(bar->tabRect(tab)); };
    // The title's ink: the lightest pixel where the title stands, light text on a dark cell.
    auto titleOf = [&](int tab) {
        const QRect title = bar->fontMetrics().boundingRect(bar->tabRect(tab), Qt::AlignCenter, bar->tabText(tab));
        const QImage picture = bar->grab().toImage().copy(title);
        QColor lightest = Qt::black;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (const QColor c = picture.pixelColor(x, y); c.lightness() > lightest.lightness())
                    lightest = c;
        return lightest;
    };
    const QColor hoverTitle = platform::ui::toQColor(Palette::buttonTexthoverColor());
    const QColor normalTitle = platform::ui::toQColor(Palette::buttonTextNormalColor());
    EXPECT_EQ(colourOf(1), QColor(0x24, 0x24, 0x24));
    EXPECT_EQ(titleOf(1), normalTitle);
    send(QEvent::MouseMove, 1, Qt::NoButton);
    EXPECT_EQ(colourOf(1), QColor(0x77, 0x77, 0x77));
    EXPECT_EQ(titleOf(1), hoverTitle);
    EXPECT_EQ(colourOf(0), QColor(0x33, 0x33, 0x33));
    send(QEvent::MouseButtonPress, 1, Qt::LeftButton);
    EXPECT_EQ(colourOf(1), QColor(0x56, 0x56, 0x56));
    EXPECT_EQ(tabs->currentIndex(), 0) << "switched on the press";
    send(QEvent::MouseButtonRelease, 1, Qt::NoButton);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Clicked, the tab wears its page's colour under the pointer and takes no
    // press until the pointer has left it.
    EXPECT_EQ(colourOf(1), QColor(0x33, 0x33, 0x33));
    send(QEvent::MouseButtonPress, 1, Qt::LeftButton);
    EXPECT_EQ(colourOf(1), QColor(0x33, 0x33, 0x33));
    send(QEvent::MouseButtonRelease, 1, Qt::NoButton);
    // Its title keeps the hover colour until the pointer leaves.
    EXPECT_EQ(titleOf(1), hoverTitle) << "the remembered title colour did not come back";
    const QImage clicked = pictureOf(1);
    send(QEvent::MouseMove, 0, Qt::NoButton);
    EXPECT_EQ(colourOf(1), QColor(0x33, 0x33, 0x33));
    EXPECT_NE(pictureOf(1), clicked) << "the title did not change as the pointer left";
    EXPECT_EQ(titleOf(1), normalTitle);
    send(QEvent::MouseMove, 1, Qt::NoButton);
    EXPECT_EQ(colourOf(1), QColor(0x77, 0x77, 0x77));
    // A press dragged off its tab changes nothing.
    send(QEvent::MouseButtonPress, 2, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 0, Qt::NoButton);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // The press ends as the pointer leaves the tab: the pressed colour goes,
    // and dragged back, the release sends nothing.
    send(QEvent::MouseMove, 2, Qt::NoButton);
    send(QEvent::MouseButtonPress, 2, Qt::LeftButton);
    EXPECT_EQ(colourOf(2), QColor(0x56, 0x56, 0x56));
    send(QEvent::MouseMove, 0, Qt::LeftButton);
    EXPECT_EQ(colourOf(2), QColor(0x24, 0x24, 0x24)) << "still pressed while dragged off";
    send(QEvent::MouseMove, 2, Qt::LeftButton);
    EXPECT_NE(colourOf(2), QColor(0x56, 0x56, 0x56)) << "pressed again when dragged back";
    send(QEvent::MouseButtonRelease, 2, Qt::NoButton);
    EXPECT_EQ(tabs->currentIndex(), 1) << "a press dragged off and back switched the page";
}

// Only a click changes the page: the wheel over the tabs, either way, does not.
TEST_F(OptionsWindowTest, TheWheelOverTheTabsKeepsThePage)
{
    OptionsWindow w(host(false));
    w.show();
    auto* bar = w.findChild<QTabBar*>();
    ASSERT_TRUE(bar);
    for (const auto tab : {OptionsWindow::Tab::environment, OptionsWindow::Tab::transfer, OptionsWindow::Tab::liveView}) {
        w.showTab(tab);
        const int page = static_cast<int>(tab);
        for (const int notch : {-120, 120, -360, 360}) {
            const QPointF at = QPointF(bar->tabRect(page).center());
            QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
            QApplication::sendEvent(bar, &e);
            EXPECT_EQ(bar->currentIndex(), page) << "a wheel of " << notch << " on page " << page;
        }
    }
}

// The naming rule's pop-up prints the index chosen, as loaded and as picked.
TEST_F(OptionsWindowTest, RuleChoicePrintsItsIndex)
{
    std::ostringstream printed;
    app.console = &printed;
    app.OptionObj->Transfer.name_convention->type = 0;
    OptionsWindow w(host(false));
    EXPECT_EQ(printed.str(), "0\n");
    QComboBox* rules = comboWith(w, 5, 0, "IDS_OPTIONWINDOW_SERIAL_NUMBER_LABEL_TITLE");
    ASSERT_NE(rules, nullptr);
    rules->setCurrentIndex(4);
    EXPECT_EQ(printed.str(), "0\n4\n");
}

// A digit count from a hand-edited file past eighteen lets through a start
// number no 64-bit number holds: typing it ends nothing and OK stores it held
// to 32 bits.
TEST_F(OptionsWindowTest, ALongStartNumberUnderALargeCountIsHeldToThirtyTwoBits)
{
    app.OptionObj = settings::OptionsModal::defaults();
    app.OptionObj->Transfer.name_convention->Serial->digits = 20;
    OptionsWindow w(host(false));
    auto* start = w.findChild<QLineEdit*>("serialStartNumber");
    ASSERT_TRUE(start);
    start->clear();
    QTest::keyClicks(start, QString(20, '9'));
    EXPECT_EQ(start->text(), QString(20, '9'));
    w.okPressed();
    EXPECT_EQ(app.OptionObj->Transfer.name_convention->Serial->start_number, 2147483647);
}
