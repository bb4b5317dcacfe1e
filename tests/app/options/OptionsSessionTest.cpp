#include "app/options/OptionsSession.h"
#include "../utilities/AppServicesDouble.h"
#include "app/shared/Constants.h"
#include "platform/notify/NotificationCenter.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace solvane;
using options::OptionsSession;
namespace fs = std::filesystem;

namespace {

// 5 March 2024, 14:08:09 local time.
std::chrono::system_clock::time_point fixedTime()
{
    std::tm t {};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 8;
    t.tm_sec = 9;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

class OptionsSessionTest : public ::testing::Test {
protected:
    OptionsSessionTest()
    {
        app.OptionObj = settings::OptionsModal::defaults();
        app.clock = fixedTime;
        folder = fs::temp_directory_path() / ("options-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    ~OptionsSessionTest() override
    {
        fs::remove_all(folder);
    }
    settings::SettingsStore<settings::OptionsModal> store() { return {folder, "options.json", console}; }

    AppServicesDouble appServices;

    utilities::AppState app {appServices};
    fs::path folder;
    std::ostringstream console;
};

} // namespace

// The sample is the next captured file's name, by rule, separator and date.
TEST_F(OptionsSessionTest, SampleNamesByRule)
{
    const struct {
        std::int64_t rule, separator, digits, date, time;
        const char *prefix, *suffix, *expected;
    } cases[] = {
        {0, 0, 4, 0, 0, "Img", "", "Img_0001"},
        {0, 3, 3, 0, 0, "Img", "", "Img001"},
        {0, 1, 2, 0, 0, "A", "B", "A-01-B"},
        {1, 0, 3, 0, 0, "Img", "", "Img_2024_03_05_007"},
        {1, 2, 2, 2, 0, "", "", "20240305 07"},
        {1, 0, 2, 14, 0, "", "", "0305_07"},
        {2, 0, 0, 0, 2, "Img", "", "Img_2024_03_05_140809"},
        {2, 1, 0, 5, 3, "", "x", "240305-14_08-x"},
        {4, 0, 0, 0, 0, "Img", "End", "ImgEnd"},
        // The camera names these files: the sample has nothing to show.
        {3, 0, 0, 0, 0, "Img", "End", ""},
    };
    // The date counter is the stored one.
    app.OptionObj->Transfer.name_convention->Date->startDateNumber = 7;
    for (const auto& c : cases) {
        OptionsSession s(app);
        auto& nc = *s.working.Transfer.name_convention;
        nc.type = c.rule;
        nc.Serial->seperator = nc.Date->seperator = nc.Interval->seperator = c.separator;
        nc.Serial->start_number = 1;
        nc.Serial->digits = c.digits;
        nc.Date->dateDigits = c.rule == 1 ? (c.digits ? c.digits : 2) : 2;
        nc.Date->date = c.date;
        nc.Interval->date = c.date;
        nc.Interval->interval = c.time;
        s.working.Transfer.prefix = c.prefix;
        s.working.Transfer.suffix = c.suffix;
        EXPECT_EQ(s.previewFileName(), c.expected) << c.rule << " " << c.date << " " << c.time;
    }
}

// Values the options lack are shown by their controls' fallbacks, and the
// sample is built from those: rule 0 (serial number), start number 0, the
// separator none. The date and time texts are traced on the console.
TEST_F(OptionsSessionTest, SampleOfAbsentValuesIsWhatTheControlsShow)
{
    std::ostringstream traced;
    app.console = &traced;
    {
        OptionsSession s(app);
        auto& nc = *s.working.Transfer.name_convention;
        nc.type.reset();
        nc.Serial->start_number.reset();
        nc.Serial->seperator.reset();
        nc.Serial->digits = 3;
        s.working.Transfer.prefix = "Img";
        s.working.Transfer.suffix = "";
        EXPECT_EQ(s.previewFileName(), "Img000");
    }
    {
        OptionsSession s(app);
        s.working.Transfer.name_convention.reset();
        s.working.Transfer.prefix = "Img";
        EXPECT_EQ(s.previewFileName(), "Img");
    }
    {
        OptionsSession s(app);
        auto& nc = *s.working.Transfer.name_convention;
        nc.type = 2;
        nc.Interval->seperator = 0;
        nc.Interval->date = 0;
        nc.Interval->interval = 2;
        s.working.Transfer.prefix = "Img";
        s.working.Transfer.suffix = "";
        EXPECT_EQ(s.previewFileName(), "Img_2024_03_05_140809");
    }
    EXPECT_EQ(traced.str(), "2024_03_05\n140809\n");
}

// The date counter of the sample is the stored one, and 1 when none is stored.
TEST_F(OptionsSessionTest, SampleDateCounterStartsAtOneWhenNoneIsStored)
{
    auto& stored = *app.OptionObj->Transfer.name_convention;
    stored.type = 1;
    stored.Date->seperator = 0;
    stored.Date->date = 0;
    stored.Date->dateDigits = 3;
    app.OptionObj->Transfer.prefix = "Img";
    app.OptionObj->Transfer.suffix = "";
    stored.Date->startDateNumber.reset();
    EXPECT_EQ(OptionsSession(app).previewFileName(), "Img_2024_03_05_001");
    stored.Date->startDateNumber = 12;
    EXPECT_EQ(OptionsSession(app).previewFileName(), "Img_2024_03_05_012");
    // No control changes the counter: the working copy's own is not shown.
    OptionsSession s(app);
    s.working.Transfer.name_convention->Date->startDateNumber = 99;
    EXPECT_EQ(s.previewFileName(), "Img_2024_03_05_012");
}

// Loaded names show as stored; OK takes out what a file name cannot hold
// and cuts nothing (only typing is held to 110 characters).
TEST_F(OptionsSessionTest, LoadedNamesStandUntilOkCleansThem)
{
    const std::string longPrefix(150, 'p');
    app.OptionObj->Transfer.prefix = "../" + longPrefix;
    app.OptionObj->Transfer.suffix = "a/b\n";
    OptionsSession s(app);
    EXPECT_EQ(s.working.Transfer.prefix, "../" + longPrefix);
    EXPECT_EQ(s.working.Transfer.suffix, "a/b\n");
    ASSERT_EQ(s.ok(store()), OptionsSession::Outcome::saved);
    EXPECT_EQ(app.OptionObj->Transfer.prefix, longPrefix);
    EXPECT_EQ(app.OptionObj->Transfer.suffix, "ab");
}

// The preview carries the five grid fields alone, and only while the live
// view shows the grid; Cancel leaves the application's options as they were.
TEST_F(OptionsSessionTest, GridPreviewAndCancelRestoreEverything)
{
    app.OptionObj->LVSetting.lvDisplayGrid_check = 1;
    const settings::OptionsModal before = *app.OptionObj;
    OptionsSession s(app);
    s.working.LVSetting.numberofRow = 7;
    s.working.LVSetting.gridThick = 5;
    s.working.Transfer.prefix = "Changed";
    s.working.Enviormental.Notification_Sound = 2;

    s.previewGrid(false);
    EXPECT_EQ(*app.OptionObj, before);
    s.previewGrid(true);
    EXPECT_EQ(app.OptionObj->LVSetting.numberofRow, 7);
    EXPECT_EQ(app.OptionObj->LVSetting.gridThick, 5);
    EXPECT_EQ(app.OptionObj->Transfer.prefix, before.Transfer.prefix);
    EXPECT_EQ(app.OptionObj->Enviormental.Notification_Sound, before.Enviormental.Notification_Sound);

    s.cancel();
    EXPECT_EQ(options::gridOf(app.OptionObj->LVSetting), options::gridOf(before.LVSetting));
    EXPECT_EQ(app.OptionObj->Transfer, before.Transfer);
    EXPECT_EQ(app.OptionObj->Enviormental, before.Enviormental);
}

// The preview switched off gives the working copy the opening grid, and the
// application's options only while the live view shows them and the preview
// is off; in every other case they keep what they had.
TEST_F(OptionsSessionTest, PreviewOffHandsTheOpeningGridOnOnlyToAShownLiveView)
{
    struct Case {
        const char* what;
        bool liveViewShown;
        std::int64_t previewCheck;
        bool handedOn;
    };
    for (const Case c : {Case {"live view shown, preview off", true, 0, true},
             Case {"live view closed, preview off", false, 0, false},
             Case {"live view shown, preview on", true, 1, false}}) {
        SCOPED_TRACE(c.what);
        app.OptionObj = settings::OptionsModal::defaults();
        app.OptionObj->LVSetting.numberofRow = 4;
        OptionsSession s(app);
        // What an earlier preview left in the application's options.
        app.OptionObj->LVSetting.numberofRow = 9;
        s.working.LVSetting.numberofRow = 9;
        s.working.LVSetting.lvDisplayGrid_check = c.previewCheck;
        s.showOpeningGrid(c.liveViewShown);
        EXPECT_EQ(s.working.LVSetting.numberofRow, 4);
        EXPECT_EQ(app.OptionObj->LVSetting.numberofRow, c.handedOn ? 4 : 9);
    }
}

// Two switched-on shortcuts with one combination refuse OK and write nothing.
TEST_F(OptionsSessionTest, DuplicateShortcutsRefuseOk)
{
    OptionsSession s(app);
    auto& keys = *s.working.Enviormental.ShortcutKey;
    for (auto* r : {&keys.Photography->photography_check, &keys.AF->af_check})
        *r = 1;
    keys.Photography->alt_range = keys.AF->alt_range = "K";
    keys.Photography->cmd_check = keys.AF->cmd_check = 1;
    keys.Photography->ctrl_check = keys.AF->ctrl_check = 0;
    keys.Photography->shift_check = keys.AF->shift_check = 0;
    keys.Photography->alt_check = keys.AF->alt_check = 0;
    const settings::OptionsModal before = *app.OptionObj;
    EXPECT_EQ(s.ok(store()), OptionsSession::Outcome::duplicateShortcuts);
    EXPECT_FALSE(fs::exists(folder / "options.json"));
    EXPECT_EQ(*app.OptionObj, before);

    keys.AF->af_check = 0;
    EXPECT_EQ(s.ok(store()), OptionsSession::Outcome::saved);
    EXPECT_TRUE(fs::exists(folder / "options.json"));
}

// OK cleans the names, restarts the counter, stores the sample and applies.
TEST_F(OptionsSessionTest, OkSavesAndApplies)
{
    OptionsSession s(app);
    auto& t = s.working.Transfer;
    t.name_convention->type = 4;
    t.prefix = "";
    t.suffix = "";
    t.name_convention->Serial->start_number = 42;
    t.name_convention->Serial->current_number = 99;
    ASSERT_EQ(s.ok(store()), OptionsSession::Outcome::saved);
    EXPECT_EQ(app.OptionObj->Transfer.prefix, "Img");
    EXPECT_EQ(app.OptionObj->Transfer.file_rule, "Img");
    EXPECT_EQ(app.OptionObj->Transfer.name_convention->Serial->current_number, 42);
    const auto stored = store().readJsonFile("options.json");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, *app.OptionObj);
}

// A write that fails (the store replaces the file through a temporary one,
// so the old file stays whole): the new options apply for this run, the grid
// preview goes back to the opening's.
TEST_F(OptionsSessionTest, FailedWriteAppliesAllButTheGrid)
{
    std::ofstream(folder / "plain") << "not a folder";
    settings::SettingsStore<settings::OptionsModal> unwritable(folder / "plain", "options.json", console);
    OptionsSession s(app);
    s.working.LVSetting.numberofRow = 9;
    s.working.Enviormental.Notification_Sound = 2;
    EXPECT_EQ(s.ok(unwritable), OptionsSession::Outcome::notSaved);
    EXPECT_EQ(app.OptionObj->Enviormental.Notification_Sound, 2);
    EXPECT_EQ(app.OptionObj->LVSetting.numberofRow,
        options::gridOf(settings::OptionsModal::defaults().LVSetting).numberofRow);
}

// An applied OK tells the shutter pane's keys once, with the options just
// applied; an unwritten file's grid goes back only after that.
TEST_F(OptionsSessionTest, AnAppliedOkTellsTheKeysBeforeTheGridGoesBack)
{
    std::ofstream(folder / "plain") << "not a folder";
    settings::SettingsStore<settings::OptionsModal> unwritable(folder / "plain", "options.json", console);
    std::vector<std::int64_t> rowsTold;
    auto& centre = platform::NotificationCenter::defaultCenter();
    const auto told = centre.addObserver(std::string(Constants::shortcutKeyUpdateNotif), nullptr,
        [&](const platform::Notification&) { rowsTold.push_back(app.OptionObj->LVSetting.numberofRow.value_or(-1)); });
    for (const bool written : {true, false}) {
        rowsTold.clear();
        app.OptionObj->LVSetting.numberofRow = 2;
        OptionsSession s(app);
        s.shownGrid.numberofRow = 9;
        s.ok(written ? store() : unwritable);
        EXPECT_EQ(rowsTold, std::vector<std::int64_t> {9}) << written;
    }
    centre.removeObserver(told);
}

TEST_F(OptionsSessionTest, DisplaySizeChangeIsNoticed)
{
    OptionsSession s(app);
    s.working.Enviormental.Display_Size = 1;
    EXPECT_TRUE(s.displaySizeChanged());
    s.working.Enviormental.Display_Size = app.OptionObj->Enviormental.Display_Size;
    EXPECT_FALSE(s.displaySizeChanged());
}

// Options without the two environment choices open on the first sound and
// the standard size; an OK that leaves them stores those and warns of nothing.
TEST_F(OptionsSessionTest, AbsentEnvironmentChoicesAreStoredAsShown)
{
    app.OptionObj->Enviormental.Notification_Sound.reset();
    app.OptionObj->Enviormental.Display_Size.reset();
    OptionsSession s(app);
    EXPECT_EQ(s.ok(store()), OptionsSession::Outcome::saved);
    EXPECT_FALSE(s.displaySizeChanged());
    EXPECT_EQ(app.OptionObj->Enviormental.Notification_Sound, 1);
    EXPECT_EQ(app.OptionObj->Enviormental.Display_Size, 0);
}

// A start number longer than its digit count widens the count, 2 to 8 digits only.
TEST_F(OptionsSessionTest, LoadingWidensTheDigitCounts)
{
    const struct {
        std::int64_t start, digits, expected;
    } cases[] = {{12345, 3, 5}, {7, 3, 3}, {123456789, 3, 3}, {123, 6, 6}};
    for (const auto& c : cases) {
        app.OptionObj->Transfer.name_convention->Serial->start_number = c.start;
        app.OptionObj->Transfer.name_convention->Serial->digits = c.digits;
        app.OptionObj->Transfer.name_convention->Date->startDateNumber = c.start;
        app.OptionObj->Transfer.name_convention->Date->dateDigits = c.digits;
        OptionsSession s(app);
        EXPECT_EQ(s.working.Transfer.name_convention->Serial->digits, c.expected) << c.start;
        EXPECT_EQ(s.working.Transfer.name_convention->Date->dateDigits, c.expected) << c.start;
    }
}

// The rules that keep the prefix and suffix rows, and the main window's
// limits while the window is open.
TEST(OptionsWindowRules, NamePartsAndMainWindowLimits)
{
    const std::pair<std::int64_t, bool> rules[] = {{0, true}, {1, true}, {2, true}, {3, false}, {4, true}, {5, false}, {-1, false}};
    for (auto [rule, shown] : rules)
        EXPECT_EQ(options::namePartsShown(rule), shown) << rule;

    using options::WindowLimits;
    EXPECT_EQ(options::mainWindowLimitsWhileOpen(500, 900, true), (WindowLimits {500, 400, 500, 900}));
    EXPECT_EQ(options::mainWindowLimitsWhileOpen(500, 900, false), (WindowLimits {500, 900, 500, 900}));
    // A window already lower than 400 is not made to grow.
    EXPECT_EQ(options::mainWindowLimitsWhileOpen(500, 300, true), (WindowLimits {500, 300, 500, 300}));
}

// The transfer tab is 188 wide (249 at 150 %) unless its title needs more;
// a title exactly as wide still fits.
TEST(OptionsWindowRules, TransferTabWidth)
{
    const struct {
        double title;
        bool view150;
        double width;
    } cases[] = {{60, false, 188}, {188, false, 188}, {190, false, 215}, {60, true, 249}, {249, true, 249}, {300, true, 325}};
    for (const auto& c : cases)
        EXPECT_EQ(options::transferTabWidth(c.title, c.view150), c.width) << c.title << " " << c.view150;
}

// While the window is open: the main window held, the menu resting, the
// modal mark set, the shortcuts removed and the panes told; all of it
// undone, the main window's own limits back, when it closes.
TEST(OptionsWindowRules, OpeningAndClosingTheWindow)
{
    using options::WindowLimits;
    // Logs each call; the main window's limits are its own.
    struct Host : options::OptionsOpenHost {
        std::vector<std::string> log;
        WindowLimits main {300, 400, 4000, 4000};
        void setOverlayVisible(bool on) override { log.push_back(on ? "overlay" : "no overlay"); }
        void setModal(bool on) override { log.push_back(on ? "modal" : "not modal"); }
        void setMenuEnabled(bool on) override { log.push_back(on ? "menu on" : "menu off"); }
        WindowLimits mainLimits() override { return main; }
        void setMainLimits(const WindowLimits& l) override
        {
            main = l;
            log.push_back("limits " + std::to_string(int(l.minWidth)) + "x" + std::to_string(int(l.minHeight)) + "-"
                + std::to_string(int(l.maxWidth)) + "x" + std::to_string(int(l.maxHeight)));
        }
        void post(std::string_view name) override { log.emplace_back(name); }
        void restoreTransferList() override { log.emplace_back("transfer list"); }
        void restoreMainLevel() override { log.emplace_back("main level"); }
    } host;
    auto& log = host.log;
    {
        options::OptionsWindowOpen open(host);
        log.emplace_back("loaded");
        open.holdMainWindow(options::mainWindowLimitsWhileOpen(500, 900, true));
        log.emplace_back("open");
        open.close();
        log.emplace_back("closed");
    }
    // The opening and the close in their order, the main window held once
    // the window has loaded; the close once: the window's close and the end
    // of the open state do not undo it twice.
    const std::vector<std::string> expected {"overlay", "menu off", "modal", "shortcutKeyRemoveNotif",
        "about_option_DisplayNotif", "loaded", "limits 500x400-500x900", "open", "transfer list", "no overlay",
        "menu on", "not modal", "about_option_DisplayNotif", "limits 300x400-4000x4000", "main level", "closed"};
    EXPECT_EQ(log, expected);
}

// With no application listed the choice stored is a single space, and the
// browser mark and the stored list stay as they were.
TEST_F(OptionsSessionTest, NothingListedStoresASpaceAndKeepsTheRest)
{
    app.OptionObj->Transfer.prismet_Slected = true;
    const auto storedList = app.OptionObj->Transfer.image_TransferApp_Array;
    OptionsSession s(app);
    ASSERT_EQ(s.ok(store(), "Prismet", {}), OptionsSession::Outcome::saved);
    EXPECT_EQ(app.OptionObj->Transfer.image_transfer, " ");
    EXPECT_TRUE(app.OptionObj->Transfer.prismet_Slected);
    EXPECT_EQ(app.OptionObj->Transfer.image_TransferApp_Array, storedList);
}
