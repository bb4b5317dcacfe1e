/*
 * Drives the status object through recording, interruption and capability events and checks what
 * reaches the application, and in which order. The fixture is also the host: tasks handed over for
 * the main or background loop wait in two queues, while posts, warnings, sounds and refreshes go
 * into one log. A test calls an event method, may check the camera's flags straight away, then
 * calls run() to work off the queues and take the log. The last test sends the events through the
 * notification center instead of calling the methods.
 */
#include "app/mainwindow/MainWindowStatus.h"
#include "../utilities/AppServicesDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/MovieDetails.h"

#include <gtest/gtest.h>

#include <deque>

using namespace solvane::panes;

namespace {

struct Status : ::testing::Test {
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    // Nothing queued here runs until drain(), so a test can look at the state between a call and
    // the work it leaves for later.
    std::deque<std::function<void()>> main, background;
    std::vector<std::string> log; // posts, warnings, sounds and refreshes in order
    std::size_t devices = 1;
    bool disconnecting = false;
    bool cardEmpty = false;
    // Queues the loops' work, and logs what reaches the application in order.
    struct Host : MainWindowStatus::Host {
        Status& t;
        explicit Host(Status& t) : t(t) { }
        void onMain(std::function<void()> task) override { t.main.push_back(std::move(task)); }
        void onBackground(std::function<void()> task) override { t.background.push_back(std::move(task)); }
        void post(const std::string& n) override { t.log.push_back(n); }
        void warn(const std::string& k) override { t.log.push_back("warn:" + k); }
        void cancelAppMenuList() override { t.log.push_back("cancelMenu"); }
        bool isDisconnectedCalled() override { return t.disconnecting; }
        std::size_t deviceCount() override { return t.devices; }
        // Only the identifier is logged; which camera was passed goes unchecked.
        void refreshCapability(std::shared_ptr<solvane::bridge::DeviceDetails>, std::int32_t id) override
        {
            t.log.push_back("refresh:" + std::to_string(id));
        }
        void updateSkinToneBalance() override { t.log.push_back("skinTone"); }
        bool modalWindowOpen() override { return false; }
        void setBottomBarFocus(bool) override { }
        bool cardSlotEmpty() override { return t.cardEmpty; }
    } host {*this};
    // Declared after app and host because it is built from both; members are constructed in
    // declaration order and destroyed in reverse.
    MainWindowStatus status {app, host};

    void SetUp() override
    {
        // The starting state is one in which completion code 0 plays the sound: a fully supported
        // camera, transfer to the computer on, mute off and a card in the slot.
        app.connectedDeviceDetails = std::make_shared<solvane::bridge::DeviceDetails>();
        app.connectedDeviceDetails->isDeviceFullSupported = true;
        app.restoreSetting.emplace();
        app.restoreSetting->isVideoSettingVideoDataPCtransfer = true;
        app.restoreSetting->isMute = false;
        appServices.onSound = [this](const std::string& f) { log.push_back("sound:" + f); };
    }
    // Main tasks go first, and a background task runs only when no main task waits. Each task is
    // taken off its queue before it is called, since it may queue more; the loop ends when both
    // queues are empty.
    void drain()
    {
        while (!background.empty() || !main.empty()) {
            auto& q = main.empty() ? background : main;
            auto t = std::move(q.front());
            q.pop_front();
            t();
        }
    }
    // Hands over the log and leaves it empty, so each expectation sees only the events since the
    // previous run().
    std::vector<std::string> run()
    {
        drain();
        return std::exchange(log, {});
    }
    // Needs a connected camera: it dereferences the pointer, so it must not be used after a test
    // resets it.
    solvane::bridge::DeviceDetails& camera() { return *app.connectedDeviceDetails; }
};

using Log = std::vector<std::string>;
const Log kRefresh {"timerShootingNotif", "update_ShutterPaneUIMovieRecordingNotif", "UpdateUINotif", "iconConnectionNotif"};

} // namespace

TEST_F(Status, RecordingFlagsFollowTheEvents)
{
    status.startMovieRecording();
    EXPECT_EQ(camera().movie().isMovieRecordingStart, 1); // at once, before the main loop runs
    EXPECT_EQ(run(), (Log {"ShootingPopUp", "timerShootingNotif", "update_ShutterPaneUIMovieRecordingNotif",
                         "UpdateUINotif", "iconIntervalNotif", "cancelMenu", "close_NSOpenSavePanel_DisplayNotif",
                         "close_optionView_DisplayNotif", "about_option_DisplayCloseNotif"}));
    status.movieVideoTransfer();
    EXPECT_EQ(camera().movie().isMovieRecordingVideoTransferStart, 1);
    EXPECT_EQ(run(), kRefresh);

    // Code 0 clears both flags and puts the sound between the second and third of the usual four
    // posts, so kRefresh can't be used here.
    status.movieRecordingComplete(0);
    EXPECT_EQ(camera().movie().isMovieRecordingStart, 0);
    EXPECT_EQ(camera().movie().isMovieRecordingVideoTransferStart, 0);
    EXPECT_EQ(run(), (Log {"timerShootingNotif", "update_ShutterPaneUIMovieRecordingNotif",
                         "sound:1_imageTrasnsfer.mp3", "UpdateUINotif", "iconConnectionNotif"}));

    // Without a camera nothing changes and nothing is posted.
    app.connectedDeviceDetails.reset();
    status.startMovieRecording();
    status.movieVideoTransfer();
    status.movieRecordingComplete(0);
    EXPECT_TRUE(run().empty());
}

TEST_F(Status, TransferSoundOnlyWhenTheMovieComesOver)
{
    // True for exactly one sound entry; a sound played twice would give false as well. rfind with
    // position 0 matches only at the start of the entry.
    const auto soundPlayed = [this](std::int64_t code) {
        status.movieRecordingComplete(code);
        const auto l = run();
        return std::count_if(l.begin(), l.end(), [](const auto& e) { return e.rfind("sound:", 0) == 0; }) == 1;
    };
    EXPECT_FALSE(soundPlayed(1)); // external recorder only
    EXPECT_TRUE(soundPlayed(2));
    // From here each condition is broken alone and then restored, so the missing sound can be put
    // down to that condition.
    cardEmpty = true;
    EXPECT_FALSE(soundPlayed(0));
    cardEmpty = false;
    camera().isDeviceFullSupported = false;
    EXPECT_FALSE(soundPlayed(0));
    camera().isDeviceFullSupported = true;
    app.restoreSetting->isVideoSettingVideoDataPCtransfer = false;
    EXPECT_FALSE(soundPlayed(0));
    app.restoreSetting->isVideoSettingVideoDataPCtransfer = true;
    app.OptionObj.emplace();
    // The number picks the file: 4 gives "4_imageTrasnsfer.mp3", while without option data the
    // first test gets "1_imageTrasnsfer.mp3".
    app.OptionObj->Enviormental.Notification_Sound = 4;
    status.movieRecordingComplete(0);
    const auto l = run();
    EXPECT_NE(std::find(l.begin(), l.end(), "sound:4_imageTrasnsfer.mp3"), l.end());
}

TEST_F(Status, InterruptedRecordingWarnsByCode)
{
    // Set by hand so that the checks below show the interruption clearing them.
    camera().movie().isMovieRecordingStart = 1;
    camera().movie().isMovieRecordingVideoTransferStart = 1;
    status.movieRecordingInterrupted(2);
    EXPECT_EQ(camera().movie().isMovieRecordingStart, 0);
    EXPECT_EQ(camera().movie().isMovieRecordingVideoTransferStart, 0);
    EXPECT_EQ(run(), kRefresh); // no warning for other codes

    Log refreshThenWarn = kRefresh;
    refreshThenWarn.push_back(std::string("warn:") + MainWindowStatus::kTransferFailedMessage);
    // Code 1 warns of the failed transfer and code 0 of the interrupted recording; the warning
    // follows the four refresh posts.
    status.movieRecordingInterrupted(1);
    EXPECT_EQ(run(), refreshThenWarn);

    // Without a camera the warning still comes, alone.
    app.connectedDeviceDetails.reset();
    status.movieRecordingInterrupted(0);
    EXPECT_EQ(run(), (Log {std::string("warn:") + MainWindowStatus::kRecordingInterruptedMessage}));
}

TEST_F(Status, CapabilityChangeRefreshesOneCapability)
{
    status.capabilityChanged(42);
    EXPECT_EQ(run(), (Log {"UpdateUINotif", "refresh:42", "UpdateUINotif"}));
    status.capabilityChanged(std::nullopt);
    EXPECT_EQ(run(), (Log {"UpdateUINotif"}));
    // A disconnect under way, or a device count of 0 below, is enough by itself to drop the
    // refresh and the second post, leaving the same single post as a change without an identifier.
    disconnecting = true;
    status.capabilityChanged(42);
    EXPECT_EQ(run(), (Log {"UpdateUINotif"}));
    disconnecting = false;
    devices = 0;
    status.capabilityChanged(42);
    EXPECT_EQ(run(), (Log {"UpdateUINotif"}));
}

TEST_F(Status, EventsThroughTheNotificationCenter)
{
    PaneLife life;
    status.observe(life);
    status.observeRecording(life);
    auto& center = platform::NotificationCenter::defaultCenter();
    // The application posts the interruption itself, without a datum: code 0.
    center.post("kHvTROVEvent_RecordingInterrupted");
    // Code 1 plays no sound, so the count of 0 below shows that the datum was read; taken as code
    // 0, it would have played one.
    center.post("kHvTROVEvent_MovieRecordComplete", nullptr, {{"data", std::uint64_t(1)}});
    // As the bridge posts it: a 32-bit identifier.
    center.post("updateSingleCapbilites", nullptr, {{"data", std::uint32_t(7)}});
    // The module's event and the bridge's post that follows it: one re-read.
    center.post("kHvTROVEvent_SkinToneBalanceAdjustChanged");
    // Both posts are made before the queues are drained, so the single "skinTone" entry holds for
    // the pair and doesn't tell which post caused it.
    center.post("SkinToneBalanceAdjustChanged");
    const auto l = run();
    // Entries are looked up one by one, so the order between these events is left open.
    EXPECT_NE(std::find(l.begin(), l.end(), std::string("warn:") + MainWindowStatus::kRecordingInterruptedMessage),
        l.end());
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const auto& e) { return e.rfind("sound:", 0) == 0; }), 0);
    EXPECT_NE(std::find(l.begin(), l.end(), "refresh:7"), l.end());
    EXPECT_EQ(std::count(l.begin(), l.end(), "skinTone"), 1);
}
