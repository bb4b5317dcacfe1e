#include "app/bridge/HalvoUIManager.h"
#include "../shared/FakeCameraRoad.h"
#include "../shared/MainLoopWait.h"
#include "../shared/SyncHostDouble.h"
#include "app/model/AppSettings.h"
#include "app/bridge/CameraAnswers.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"
#include "app/shared/ValueLabels.h"

#include "platform/bundle/DynamicLibrary.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace solvane;
using namespace solvane::bridge;
using namespace std::chrono_literals;

namespace {

std::atomic<int> foreignWrites {0};
std::atomic<int> backgroundReads {0};

// The fake camera's capability reads: one on the main thread fails the test.
void offMainOnly(void*)
{
    if (platform::RunLoop::isMainThread())
        ADD_FAILURE() << "the capability sync read the camera on the main thread";
    else
        ++backgroundReads;
}

// The layers above are not what these tests look at: no sound, no
// look-profile dropdown, no RAW+JPEG check.
struct NoSyncSteps final : CapabilitySyncHooks {
    void playConnectionSound() override { }
    void setLookProfileDefault(std::optional<bool>, const DeviceDetails&) override { }
    void checkCompressionLevel() override { }
    // The user setting the connected camera's exposure label names, as the utilities read it.
    std::int32_t exposureUserModeValue(const std::function<std::int32_t(std::int32_t)>& read) override
    {
        const auto camera = app ? app->connectedDeviceDetails : nullptr;
        if (!camera)
            return -1;
        const auto n = userModeSettingOf(
            DeviceDetails::titleAt(camera->exposure().exposureSettingsArray, camera->exposure().exposureSettingCurrentIndex));
        return n ? read(*n) : -1;
    }
    const CameraSyncState* app = nullptr;
};

// The delegate's side, its check marks noted among the test's events.
struct EventHost final : SyncHostDouble {
    explicit EventHost(std::vector<std::string>& events) : events(events) { }
    void setMenuCheck(SyncMenuItem item, bool on) override
    {
        events.push_back(std::string(item == SyncMenuItem::monitorOff ? "monitor-off" : "hdmi") + (on ? " on" : " off"));
    }
    std::vector<std::string>& events;
};

class HalvoUIManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        foreignWrites = 0;
        backgroundReads = 0;
        // A replay that asks what its pass never recorded logs it: the two
        // walks of a refresh have come apart, and the model gets "cannot be read".
        levelBefore = applog::threshold();
        applog::setThreshold(applog::Level::warning);
        applog::setSink([this](applog::Level, std::string_view line) {
            if (line.find("no answer kept") == std::string_view::npos)
                return;
            std::lock_guard hold(missedLock);
            missed.emplace_back(line);
        });
        DeviceDetails::checkOwner([] { ++foreignWrites; });
        HvManager::console = &console;
        fake = platform::DynamicLibrary::open(FAKE_SDK_MODULE);
        fake.function<void(int)>("FakeSdk_setCameras")(2);
        fake.function<void(uint32_t)>("FakeSdk_setSelector")(0);
        controller = std::make_unique<AppController>();
        ASSERT_TRUE(controller->loadHvModule(FAKE_SDK_MODULE));
        ASSERT_TRUE(controller->initializeSDK());
        ASSERT_EQ(controller->devices().size(), 2u);
        camera = controller->devices()[0];
        ASSERT_TRUE(controller->connectDevice(camera->ID).connected);
        fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringGetCapability")(offMainOnly, nullptr);

        steps.app = &app;
        sync = std::make_unique<HalvoUIManager>(*controller, app, steps, host);
        for (std::string name : {std::string(Constants::deviceConnectionNotif), std::string(Constants::updateMainUINotif),
                 std::string(Constants::updateUINotif), std::string(Constants::timerShootingNotif)})
            observers.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this, name](const platform::Notification&) { events.push_back(name); }));
    }
    void TearDown() override
    {
        for (auto id : observers)
            platform::NotificationCenter::defaultCenter().removeObserver(id);
        for (auto id : moreObservers)
            platform::NotificationCenter::defaultCenter().removeObserver(id);
        sync.reset();
        fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringGetCapability")(nullptr, nullptr);
        fake.function<void()>("FakeSdk_clearExtras")();
        fake.function<void(int32_t)>("FakeSdk_setLiveStatus")(1);
        controller->freeSDK();
        controller.reset();
        HvManager::console = &std::cout;
        EXPECT_EQ(foreignWrites.load(), 0) << "the model was written off the main thread";
        DeviceDetails::checkOwner(nullptr);
        applog::setSink({});
        applog::setThreshold(levelBefore);
        EXPECT_EQ(missedLines(), std::vector<std::string> {}) << "a replay asked what its pass did not read";
    }
    std::vector<std::string> missedLines()
    {
        std::lock_guard hold(missedLock);
        return missed;
    }
    // A refresh's `done`, noted among the events with its outcome.
    HalvoUIManager::Done noted(const std::string& what)
    {
        return [this, what](bool applied) {
            events.push_back(what + (applied ? " applied" : " dropped"));
            ++ended;
        };
    }
    // Turns the main loop until `n` refreshes have ended, then runs what they posted.
    void waitForRefreshes(int n)
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (ended < n && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(20ms);
        ASSERT_EQ(ended, n);
        while (platform::RunLoop::main().runOnce(20ms) == platform::RunLoop::RunResult::handledSource) {
        }
    }
    // The camera offers what `offer` adds to it from its next connection on.
    void offerAndReconnect(const std::function<void()>& offer)
    {
        offer();
        // The test's own connection reads the camera here.
        fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringGetCapability")(nullptr, nullptr);
        ASSERT_TRUE(controller->connectDevice(camera->ID).connected);
        fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringGetCapability")(offMainOnly, nullptr);
    }
    void setEnum(std::uint32_t id, std::uint32_t index, std::vector<std::uint32_t> values)
    {
        fake.function<void(uint32_t, uint32_t, const uint32_t*, uint32_t)>("FakeSdk_setEnum")(
            id, index, values.data(), static_cast<uint32_t>(values.size()));
    }
    void setPacked(std::uint32_t id, std::uint32_t index, std::string_view packed)
    {
        fake.function<void(uint32_t, uint32_t, const char*, uint32_t)>("FakeSdk_setPackedEnum")(
            id, index, packed.data(), static_cast<uint32_t>(packed.size()));
    }
    void setUnsigned(std::uint32_t id, std::uint32_t value)
    {
        fake.function<void(uint32_t, uint32_t)>("FakeSdk_setUnsigned")(id, value);
    }
    // The camera's exposure mode stands on the user setting U1 to U3 (0: on S).
    void standOnUserSetting(std::uint32_t slot) { fake.function<void(uint32_t)>("FakeSdk_setExposureUser")(slot); }
    // These notifications noted among the events too.
    void noteAlso(std::initializer_list<std::string_view> names)
    {
        for (std::string_view n : names)
            moreObservers.push_back(platform::NotificationCenter::defaultCenter().addObserver(std::string(n), nullptr,
                [this, name = std::string(n)](const platform::Notification&) { events.push_back(name); }));
    }
    bool saw(std::string_view name) const { return std::find(events.begin(), events.end(), name) != events.end(); }
    void connectAndRead()
    {
        sync->getEnumCapabilityForCurrentDevice(camera, noted("full"));
        ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
        ASSERT_EQ(app.connectedDeviceDetails, camera);
        events.clear();
        ended = 0;
    }

    std::ostringstream console;
    platform::DynamicLibrary fake;
    std::unique_ptr<AppController> controller;
    CameraSyncState app;
    std::shared_ptr<DeviceDetails> camera;
    std::vector<std::string> events;
    NoSyncSteps steps;
    EventHost host {events};
    std::unique_ptr<HalvoUIManager> sync;
    std::vector<platform::NotificationCenter::ObserverId> observers;
    std::vector<platform::NotificationCenter::ObserverId> moreObservers;
    int ended = 0;
    applog::Level levelBefore = applog::Level::warning;
    std::mutex missedLock;
    std::vector<std::string> missed;
};

// The full refresh after a connection: nothing of the camera is read on the
// main thread; the model is filled in one main-thread step, which makes it
// the connected camera and posts as the synchronous refresh did. A change
// reported meanwhile is refreshed after it, not lost.
TEST_F(HalvoUIManagerTest, FullRefreshReadsInTheBackgroundAndAppliesInOrderWithALaterChange)
{
    sync->getEnumCapabilityForCurrentDevice(camera, noted("full"));
    sync->getSingleEnumCapabilityForCurrentDevice(camera, kHvTROVCapability_ExposureMode, noted("exposure"));
    // Nothing waited for the camera: the model is as it was.
    EXPECT_FALSE(camera->exposure().exposureSettingsArray);
    EXPECT_FALSE(app.connectedDeviceDetails);
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(2));

    EXPECT_GT(backgroundReads.load(), 0);
    EXPECT_EQ(app.connectedDeviceDetails, camera);
    ASSERT_TRUE(camera->exposure().exposureSettingsArray);
    EXPECT_EQ(*camera->exposure().exposureSettingsArray, (TitleList {"P", "A", "S", "M"}));
    EXPECT_EQ(camera->exposure().exposureSettingCurrentIndex, 2);
    ASSERT_TRUE(camera->exposure().shutterSettingsArray);
    EXPECT_EQ(camera->exposure().shutterSettingsArray->size(), 3u);
    ASSERT_TRUE(camera->colour().wBPERCommentsArray);
    EXPECT_EQ(DeviceDetails::titleAt(camera->colour().wBPERCommentsArray, 0), "Studio");
    EXPECT_EQ(camera->exposure().exposureComp.rangeUpper, 3);
    EXPECT_STREQ(camera->exposure().flikerReductionShutter.strCurrentValue, "1/100");
    EXPECT_EQ(camera->image().saveMediaCurrentIndex, 2);
    EXPECT_TRUE(camera->isDeviceFullSupported);
    EXPECT_EQ(events, (std::vector<std::string> {"deviceConnectionNotif", "full applied", "monitor-off off", "hdmi on",
                          "updateMainUINotif", "exposure applied", "monitor-off off", "hdmi on", "UpdateUINotif",
                          "timerShootingNotif"}));
}

// The connection asks the camera in the order of its table: the flicker
// speed before the shutter speed, the live-view state after the HDR mode,
// the ISO limits and preset names after the upper limit, and each setting
// read by its own function right after its row.
TEST_F(HalvoUIManagerTest, TheConnectionReadsTheCameraInTheTablesOrder)
{
    const auto cap = [](std::int32_t n) { return static_cast<std::uint32_t>(AppController::mapCapValueFor(n, false)); };
    const std::int32_t offered[] {setting::FlickerReductionShutterSpeed, setting::HDRMode, setting::MFDriveStep,
        setting::MeteringMode, setting::Shadow_Boost, setting::LiveViewPhotoShootingMode, setting::ISOAutoHiLimit,
        setting::FlashISOAutoHighLimit, setting::ISOAutoShutterTime, setting::ChangeMonitorOffStatus};
    ASSERT_NO_FATAL_FAILURE(offerAndReconnect([&] {
        for (const std::int32_t n : offered)
            setUnsigned(cap(n), 0);
    }));
    auto take = fake.function<uint32_t(uint32_t*, uint32_t)>("FakeSdk_takeJournal");
    std::vector<uint32_t> calls(4096);
    take(calls.data(), static_cast<uint32_t>(calls.size()));
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    calls.resize(take(calls.data(), static_cast<uint32_t>(calls.size())));
    constexpr uint32_t kLiveStatus = 0xFFFFFFFF;
    const auto at = [&](uint32_t call) {
        const auto found = std::find(calls.begin(), calls.end(), call);
        EXPECT_NE(found, calls.end()) << std::hex << call << " was not read";
        return found - calls.begin();
    };
    EXPECT_LT(at(cap(setting::FlickerReductionShutterSpeed)), at(cap(setting::ShutterSpeed)));
    EXPECT_LT(at(cap(setting::HDRMode)), at(kLiveStatus));
    EXPECT_LT(at(kLiveStatus), at(cap(setting::MFDriveStep)));
    EXPECT_LT(at(cap(setting::MeteringMode)), at(cap(setting::Shadow_Boost)));
    EXPECT_LT(at(cap(setting::Shadow_Boost)), at(cap(setting::LiveViewPhotoShootingMode)));
    EXPECT_LT(at(cap(setting::ISOAutoHiLimit)), at(cap(setting::FlashISOAutoHighLimit)));
    EXPECT_LT(at(cap(setting::FlashISOAutoHighLimit)), at(cap(setting::ISOAutoShutterTime)));
    EXPECT_LT(at(cap(setting::ISOAutoShutterTime)), at(cap(setting::WBPresetName)));
    EXPECT_LT(at(cap(setting::WBPresetName)), at(cap(setting::ChangeMonitorOffStatus)));
}

// A connection writes the restore record as soon as it knows the camera's
// full support, before the save destination is taken, and again when the
// movie destination has been settled at the end.
TEST_F(HalvoUIManagerTest, TheConnectionSavesTheRestoreRecordFirstWithTheFullSupport)
{
    app.restoreSetting.emplace();
    app.restoreSetting->isFullySupportedSize = false;
    int savesWhenApplied = -1;
    sync->getEnumCapabilityForCurrentDevice(camera, [&](bool applied) {
        EXPECT_TRUE(applied);
        savesWhenApplied = host.restoreSaves;
        ++ended;
    });
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
    EXPECT_EQ(savesWhenApplied, 1);
    EXPECT_EQ(host.restoreSaves, 2);
    EXPECT_TRUE(app.restoreSetting->isFullySupportedSize);
    EXPECT_EQ(app.restoreSetting->saveDestinationSetting, 2);
}

// The exposure mode's user setting is read only when the mode is one: the
// one its label names.
TEST_F(HalvoUIManagerTest, OnlyTheUserSettingTheExposureModeNamesIsRead)
{
    const auto cap = [](std::int32_t n) { return static_cast<std::uint32_t>(AppController::mapCapValueFor(n, false)); };
    ASSERT_NO_FATAL_FAILURE(offerAndReconnect([&] {
        for (const std::int32_t n : {setting::UserMode1, setting::UserMode2, setting::UserMode3})
            setUnsigned(cap(n), 20);
    }));
    auto take = fake.function<uint32_t(uint32_t*, uint32_t)>("FakeSdk_takeJournal");
    std::vector<uint32_t> calls(4096);
    const auto userReads = [&] {
        calls.resize(4096);
        calls.resize(take(calls.data(), static_cast<uint32_t>(calls.size())));
        std::vector<std::int32_t> read;
        for (const std::int32_t n : {setting::UserMode1, setting::UserMode2, setting::UserMode3})
            if (std::find(calls.begin(), calls.end(), cap(n)) != calls.end())
                read.push_back(n);
        return read;
    };
    userReads();
    ASSERT_NO_FATAL_FAILURE(connectAndRead()); // the mode stands on S
    EXPECT_EQ(userReads(), std::vector<std::int32_t> {});
    EXPECT_EQ(camera->exposure().userModeValue, -1);
    standOnUserSetting(2);
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    EXPECT_EQ(userReads(), std::vector<std::int32_t> {setting::UserMode2});
    EXPECT_EQ(camera->exposure().userModeValue, 20);
    // A change of the exposure mode reads the same way.
    standOnUserSetting(3);
    ended = 0;
    sync->getSingleEnumCapabilityForCurrentDevice(camera, kHvTROVCapability_ExposureMode, noted("exposure"));
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
    EXPECT_EQ(userReads(), std::vector<std::int32_t> {setting::UserMode3});
}

// One capability read again: the main thread keeps the old value until the
// pass is applied, then the panes are told.
TEST_F(HalvoUIManagerTest, SingleRefreshIsAppliedOnTheMainThreadAfterItsPass)
{
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    backgroundReads = 0;
    camera->edit().exposure().exposureSettingCurrentIndex = 0;
    camera->edit().exposure().shutterSettingsArray = nullptr;
    sync->getSingleEnumCapabilityForCurrentDevice(camera, kHvTROVCapability_ShutterSpeed, noted("shutter"));
    EXPECT_FALSE(camera->exposure().shutterSettingsArray);
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
    EXPECT_GT(backgroundReads.load(), 0);
    ASSERT_TRUE(camera->exposure().shutterSettingsArray);
    EXPECT_EQ(camera->exposure().shutterSettingsArray->size(), 3u);
    EXPECT_EQ(camera->exposure().exposureSettingCurrentIndex, 0); // only the setting named was read
    EXPECT_EQ(events, (std::vector<std::string> {"shutter applied", "monitor-off off", "hdmi on", "UpdateUINotif",
                          "timerShootingNotif"}));
}

// A pass that comes back for a model that is no longer the connected one
// writes nothing and posts nothing: a single refresh after a disconnection,
// a full refresh once another camera was connected.
TEST_F(HalvoUIManagerTest, StalePassesAreDropped)
{
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    camera->edit().exposure().shutterSettingsArray = nullptr;
    sync->getSingleEnumCapabilityForCurrentDevice(camera, kHvTROVCapability_ShutterSpeed, noted("shutter"));
    app.connectedDeviceDetails.reset();
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
    EXPECT_FALSE(camera->exposure().shutterSettingsArray);
    EXPECT_EQ(events, (std::vector<std::string> {"shutter dropped"}));

    events.clear();
    ended = 0;
    const auto other = controller->devices()[1];
    sync->getEnumCapabilityForCurrentDevice(camera, noted("full"));
    app.connectedDeviceDetails = other;
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
    EXPECT_EQ(app.connectedDeviceDetails, other);
    EXPECT_FALSE(camera->exposure().shutterSettingsArray);
    EXPECT_EQ(events, (std::vector<std::string> {"full dropped"}));
}

} // namespace

namespace {

// The skin tone data follows the mode the model has when the pass is
// applied: a mode changed while the pass read the one before is read again.
TEST_F(HalvoUIManagerTest, SkinToneDataOfAModeChangedMeanwhileIsReadAgain)
{
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    camera->edit().colour().skinToneBalanceCurrentIndex = 1;
    sync->UpdateSkinToneBalanceDataSet(noted("skin tone"));
    camera->edit().colour().skinToneBalanceCurrentIndex = 2;
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
    ASSERT_TRUE(mainLoopUntilDone([this](auto done) { sync->whenCaughtUp(done); }));
    EXPECT_EQ(camera->colour().skinToneBalanceDataSet.ulMode, 2u);
    EXPECT_EQ(camera->colour().skinToneBalanceDataSet.lBrightness, 7);
    EXPECT_EQ(camera->colour().skinToneBalanceDataSet.lHue, 9);
    EXPECT_EQ(events, (std::vector<std::string> {"skin tone applied", "UpdateUINotif"}));
}

} // namespace

namespace {

// What the switch on another thread does once the selector pass has read the
// mode: the camera turns to movies and the switch's own, later read says so.
std::atomic<int> readsSinceArmed {0};
AppController* switchingController = nullptr;
void switchAfterTheModeRead(void* fake)
{
    offMainOnly(nullptr);
    if (++readsSinceArmed == 2) {
        static_cast<platform::DynamicLibrary*>(fake)->function<void(uint32_t)>("FakeSdk_setSelector")(1);
        switchingController->isMovieMode = true;
    }
}

// Values written on the main thread or by a later read while a pass read
// stand once the pass is applied: the mode from the photo/movie switch, and
// the save destination chosen meanwhile.
TEST_F(HalvoUIManagerTest, WritesMadeWhileAPassReadStandOverItsOlderReads)
{
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    ASSERT_FALSE(controller->isMovieMode.load());
    readsSinceArmed = 0;
    switchingController = controller.get();
    fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringGetCapability")(switchAfterTheModeRead, &fake);
    sync->updatePhotoMovieSelector(camera, noted("selector"));
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
    fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringGetCapability")(offMainOnly, nullptr);
    EXPECT_GE(readsSinceArmed.load(), 2);
    EXPECT_TRUE(controller->isMovieMode.load());
    EXPECT_EQ(events.front(), "selector applied");

    // In movie mode the pass keeps the camera's card-and-computer (2); the
    // user picks the card alone before the pass is applied.
    events.clear();
    ended = 0;
    controller->isMovieMode = true;
    ASSERT_EQ(camera->image().saveMediaCurrentIndex, 2);
    sync->setSaveMediaInVideo(noted("save media"));
    camera->edit().image().saveMediaCurrentIndex = 1;
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
    EXPECT_EQ(camera->image().saveMediaCurrentIndex, 1);
    EXPECT_EQ(events.front(), "save media applied");
}

} // namespace

// The movie save-destination pass in photo mode has nothing to write, so it
// reads nothing of the camera either.
TEST_F(HalvoUIManagerTest, ASaveDestinationPassWithNothingToWriteReadsNothing)
{
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    ASSERT_FALSE(controller->isMovieMode.load());
    auto take = fake.function<uint32_t(uint32_t*, uint32_t)>("FakeSdk_takeJournal");
    std::vector<uint32_t> calls(4096);
    take(calls.data(), static_cast<uint32_t>(calls.size()));
    const std::int32_t before = camera->image().saveMediaCurrentIndex;
    sync->setSaveMediaInVideo(noted("save media"));
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
    calls.resize(take(calls.data(), static_cast<uint32_t>(calls.size())));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::uint32_t(kHvTROVCapability_SaveMedia)), 0);
    EXPECT_EQ(camera->image().saveMediaCurrentIndex, before);
    EXPECT_EQ(events.front(), "save media applied");
}

// The passes that write to the camera (the movie-side save destination and
// folder) take the connected camera's road; a refresh that only reads does not.
TEST_F(HalvoUIManagerTest, PassesThatWriteTakeTheCamerasRoad)
{
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    FakeCameraRoad road;
    controller->setRoad(&road);
    // The road's queue is not the main thread, where the fake camera refuses reads.
    const auto runTheRoad = [&] { std::thread([&] { road.runAll(); }).join(); };
    sync->getSingleEnumCapabilityForCurrentDevice(camera, kHvTROVCapability_ShutterSpeed, noted("shutter"));
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
    EXPECT_TRUE(road.works.empty());
    controller->isMovieMode = true;
    sync->setSaveMediaInVideo(noted("save media"));
    sync->setVedioPath(noted("movie folder"));
    sync->updatePhotoMovieSelector(camera, noted("selector"));
    for (int pass = 1; pass <= 3; ++pass) {
        // One pass at a time: the next starts once the one before is applied.
        ASSERT_EQ(road.works.size(), 1u) << "pass " << pass << " went beside the camera's road";
        runTheRoad();
        ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1 + pass));
    }
    EXPECT_TRUE(road.works.empty());
    controller->setRoad(nullptr);
}

// A movie start waits for the movie folder: for the last writing pass asked
// for before it, not for a read or a writing pass asked after that one; a
// writing pass that ended once the mode was movie stands for no later one.
TEST_F(HalvoUIManagerTest, TheMovieFolderWaitEndsWithTheWritingPassesAskedBefore)
{
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    const auto waitForFolder = [&] { sync->whenMovieFolderSet([&] { events.push_back("folder set"); }); };
    // The passes' ends and the wait's, without what the passes posted.
    const auto ends = [&] {
        std::vector<std::string> out;
        std::copy_if(events.begin(), events.end(), std::back_inserter(out),
            [](const std::string& e) { return e.ends_with(" applied") || e == "folder set"; });
        return out;
    };
    waitForFolder();
    EXPECT_EQ(ends(), (std::vector<std::string> {"folder set"})) << "nothing to wait for";

    events.clear();
    FakeCameraRoad road;
    controller->setRoad(&road);
    const auto runTheRoad = [&] { std::thread([&] { road.runAll(); }).join(); };
    controller->isMovieMode = true;
    sync->setVedioPath(noted("movie folder"));
    sync->getSingleEnumCapabilityForCurrentDevice(camera, kHvTROVCapability_ShutterSpeed, noted("shutter"));
    waitForFolder();
    sync->setSaveMediaInVideo(noted("save media"));
    platform::RunLoop::main().runOnce(20ms);
    EXPECT_TRUE(ends().empty()) << "ended before the movie folder was handed over";
    ASSERT_EQ(road.works.size(), 1u);
    runTheRoad();
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(2));
    EXPECT_EQ(ends(), (std::vector<std::string> {"movie folder applied", "folder set", "shutter applied"}));
    runTheRoad();
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(3));

    // A pass asked in photo mode ends after the switch to movies, whose
    // selector refresh is still to come: that one is waited for.
    events.clear();
    ended = 0;
    controller->isMovieMode = false;
    sync->setVedioPath(noted("photo folder"));
    runTheRoad();
    controller->isMovieMode = true;
    fake.function<void(uint32_t)>("FakeSdk_setSelector")(1);
    sync->getSingleEnumCapabilityForCurrentDevice(camera, kHvTROVCapability_LiveViewSelector, noted("switch"));
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
    waitForFolder();
    EXPECT_EQ(ends(), (std::vector<std::string> {"photo folder applied"})) << "the switch's pass was not waited for";
    ASSERT_EQ(road.works.size(), 1u);
    runTheRoad();
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(2));
    EXPECT_EQ(ends(), (std::vector<std::string> {"photo folder applied", "switch applied", "folder set"}));
    controller->setRoad(nullptr);
}

// A replayed read that the pass never made must not pass for a camera
// answer: an index or value reads as one that cannot be read.
TEST_F(HalvoUIManagerTest, AReadThePassNeverMadeAnswersCannotBeRead)
{
    CameraAnswers answers(*controller);
    answers.replay();
    TitleList titles {"stale"};
    EXPECT_EQ(answers.getEnumCapability(setting::Sensitivity, &titles), -1);
    EXPECT_TRUE(titles.empty());
    EXPECT_EQ(answers.getUnsignedIntCapability(setting::SaveMedia), -1);
    EXPECT_EQ(answers.getBoolCapability(setting::LockCamera), -1);
    EXPECT_FALSE(answers.getDeviceFullSupport());
    EXPECT_EQ(missedLines().size(), 4u); // each is logged
    std::lock_guard hold(missedLock);
    missed.clear();
}

// Every refresh's main-thread step finds each answer it asks for among what
// its pass read (the fixture fails a test on any miss): one for every
// setting the camera can report changed, then the full and the selector
// refreshes and the movie-side steps in movie mode.
TEST_F(HalvoUIManagerTest, EveryRefreshReplaysOnlyWhatItsPassRead)
{
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    camera->edit().colour().skinToneBalanceCurrentIndex = 1;
    int asked = 0;
    // The user modes are never refreshed by a change report (their number is -1).
    for (const SettingRow& row : kAppSettings)
        if (row.still != 0 && AppController::mapCapReverseValue(row.still) >= 0) {
            sync->getSingleEnumCapabilityForCurrentDevice(camera, row.still, noted(row.name));
            ++asked;
        }
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(asked));
    for (const auto& e : events)
        EXPECT_FALSE(e.ends_with(" dropped")) << e;

    events.clear();
    ended = 0;
    fake.function<void(uint32_t)>("FakeSdk_setSelector")(1);
    sync->updatePhotoMovieSelector(camera, noted("selector"));
    sync->getEnumCapabilityForCurrentDevice(camera, noted("full"));
    sync->setSaveMediaInVideo(noted("save media"));
    sync->setVedioPath(noted("movie folder"));
    sync->UpdateSkinToneBalanceDataSet(noted("skin tone"));
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(5));
    EXPECT_TRUE(controller->isMovieMode.load());
    for (const char* refresh : {"selector", "full", "save media", "movie folder", "skin tone"})
        EXPECT_NE(std::find(events.begin(), events.end(), std::string(refresh) + " applied"), events.end()) << refresh;
}

// A camera that offers both sides of the settings that follow its
// photo/movie selector, connected in photo mode.
class SelectorRefreshTest : public HalvoUIManagerTest {
protected:
    void SetUp() override
    {
        HalvoUIManagerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(offerAndReconnect([this] {
            setEnum(kHvTROVCapability_FocusPointLock, 0, {0, 1});
            setEnum(kHvTROVCapability_MovieFocusPointLock, 1, {0, 1});
            setEnum(kHvTROVCapability_LookProfile, 0, {1, 2});
            setEnum(kHvTROVCapability_MovieLookProfile, 2, {1, 2, 3});
            setEnum(kHvTROVCapability_LookProfileHlg, 1, {1, 4, 7});
            setPacked(kHvTROVCapability_ISOAutoHiLimit, 0, std::string_view("1600\0" "3200", 10));
            setPacked(kHvTROVCapability_MovieISOAutoHiLimit, 1, std::string_view("6400\0" "12800", 11));
            setEnum(kHvTROVCapability_SkinToneBalance, 0, {0, 1, 2});
            setEnum(kHvTROVCapability_MovieSkinToneBalance, 2, {0, 1, 2});
            const char* night[] = {"Night"};
            fake.function<void(uint32_t, const char* const*, uint32_t)>("FakeSdk_setNames")(
                kHvTROVCapability_MovieWBPresetName, night, 1);
        }));
        ASSERT_NO_FATAL_FAILURE(connectAndRead());
        ASSERT_FALSE(controller->isMovieMode.load());
        noteAlso({Constants::closePopUpNotify});
    }
    // What the model shows of the photo side, or of the movie side.
    void expectMode(bool movie)
    {
        const auto& c = camera->colour();
        EXPECT_EQ(controller->isMovieMode.load(), movie);
        EXPECT_EQ(camera->focus().iSfocusPointLock, movie ? 1 : 0);
        EXPECT_EQ(c.lookProfileCurrentIndex, movie ? 2 : 0);
        ASSERT_TRUE(c.lookProfileArray.value());
        EXPECT_EQ(c.lookProfileArray->size(), movie ? 3u : 2u);
        EXPECT_EQ(c.lookProfilePerviousIndex, c.lookProfileCurrentIndex);
        ASSERT_TRUE(camera->movie().sameAsPhoto_lookProfileArray.value());
        EXPECT_EQ(camera->movie().sameAsPhoto_lookProfileArray->size(), 2u); // the photo one in both modes
        EXPECT_EQ(c.lookProfileHlgCurrentIndex, 1);
        ASSERT_TRUE(camera->exposure().iSOUpperSensitivityAutoHiLimitArray.value());
        EXPECT_EQ(*camera->exposure().iSOUpperSensitivityAutoHiLimitArray,
            (movie ? TitleList {"6400", "12800"} : TitleList {"1600", "3200"}));
        EXPECT_EQ(camera->exposure().iSOUpperSensitivityAutoHiLimitCurrentIndex, movie ? 1 : 0);
        ASSERT_TRUE(c.wBPERCommentsArray.value());
        EXPECT_EQ(DeviceDetails::titleAt(c.wBPERCommentsArray, 0), movie ? "Night" : "Studio");
        EXPECT_EQ(c.skinToneBalanceCurrentIndex, movie ? 2 : 0);
    }
};

// A switch made on the camera is reported as a change of its selector: the
// application takes the camera's mode, closes the other mode's dialogs,
// reads every setting that follows the mode and tells the panes. The
// switch's own button reads the same settings back for the photo side.
TEST_F(SelectorRefreshTest, ACameraMadeSwitchReadsTheNewModesSettings)
{
    ASSERT_NO_FATAL_FAILURE(expectMode(false));
    fake.function<void(uint32_t)>("FakeSdk_setSelector")(1);
    sync->getSingleEnumCapabilityForCurrentDevice(camera, kHvTROVCapability_LiveViewSelector, noted("switch"));
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
    ASSERT_NO_FATAL_FAILURE(expectMode(true));
    // The movie side's skin tone data of mode 2 (the photo side's mode 0 has none).
    EXPECT_EQ(camera->colour().skinToneBalanceDataSet.lBrightness, 7);
    EXPECT_TRUE(saw(Constants::closePopUpNotify));
    EXPECT_TRUE(saw(Constants::updateUINotif));
    EXPECT_TRUE(saw(Constants::timerShootingNotif));

    // The pane's switch sets the facade's mode with its write; its refresh keeps it.
    events.clear();
    ended = 0;
    fake.function<void(uint32_t)>("FakeSdk_setSelector")(0);
    controller->isMovieMode = false;
    sync->updatePhotoMovieSelector(camera, noted("button"));
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
    ASSERT_NO_FATAL_FAILURE(expectMode(false));
    EXPECT_FALSE(saw(Constants::updateUINotif));
}

// The dialogs stay while an interval shooting runs (the mode is still
// taken), and when the camera reports the mode the application already has.
TEST_F(SelectorRefreshTest, TheDialogsStayWhileAnIntervalRunsOrTheModeStands)
{
    fake.function<void(uint32_t)>("FakeSdk_setSelector")(1);
    for (const bool intervalRuns : {true, false}) {
        SCOPED_TRACE(intervalRuns ? "interval" : "same mode");
        events.clear();
        ended = 0;
        camera->edit().interval().isIntervalShootingStart = intervalRuns ? 1 : 0;
        sync->getSingleEnumCapabilityForCurrentDevice(camera, kHvTROVCapability_LiveViewSelector, noted("switch"));
        ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
        EXPECT_FALSE(saw(Constants::closePopUpNotify));
        EXPECT_TRUE(saw(Constants::updateUINotif));
        ASSERT_NO_FATAL_FAILURE(expectMode(true));
    }
}

class SingleRefreshCasesTest;

namespace {

// One change the camera reports: what the camera offers for it, what the
// model held before, and what it must hold after the refresh.
struct ChangeCase {
    const char* name;
    std::uint32_t capability;
    std::function<void(SingleRefreshCasesTest&)> offer;
    std::function<void(DeviceDetails&)> before;
    std::function<void(const DeviceDetails&, const CameraSyncState&)> after;
    bool refreshed = true;
};

} // namespace

class SingleRefreshCasesTest : public HalvoUIManagerTest {
public:
    using HalvoUIManagerTest::setEnum;
    using HalvoUIManagerTest::setPacked;
    using HalvoUIManagerTest::setUnsigned;
    using HalvoUIManagerTest::standOnUserSetting;
    platform::DynamicLibrary& fakeSdk() { return fake; }
};

// Every reported change the refresh has a case for is read with what
// follows it, and ends with the common tail's posts; a setting without a
// case leaves the model and the panes alone.
TEST_F(SingleRefreshCasesTest, EachCaseReadsItsSettingAndWhatFollowsIt)
{
    const std::uint32_t shots[3] = {0x00020001, 9, 0};
    const ChangeCase cases[] = {
        {"zoom area", kHvTROVCapability_LiveViewZoomArea,
            [](auto& t) { t.setEnum(kHvTROVCapability_LiveViewZoomArea, 1, {0, 256}); }, {},
            [](const DeviceDetails& d, const CameraSyncState&) {
                EXPECT_EQ(d.liveView().liveViewZoomCurrentIndex, 1);
                ASSERT_TRUE(d.liveView().liveViewZoomArray.value());
                EXPECT_EQ(d.liveView().liveViewZoomArray->size(), 2u);
            }},
        {"live view status", kHvTROVCapability_LiveViewStatus,
            [](auto& t) {
                t.fakeSdk().template function<void(int32_t)>("FakeSdk_setLiveStatus")(3);
            },
            [](DeviceDetails& d) { d.liveView().iSLiveViewStatusON = false; },
            [](const DeviceDetails& d, const CameraSyncState&) { EXPECT_TRUE(d.liveView().iSLiveViewStatusON); }},
        {"preset names", kHvTROVCapability_WBPresetName, {},
            [](DeviceDetails& d) { d.colour().wBPERCommentsArray = nullptr; },
            [](const DeviceDetails& d, const CameraSyncState&) {
                EXPECT_EQ(DeviceDetails::titleAt(d.colour().wBPERCommentsArray, 0), "Studio");
            }},
        {"skin tone data", kHvTROVCapability_SkinToneBalanceDataSet, {},
            [](DeviceDetails& d) {
                d.colour().skinToneBalanceCurrentIndex = 2;
                d.colour().skinToneBalanceDataSet = HVSkinToneBalanceDataSet {};
            },
            [](const DeviceDetails& d, const CameraSyncState&) {
                EXPECT_EQ(d.colour().skinToneBalanceDataSet.ulMode, 2u);
                EXPECT_EQ(d.colour().skinToneBalanceDataSet.lBrightness, 7);
            }},
        {"special shooting record", kHvTROVCapability_SpecialShootingSettingInfo,
            [&shots](auto& t) {
                auto& f = t.fakeSdk();
                f.template function<void(uint32_t)>("FakeSdk_setStartOnly")(kHvTROVCapability_CaptureFocusShiftAsync);
                f.template function<void(uint32_t, const void*, uint32_t)>("FakeSdk_setRecord")(
                    kHvTROVCapability_SpecialShootingSettingInfo, shots, sizeof shots);
            },
            [](DeviceDetails& d) { d.specialShooting().isFocusShiftShootingStart = 0; },
            [](const DeviceDetails& d, const CameraSyncState&) {
                EXPECT_EQ(d.specialShooting().specialShootingSettingInfo.ulNumShorts, 9u);
            }},
        {"pixel shift started", kHvTROVCapability_PixelShiftShootingStatus,
            [](auto& t) { t.setEnum(kHvTROVCapability_PixelShiftShootingStatus, 1, {0, 1}); },
            [](DeviceDetails& d) {
                d.pixelShift().numberOfPixelShiftShoots = 16;
                d.pixelShift().isPixelShiftShootingStart = 0;
            },
            [](const DeviceDetails& d, const CameraSyncState& app) {
                EXPECT_EQ(d.pixelShift().isPixelShiftShootingStart, 1);
                EXPECT_EQ(app.totalImageShouldTransfer, 16);
            }},
        {"focus point lock", kHvTROVCapability_FocusPointLock,
            [](auto& t) { t.setEnum(kHvTROVCapability_FocusPointLock, 1, {0, 1}); },
            [](DeviceDetails& d) { d.focus().iSfocusPointLock = 0; },
            [](const DeviceDetails& d, const CameraSyncState&) { EXPECT_EQ(d.focus().iSfocusPointLock, 1); }},
        {"exposure mode and its user mode", kHvTROVCapability_ExposureMode,
            [](auto& t) {
                t.setUnsigned(kHvTROVCapability_UserMode1, 3);
                t.standOnUserSetting(1);
            },
            [](DeviceDetails& d) { d.exposure().userModeValue = 0; },
            [](const DeviceDetails& d, const CameraSyncState&) { EXPECT_EQ(d.exposure().userModeValue, 3); }},
        {"white balance and the photo one", kHvTROVCapability_WBMode,
            [](auto& t) { t.setEnum(kHvTROVCapability_WBMode, 1, {2, 4}); },
            [](DeviceDetails& d) { d.movie().sameAsPhoto_wBSettingCurrentIndex = -1; },
            [](const DeviceDetails& d, const CameraSyncState&) {
                EXPECT_EQ(d.colour().wBSettingCurrentIndex, 1);
                EXPECT_EQ(d.movie().sameAsPhoto_wBSettingCurrentIndex, 1);
            }},
        {"ISO auto and its sensitivity", kHvTROVCapability_IsoControl,
            [](auto& t) { t.setPacked(kHvTROVCapability_ISOControlSensitivity, 1, std::string_view("100\0" "200", 7)); },
            [](DeviceDetails& d) {
                d.exposure().iSOControlSensitivityCurrentIndex = -1;
                d.exposure().iSOControlSensitivityCurrentValueArray = nullptr;
            },
            [](const DeviceDetails& d, const CameraSyncState&) {
                EXPECT_EQ(d.exposure().iSOControlSensitivityCurrentIndex, 1);
                EXPECT_EQ(DeviceDetails::titleAt(d.exposure().iSOControlSensitivityCurrentValueArray, 1), "200");
            }},
        {"bracketing and its count", kHvTROVCapability_EnableBracketing,
            [](auto& t) { t.setUnsigned(kHvTROVCapability_BracketingCount, 5); },
            [](DeviceDetails& d) { d.bracketing().bracketingCount = 0; },
            [](const DeviceDetails& d, const CameraSyncState&) { EXPECT_EQ(d.bracketing().bracketingCount, 5); }},
        // Its camera value is not read again: the lock stays as the model has it.
        {"lock camera", kHvTROVCapability_LockCamera, {},
            [](DeviceDetails& d) { d.release().isPCModeLockCamera = 7; },
            [](const DeviceDetails& d, const CameraSyncState&) { EXPECT_EQ(d.release().isPCModeLockCamera, 7); },
            false},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.offer) {
            ASSERT_NO_FATAL_FAILURE(offerAndReconnect([&] { c.offer(*this); }));
        }
        ASSERT_NO_FATAL_FAILURE(connectAndRead());
        if (c.before)
            c.before(camera->edit());
        sync->getSingleEnumCapabilityForCurrentDevice(camera, c.capability, noted(c.name));
        ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
        ASSERT_TRUE(mainLoopUntilDone([this](auto done) { sync->whenCaughtUp(done); }));
        c.after(*camera, app);
        EXPECT_EQ(saw(Constants::updateUINotif), c.refreshed);
        EXPECT_EQ(saw(Constants::timerShootingNotif), c.refreshed);
    }
}

// The skin tone cases read the data set for their rule and again in the
// common tail; the special shooting mode reads the record only while no
// focus shift runs.
TEST_F(SingleRefreshCasesTest, DataSetAndRecordReadsFollowTheirCases)
{
    static const std::uint32_t shots[3] = {0x00020001, 9, 0};
    ASSERT_NO_FATAL_FAILURE(offerAndReconnect([this] {
        setEnum(kHvTROVCapability_SkinToneBalance, 2, {0, 1, 2});
        setEnum(kHvTROVCapability_SpecialShootingMode, 1, {0, 1, 2});
        fake.function<void(uint32_t)>("FakeSdk_setStartOnly")(kHvTROVCapability_CaptureFocusShiftAsync);
        fake.function<void(uint32_t, const void*, uint32_t)>("FakeSdk_setRecord")(
            kHvTROVCapability_SpecialShootingSettingInfo, shots, sizeof shots);
    }));
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    auto take = fake.function<uint32_t(uint32_t*, uint32_t)>("FakeSdk_takeJournal");
    std::vector<uint32_t> calls;
    const auto readsOf = [&](uint32_t id) {
        calls.resize(4096);
        calls.resize(take(calls.data(), static_cast<uint32_t>(calls.size())));
        return std::count(calls.begin(), calls.end(), id);
    };
    const auto refresh = [&](std::uint32_t capability) {
        ended = 0;
        readsOf(0);
        sync->getSingleEnumCapabilityForCurrentDevice(camera, capability, noted("one"));
        waitForRefreshes(1);
    };
    ASSERT_EQ(camera->colour().skinToneBalanceCurrentIndex, 2);
    for (std::uint32_t capability : {kHvTROVCapability_SkinToneBalance, kHvTROVCapability_SkinToneBalanceDataSet}) {
        SCOPED_TRACE(capability);
        refresh(capability);
        EXPECT_EQ(readsOf(kHvTROVCapability_SkinToneBalanceDataSet), 2);
        EXPECT_EQ(camera->colour().skinToneBalanceDataSet.ulMode, 2u);
    }
    camera->edit().specialShooting().isFocusShiftShootingStart = 1;
    refresh(kHvTROVCapability_SpecialShootingMode);
    EXPECT_EQ(readsOf(kHvTROVCapability_SpecialShootingSettingInfo), 0) << "read while a focus shift runs";
    camera->edit().specialShooting().isFocusShiftShootingStart = 0;
    refresh(kHvTROVCapability_SpecialShootingMode);
    EXPECT_EQ(readsOf(kHvTROVCapability_SpecialShootingSettingInfo), 1);
    EXPECT_EQ(camera->specialShooting().specialShootingSettingInfo.ulNumShorts, 9u);
}

// A reported change asks the camera for that setting's own reads only: the
// shutter speed without the flicker-reduction speed, each ISO limit without
// the other, and the look profile with its photo setting read twice (once by
// the look profile's reader, once by the case itself).
TEST_F(SingleRefreshCasesTest, EachChangeAsksTheCameraOnlyItsOwnReads)
{
    const auto cap = [](std::int32_t n) { return static_cast<std::uint32_t>(AppController::mapCapValueFor(n, false)); };
    ASSERT_NO_FATAL_FAILURE(offerAndReconnect([&] {
        for (const std::int32_t n : {setting::FlickerReductionShutterSpeed, setting::FlashISOAutoHighLimit,
                 setting::ISOAutoShutterTime, setting::LookProfile, setting::LookProfileHlg})
            setUnsigned(cap(n), 0);
    }));
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    auto take = fake.function<uint32_t(uint32_t*, uint32_t)>("FakeSdk_takeJournal");
    std::vector<uint32_t> calls;
    const auto journal = [&] {
        calls.resize(4096);
        calls.resize(take(calls.data(), static_cast<uint32_t>(calls.size())));
    };
    const struct {
        std::int32_t changed;
        std::vector<std::pair<std::int32_t, long>> reads;
    } cases[] = {
        {setting::ShutterSpeed, {{setting::FlickerReductionShutterSpeed, 0}}},
        {setting::FlashISOAutoHighLimit, {{setting::FlashISOAutoHighLimit, 1}, {setting::ISOAutoShutterTime, 0}}},
        {setting::ISOAutoShutterTime, {{setting::ISOAutoShutterTime, 1}, {setting::FlashISOAutoHighLimit, 0}}},
        // The look profile itself, then its photo setting (the same capability) twice.
        {setting::LookProfile, {{setting::LookProfile, 3}, {setting::LookProfileHlg, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed);
        ended = 0;
        journal();
        sync->getSingleEnumCapabilityForCurrentDevice(camera, cap(c.changed), noted("one"));
        ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
        journal();
        for (const auto& [n, times] : c.reads)
            EXPECT_EQ(std::count(calls.begin(), calls.end(), cap(n)), times) << "setting " << n;
    }
}

// A new flash upper-limit list keeps a previous index only when it points
// into the list; the limit without a flash is no entry of it.
TEST_F(SingleRefreshCasesTest, APreviousFlashLimitPastTheNewListIsReset)
{
    ASSERT_NO_FATAL_FAILURE(offerAndReconnect([this] {
        setPacked(kHvTROVCapability_FlashISOAutoHighLimit, 1,
            std::string_view("NoneFlash\0" "1600\0" "3200\0" "6400\0" "12800", 31));
    }));
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    for (const auto& [stored, kept] : {std::pair {4, 0}, std::pair {3, 3}, std::pair {-1, -1}}) {
        SCOPED_TRACE(stored);
        ended = 0;
        camera->edit().exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex = stored;
        sync->getSingleEnumCapabilityForCurrentDevice(camera, kHvTROVCapability_FlashISOAutoHighLimit, noted("limit"));
        ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
        ASSERT_TRUE(camera->exposure().iSOFlashUpperSensitivityAutoHiLimitArray.value());
        EXPECT_EQ(camera->exposure().iSOFlashUpperSensitivityAutoHiLimitArray->size(), 4u);
        EXPECT_EQ(camera->exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex, kept);
    }
}

// At the quit the refresh under way ends; those still waiting are dropped
// unapplied, so a queue of them cannot hold the quit.
TEST_F(SingleRefreshCasesTest, TheQuitWaitsForTheRefreshUnderWayOnly)
{
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    std::vector<std::pair<int, bool>> ends;
    for (int i = 0; i < 3; ++i)
        sync->getSingleEnumCapabilityForCurrentDevice(
            camera, kHvTROVCapability_SaveMedia, [&ends, i](bool applied) { ends.emplace_back(i, applied); });
    ASSERT_TRUE(mainLoopUntilDone([this](auto done) { sync->whenRunningPassEnds(done); }));
    EXPECT_EQ(ends, (std::vector<std::pair<int, bool>> {{1, false}, {2, false}, {0, true}}));
}

// A save destination changed on the camera hands the module the movie
// folder again, and in movie mode the restore record learns whether
// movies go to the computer.
TEST_F(SingleRefreshCasesTest, ASaveDestinationChangeSetsTheMovieFolderAgain)
{
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    app.restoreSetting.emplace();
    app.restoreSetting->isVideoSettingVideoDataPCtransfer = false;
    controller->isMovieMode = true;
    sync->getSingleEnumCapabilityForCurrentDevice(camera, kHvTROVCapability_SaveMedia, noted("save media"));
    ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
    ASSERT_TRUE(mainLoopUntilDone([this](auto done) { sync->whenCaughtUp(done); }));
    EXPECT_EQ(camera->image().saveMediaCurrentIndex, 2);
    EXPECT_TRUE(app.restoreSetting->isVideoSettingVideoDataPCtransfer);
}

// A connection reads what follows the look profile, the focus-point lock,
// the pixel-shift status, the user mode and live view as the camera has
// them, and lists the cameras again.
TEST_F(SingleRefreshCasesTest, AConnectionReadsTheStatesTheCameraHolds)
{
    ASSERT_NO_FATAL_FAILURE(offerAndReconnect([this] {
        setEnum(kHvTROVCapability_LookProfile, 1, {1, 2});
        setEnum(kHvTROVCapability_FocusPointLock, 1, {0, 1});
        setEnum(kHvTROVCapability_PixelShiftShootingStatus, 0, {0, 1});
        setUnsigned(kHvTROVCapability_UserMode1, 2);
        standOnUserSetting(1);
        fake.function<void(int32_t)>("FakeSdk_setLiveStatus")(3);
    }));
    noteAlso({Constants::iconConnectionNotif});
    fake.function<void(int)>("FakeSdk_setUnavailable")(1);
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    ASSERT_TRUE(camera->movie().sameAsPhoto_lookProfileArray.value());
    EXPECT_EQ(camera->movie().sameAsPhoto_lookProfileCurrentIndex, 1);
    EXPECT_EQ(camera->focus().iSfocusPointLock, 1);
    EXPECT_EQ(camera->pixelShift().pixelShiftShootingStatusCurrentIndex, 0);
    EXPECT_EQ(camera->exposure().userModeValue, 2);
    EXPECT_TRUE(camera->liveView().iSLiveViewStatusON);
    // The camera another program holds is no longer listed; the connected one stays.
    ASSERT_EQ(controller->devices().size(), 1u);
    EXPECT_EQ(controller->devices()[0]->ID, camera->ID);
}

std::atomic<int> listingsOnMain {0};
std::atomic<int> listingsOffMain {0};
std::atomic<int> readsBeforeListing {-1};

void noteListing(void*)
{
    if (platform::RunLoop::isMainThread()) {
        ++listingsOnMain;
        return;
    }
    ++listingsOffMain;
    readsBeforeListing = backgroundReads.load();
}

// The full refresh lists the cameras again off the main thread, after its
// reads of the camera; the list has lost the cameras that cannot be chosen
// before the panes are told of the connection.
TEST_F(HalvoUIManagerTest, TheFullRefreshListsTheCamerasOnItsRoadAfterItsReads)
{
    listingsOnMain = 0;
    listingsOffMain = 0;
    readsBeforeListing = -1;
    fake.function<void(int)>("FakeSdk_setCameras")(3);
    fake.function<void(int)>("FakeSdk_setUnavailable")(2);
    fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringEnumerate")(noteListing, nullptr);
    std::size_t listedWhenTold = 0;
    moreObservers.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::deviceConnectionNotif), nullptr,
        [&](const platform::Notification&) { listedWhenTold = controller->devices().size(); }));
    sync->getEnumCapabilityForCurrentDevice(camera, noted("full"));
    waitForRefreshes(1);
    fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringEnumerate")(nullptr, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(listingsOnMain.load(), 0);
    EXPECT_EQ(listingsOffMain.load(), 1);
    EXPECT_GT(readsBeforeListing.load(), 0);
    EXPECT_EQ(readsBeforeListing.load(), backgroundReads.load()) << "the camera was read after the listing";
    const auto kept = controller->devices();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]->ID, camera->ID);
    EXPECT_EQ(listedWhenTold, 2u);
}

// A listing the module refuses (busy) leaves the list as it was, and a
// camera that cannot be chosen still goes from it.
TEST_F(HalvoUIManagerTest, AFailedListingStillDropsTheCamerasThatCannotBeChosen)
{
    fake.function<void(int)>("FakeSdk_setCameras")(3);
    fake.function<void(int)>("FakeSdk_setUnavailable")(2);
    ASSERT_TRUE(controller->enumDevices());
    ASSERT_EQ(controller->devices().size(), 3u);
    camera = controller->devices()[0];
    app.connectedDeviceDetails = camera;
    fake.function<void(int)>("FakeSdk_setBusyListings")(1);
    EXPECT_FALSE(sync->updateDeviceList());
    const auto kept = controller->devices();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], camera);
    EXPECT_EQ(kept[1]->ID, 8);
}

// A change the refresh has no case for, or an identifier it does not know,
// is only logged, with the line as it stands: the camera is not asked
// anything, not even the skin tone data set of the current tone.
TEST_F(HalvoUIManagerTest, AChangeWithoutACaseIsOnlyLogged)
{
    ASSERT_NO_FATAL_FAILURE(offerAndReconnect([this] { setEnum(kHvTROVCapability_SkinToneBalance, 2, {0, 1, 2}); }));
    ASSERT_NO_FATAL_FAILURE(connectAndRead());
    ASSERT_EQ(camera->colour().skinToneBalanceCurrentIndex, 2);
    auto take = fake.function<uint32_t(uint32_t*, uint32_t)>("FakeSdk_takeJournal");
    std::vector<uint32_t> calls(4096);
    std::vector<std::string> lines;
    applog::setThreshold(applog::Level::info);
    applog::setSink([&lines](applog::Level, std::string_view line) { lines.emplace_back(line); });
    const std::uint32_t unhandled[] {kHvTROVCapability_LockCamera, kHvTROVCapability_ContrastAF,
        kHvTROVCapability_RemainContinuousShooting, kHvTROVCapability_TrackingAFArea, std::uint32_t {0x1}};
    for (const std::uint32_t capability : unhandled) {
        SCOPED_TRACE(capability);
        ended = 0;
        calls.resize(4096);
        take(calls.data(), static_cast<uint32_t>(calls.size()));
        sync->getSingleEnumCapabilityForCurrentDevice(camera, capability, noted("unread"));
        ASSERT_NO_FATAL_FAILURE(waitForRefreshes(1));
        calls.resize(take(calls.data(), static_cast<uint32_t>(calls.size())));
        EXPECT_TRUE(calls.empty()) << std::hex << "read " << (calls.empty() ? 0 : calls.front());
    }
    applog::setSink({});
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "device.aE_LValue "), std::ptrdiff_t(std::size(unhandled)));
    EXPECT_FALSE(saw(Constants::updateUINotif));
}
