#include "../shared/CapturedLog.h"
#include "../shared/MainLoopWait.h"
#include "../shared/SyncHostDouble.h"
#include "DelegateHostDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/bridge/HalvoUIManager.h"
#include "app/model/SettingNumbers.h"
#include "app/bridge/TrovNotifications.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/settings/SettingsStore.h"
#include "app/shared/Constants.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/HvtUlixUtility.h"
#include "app/shell/ProgramEntry.h"
#include "app/shell/SharedDelegateState.h"
#include "app/utilities/SyncHooks.h"

#include "platform/bundle/Bundle.h"
#include "platform/bundle/DynamicLibrary.h"
#include "platform/defaults/Defaults.h"
#include "platform/folders/Folders.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <sstream>
#include <utility>
#include <vector>

#include <sys/resource.h>

using namespace solvane;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

TEST(DisplayList, LeavesOutBulbAndTimeAndKeepsCameraIndexes)
{
    const bridge::KeyedList list = bridge::HalvoUIManager::displayList(
        {"Bulb", "Time", "x", "1/8000", "1/4000"}, bridge::kShutterIndexKey, bridge::kShutterValueKey, {"Bulb", "Time"});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].at(bridge::kShutterIndexKey), "2");
    EXPECT_EQ(list[1].at(bridge::kShutterValueKey), "1/8000");
    EXPECT_TRUE(bridge::HalvoUIManager::displayList({"Bulb", "Time"}, "k", "v", {"Bulb", "Time"}).empty());
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prefs = platform::folders::productPreferencesFolder();
        fs::remove_all(prefs);
        bridge::HvManager::console = &console;
        fake = platform::DynamicLibrary::open(FAKE_SDK_MODULE);
        fake.function<void(int)>("FakeSdk_setCameras")(1);
        fake.function<void(uint32_t)>("FakeSdk_setSelector")(0); // photo mode
        delegate.modulePath = FAKE_SDK_MODULE;
    }
    void TearDown() override
    {
        fake.function<void(uint32_t)>("FakeSdk_setSelector")(1);
        bridge::HvManager::console = &std::cout;
    }
    // Launch and quit with the module's chatter kept off the output.
    void launchQuietly() { launchQuietly(delegate); }
    static void launchQuietly(shell::AppDelegate& launching)
    {
        testing::internal::CaptureStdout();
        launching.applicationWillFinishLaunching();
        finishLaunching(launching);
    }
    // The launch's end, after the default camera was connected and read.
    void finishLaunching() { finishLaunching(delegate); }
    static void finishLaunching(shell::AppDelegate& launching)
    {
        EXPECT_TRUE(mainLoopUntilDone([&](auto done) { launching.applicationDidFinishLaunching(done); }));
    }
    // The main loop turned until `done`, for three seconds at the most.
    static void pump(const std::function<bool()>& done)
    {
        for (int i = 0; i < 300 && !done(); ++i)
            platform::RunLoop::main().runOnce(10ms);
    }
    void quitQuietly()
    {
        delegate.applicationWillTerminate();
        testing::internal::GetCapturedStdout();
    }
    // The capability sync's refreshes applied, then whatever they posted.
    void drain()
    {
        if (auto* sync = delegate.uiManager()) {
            EXPECT_TRUE(mainLoopUntilDone([sync](auto done) { sync->whenCaughtUp(done); }));
        }
        while (platform::RunLoop::main().runOnce(20ms) == platform::RunLoop::RunResult::handledSource) {
        }
    }

    // The main loop turned until a camera is connected or the looks run out,
    // then what that posted.
    void turnUntilConnected(int looks)
    {
        for (int i = 0; i < looks && !delegate.state().connectedDeviceDetails; ++i)
            platform::RunLoop::main().runOnce(10ms);
        drain();
    }
    // Launched with this many cameras listed, the launch's refreshes over.
    void launchWithCameras(int cameras)
    {
        fake.function<void(int)>("FakeSdk_setCameras")(cameras);
        launchQuietly();
        drain();
    }
    // The window refreshes posted once `act` has run, the loop turned until `count` came.
    std::vector<std::string> refreshesOf(const std::function<void()>& act, std::size_t count)
    {
        std::vector<std::string> posted;
        auto& center = platform::NotificationCenter::defaultCenter();
        std::vector<platform::NotificationCenter::ObserverId> observers;
        for (auto name : {Constants::updateUINotif, Constants::updateDeviceListUINotif, Constants::updateMainUINotif})
            observers.push_back(center.addObserver(
                std::string(name), nullptr, [&](const platform::Notification& n) { posted.push_back(n.name); }));
        act();
        pump([&] { return posted.size() >= count; });
        for (auto id : observers)
            center.removeObserver(id);
        return posted;
    }
    // A connection check's refreshes; an arrival's two come before them.
    static std::vector<std::string> checkRefreshes()
    {
        return {std::string(Constants::updateUINotif), std::string(Constants::updateDeviceListUINotif),
            std::string(Constants::updateMainUINotif)};
    }
    static std::vector<std::string> arrivalRefreshes()
    {
        std::vector<std::string> posts {std::string(Constants::updateUINotif), std::string(Constants::updateMainUINotif)};
        const auto check = checkRefreshes();
        posts.insert(posts.end(), check.begin(), check.end());
        return posts;
    }

    // Short delays, a launch that connects the fake camera, then the camera
    // gone and let go; the listing names it again, not yet arrived.
    void connectThenLoseTheCamera()
    {
        delegate.connectionDelay = 10ms;
        delegate.recheckDelay = 10ms;
        delegate.disconnectionDelay = 10ms;
        launchQuietly();
        ASSERT_TRUE(delegate.state().connectedDeviceDetails);
        fake.function<void(int)>("FakeSdk_setCameras")(0);
        delegate.deviceBrowserDidRemoveDevice("Fake Camera", false);
        for (int i = 0; i < 200 && delegate.state().connectedDeviceDetails; ++i)
            platform::RunLoop::main().runOnce(10ms);
        ASSERT_FALSE(delegate.state().connectedDeviceDetails);
        fake.function<void(int)>("FakeSdk_setCameras")(1);
    }

    fs::path prefs;
    std::ostringstream console;
    platform::DynamicLibrary fake;
    DelegateHostDouble host;
    shell::AppDelegate delegate {host};
};

TEST_F(ShellTest, LaunchPreparesTheFolderConnectsTheCameraAndFillsItsModel)
{
    const fs::path pictures = platform::folders::picturesFolder();
    std::error_code ec;
    fs::remove(pictures, ec); // only when empty: never a user's pictures
    delegate.applicationWillFinishLaunching();
    ASSERT_TRUE(delegate.isSDKIntialize);
    EXPECT_TRUE(fs::is_directory(pictures)); // where captures go when no other folder serves
    for (const char* file : {"RangeValue.config", "DC_PTP_Config.config", "TrovLayer.config", "restore.json"})
        EXPECT_TRUE(fs::exists(prefs / file)) << file;
    ASSERT_TRUE(delegate.state().OptionObj);
    ASSERT_TRUE(delegate.state().restoreSetting);
    EXPECT_EQ(delegate.state().restoreSetting->bulbSecond, 5);

    delegate.state().restoreSetting.reset(); // the fallbacks apply
    finishLaunching();
    const auto camera = delegate.state().connectedDeviceDetails;
    ASSERT_TRUE(camera);
    EXPECT_EQ(*camera->exposure().exposureSettingsArray, (bridge::TitleList{"P", "A", "S", "M"}));
    EXPECT_EQ(camera->exposure().exposureSettingCurrentIndex, 2);
    ASSERT_TRUE(camera->exposure().shutterSettingsArray);
    EXPECT_EQ(camera->exposure().shutterSettingsArray->size(), 3u);
    EXPECT_EQ(camera->exposure().shutterSettingPreviousIndex, 0);
    EXPECT_EQ(camera->image().saveMediaCurrentIndex, 2);
    EXPECT_EQ(camera->exposure().apertureSettingCurrentIndex, -1); // not offered by the camera
    EXPECT_EQ(camera->exposure().bulbSecondCounter, 5);
    EXPECT_EQ(camera->interval().numberOfIntervalShoots, 2);
    EXPECT_EQ(camera->interval().intervalSecCounter, 1);
    EXPECT_EQ(camera->release().numberOfReleaseShoots, 2);
    EXPECT_EQ(camera->release().numberOfSelfTimerSec, 1);
    EXPECT_EQ(camera->exposure().exposureComp.ulSteps, 19);
}

// The splash shows while the launch works: once the camera facade exists,
// before the preferences folder is made and the module loaded, at the
// delegate's display size, which the launch sets only later: its first
// value, 150 %, whatever the options say (none here: the standard size).
TEST_F(ShellTest, TheSplashShowsBeforeTheFolderAndTheModule)
{
    int shown = 0;
    host.onSplash = [&](bool view150) {
        ++shown;
        EXPECT_TRUE(view150);
        EXPECT_NE(delegate.appControler(), nullptr);
        EXPECT_FALSE(fs::exists(prefs / "RangeValue.config"));
        EXPECT_FALSE(delegate.isSDKIntialize);
    };
    launchQuietly();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(delegate.isView150); // set from the options after the splash
    ASSERT_TRUE(delegate.isSDKIntialize);
    quitQuietly();
}

// The quit's first step: the camera facade takes no more of the module's
// notifications, so a frame announced on the way out is not handed on.
TEST_F(ShellTest, TheQuitStopsTheFacadeObserving)
{
    launchQuietly();
    quitQuietly();
    ASSERT_NE(delegate.appControler(), nullptr);
    int handedOn = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto id = center.addObserver(std::string(Constants::liveViewNotif), nullptr,
        [&](const platform::Notification&) { ++handedOn; });
    auto frame = std::make_shared<const bridge::LiveViewFrame>();
    center.post(std::string(Constants::liveViewDataNotif), nullptr, {{bridge::kDataKey, frame}});
    drain();
    center.removeObserver(id);
    EXPECT_EQ(handedOn, 0);
}

// The launch sizes tool tips from the options' display size: 19 for 150 %,
// 13 for anything else and for no options at all.
TEST_F(ShellTest, ToolTipSizeFollowsTheDisplaySize)
{
    const std::vector<std::pair<std::optional<std::optional<std::int64_t>>, std::int64_t>> cases {
        {std::nullopt, 13}, // no options file
        {std::optional<std::int64_t>(), 13}, {std::optional<std::int64_t>(0), 13},
        {std::optional<std::int64_t>(2), 13}, {std::optional<std::int64_t>(1), 19}};
    auto& defaults = platform::Defaults::standard();
    for (const auto& [displaySize, expected] : cases) {
        fs::remove_all(prefs);
        if (displaySize) {
            fs::create_directories(prefs);
            settings::OptionsModal options;
            options.Enviormental.Display_Size = *displaySize;
            std::ostringstream quiet;
            ASSERT_TRUE(settings::SettingsStore<settings::OptionsModal>(prefs, settings::kOptionsFileName, quiet)
                            .createWriteFile(options));
        }
        defaults.setInt(shell::kToolTipsFontSizeKey, 0);
        DelegateHostDouble launchingHost;
        shell::AppDelegate launching {launchingHost};
        launching.modulePath = "/nonexistent/Tavmod.so";
        testing::internal::CaptureStdout();
        launching.applicationWillFinishLaunching();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(defaults.intValue(shell::kToolTipsFontSizeKey, -1), expected)
            << (displaySize ? std::to_string(displaySize->value_or(-1)) : "no file");
        EXPECT_EQ(shell::SharedDelegateState(launching).isView150(), expected == 19);
        EXPECT_EQ(launching.mainMenu.fontSize, expected == 19 ? 19 : 14);
    }
}

std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The launch completion starts the notification application's starter with
// "-a" and forgets the window frames kept under the two frame keys.
TEST_F(ShellTest, LaunchCompletionStartsTheNotificationStarterAndForgetsTheFrames)
{
    std::string folderName = (fs::temp_directory_path() / "solvane-starter.XXXXXX").string();
    ASSERT_NE(::mkdtemp(folderName.data()), nullptr);
    const fs::path folder = folderName;
    const fs::path starter = folder / "LaunchStarter";
    std::ofstream(starter) << "#!/bin/sh\necho \"$@\" > \"$0.args.part\" && mv \"$0.args.part\" \"$0.args\"\n";
    fs::permissions(starter, fs::perms::owner_all);
    delegate.notificationStarterPath = starter.string();
    auto& defaults = platform::Defaults::standard();
    for (std::string_view key : {Constants::Framekey, Constants::oldFrameKey})
        ASSERT_TRUE(defaults.setString(key, "{{0, 0}, {800, 600}}"));
    launchQuietly();
    for (std::string_view key : {Constants::Framekey, Constants::oldFrameKey})
        EXPECT_EQ(defaults.stringValue(key, "gone"), "gone") << key;
    const fs::path args = folder / "LaunchStarter.args";
    for (int i = 0; i < 500 && !fs::exists(args); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(fileText(args), "-a\n");
    quitQuietly();
    fs::remove_all(folder);
}

// The settings folder's check makes the folder when nothing is there and
// answers its path; with a file where a folder of its path should be, "".
TEST_F(ShellTest, SettingsFolderCheckMakesTheFolderAndAnswersItsPath)
{
    using solvane::applog::Level;
    {
        CapturedLog log;
        EXPECT_EQ(delegate.checkSettingsDicExists(), prefs.string());
        EXPECT_TRUE(fs::is_directory(prefs));
        EXPECT_EQ(log.lines, (CapturedLog::Lines {{Level::output, prefs.string()}}));
        EXPECT_EQ(delegate.checkSettingsDicExists(), prefs.string()); // there already
    }
    const fs::path maker = prefs.parent_path();
    fs::remove_all(maker);
    std::ofstream(maker) << "not a folder";
    {
        CapturedLog log;
        EXPECT_EQ(delegate.checkSettingsDicExists(), "");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines.front().first, Level::output);
    }
    fs::remove(maker);
}

// A copy there already is kept whatever it holds; a piece left by a copy
// cut short does not stand in the way.
TEST_F(ShellTest, ConfigurationCopiesAreNeverReplaced)
{
    delegate.createFolder();
    const auto resources = platform::bundle::resourcesFolder();
    ASSERT_TRUE(resources);
    const std::string shipped = fileText(*resources / "TrovLayer.config");
    ASSERT_GT(shipped.size(), 2u);
    std::string mine = shipped;
    mine[0] = mine[0] == '#' ? ';' : '#';
    std::ofstream(prefs / "TrovLayer.config", std::ios::binary) << mine;
    const std::string shorter = fileText(*resources / "RangeValue.config").substr(0, 10);
    std::ofstream(prefs / "RangeValue.config", std::ios::binary) << shorter;
    std::ofstream(prefs / "DC_PTP_Config.config.part") << "left by a copy cut short";
    CapturedLog log(solvane::applog::Level::warning);
    for (const char* name : {"RangeValue", "DC_PTP_Config", "TrovLayer", "Missing"})
        delegate.copyFileFromFolderToFolder(name, "config");
    // Each copy kept, at every later start, and the missing source: lines on standard output.
    using solvane::applog::Level;
    EXPECT_EQ(log.lines, (CapturedLog::Lines {{Level::output, "Unable to copy file"}, {Level::output, "Unable to copy file"},
                             {Level::output, "Source File not found."}}));
    EXPECT_EQ(fileText(prefs / "TrovLayer.config"), mine);
    EXPECT_EQ(fileText(prefs / "RangeValue.config"), shorter);
    EXPECT_EQ(fileText(prefs / "DC_PTP_Config.config"), fileText(*resources / "DC_PTP_Config.config"));
    EXPECT_FALSE(fs::exists(prefs / "DC_PTP_Config.config.part"));
}

// A disk that fills up during the copy leaves no file under the copy's name,
// and the next start copies it whole.
TEST_F(ShellTest, ConfigurationCopyCutShortLeavesNoCopy)
{
    delegate.createFolder();
    const auto resources = platform::bundle::resourcesFolder();
    ASSERT_TRUE(resources);
    ASSERT_GT(fs::file_size(*resources / "RangeValue.config"), 64u);
    {
        // Writes past 64 bytes fail, as on a full disk.
        struct rlimit before {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = before;
        small.rlim_cur = 64;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        CapturedLog log;
        delegate.copyFileFromFolderToFolder("RangeValue", "config");
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(log.lines, (CapturedLog::Lines {{solvane::applog::Level::output, "Unable to copy file"}}));
    }
    EXPECT_FALSE(fs::exists(prefs / "RangeValue.config"));
    EXPECT_FALSE(fs::exists(prefs / "RangeValue.config.part"));
    CapturedLog quiet;
    delegate.copyFileFromFolderToFolder("RangeValue", "config");
    EXPECT_EQ(fileText(prefs / "RangeValue.config"), fileText(*resources / "RangeValue.config"));
}

// A failed write of restore.json used to replace the user's state with a
// fresh record; it now keeps what it holds.
TEST_F(ShellTest, FailedRestoreWriteKeepsTheHeldRecord)
{
    delegate.getOptionData();
    delegate.getRestoreData();
    delegate.state().restoreSetting->isMute = true;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(delegate.saveRestoreJsonFile()); // no preferences folder yet
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(delegate.state().restoreSetting->isMute);
    {
        CapturedLog log(solvane::applog::Level::warning);
        EXPECT_FALSE(delegate.saveOptionJsonFile());
        EXPECT_NE(log.text().find("File option not saved\n"), std::string::npos);
    }
    delegate.createFolder();
    {
        CapturedLog log;
        EXPECT_TRUE(delegate.saveRestoreJsonFile());
        EXPECT_TRUE(delegate.saveOptionJsonFile());
        // Lines for a user at a terminal, on standard output.
        for (const char* line : {"Restore File Saved", "File option saved"})
            EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), std::make_pair(solvane::applog::Level::output, std::string(line))),
                log.lines.end()) << line;
    }
    delegate.state().restoreSetting.reset();
    delegate.getRestoreData();
    EXPECT_TRUE(delegate.state().restoreSetting->isMute);
    EXPECT_TRUE(delegate.state().restoreSetting->Options);
}

// Arrivals and removals reported before the launch is complete are not acted
// on: the launch's own connection is still to come. From then on they are.
TEST_F(ShellTest, CameraArrivalsCountOnlyOnceTheLaunchIsComplete)
{
    std::vector<std::string> posted;
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::NotificationCenter::ObserverId> ids;
    for (const char* name : {"updateMainUINotif", "UpdateDeviceListUINotif"})
        ids.push_back(center.addObserver(name, nullptr, [&](const platform::Notification& n) { posted.push_back(n.name); }));
    testing::internal::CaptureStdout(); // the module's chatter
    delegate.applicationWillFinishLaunching();
    delegate.cameraDetected();
    delegate.cameraRemoved();
    drain();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(delegate.isSDKIntialize);
    EXPECT_TRUE(posted.empty()) << testing::PrintToString(posted);
    EXPECT_FALSE(delegate.state().connectedDeviceDetails);

    testing::internal::CaptureStdout();
    finishLaunching();
    drain();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    posted.clear();
    delegate.cameraDetected(); // another camera: the list is read again
    drain();
    EXPECT_NE(std::find(posted.begin(), posted.end(), "UpdateDeviceListUINotif"), posted.end());
    EXPECT_NE(std::find(posted.begin(), posted.end(), "updateMainUINotif"), posted.end());
    for (auto id : ids)
        center.removeObserver(id);
    quitQuietly();
}

// The fresh record's live-view frame starts on the main screen's top edge;
// with no screen to measure it keeps its fallback.
TEST_F(ShellTest, FreshRecordPutsTheLiveViewFrameAtTheScreensVisibleHeight)
{
    for (const std::optional<double> height : {std::optional<double>(1170), std::optional<double>()}) {
        host.screenVisibleHeight = height;
        delegate.state().restoreSetting.reset();
        delegate.getRestoreData(); // no restore.json: the fresh record
        ASSERT_TRUE(delegate.state().restoreSetting);
        EXPECT_EQ(delegate.state().restoreSetting->lVFrameKey, (settings::Rect {5, height.value_or(80), 1518, 1080}));
    }
}

// A capability pass under way when the application quits used to go on
// reading the camera after the quit had freed the module and returned (and
// read the console a test's teardown was resetting meanwhile).
struct PassWatch {
    std::atomic<bool> quitReturned {false};
    std::atomic<int> readsAfterQuit {0};
    std::atomic<int> reads {0};
};
void slowRead(void* context)
{
    auto* watch = static_cast<PassWatch*>(context);
    ++watch->reads;
    std::this_thread::sleep_for(5ms);
    if (watch->quitReturned)
        ++watch->readsAfterQuit;
}

TEST_F(ShellTest, QuitEndsTheCapabilityPassUnderWayFirst)
{
    launchQuietly();
    testing::internal::GetCapturedStdout();
    const auto camera = delegate.state().connectedDeviceDetails;
    ASSERT_TRUE(camera);
    PassWatch watch;
    fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringGetCapability")(slowRead, &watch);
    delegate.uiManager()->getEnumCapabilityForCurrentDevice(camera);
    while (watch.reads == 0)
        std::this_thread::sleep_for(1ms);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(delegate.applicationWillTerminate());
    watch.quitReturned = true;
    std::this_thread::sleep_for(300ms);
    testing::internal::GetCapturedStdout();
    fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringGetCapability")(nullptr, nullptr);
    EXPECT_EQ(watch.readsAfterQuit, 0);
}

TEST_F(ShellTest, TerminationUnlocksTheCameraAndWaitsForTheRelease)
{
    testing::internal::CaptureStdout();
    delegate.applicationWillFinishLaunching();
    finishLaunching();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    // The launch unlocks the camera; a camera that is locked again is unlocked at the end.
    EXPECT_EQ(fake.function<int()>("FakeSdk_locked")(), 0);
    bool yes = true;
    delegate.appControler()->manager().SetCapability(0x8141, &yes, kHvTROVDataType_BooleanPtr);
    delegate.state().connectedDeviceDetails->release().isPCModeLockCamera = 1;
    const int freedBefore = fake.function<int()>("FakeSdk_freed")();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(delegate.applicationWillTerminate());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fake.function<int()>("FakeSdk_locked")(), 0);
    EXPECT_EQ(fake.function<int()>("FakeSdk_freed")(), freedBefore + 1);
    EXPECT_TRUE(delegate.isApplicationWillTerminate);
}

// A locked camera that refuses to be unlocked at the end is left as it is:
// the module is not freed. A later quit that unlocks it frees it.
TEST_F(ShellTest, TerminationStopsAtAFailedUnlock)
{
    launchQuietly();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    bool yes = true;
    delegate.appControler()->manager().SetCapability(0x8141, &yes, kHvTROVDataType_BooleanPtr);
    delegate.state().connectedDeviceDetails->release().isPCModeLockCamera = 1;
    const int freedBefore = fake.function<int()>("FakeSdk_freed")();
    fake.function<void(uint32_t)>("FakeSdk_setRefusedSet")(0x8141);
    EXPECT_FALSE(delegate.applicationWillTerminate());
    EXPECT_EQ(fake.function<int()>("FakeSdk_locked")(), 1);
    EXPECT_EQ(fake.function<int()>("FakeSdk_freed")(), freedBefore);
    EXPECT_TRUE(delegate.isSDKIntialize);
    fake.function<void(uint32_t)>("FakeSdk_setRefusedSet")(0);
    EXPECT_TRUE(delegate.applicationWillTerminate());
    EXPECT_EQ(fake.function<int()>("FakeSdk_freed")(), freedBefore + 1);
    testing::internal::GetCapturedStdout();
}

// With the camera's road installed the launch frees the camera's controls on
// it, before the camera is read, and the quit gives a locked camera's back on
// it, before the camera is released.
TEST_F(ShellTest, LaunchAndQuitUnlockTheCameraOnItsRoad)
{
    struct RoadRunningAtOnce final : camera::RoadDoor {
        bool submit(camera::RoadItem item) override
        {
            auto& work = std::get<camera::Work>(item);
            settings.push_back(work.setting);
            work.run();
            return true;
        }
        bool submitFor(const bridge::DeviceDetails&, camera::RoadItem item) override { return submit(std::move(item)); }
        long unlocks() const { return std::count(settings.begin(), settings.end(), bridge::setting::LockCamera); }
        std::vector<std::int32_t> settings;
    } road;
    testing::internal::CaptureStdout();
    delegate.applicationWillFinishLaunching();
    delegate.appControler()->setRoad(&road);
    finishLaunching();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    EXPECT_EQ(road.unlocks(), 1);
    EXPECT_EQ(fake.function<int()>("FakeSdk_locked")(), 0);
    bool yes = true;
    delegate.appControler()->manager().SetCapability(0x8141, &yes, kHvTROVDataType_BooleanPtr);
    delegate.state().connectedDeviceDetails->release().isPCModeLockCamera = 1;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(delegate.applicationWillTerminate());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(road.unlocks(), 2);
    EXPECT_EQ(fake.function<int()>("FakeSdk_locked")(), 0);
    delegate.appControler()->setRoad(nullptr);
}

// Quitting closes the module once: a close under way is no event any more,
// and the module itself waits for a shooting's files. It is a failure only
// when a camera still there could not be handed back; a camera that has gone
// holds nothing of ours, and nobody waits for it. (A refused close used to be
// tried again every 100 ms for most of the bound, each try a line on the
// console, and the quit took seconds.)
TEST_F(ShellTest, TerminationClosesOnceAndFailsOnlyForACameraStillThere)
{
    struct Case {
        const char* name;
        int refusals;       // of the module's close; negative: every time
        int refusalMs;      // how long each refusal takes
        bool lost;          // the camera is no longer listed
        bool noticed;       // and the application has let it go
        int busyListings;   // the module's listing answers busy this often
        bool released;
        const char* said;
    };
    const Case cases[] = {
        {"closes", 0, 0, false, false, 0, true, ""},
        {"refused once", 1, 0, false, false, 0, false, "The camera could not be released.\n"},
        // A busy answer to the listing says nothing of the camera (it used
        // to count as gone, and the camera was left open).
        {"refused, and a busy listing", 1, 0, false, false, 1, false, "The camera could not be released.\n"},
        {"never closes, slow to refuse", -1, 350, false, false, 0, false, "The camera could not be released.\n"},
        {"lost and let go", -1, 0, true, true, 0, true, "The camera had gone; nothing was left to release.\n"},
        {"lost unnoticed", -1, 0, true, false, 0, true, "The camera had gone; nothing was left to release.\n"},
    };
    constexpr std::chrono::milliseconds kBound = 4s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.function<void(int)>("FakeSdk_setCameras")(1);
        DelegateHostDouble quittingHost;
        shell::AppDelegate quitting {quittingHost};
        quitting.modulePath = FAKE_SDK_MODULE;
        launchQuietly(quitting);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(quitting.state().connectedDeviceDetails);
        fake.function<void(int)>("FakeSdk_setFreeRefusals")(c.refusals);
        fake.function<void(int)>("FakeSdk_setFreeRefusalTime")(c.refusalMs);
        fake.function<void(int)>("FakeSdk_setBusyListings")(c.busyListings);
        if (c.lost)
            fake.function<void(int)>("FakeSdk_setCameras")(0);
        if (c.noticed)
            quitting.state().connectedDeviceDetails.reset();
        const int freedBefore = fake.function<int()>("FakeSdk_freed")();
        console.str("");

        const auto start = std::chrono::steady_clock::now();
        CapturedLog log;
        EXPECT_EQ(quitting.applicationWillTerminate(kBound), c.released);
        const std::string out = log.text();
        const auto took = std::chrono::steady_clock::now() - start;
        fake.function<void(int)>("FakeSdk_setFreeRefusals")(0);
        fake.function<void(int)>("FakeSdk_setFreeRefusalTime")(0);
        EXPECT_NE(out.find(c.said), std::string::npos) << out;
        EXPECT_EQ(out.find("not released in time"), std::string::npos) << out;
        EXPECT_EQ(fake.function<int()>("FakeSdk_freed")(), freedBefore + (c.refusals == 0 ? 1 : 0));
        // One close, answered at once: no second try, no line after line.
        const std::string said = console.str();
        std::size_t refusedLines = 0;
        for (auto at = said.find("Unable to close SDK."); at != std::string::npos;
             at = said.find("Unable to close SDK.", at + 1))
            ++refusedLines;
        EXPECT_EQ(refusedLines, c.refusals == 0 ? 0u : 1u) << said;
        EXPECT_LT(took, std::chrono::milliseconds(c.refusalMs) + kBound / 4);
        // The module is closed for the next case.
        if (c.refusals != 0) {
            EXPECT_TRUE(quitting.appControler()->freeSDK());
        }
    }
}

// A camera the module lists anew while none is connected arrives, without a
// browser's report (a network camera listed by its address is announced
// once only); a list the module cannot give is asked for less and less often.
TEST_F(ShellTest, ACameraListedAnewWhileNoneIsConnectedArrives)
{
    delegate.connectionDelay = 10ms;
    delegate.recheckDelay = 10ms;
    delegate.recheckTries = 1;
    delegate.arrivalWatchDelay = 10ms;
    fake.function<void(int)>("FakeSdk_setCameras")(0);
    launchQuietly();
    const auto pump = [](std::chrono::milliseconds time, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + time;
        while (!done() && std::chrono::steady_clock::now() < until)
            platform::RunLoop::main().runOnce(5ms);
    };
    pump(200ms, [] { return false; });
    ASSERT_FALSE(delegate.state().connectedDeviceDetails);

    fake.function<void(int)>("FakeSdk_setBusyListings")(1000);
    console.str("");
    pump(620ms, [] { return false; });
    fake.function<void(int)>("FakeSdk_setBusyListings")(0);
    std::size_t refused = 0;
    const std::string said = console.str();
    for (auto at = said.find("Unable to Enumerate Devices."); at != std::string::npos;
         at = said.find("Unable to Enumerate Devices.", at + 1))
        ++refused;
    // About sixty looks: the failures in a row space them out (1, 2, 4, 8, 16 looks).
    EXPECT_GE(refused, 2u);
    EXPECT_LE(refused, 8u) << said;

    fake.function<void(int)>("FakeSdk_setCameras")(1);
    pump(5s, [&] { return delegate.state().connectedDeviceDetails != nullptr; });
    EXPECT_TRUE(delegate.state().connectedDeviceDetails);
    quitQuietly();
}

// A camera that is not busy and does not connect is checked once per
// arrival: no later tries, no more notifications.
TEST_F(ShellTest, ACameraThatDoesNotConnectIsCheckedOncePerArrival)
{
    ASSERT_NO_FATAL_FAILURE(connectThenLoseTheCamera());
    // It comes back refusing.
    auto failures = fake.function<void(int, int32_t)>("FakeSdk_setConnectFailures");
    auto attempts = fake.function<int()>("FakeSdk_connectAttempts");
    failures(1000, kHvTROVResult_DeviceError);
    delegate.appControler()->connectRetryDelay = 1ms;
    int updates = 0;
    const auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::updateDeviceListUINotif), nullptr, [&](const platform::Notification&) { ++updates; });
    delegate.deviceBrowserDidAddDevice("Fake Camera", false);
    const auto until = std::chrono::steady_clock::now() + 400ms;
    while (std::chrono::steady_clock::now() < until)
        platform::RunLoop::main().runOnce(5ms);
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
    const bool connected = delegate.state().connectedDeviceDetails != nullptr;
    const int tried = attempts();
    failures(0, 0);
    quitQuietly(); // the captured lines end: failures below show
    EXPECT_FALSE(connected);
    EXPECT_EQ(tried, 5); // one connection: its five attempts
    EXPECT_EQ(updates, 1);
}

// A listed camera that answers busy is tried again while it stays so (no
// arrival comes when it is free), but the tries that find it still busy
// change nothing on screen and post nothing; the try that connects does.
TEST_F(ShellTest, ABusyCameraIsTriedAgainQuietlyUntilItConnects)
{
    ASSERT_NO_FATAL_FAILURE(connectThenLoseTheCamera());
    auto failures = fake.function<void(int, int32_t)>("FakeSdk_setConnectFailures");
    auto attempts = fake.function<int()>("FakeSdk_connectAttempts");
    constexpr std::int32_t kSessionNotOpened = 142;
    failures(1000, kSessionNotOpened);
    delegate.appControler()->connectRetryDelay = 1ms;
    int updates = 0;
    const auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::updateDeviceListUINotif), nullptr, [&](const platform::Notification&) { ++updates; });
    const int before = attempts();
    delegate.deviceBrowserDidAddDevice("Fake Camera", false);
    const auto run = [](std::chrono::milliseconds time) {
        const auto until = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < until)
            platform::RunLoop::main().runOnce(5ms);
    };
    run(400ms);
    const int busyTries = attempts() - before;
    const int busyUpdates = updates;
    const bool connectedWhileBusy = delegate.state().connectedDeviceDetails != nullptr;
    failures(0, 0);
    for (int i = 0; i < 200 && !delegate.state().connectedDeviceDetails; ++i)
        platform::RunLoop::main().runOnce(10ms);
    run(50ms);
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
    const bool connected = delegate.state().connectedDeviceDetails != nullptr;
    const int allUpdates = updates;
    quitQuietly();
    EXPECT_FALSE(connectedWhileBusy);
    EXPECT_GT(busyTries, 5) << "the busy camera was not tried again";
    EXPECT_EQ(busyUpdates, 1) << "tries that found the camera still busy posted refreshes";
    EXPECT_TRUE(connected);
    EXPECT_EQ(allUpdates, 2);
}

// A check that comes while a default-camera attempt is under way stops: the
// attempt posts its refreshes once, the later check posts nothing.
TEST_F(ShellTest, ACheckDuringAnAttemptUnderWayPostsNothing)
{
    // The launch's own arrival check waits longer than the test runs.
    delegate.connectionDelay = 10s;
    fake.function<void(int)>("FakeSdk_setCameras")(0);
    launchQuietly();
    drain(); // the launch's own refreshes
    ASSERT_FALSE(delegate.state().connectedDeviceDetails);
    fake.function<void(int)>("FakeSdk_setCameras")(1);
    auto duringConnect = fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringConnect");
    duringConnect([](void*) { std::this_thread::sleep_for(150ms); }, nullptr);
    std::map<std::string, int> posted;
    std::vector<platform::NotificationCenter::ObserverId> observers;
    for (auto name : {Constants::updateUINotif, Constants::updateDeviceListUINotif, Constants::updateMainUINotif})
        observers.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            std::string(name), nullptr, [&](const platform::Notification& n) { ++posted[n.name]; }));
    delegate.checkDeviceConnection();
    delegate.checkDeviceConnection();
    turnUntilConnected(100);
    duringConnect(nullptr, nullptr);
    for (auto id : observers)
        platform::NotificationCenter::defaultCenter().removeObserver(id);
    const bool connected = delegate.state().connectedDeviceDetails != nullptr;
    quitQuietly();
    EXPECT_TRUE(connected);
    // The connection's own read ends with one more main refresh.
    EXPECT_EQ(posted, (std::map<std::string, int> {{std::string(Constants::updateUINotif), 1},
                          {std::string(Constants::updateDeviceListUINotif), 1},
                          {std::string(Constants::updateMainUINotif), 2}}));
}

// Two checks in a row: the first claims the attempt before the list is read,
// so the second stops without reading it.
TEST_F(ShellTest, ASecondCheckStopsBeforeTheListIsRead)
{
    delegate.connectionDelay = 10s;
    delegate.arrivalWatchDelay = 10s;
    launchWithCameras(0);
    ASSERT_FALSE(delegate.state().connectedDeviceDetails);
    fake.function<void(int)>("FakeSdk_setCameras")(1);
    std::atomic<int> listings {0};
    auto duringEnumerate = fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringEnumerate");
    duringEnumerate([](void* count) { ++*static_cast<std::atomic<int>*>(count); }, &listings);
    delegate.checkDeviceConnection();
    delegate.checkDeviceConnection();
    turnUntilConnected(100);
    duringEnumerate(nullptr, nullptr);
    const bool connected = delegate.state().connectedDeviceDetails != nullptr;
    const int before = listings;
    // One check alone reads the list as often: the second added nothing.
    delegate.disconnectCurrentDevice();
    listings = 0;
    duringEnumerate([](void* count) { ++*static_cast<std::atomic<int>*>(count); }, &listings);
    delegate.checkDeviceConnection();
    turnUntilConnected(100);
    duringEnumerate(nullptr, nullptr);
    quitQuietly();
    EXPECT_TRUE(connected);
    EXPECT_EQ(before, listings.load());
}

// Without the camera module an arrival still refreshes the windows, and so
// do the check it leads to and a removal's check.
TEST_F(ShellTest, WithoutTheModuleArrivalAndRemovalStillPostTheirRefreshes)
{
    delegate.modulePath = "/nonexistent/module.so";
    delegate.connectionDelay = 10ms;
    launchQuietly();
    drain();
    ASSERT_FALSE(delegate.isSDKIntialize);
    const auto afterArrival = refreshesOf([this] { delegate.cameraDetected(); }, arrivalRefreshes().size());
    const auto afterRemoval = refreshesOf([this] { delegate.cameraRemoved(); }, checkRefreshes().size());
    quitQuietly();
    EXPECT_EQ(afterArrival, arrivalRefreshes());
    EXPECT_EQ(afterRemoval, checkRefreshes());
}

// While quitting, an arrival still refreshes the windows, and its check
// posts its refreshes without asking the module anything.
TEST_F(ShellTest, AnArrivalWhileQuittingRefreshesWithoutTheModule)
{
    delegate.connectionDelay = 10ms;
    launchWithCameras(0);
    ASSERT_FALSE(delegate.state().connectedDeviceDetails);
    quitQuietly();
    ASSERT_TRUE(delegate.isApplicationWillTerminate);
    fake.function<void(int)>("FakeSdk_setCameras")(1);
    std::atomic<int> listings {0};
    auto duringEnumerate = fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringEnumerate");
    duringEnumerate([](void* count) { ++*static_cast<std::atomic<int>*>(count); }, &listings);
    const auto posted = refreshesOf([this] { delegate.cameraDetected(); }, arrivalRefreshes().size());
    duringEnumerate(nullptr, nullptr);
    EXPECT_EQ(posted, arrivalRefreshes());
    EXPECT_EQ(listings.load(), 0);
    EXPECT_FALSE(delegate.state().connectedDeviceDetails);
}

// The rest of a removal is queued: a camera let go in the meantime is no
// longer the one looked for, and the removal tries a listed camera instead.
TEST_F(ShellTest, ARemovalActsOnTheStateWhenItsQueuedRestRuns)
{
    delegate.connectionDelay = 10s;
    delegate.arrivalWatchDelay = 10s;
    launchWithCameras(1);
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    delegate.cameraRemoved();
    delegate.disconnectCurrentDevice();
    turnUntilConnected(200);
    const bool connected = delegate.state().connectedDeviceDetails != nullptr;
    quitQuietly();
    EXPECT_TRUE(connected);
}

// A removal whose camera has gone while another stays listed tries that one,
// unless an attempt is under way: then nothing further, no loss reported.
TEST_F(ShellTest, ARemovalDuringAnAttemptUnderWayLeavesTheRestToIt)
{
    delegate.connectionDelay = 10s;
    fake.function<void(int)>("FakeSdk_setCameras")(2);
    launchQuietly();
    drain();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    auto duringEnumerate = fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringEnumerate");
    auto duringConnect = fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringConnect");
    duringEnumerate([](void*) { std::this_thread::sleep_for(100ms); }, nullptr);
    duringConnect([](void*) { std::this_thread::sleep_for(300ms); }, nullptr);
    int lost = 0;
    const auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::iconDisconnectNotif), nullptr, [&](const platform::Notification&) { ++lost; });
    // The connected camera goes and its removal is looked at; meanwhile the
    // application lets it go and an attempt for the other camera starts.
    fake.function<void(int)>("FakeSdk_setCameras")(1);
    delegate.cameraRemoved();
    delegate.disconnectCurrentDevice();
    delegate.checkDeviceConnection();
    turnUntilConnected(150);
    duringEnumerate(nullptr, nullptr);
    duringConnect(nullptr, nullptr);
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
    const bool connected = delegate.state().connectedDeviceDetails != nullptr;
    quitQuietly();
    EXPECT_TRUE(connected);
    EXPECT_EQ(lost, 1); // the application's own letting go only
}

// A listing made off the main thread, here on an arrival beside the connected
// camera, logs its "ok" as every listing does.
TEST_F(ShellTest, AListingOffTheMainThreadIsLogged)
{
    launchQuietly();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    bool refreshed = false;
    const auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::updateDeviceListUINotif), nullptr, [&](const platform::Notification&) { refreshed = true; });
    std::size_t oks = 0;
    {
        CapturedLog log;
        delegate.deviceBrowserDidAddDevice("Another Camera", false);
        for (int i = 0; i < 200 && !refreshed; ++i)
            platform::RunLoop::main().runOnce(10ms);
        oks = std::count(log.lines.begin(), log.lines.end(), CapturedLog::Lines::value_type {applog::Level::info, "ok"});
    }
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
    quitQuietly();
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(oks, 1u);
}

// The module's listings and connections wait on the cameras (a refusing
// camera is tried several times): at the launch, on arrivals, on removals and
// in the arrival watch they run off the main thread, whose interface stays live.
TEST_F(ShellTest, TheModuleIsListedAndConnectedOffTheMainThread)
{
    delegate.connectionDelay = 10ms;
    delegate.disconnectionDelay = 10ms;
    delegate.recheckDelay = 10ms;
    delegate.arrivalWatchDelay = 20ms;
    struct Calls {
        std::atomic<int> onMain {0};
        std::atomic<int> elsewhere {0};
    } listings, connections;
    const auto note = [](void* calls) {
        auto& c = *static_cast<Calls*>(calls);
        ++(platform::RunLoop::isMainThread() ? c.onMain : c.elsewhere);
    };
    auto duringEnumerate = fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringEnumerate");
    auto duringConnect = fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringConnect");
    testing::internal::CaptureStdout();
    delegate.applicationWillFinishLaunching(); // the module's start lists on the main thread, as it opens
    duringEnumerate(note, &listings);
    duringConnect(note, &connections);
    finishLaunching();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    // An arrival beside the connected camera: the list is read again.
    const int listed = listings.elsewhere;
    delegate.deviceBrowserDidAddDevice("Another Camera", false);
    pump([&] { return listings.elsewhere > listed; });
    // The camera goes, and no other is left.
    fake.function<void(int)>("FakeSdk_setCameras")(0);
    delegate.deviceBrowserDidRemoveDevice("Fake Camera", false);
    pump([&] { return !delegate.state().connectedDeviceDetails; });
    ASSERT_FALSE(delegate.state().connectedDeviceDetails);
    // The watch looks while none is connected; the camera comes back.
    const int watched = listings.elsewhere;
    pump([&] { return listings.elsewhere > watched + 1; });
    fake.function<void(int)>("FakeSdk_setCameras")(1);
    delegate.deviceBrowserDidAddDevice("Fake Camera", false);
    pump([&] { return delegate.state().connectedDeviceDetails != nullptr; });
    EXPECT_TRUE(delegate.state().connectedDeviceDetails);
    duringEnumerate(nullptr, nullptr);
    duringConnect(nullptr, nullptr);
    quitQuietly();
    EXPECT_EQ(listings.onMain, 0);
    EXPECT_EQ(connections.onMain, 0);
    EXPECT_GE(listings.elsewhere, 4);
    EXPECT_GE(connections.elsewhere, 2);
}

// The launch connects a camera of the list the module's start made, without
// listing again; a device-connection check lists the cameras before it
// chooses one.
TEST_F(ShellTest, TheLaunchConnectsFromTheStartsListAndAnArrivalListsFirst)
{
    delegate.connectionDelay = 10ms;
    delegate.disconnectionDelay = 10ms;
    delegate.recheckDelay = 10ms;
    // The listings, and how many had been made at each connection.
    struct Seen {
        std::atomic<int> listings {0};
        std::vector<int> atConnect;
    } seen;
    std::atomic<int>& listings = seen.listings;
    auto duringEnumerate = fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringEnumerate");
    auto duringConnect = fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringConnect");
    testing::internal::CaptureStdout();
    delegate.applicationWillFinishLaunching();
    duringEnumerate([](void* s) { ++static_cast<Seen*>(s)->listings; }, &seen);
    duringConnect([](void* s) {
        auto& n = *static_cast<Seen*>(s);
        n.atConnect.push_back(n.listings);
    }, &seen);
    finishLaunching();
    const bool launched = delegate.state().connectedDeviceDetails != nullptr;
    // The camera goes; the check that follows its return lists, then connects.
    fake.function<void(int)>("FakeSdk_setCameras")(0);
    delegate.deviceBrowserDidRemoveDevice("Fake Camera", false);
    pump([&] { return !delegate.state().connectedDeviceDetails; });
    const bool gone = !delegate.state().connectedDeviceDetails;
    fake.function<void(int)>("FakeSdk_setCameras")(1);
    const int before = listings;
    delegate.checkDeviceConnection();
    pump([&] { return delegate.state().connectedDeviceDetails != nullptr; });
    const bool back = delegate.state().connectedDeviceDetails != nullptr;
    duringEnumerate(nullptr, nullptr);
    duringConnect(nullptr, nullptr);
    quitQuietly(); // the captured lines end: failures below show
    EXPECT_TRUE(launched);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(back);
    ASSERT_GE(seen.atConnect.size(), 2u);
    EXPECT_EQ(seen.atConnect.front(), 0) << "the launch listed the cameras again before connecting";
    EXPECT_GT(seen.atConnect.back(), before) << "the check connected without listing";
}

// The launch's steps in their order: the status item ends its first half;
// its completion shows the main window before any camera is tried, brings
// the day's counter up to date without waiting for the connection, and
// after the connection sets the window level before the arrival handlers
// act, then scans the network before it starts the USB browser.
TEST_F(ShellTest, TheLaunchRunsItsStepsInOrder)
{
    auto attempts = fake.function<int()>("FakeSdk_connectAttempts");
    std::mutex lock;
    std::vector<std::string> steps;
    const auto step = [&](std::string name) {
        std::lock_guard hold(lock);
        steps.push_back(std::move(name));
    };
    host.onStatusBar = [&] { step(delegate.isSDKIntialize ? "status item" : "status item before the module"); };
    const int attemptsBefore = attempts();
    host.onMainWindow = [&] {
        step(attempts() == attemptsBefore ? "main window" : "main window after an attempt");
    };
    const auto front = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::windowLevelNotifcation), nullptr, [&](const platform::Notification&) {
            const bool connected = delegate.state().connectedDeviceDetails != nullptr;
            step(connected && !delegate.isApplicationLaunch ? "front" : "front out of place");
        });
    applog::setThreshold(applog::Level::debug);
    applog::setSink([&](applog::Level, std::string_view line) {
        if (line.rfind("Both dates are", 0) == 0)
            step(delegate.state().connectedDeviceDetails ? "date after the connection" : "date");
        else if (line == "NW Browser: new bonjour discovery - ready")
            step("network browser");
        else if (line == "CALL [ start ]")
            step("usb browser");
    });
    delegate.applicationWillFinishLaunching();
    finishLaunching();
    applog::setSink({});
    applog::setThreshold(applog::Level::warning);
    platform::NotificationCenter::defaultCenter().removeObserver(front);
    delegate.applicationWillTerminate();
    EXPECT_EQ(steps,
        (std::vector<std::string> {"status item", "main window", "date", "front", "network browser", "usb browser"}));
}

// Without a camera the launch's end looks no further: a later arrival, or
// the arrival watch, is what lists the cameras again.
TEST_F(ShellTest, ALaunchWithoutACameraListsNoMore)
{
    fake.function<void(int)>("FakeSdk_setCameras")(0);
    delegate.connectionDelay = 10ms;
    delegate.arrivalWatchDelay = 1h;
    std::atomic<int> listings {0};
    launchQuietly();
    ASSERT_FALSE(delegate.state().connectedDeviceDetails);
    auto duringEnumerate = fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringEnumerate");
    duringEnumerate([](void* n) { ++*static_cast<std::atomic<int>*>(n); }, &listings);
    // Well past the arrival timer's wait.
    for (int i = 0; i < 30; ++i)
        platform::RunLoop::main().runOnce(10ms);
    duringEnumerate(nullptr, nullptr);
    quitQuietly();
    EXPECT_EQ(listings.load(), 0);
}

TEST_F(ShellTest, CameraRemovalAndArrivalGoThroughTheirTimers)
{
    delegate.connectionDelay = 10ms;
    delegate.disconnectionDelay = 10ms;
    delegate.recheckDelay = 10ms;
    testing::internal::CaptureStdout();
    delegate.applicationWillFinishLaunching();
    finishLaunching();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    auto pump = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i)
            platform::RunLoop::main().runOnce(10ms);
    };
    // A removal report for another device leaves the listed camera connected.
    {
        CapturedLog log;
        delegate.deviceBrowserDidRemoveDevice("other", false);
        EXPECT_EQ(log.lines, (CapturedLog::Lines {{solvane::applog::Level::info, "device diconnect name other"}}));
    }
    pump([] { return false; });
    EXPECT_TRUE(delegate.state().connectedDeviceDetails);

    delegate.state().undoRedo.registerUndoRedo(3, 1, "undoNotif");
    fake.function<void(int)>("FakeSdk_setCameras")(0);
    // The module answers the first listings busy: the removal is looked at
    // again, not taken for a camera still there (which left it connected).
    fake.function<void(int)>("FakeSdk_setBusyListings")(2);
    delegate.deviceBrowserDidRemoveDevice("Fake Camera", false);
    pump([&] { return !delegate.state().connectedDeviceDetails; });
    EXPECT_FALSE(delegate.state().connectedDeviceDetails);
    EXPECT_EQ(delegate.state().undoRedo.undoCount(), 0u);
    // A loss is no disconnection the user started.
    EXPECT_FALSE(delegate.isDisconnectedCalled);

    fake.function<void(int)>("FakeSdk_setCameras")(1);
    {
        CapturedLog log;
        delegate.deviceBrowserDidAddDevice("Fake Camera", false);
        const CapturedLog::Lines::value_type line {solvane::applog::Level::info, "device Name Fake Camera"};
        EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), line), log.lines.end());
    }
    pump([&] { return delegate.state().connectedDeviceDetails != nullptr; });
    EXPECT_TRUE(delegate.state().connectedDeviceDetails);
    delegate.applicationWillTerminate();
    testing::internal::GetCapturedStdout();
}

// The menu follows the launch, the connection and the camera's removal; the
// check marks of a refresh arrive on the main loop before the panes refresh.
TEST_F(ShellTest, MenusFollowTheConnection)
{
    using O = shell::MenuOutlet;
    delegate.disconnectionDelay = 10ms;
    int shown = 0;
    host.onMenuChanged = [&] { ++shown; };
    testing::internal::CaptureStdout();
    delegate.applicationWillFinishLaunching();
    EXPECT_FALSE(delegate.mainMenu[O::helpMenuItemList].hidden);
    EXPECT_EQ(delegate.mainMenu.fontSize, 14);
    finishLaunching();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    EXPECT_GT(shown, 0);
    EXPECT_TRUE(delegate.mainMenu[O::fileOpenMenuItem].enabled);
    EXPECT_TRUE(delegate.mainMenu[O::cameraMenuItem].enabled);
    EXPECT_TRUE(delegate.mainMenu[O::cameraMenuItem].checked);
    EXPECT_FALSE(delegate.mainMenu[O::alignMenuItemList].enabled);

    // A changed capability: the monitor-off mark is set before "UpdateUINotif".
    std::vector<std::string> order;
    host.onMenuChanged = [&] {
        if (delegate.mainMenu[O::turnOFFCameraImageMonitorMenuItem].checked)
            order.push_back("monitor");
    };
    auto id = platform::NotificationCenter::defaultCenter().addObserver("UpdateUINotif", nullptr,
        [&](const platform::Notification&) { order.push_back("UpdateUINotif"); });
    delegate.state().connectedDeviceDetails->movie().changeMonitorOffStatusCurrentIndex = 1;
    // As the main window hands it on from its change observer.
    delegate.refreshCapability(delegate.state().connectedDeviceDetails, 0x8111);
    drain();
    platform::NotificationCenter::defaultCenter().removeObserver(id);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "monitor");
    EXPECT_NE(std::find(order.begin(), order.end(), "UpdateUINotif"), order.end());

    host.onMenuChanged = nullptr;
    fake.function<void(int)>("FakeSdk_setCameras")(0);
    delegate.deviceBrowserDidRemoveDevice("Fake Camera", false);
    for (int i = 0; i < 100 && delegate.state().connectedDeviceDetails; ++i)
        platform::RunLoop::main().runOnce(10ms);
    ASSERT_FALSE(delegate.state().connectedDeviceDetails);
    EXPECT_FALSE(delegate.mainMenu[O::fileOpenMenuItem].enabled);
    // Without a camera the item cannot be chosen; its mark stays as the last sync left it.
    EXPECT_FALSE(delegate.mainMenu[O::turnOFFCameraImageMonitorMenuItem].enabled);
    EXPECT_TRUE(delegate.mainMenu[O::optionMenuItem].enabled);
    delegate.applicationWillTerminate();
    testing::internal::GetCapturedStdout();
}

// The state rule sets what can be chosen, never a check mark: those of the
// monitor-off and HDMI items follow the camera through the capability sync,
// the live-view item's the module-level delegate's live-view operation.
TEST_F(ShellTest, OnlyTheSyncAndTheLiveViewOperationSetTheCameraMarks)
{
    using O = shell::MenuOutlet;
    launchQuietly();
    drain();
    testing::internal::GetCapturedStdout(); // what goes wrong below shows
    const auto camera = delegate.state().connectedDeviceDetails;
    ASSERT_TRUE(camera);
    auto& menu = delegate.mainMenu;
    const O marked[] = {O::turnOFFCameraImageMonitorMenuItem, O::ControlHDMIExternalRecordingMenuItem, O::liveItem};
    const auto marks = [&] {
        std::vector<bool> m;
        for (O item : marked)
            m.push_back(menu[item].checked);
        return m;
    };
    bool shown = false;
    host.liveViewShown = [&] { return shown; };
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        for (O item : marked)
            menu[item].checked = !on;
        camera->movie().changeMonitorOffStatusCurrentIndex = on ? 1 : 0;
        camera->movie().externalRecordingControlStatusCurrentIndex = on ? 2 : 0;
        shown = on;
        delegate.setMenuItemListBasedOnDeviceConnection();
        delegate.setMenuMainItemListEnable(true);
        EXPECT_EQ(marks(), std::vector<bool>(3, !on));
        // The sync's two steps, as a refresh's tail schedules them.
        delegate.uiManager()->setTurnOFFtheCameraImageMonitorButton();
        delegate.uiManager()->setcontrolHDMIExternalRecordingButton();
        drain();
        EXPECT_EQ(marks(), (std::vector<bool> {on, on, !on}));
        shell::SharedDelegateState shared(delegate);
        setAppDelegate(&shared);
        setDisplayLiveViewButton();
        setAppDelegate(nullptr);
        EXPECT_EQ(marks(), std::vector<bool>(3, on));
    }
    testing::internal::CaptureStdout();
    quitQuietly();
}

TEST_F(ShellTest, SharedStateAnswersFromTheRecords)
{
    shell::SharedDelegateState shared(delegate);
    // As constructed: the 150 % layouts until the options say otherwise, a
    // 1024 by 720 screen and a 22-point title bar, no records and no camera.
    EXPECT_EQ(delegate.serviceType, "_ptp._tcp.");
    EXPECT_EQ(delegate.netDomain, "local.");
    EXPECT_EQ(delegate.state().intervalShootDuration, 1u);
    EXPECT_FALSE(delegate.appControler());
    EXPECT_FALSE(delegate.state().connectedDeviceDetails);
    EXPECT_FALSE(delegate.state().OptionObj);
    EXPECT_FALSE(delegate.state().restoreSetting);
    EXPECT_FALSE(delegate.isAutoDetechDeviceWhenLaunch);
    EXPECT_TRUE(shared.isView150());
    EXPECT_EQ(shared.main_window_MAxWidth(), 1024);
    EXPECT_EQ(shared.main_window_MAXHeight(), 720);
    EXPECT_EQ(shared.titlebarHeight(), 22);
    EXPECT_FALSE(shared.isFullScreen());
    EXPECT_FALSE(shared.modalWindowOpen());
    EXPECT_FALSE(shared.restoreFlag(AppDelegateState::RestoreFlag::isBottomArrow));
    shared.setRestoreFlag(AppDelegateState::RestoreFlag::isBottomArrow, true); // no record: nothing
    delegate.getOptionData();
    delegate.getRestoreData();
    EXPECT_EQ(shared.restoreFlag(AppDelegateState::RestoreFlag::isConnectionPane), true);
    shared.setRestoreFlag(AppDelegateState::RestoreFlag::isBottomArrow, true);
    EXPECT_TRUE(delegate.state().restoreSetting->isBottomArrow);
    EXPECT_TRUE(shared.isView150()); // only the launch's check sets it
    delegate.checkView150();
    EXPECT_FALSE(shared.isView150());
    // A display size changed while running waits for the next start.
    delegate.state().OptionObj->Enviormental.Display_Size = 1;
    EXPECT_FALSE(shared.isView150());
    EXPECT_FALSE(shared.shootingGoing());
}

TEST_F(ShellTest, MovieModeTellsTheModuleWhereMoviesGo)
{
    fake.function<void(uint32_t)>("FakeSdk_setSelector")(1); // movie mode
    testing::internal::CaptureStdout();
    delegate.applicationWillFinishLaunching();
    finishLaunching();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    // The fake camera saves to computer and card (2) and is fully supported: nothing is written,
    // and movies go to the computer too.
    EXPECT_TRUE(delegate.state().restoreSetting->isVideoSettingVideoDataPCtransfer);
    EXPECT_EQ(delegate.state().restoreSetting->saveDestinationSetting, 2);
    // The adjusted record reaches restore.json on the main loop.
    testing::internal::CaptureStdout();
    drain();
    std::ifstream in(prefs / "restore.json");
    const std::string written(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(written.find("\"isVideoSettingVideoDataPCtransfer\" : true"), std::string::npos);
    delegate.applicationWillTerminate();
    testing::internal::GetCapturedStdout();
}

TEST_F(ShellTest, SelectorChangeRereadsTheMovieSideSettings)
{
    launchQuietly();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    const auto camera = delegate.state().connectedDeviceDetails;
    EXPECT_EQ(camera->exposure().shutterSettingsArray->size(), 3u); // photo shutter speeds
    fake.function<void(uint32_t)>("FakeSdk_setSelector")(1);
    delegate.refreshCapability(camera, 0x8334);
    drain();
    EXPECT_TRUE(delegate.appControler()->isMovieMode);
    EXPECT_TRUE(camera->exposure().shutterSettingsArray->empty()); // the fake camera has no movie shutter speeds
    quitQuietly();
}

TEST_F(ShellTest, DateCounterStartsAgainOnANewDay)
{
    delegate.getOptionData();
    auto& nc = *delegate.state().OptionObj->Transfer.name_convention;
    nc.type = 1;
    nc.Date->startDateNumber = 40;
    delegate.checkdate();
    EXPECT_EQ(nc.Date->startDateNumber, 40);
    nc.Date->lastDate = settings::referenceSecondsNow() - 3 * 86400;
    delegate.checkdate();
    EXPECT_EQ(nc.Date->startDateNumber, 1);
}



// The usage log: a launch that connected a camera counts event 11101 with the
// camera's name once the log is open; the connection itself, made while the
// log was still opening, is not counted twice.
struct CountingUsageLog : shell::UsageLogBackend {
    std::shared_future<void> opened;
    std::mutex m;
    std::map<std::pair<int, std::string>, int> counts;
    int lock(int, int) override { return opened.wait_for(5s) == std::future_status::ready ? 0 : 1; }
    int unlock(int, int) override { return 0; }
    void wait(int) override {}
    int init(int) override { return 0; }
    int close(int) override { return 0; }
    int save(int) override { return 0; }
    int setMode(int) override { return 0; }
    int getInt(int product, int key, const std::string& name, int& value) override
    {
        std::lock_guard lock(m);
        if (product != shell::HvtUlixUtility::kApplicationId) {
            value = 1; // the user consents
            return 0;
        }
        value = counts[{key, name}];
        return 0;
    }
    int setInt(int, int key, const std::string& name, int value) override
    {
        std::lock_guard lock(m);
        counts[{key, name}] = value;
        return 0;
    }
    bool startSender() override { return true; }
};

TEST_F(ShellTest, LaunchCountsTheAutomaticallyConnectedCameraOnceTheLogIsOpen)
{
    std::promise<void> open;
    auto log = std::make_shared<CountingUsageLog>();
    log->opened = open.get_future().share();
    delegate.usageLogBackend = log;
    testing::internal::CaptureStdout();
    delegate.applicationWillFinishLaunching();
    finishLaunching();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    EXPECT_TRUE(delegate.isAutoDetechDeviceWhenLaunch);
    const std::string name = delegate.autoDeviceConnectionName;
    EXPECT_FALSE(name.empty());
    // What a reader sees by default: the system log's lines.
    CapturedLog lines(solvane::applog::Level::warning);
    open.set_value();
    for (int i = 0; i < 250 && !delegate.hVGlog->isOpened(); ++i)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(delegate.hVGlog->isOpened());
    drain();
    {
        std::lock_guard lock(log->m);
        EXPECT_EQ(log->counts[std::make_pair(11101, name)], 1);
    }
    CapturedLog::Lines opening;
    for (const auto& line : lines.lines)
        if (line.second == "GlogAutoDevice Detect" || line.second == "hvGlogOpen")
            opening.push_back(line);
    EXPECT_EQ(opening, (CapturedLog::Lines {{solvane::applog::Level::info, "GlogAutoDevice Detect"},
                           {solvane::applog::Level::info, "hvGlogOpen"}}));
    // Each later connection counts through the facade.
    delegate.appControler()->connectDevice(delegate.state().connectedDeviceDetails->ID);
    {
        std::lock_guard lock(log->m);
        EXPECT_EQ(log->counts[std::make_pair(11101, name)], 2);
    }
    delegate.applicationWillTerminate();
    testing::internal::GetCapturedStdout();
}

} // namespace

namespace {

// The usage log starts opening before the camera module is loaded and
// started: its lock may take half a minute, while the start goes on.
TEST_F(ShellTest, TheUsageLogStartsOpeningBeforeTheModuleStarts)
{
    struct AskedLog : CountingUsageLog {
        std::atomic<bool> asked {false};
        int lock(int product, int kind) override
        {
            asked = true;
            return CountingUsageLog::lock(product, kind);
        }
    };
    std::promise<void> open;
    auto log = std::make_shared<AskedLog>();
    log->opened = open.get_future().share();
    delegate.usageLogBackend = log;
    // The module's start lists the cameras: there the log's opening is looked at.
    struct Seen {
        AskedLog* log;
        std::optional<bool> atModuleStart;
    } seen {log.get(), std::nullopt};
    auto duringEnumerate = fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringEnumerate");
    duringEnumerate(
        [](void* context) {
            auto& s = *static_cast<Seen*>(context);
            if (s.atModuleStart)
                return;
            for (int i = 0; i < 100 && !s.log->asked; ++i)
                std::this_thread::sleep_for(20ms);
            s.atModuleStart = s.log->asked.load();
        },
        &seen);
    testing::internal::CaptureStdout();
    delegate.applicationWillFinishLaunching();
    duringEnumerate(nullptr, nullptr);
    open.set_value();
    finishLaunching();
    delegate.applicationWillTerminate();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(seen.atModuleStart, std::optional<bool>(true));
}

// Removing the only camera while it records a movie: the windows hear of the
// interrupted recording right after the panels close, then of the
// disconnection, in the order they act on.
TEST_F(ShellTest, RemovingTheRecordingCameraTellsTheWindowsInOrder)
{
    delegate.disconnectionDelay = 10ms;
    std::vector<std::string> sounds;
    host.onSound = [&](const std::string& file) { sounds.push_back(file); };
    testing::internal::CaptureStdout();
    delegate.applicationWillFinishLaunching();
    finishLaunching();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    EXPECT_TRUE(delegate.checkConnectedDeviceIsAvailableInList());
    delegate.state().connectedDeviceDetails->movie().isMovieRecordingStart = 1;
    delegate.state().restoreSetting->isMute = false;
    drain(); // what the launch still had queued
    sounds.clear();

    std::vector<std::string> posted;
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::NotificationCenter::ObserverId> ids;
    for (const char* name : {"UpdateDeviceListUINotif", "close_NSOpenSavePanel_DisplayNotif",
             "kHvTROVEvent_RecordingInterrupted", "ShootingPopUp", "timerShootingNotif", "DisConnectDeviceNotif",
             "iconDisconnectNotif", "UpdateUINotif", "updateMainUINotif", "update_DeviceTitleNameNotif"})
        ids.push_back(center.addObserver(name, nullptr, [&](const platform::Notification& n) { posted.push_back(n.name); }));
    fake.function<void(int)>("FakeSdk_setCameras")(0);
    delegate.deviceBrowserDidRemoveDevice("Fake Camera", false);
    for (int i = 0; i < 100 && delegate.state().connectedDeviceDetails; ++i)
        platform::RunLoop::main().runOnce(10ms);
    for (auto id : ids)
        center.removeObserver(id);
    EXPECT_FALSE(delegate.state().connectedDeviceDetails);
    EXPECT_FALSE(delegate.checkConnectedDeviceIsAvailableInList());
    EXPECT_EQ(posted, (std::vector<std::string> {"UpdateDeviceListUINotif", "close_NSOpenSavePanel_DisplayNotif",
                          "kHvTROVEvent_RecordingInterrupted", "ShootingPopUp", "timerShootingNotif",
                          "DisConnectDeviceNotif", "iconDisconnectNotif", "UpdateUINotif", "updateMainUINotif",
                          "UpdateDeviceListUINotif"}));
    EXPECT_EQ(sounds, std::vector<std::string> {"1_disconnection.mp3"});
    testing::internal::CaptureStdout();
    delegate.applicationWillTerminate();
    testing::internal::GetCapturedStdout();
}

} // namespace

namespace {

// A camera arriving while one is connected only refreshes the list and the
// windows; the connected camera stays.
TEST_F(ShellTest, ArrivalWhileConnectedRefreshesWithoutSwitching)
{
    testing::internal::CaptureStdout();
    delegate.applicationWillFinishLaunching();
    finishLaunching();
    testing::internal::GetCapturedStdout();
    const auto connected = delegate.state().connectedDeviceDetails;
    ASSERT_TRUE(connected);
    drain();
    std::vector<std::string> posted;
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::NotificationCenter::ObserverId> ids;
    for (const char* name : {"UpdateDeviceListUINotif", "UpdateUINotif", "updateMainUINotif", "DisConnectDeviceNotif"})
        ids.push_back(center.addObserver(name, nullptr, [&](const platform::Notification& n) { posted.push_back(n.name); }));
    const int attempts = fake.function<int()>("FakeSdk_connectAttempts")();
    delegate.deviceBrowserDidAddDevice("Another Camera", false);
    for (int i = 0; i < 200 && posted.size() < 3; ++i)
        platform::RunLoop::main().runOnce(10ms);
    drain();
    for (auto id : ids)
        center.removeObserver(id);
    // The two refreshes are queued at once; the list's notice follows its listing off the main thread.
    EXPECT_EQ(posted, (std::vector<std::string> {"UpdateUINotif", "updateMainUINotif", "UpdateDeviceListUINotif"}));
    EXPECT_EQ(delegate.state().connectedDeviceDetails, connected);
    EXPECT_EQ(fake.function<int()>("FakeSdk_connectAttempts")(), attempts);
    testing::internal::CaptureStdout();
    delegate.applicationWillTerminate();
    testing::internal::GetCapturedStdout();
}

} // namespace

namespace {

// Without a camera, an arrival waits for the burst to end; under a modal
// window it checks at once.
TEST_F(ShellTest, ArrivalUnderAModalWindowConnectsAtOnce)
{
    delegate.connectionDelay = 10s; // the timer must not be what connects here
    testing::internal::CaptureStdout();
    delegate.applicationWillFinishLaunching();
    finishLaunching();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    delegate.state().connectedDeviceDetails.reset(); // as after a state-only disconnection

    delegate.deviceBrowserDidAddDevice("Fake Camera", false);
    EXPECT_FALSE(delegate.state().connectedDeviceDetails); // the timer is pending
    bool modal = true;
    host.modalRunning = [&] { return modal; };
    delegate.deviceBrowserDidAddDevice("Fake Camera", false);
    drain(); // the camera's settings are read off the main thread
    EXPECT_TRUE(delegate.state().connectedDeviceDetails);
    testing::internal::CaptureStdout();
    delegate.applicationWillTerminate();
    testing::internal::GetCapturedStdout();
}

// Of the first five listed cameras the last available one is connected, the
// name of each camera looked at written to standard output; the connection
// unlocks the camera, checks its menu item and announces itself. While the
// application quits the list is left as it is.
TEST_F(ShellTest, DefaultCameraIsTheLastAvailableOfTheFirstFiveAndTheListHoldsWhileQuitting)
{
    using O = shell::MenuOutlet;
    fake.function<void(int)>("FakeSdk_setCameras")(6);
    fake.function<void(int)>("FakeSdk_setUnavailable")(4);
    testing::internal::CaptureStdout();
    delegate.applicationWillFinishLaunching();
    ASSERT_TRUE(delegate.isSDKIntialize);
    delegate.state().isLookProfileChanged = true;
    int icons = 0;
    auto id = platform::NotificationCenter::defaultCenter().addObserver(std::string(Constants::iconConnectionNotif), nullptr,
        [&](const platform::Notification&) { ++icons; });
    const auto listed = delegate.appControler()->devices();
    ASSERT_EQ(listed.size(), 6u);
    const std::vector<std::string> lookedAt {
        bridge::DeviceDetails::text(listed[4]->Name), bridge::DeviceDetails::text(listed[3]->Name)};
    std::vector<std::string> namesOut;
    {
        CapturedLog log(applog::Level::warning);
        finishLaunching();
        for (const auto& [level, line] : log.lines)
            if (level == applog::Level::output && line.rfind("Fake Camera", 0) == 0)
                namesOut.push_back(line);
    }
    platform::NotificationCenter::defaultCenter().removeObserver(id);
    EXPECT_EQ(namesOut, lookedAt);
    const auto camera = delegate.state().connectedDeviceDetails;
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->ID, 7 + 3); // the fourth: the fifth is taken, the sixth never considered
    EXPECT_EQ(icons, 1);
    EXPECT_FALSE(delegate.state().isLookProfileChanged);
    EXPECT_EQ(fake.function<int()>("FakeSdk_locked")(), 0);

    solvane::utilities::SyncHooks steps(delegate.state());
    SyncHostDouble host;
    bridge::HalvoUIManager manager(*delegate.appControler(), delegate.state(), steps, host);
    host.terminating = true;
    const auto before = delegate.appControler()->devices().size(); // the taken one has gone
    fake.function<void(int)>("FakeSdk_setCameras")(2);
    manager.updateDeviceList();
    EXPECT_EQ(delegate.appControler()->devices().size(), before);
    host.terminating = false;
    manager.updateDeviceList();
    EXPECT_EQ(delegate.appControler()->devices().size(), 2u);

    // Without a camera the monitor-off mark is cleared on the main loop.
    delegate.state().connectedDeviceDetails.reset();
    manager.resetCameraImageMonitorOnDisconnect();
    EXPECT_TRUE(host.checks.empty());
    drain();
    std::vector<std::pair<O, bool>> marks;
    for (const auto& [item, on] : host.checks)
        marks.emplace_back(shell::menuOutletOf(item), on);
    EXPECT_EQ(marks, (std::vector<std::pair<O, bool>>{{O::turnOFFCameraImageMonitorMenuItem, false}}));
    quitQuietly();
}

// The change report itself is the main window's to read: the delegate alone
// leaves the camera's record as it was, so a change is read once.
TEST_F(ShellTest, AChangeReportIsNotReadAgainByTheDelegate)
{
    launchQuietly();
    const auto camera = delegate.state().connectedDeviceDetails;
    ASSERT_TRUE(camera);
    drain();
    camera->exposure().apertureSettingCurrentIndex = 3;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateSingleCapabilitiesNotif), nullptr,
        {{bridge::kDataKey, std::uint32_t(0x825C)}});
    drain();
    EXPECT_EQ(camera->exposure().apertureSettingCurrentIndex, 3);
    // Handed on, the same report reads the camera, which offers no aperture.
    delegate.refreshCapability(camera, 0x825C);
    drain();
    EXPECT_EQ(camera->exposure().apertureSettingCurrentIndex, -1);
    quitQuietly();
}

// One changed capability: a release-mode change gives an unset interval count
// its default, a lens change re-reads the aperture, and an identifier without
// a read only leaves a log line.
TEST_F(ShellTest, SingleRefreshOfReleaseModeLensAndIdentifiersWithoutARead)
{
    launchQuietly();
    const auto camera = delegate.state().connectedDeviceDetails;
    ASSERT_TRUE(camera);
    drain();
    for (const auto& [before, after] : {std::pair{0, 2}, std::pair{5, 5}}) {
        camera->interval().numberOfIntervalShoots = before;
        delegate.refreshCapability(camera, 0x818D);
        drain();
        EXPECT_EQ(camera->interval().numberOfIntervalShoots, after) << before;
    }
    camera->exposure().apertureSettingCurrentIndex = 3;
    delegate.refreshCapability(camera, 0x825C);
    drain();
    EXPECT_EQ(camera->exposure().apertureSettingCurrentIndex, -1); // the camera offers none
    drain();

    int updates = 0;
    auto id = platform::NotificationCenter::defaultCenter().addObserver(std::string(Constants::updateUINotif), nullptr,
        [&](const platform::Notification&) { ++updates; });
    std::string said;
    {
        CapturedLog log;
        delegate.refreshCapability(camera, 0x7FFF0001);
        said = log.text();
    }
    drain();
    platform::NotificationCenter::defaultCenter().removeObserver(id);
    EXPECT_NE(said.find("device.aE_LValue "), std::string::npos);
    EXPECT_EQ(updates, 0);
    quitQuietly();
}

} // namespace

// A shooting turns the file, application, tool and help items off. After it
// the shutter pane's refreshes (its status bar's on "timerShootingNotif", its
// full refresh's own call of the state rule) give back the file items only:
// the others wait for the blanket switch, which the shooting-settings pane runs.
TEST_F(ShellTest, AfterAShootingOnlyTheBlanketSwitchGivesTheApplicationItemsBack)
{
    using O = shell::MenuOutlet;
    launchQuietly();
    const auto camera = delegate.state().connectedDeviceDetails;
    ASSERT_TRUE(camera);
    auto& menu = delegate.mainMenu;
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::vector<O> application {O::aboutMenuItem, O::quitMenuItem, O::optionMenuItem, O::helpMenuItem};
    for (const char* refresh : {"timerShootingNotif", ""}) {
        SCOPED_TRACE(refresh);
        const auto run = [&] {
            if (*refresh)
                center.post(refresh);
            else
                delegate.setMenuItemListBasedOnDeviceConnection();
        };
        camera->release().isContinousShootingStart = 1;
        run();
        for (O o : {O::fileOpenMenuItem, O::quitMenuItem, O::cameraMenuItem, O::liveItem})
            EXPECT_FALSE(menu[o].enabled) << shell::menuItemRow(o).name;
        camera->release().isContinousShootingStart = 0; // the end-of-shooting reset
        run();
        EXPECT_TRUE(menu[O::fileOpenMenuItem].enabled);
        EXPECT_TRUE(menu[O::cameraMenuItem].enabled);
        for (O o : application)
            EXPECT_FALSE(menu[o].enabled) << shell::menuItemRow(o).name;
        delegate.setMenuMainItemListEnable(true);
        for (O o : application)
            EXPECT_TRUE(menu[o].enabled) << shell::menuItemRow(o).name;
    }
    quitQuietly();
}

// A modal window holds the menus off: neither the pane refreshes nor the
// connection rule of an idle camera bring About, Quit or Options back.
TEST_F(ShellTest, AModalWindowKeepsTheMenusOffThroughRefreshes)
{
    using O = shell::MenuOutlet;
    launchQuietly();
    ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    bool modal = true;
    host.modalRunning = [&] { return modal; };
    delegate.setMenuMainItemListEnable(false);
    const std::vector<O> held {O::aboutMenuItem, O::quitMenuItem, O::hideMenuItem, O::optionMenuItem,
        O::muteMenuItem, O::frontScreenMenuItem, O::helpMenuItem};
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const char* refresh : {"timerShootingNotif", ""}) {
        if (*refresh)
            center.post(refresh);
        else
            delegate.setMenuItemListBasedOnDeviceConnection();
        for (O o : held)
            EXPECT_FALSE(delegate.mainMenu[o].enabled) << shell::menuItemRow(o).name << " after " << refresh;
        EXPECT_TRUE(delegate.mainMenu[O::cameraMenuItem].enabled);
    }
    modal = false;
    delegate.setMenuMainItemListEnable(true);
    for (O o : held)
        EXPECT_TRUE(delegate.mainMenu[o].enabled) << shell::menuItemRow(o).name;
    quitQuietly();
}

