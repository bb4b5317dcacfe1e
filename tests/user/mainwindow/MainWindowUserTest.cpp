// The main window and its shutter pane as a photographer first meets them.
#include "UserTest.h"

#include "app/model/DeviceDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/settings/SettingsJson.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/Program.h"

#include <algorithm>
#include <ctime>
#include <memory>

using namespace usertest;

namespace {

class MainWindowUser : public UserTest { };

// A local moment written "yyyy-mm-dd hh:mm".
std::chrono::system_clock::time_point localMoment(const char* text)
{
    std::tm t {};
    strptime(text, "%Y-%m-%d %H:%M", &t);
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

double referenceSeconds(std::chrono::system_clock::time_point at)
{
    return std::chrono::duration<double>(at.time_since_epoch()).count() - solvane::settings::kReferenceDateOffset;
}

// The names of the files not in `before`, without their extensions.
std::vector<std::string> namesAdded(const std::vector<std::filesystem::path>& files,
    const std::vector<std::filesystem::path>& before)
{
    std::vector<std::string> names;
    for (const auto& f : files)
        if (std::find(before.begin(), before.end(), f) == before.end())
            names.push_back(f.stem().string());
    return names;
}

} // namespace

TEST_F(MainWindowUser, NamesTheConnectedCameraAndSavesAReleaseFromTheShutterPane)
{
    EXPECT_TRUE(mainWindow().windowTitle().contains(QStringLiteral("Y 20"))) << mainWindow().windowTitle().toStdString();
    const auto before = savedFiles().size();
    // As a user does, the release waits until its button takes presses: the
    // pane sets its buttons on the main loop's turn after the camera's reads.
    ASSERT_TRUE(waitUntil([&] { return shown("shootButton", &mainWindow())->isEnabled(); }, 15s));
    click(shown("shootButton", &mainWindow()));
    // The simulated camera records RAW and JPEG: both land.
    EXPECT_TRUE(waitUntil([&] { return savedFiles().size() >= before + 2; }, 30s))
        << "nothing landed in " << saveFolder();
}

TEST_F(MainWindowUser, StaysBehindTheLiveViewWindowThroughEveryShot)
{
    click(shown("lVButton", &mainWindow()));
    ASSERT_TRUE(waitUntil([&] { return liveViewWindow() && desktop().stackedAbove(*liveViewWindow(), mainWindow()); }))
        << "the live-view window did not open in front";
    QWidget& live = *liveViewWindow();
    // A release from either window's button; the simulated camera records RAW and JPEG.
    for (QWidget* from : {&mainWindow(), &live}) {
        SCOPED_TRACE("released from " + from->objectName().toStdString());
        const auto before = savedFiles().size();
        // As a user does, the release waits until its button takes presses:
        // the live view that just started holds it back for a while.
        ASSERT_TRUE(waitUntil([&] { return shown("shootButton", from)->isEnabled(); }, 15s));
        click(shown("shootButton", from));
        ASSERT_TRUE(waitUntil([&] { return savedFiles().size() >= before + 2; }, 30s));
        ASSERT_TRUE(waitUntil([&] { return shown("shootButton", &mainWindow())->isEnabled(); }));
        // Whatever the window manager was asked during the shot has reached it.
        settle(500ms);
        desktop().sync();
        EXPECT_TRUE(desktop().stackedAbove(live, mainWindow())) << "the main window came over the live view";
    }
}

// A photographer naming by date shoots on past midnight: the first pictures
// of the new day carry its date and number from 1 again, the next ones go on
// from there, and quitting stamps the rule's last-use day into the options.
TEST_F(MainWindowUser, DateNamesStartTheirNumberAgainAfterMidnight)
{
    auto& app = program().delegate().state();
    // The program keeps its clock past the test's body (its close at teardown
    // reads it, also after a failed assertion): the moment is shared with it.
    auto now = std::make_shared<std::chrono::system_clock::time_point>(localMoment("2026-03-14 23:58"));
    app.clock = [now] { return *now; };
    auto& transfer = app.OptionObj->Transfer;
    transfer.prefix = "";
    transfer.suffix = "";
    auto& rule = *transfer.name_convention;
    rule.type = 1; // by date
    rule.Date->seperator = 0; // "_"
    rule.Date->date = 0; // yyyy_mm_dd
    rule.Date->dateDigits = 3;
    rule.Date->startDateNumber = 5;
    rule.Date->lastDate = referenceSeconds(localMoment("2026-03-14 09:00"));
    const auto earlier = savedFiles();
    // The module writes each half under its own name before the program has
    // seen the shot: a shot is done once both halves carry the rule's name,
    // and the next press waits for the button, for the pane to have no
    // release still on its way and for the shot to have ended (a press then
    // is dropped as a second one).
    // Ready is what a photographer sees and what the pane takes: the
    // button on, no release queued and the single shot it started ended.
    auto ready = [&] {
        const auto& d = app.connectedDeviceDetails;
        return shown("shootButton", &mainWindow())->isEnabled() && !app.isReleaseQueued
            && !(d && d->release().isSingleShootStart == 1);
    };
    auto shoot = [&](const std::string& name) {
        const auto before = savedFiles();
        ASSERT_TRUE(waitUntil(ready));
        click(shown("shootButton", &mainWindow()));
        // The simulated camera records RAW and JPEG: both land under one name.
        const std::vector<std::string> pair {name, name};
        ASSERT_TRUE(waitUntil([&] { return namesAdded(savedFiles(), before) == pair; }, 30s))
            << "saved as " << testing::PrintToString(namesAdded(savedFiles(), before)) << ", not " << name;
        ASSERT_TRUE(waitUntil(ready));
    };
    ASSERT_NO_FATAL_FAILURE(shoot("2026_03_14_005"));
    *now = localMoment("2026-03-15 00:01");
    ASSERT_NO_FATAL_FAILURE(shoot("2026_03_15_001"));
    ASSERT_NO_FATAL_FAILURE(shoot("2026_03_15_002"));
    EXPECT_EQ(namesAdded(savedFiles(), earlier),
        (std::vector<std::string> {"2026_03_14_005", "2026_03_14_005", "2026_03_15_001", "2026_03_15_001",
            "2026_03_15_002", "2026_03_15_002"}));
    restartProgram();
    // The next start finds the day the pane last went, and, that day not being
    // today, starts the number again.
    const auto& again = *program().delegate().state().OptionObj->Transfer.name_convention;
    ASSERT_TRUE(again.Date && again.Date->lastDate);
    EXPECT_EQ(*again.Date->lastDate, referenceSeconds(localMoment("2026-03-15 00:01")));
    EXPECT_EQ(again.Date->startDateNumber, 1);
}
