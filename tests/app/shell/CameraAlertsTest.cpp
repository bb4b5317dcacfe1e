// The shell's answers to a camera refused for its firmware, to a broken
// device-information data set from the driver, and the state-only
// disconnection.
#include "app/model/DeviceDetails.h"
#include "app/shell/AppDelegate.h"

#include "app/shared/Constants.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"

#include "../../platform/ui/QtTestApp.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Alert.h"
#include "DelegateHostDouble.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

using namespace solvane;
using namespace std::chrono_literals;
using platform::ui::Alert;

namespace {

// Runs the real delegate against a host double that answers alerts and notes sounds and exits, so
// no alert waits for a user and no exit ends the test program.
class CameraAlertsTest : public QtAppSuite {
protected:
    void SetUp() override
    {
        QM5LoadStrings("EN", "SolvaneLang.nlf");
        delegate.console = &console;
        delegate.state().restoreSetting.emplace();
        host.onSound = [this](const std::string& file) { sounds.push_back(file); };
        host.answerAlert = [this](Alert& alert) {
            shown.push_back({alert.messageText(), alert.informativeText(), alert.alertStyle(),
                int(alert.alertButtons().size())});
            // Without prepared answers the first button is taken. Otherwise the alert's position
            // picks the answer, the second alert reading `answers[1]`, so the list needs an entry
            // for each alert that is shown.
            return answers.empty() ? Alert::kFirstButtonReturn : answers[shown.size() - 1];
        };
        host.onExit = [this](int status) { exits.push_back(status); };
    }
    // Turns the main run loop 20 times with 5 ms each, about a tenth of a second at most if a turn
    // waits its full time. Work handed over from another thread is carried out here.
    void pump()
    {
        for (int i = 0; i < 20; ++i)
            platform::RunLoop::main().runOnce(5ms);
    }
    // Sheets are children of their window. A closed sheet is still found until its deferred
    // deletion has run.
    QList<Alert*> sheetsOn(QWidget& window) { return window.findChildren<Alert*>(); }

    struct Shown {
        std::string message, informative;
        int style, buttons;
        bool operator==(const Shown&) const = default;
    };
    std::ostringstream console;
    std::vector<std::string> sounds;
    std::vector<Shown> shown;
    std::vector<int> answers;
    std::vector<int> exits;
    DelegateHostDouble host;
    // Declared last, so the host it refers to and the stream it prints to are built before it and
    // destroyed after it.
    shell::AppDelegate delegate {host};
};

TEST_F(CameraAlertsTest, FirmwareAlertIsOneSheetOnTheMainWindowUntilItsOK)
{
    QWidget main;
    main.resize(400, 300);
    main.show();
    delegate.windows().mainWindow = &main;
    delegate.showFirmwareAlert();
    delegate.showFirmwareAlert(); // the first sheet is still open
    auto sheets = sheetsOn(main);
    ASSERT_EQ(sheets.size(), 1u);
    Alert* sheet = sheets.front();
    EXPECT_EQ(sheet->messageText(), "Warning");
    EXPECT_EQ(sheet->informativeText(), HvLocalizedString("IDS_WARNING_NOT_SUPPORT_FIRM_VERSION"));
    EXPECT_NE(sheet->informativeText(), "IDS_WARNING_NOT_SUPPORT_FIRM_VERSION");
    EXPECT_EQ(sheet->alertStyle(), Alert::Critical);
    ASSERT_EQ(sheet->alertButtons().size(), 1u);
    EXPECT_EQ(sheet->alertButtons()[0]->text().toStdString(), "OK");
    // One sound for two calls: the second call returned without warning again.
    EXPECT_EQ(sounds, std::vector<std::string>{"1_warning.mp3"});
    EXPECT_TRUE(delegate.isDeviceFirmewareAlertDisplayed);

    sheet->alertButtons()[0]->click();
    // Deferred deletions normally wait for an event loop, and none runs here. Sending them by hand
    // removes the closed sheet, so the later count of 1 can only be the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(console.str(), "Version\n");
    EXPECT_FALSE(delegate.isDeviceFirmewareAlertDisplayed);
    delegate.showFirmwareAlert(); // may come again
    EXPECT_EQ(sheetsOn(main).size(), 1u);
    sheetsOn(main).front()->alertButtons()[0]->click();
    // The window is local to this test and the delegate is not, so the pointer must not outlive
    // it.
    delegate.windows().mainWindow = nullptr;
}

TEST_F(CameraAlertsTest, FirmwareAlertWithoutAMainWindowRunsModally)
{
    delegate.showFirmwareAlert();
    // An alert arrives in this list only through the host's modal answer, which shows that no
    // sheet was used.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "Warning");
    EXPECT_EQ(console.str(), "Version\n");
    EXPECT_FALSE(delegate.isDeviceFirmewareAlertDisplayed);
}

// "PTPCRASH" comes from the driver's thread, often several times for one
// data set: one alert; its OK ends the process with 0, any other answer
// leaves the alert flag set for good.
TEST_F(CameraAlertsTest, DriverCrashNoticeShowsOneAlertWhoseOKEndsTheProcess)
{
    // One past the first button stands for an answer other than OK, so the process must go on and
    // the flag must stay set.
    answers = {Alert::kFirstButtonReturn + 1};
    std::thread driver([] {
        for (int i = 0; i < 3; ++i)
            platform::NotificationCenter::defaultCenter().post("PTPCRASH");
    });
    // After the join all three posts have been made, but the alert comes up on the main thread and
    // needs the pump below.
    driver.join();
    pump();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (Shown{"Warning", HvLocalizedString("IDS_ERROR_UNKNOWN"), Alert::Critical, 1}));
    EXPECT_EQ(console.str(), "Default\n");
    EXPECT_TRUE(delegate.isChrashAlertShow);
    EXPECT_TRUE(exits.empty());
    platform::NotificationCenter::defaultCenter().post("PTPCRASH");
    pump();
    EXPECT_EQ(shown.size(), 1u);

    // Clearing the flag by hand allows a second alert, which reads the OK appended next as
    // `answers[1]`. Five posts in all thus give two alerts, two sounds and one exit.
    delegate.isChrashAlertShow = false;
    answers.push_back(Alert::kFirstButtonReturn);
    platform::NotificationCenter::defaultCenter().post("PTPCRASH");
    pump();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_EQ(sounds, (std::vector<std::string>{"1_warning.mp3", "1_warning.mp3"}));
}

TEST_F(CameraAlertsTest, StateOnlyDisconnectionTellsTheWindowsInOrder)
{
    std::vector<std::string> posted;
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::NotificationCenter::ObserverId> ids;
    // The observers share one list, so `posted` holds the order in which the delegate sends the
    // names.
    for (auto name : {Constants::timerShootingNotif, Constants::close_NSOpenSavePanel_DisplayNotif,
             Constants::disConnectDeviceNotif, Constants::iconDisconnectNotif, Constants::updateUINotif,
             Constants::updateDeviceListUINotif, Constants::updateMainUINotif})
        ids.push_back(center.addObserver(std::string(name), nullptr,
            [&](const platform::Notification& n) { posted.push_back(n.name); }));
    int menuChanges = 0;
    host.onMenuChanged = [&] { ++menuChanges; };

    delegate.disconnectCurrentDevice(); // nothing connected: nothing at all
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(menuChanges, 0);
    EXPECT_FALSE(delegate.checkConnectedDeviceIsAvailableInList());

    delegate.state().connectedDeviceDetails = std::make_shared<bridge::DeviceDetails>();
    // Puts one entry on the undo stack, so the count of 0 after the disconnection shows that the
    // stack was cleared.
    delegate.state().undoRedo.registerUndoRedo(3, 1, "undoNotif");
    EXPECT_FALSE(delegate.checkConnectedDeviceIsAvailableInList()); // no camera list
    delegate.disconnectCurrentDevice();
    EXPECT_FALSE(delegate.state().connectedDeviceDetails);
    EXPECT_EQ(delegate.state().undoRedo.undoCount(), 0u);
    EXPECT_EQ(posted, (std::vector<std::string>{"timerShootingNotif", "close_NSOpenSavePanel_DisplayNotif",
                          "DisConnectDeviceNotif", "iconDisconnectNotif", "UpdateUINotif", "UpdateDeviceListUINotif",
                          "updateMainUINotif"}));
    EXPECT_EQ(sounds, std::vector<std::string>{"1_disconnection.mp3"});
    EXPECT_GE(menuChanges, 2);
    // The callbacks hold a reference to the local list, so they must be removed before the test
    // returns.
    for (auto id : ids)
        center.removeObserver(id);
}

} // namespace
