#include "app/menu/UndoRedo.h"
#include "../panes/settingpane/WriteRoadHostDouble.h"
#include "MenuDoubles.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/panes/shutteraperture/FlickerShutterStep.h"

#include "FakeMenuCamera.h"
#include "app/panes/settingpane/OnOffDialogs.h"
#include "app/panes/audio/MovieSound.h"
#include "app/panes/bracketing/Bracketing.h"
#include "app/panes/exposure/ExposureDialogs.h"
#include "app/panes/exposure/ExposureMode.h"
#include "app/panes/exposure/ShadowBoost.h"
#include "app/panes/focus/AFAreaMode.h"
#include "app/panes/focus/FocusDialogs.h"
#include "app/panes/lookrelease/LookProfile.h"
#include "app/panes/lookrelease/ReleaseMode.h"
#include "app/panes/lookrelease/ShakeDamping.h"
#include "app/panes/movie/MovieSettings.h"
#include "app/panes/specialshooting/SkinTone.h"
#include "app/panes/whitebalance/WhiteBalance.h"

#include "app/shared/Constants.h"

#include "platform/runloop/RunLoop.h"
#include "../utilities/AppServicesDouble.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <future>

using namespace std::chrono_literals;
using namespace solvane;
using menu::Capture;
using menu::UndoRow;
using utilities::ChangeRecord;

namespace {

struct Post {
    std::string name;
    bool withEntry = false;
    std::int32_t cap = -1;
};

class UndoRedoTest : public ::testing::Test {
protected:
    UndoRedoTest()
    {
        model->colour().skinToneBalanceCurrentIndex = 2;
        app.connectedDeviceDetails = model;
        app.restoreSetting.emplace();
        app.picturesFolder = "/home/u/Pictures";
        appServices.location = [this] { return transferLocation; };
        road = std::make_unique<solvane::camera::CameraRoad>(&camera, &undoLists,
            settingpanetest::roadHost([this] { return app.connectedDeviceDetails; }, {},
                [this](std::string_view name) { posts.push_back({std::string(name)}); }),
            "test camera");
        undoHost.roadOf = [this] { return withRoad ? road.get() : nullptr; };
        undoHost.onTransferLocation = [this](std::optional<std::string> f) { transferLocation = std::move(f); };
        undoHost.onPost = [this](std::string_view name, const void* object) {
            const auto* e = static_cast<const ChangeRecord*>(object);
            posts.push_back({std::string(name), e != nullptr, e ? e->Cap : -1});
        };
        undoRedo = std::make_unique<menu::UndoRedo>(app, undoHost, undoHost.link);
    }

    // Turns the main loop until "UpdateUINotif" has been posted `n` times.
    void settle(std::size_t n)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (updates() < n && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(5ms);
        ASSERT_EQ(updates(), n);
    }
    std::size_t updates() const
    {
        std::size_t n = 0;
        for (const Post& p : posts)
            n += p.name == Constants::updateUINotif;
        return n;
    }
    // A dialog's registration: the redo list ends, the old value goes on the undo list.
    void registerChange(std::int32_t setting, std::any value)
    {
        app.undoRedo.clearRedoStack();
        app.undoRedo.registerUndoRedo(setting, std::move(value), "dialog");
    }

    FakeMenuCamera camera;
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    std::shared_ptr<bridge::DeviceDetails> model = std::make_shared<bridge::DeviceDetails>();
    std::optional<std::string> transferLocation = "/home/u/Pictures";
    solvane::camera::UndoListsOf<utilities::UndoRedoStacks> undoLists {app.undoRedo};
    UndoHostDouble undoHost;
    int& restoreSaves = undoHost.restoreSaves;
    std::unique_ptr<solvane::camera::CameraRoad> road;
    std::unique_ptr<menu::UndoRedo> undoRedo;
    bool withRoad = true;
    std::vector<Post> posts;
};

// Two values of a row's own type that differ.
std::any sample(const UndoRow& row, int which)
{
    switch (row.capture) {
    case Capture::modelInt:
    case Capture::rangeIndex:
        if (row.reapply == menu::Reapply::boolean)
            return std::int32_t {which == 0 ? 1 : 0};
        return std::int32_t {which == 0 ? 1 : 3};
    case Capture::rangeValue:
        return which == 0 ? 5500.0 : 3200.0;
    case Capture::skinToneSet:
        return which == 0 ? bridge::HVSkinToneBalanceDataSet {0, 2, 3, -2, 0}
                          : bridge::HVSkinToneBalanceDataSet {0, 2, -1, 4, 0};
    case Capture::transferFolder:
        return std::string(which == 0 ? "/srv/a" : "/srv/b");
    case Capture::bulbSeconds:
        // A bulb time stays under one hour.
        return std::int64_t {which == 0 ? 125 : 3599};
    case Capture::intervalSeconds:
        return std::int64_t {which == 0 ? 125 : 3723};
    case Capture::photoTransfer:
    case Capture::movieTransfer:
        return which != 0;
    }
    return {};
}

bool sameValue(const std::any& a, const std::any& b)
{
    if (a.type() != b.type())
        return false;
    if (auto* x = std::any_cast<std::int32_t>(&a))
        return *x == std::any_cast<std::int32_t>(b);
    if (auto* x = std::any_cast<std::int64_t>(&a))
        return *x == std::any_cast<std::int64_t>(b);
    if (auto* x = std::any_cast<double>(&a))
        return *x == std::any_cast<double>(b);
    if (auto* x = std::any_cast<bool>(&a))
        return *x == std::any_cast<bool>(b);
    if (auto* x = std::any_cast<std::string>(&a))
        return *x == std::any_cast<std::string>(b);
    if (auto* x = std::any_cast<bridge::HVSkinToneBalanceDataSet>(&a))
        return *x == std::any_cast<bridge::HVSkinToneBalanceDataSet>(b);
    return false;
}

ChangeRecord top(std::optional<utilities::UndoEntry> e)
{
    if (!e || !std::holds_alternative<ChangeRecord>(*e))
        return {-1, {}, ""};
    return std::get<ChangeRecord>(*e);
}

} // namespace

// Every row end to end through the road: a change is undone to the value
// the dialog registered (written, read back, captured again), the captured
// value goes on the redo list, and redo brings the change back.
TEST_F(UndoRedoTest, EveryRowUndoesAndRedoes)
{
    std::size_t expectedUpdates = 0;
    for (const UndoRow& row : menu::undoRows()) {
        SCOPED_TRACE("setting " + std::to_string(row.setting));
        const std::any a = sample(row, 0);
        const std::any b = sample(row, 1);
        // The skin-tone record is read back for the model's current mode.
        model->colour().skinToneBalanceCurrentIndex = 2;

        // Bring the setting to a: undo an entry that holds it.
        registerChange(row.setting, a);
        undoRedo->undo();
        settle(++expectedUpdates);
        ASSERT_TRUE(sameValue(*undoRedo->presentValue(row.setting), a));
        app.undoRedo.takeRedo();

        // The dialog changes it and registers b; undo restores b.
        registerChange(row.setting, b);
        posts.clear();
        expectedUpdates = 0;
        undoRedo->undo();
        settle(++expectedUpdates);
        EXPECT_TRUE(sameValue(*undoRedo->presentValue(row.setting), b));
        ASSERT_EQ(posts.size(), 2u);
        EXPECT_EQ(posts[0].name, row.notification);
        EXPECT_EQ(posts[0].withEntry, row.postsEntry);
        if (row.postsEntry) {
            EXPECT_EQ(posts[0].cap, row.setting);
        }
        EXPECT_EQ(posts[1].name, Constants::updateUINotif);
        EXPECT_EQ(app.undoRedo.undoCount(), 0u);

        // The redo list holds what was in force before the undo: a.
        ASSERT_EQ(app.undoRedo.redoCount(), 1u);
        undoRedo->redo();
        settle(++expectedUpdates);
        EXPECT_TRUE(sameValue(*undoRedo->presentValue(row.setting), a));
        const ChangeRecord back = top(app.undoRedo.takeUndo());
        EXPECT_EQ(back.Cap, row.setting);
        EXPECT_TRUE(sameValue(back.Value, b));
        EXPECT_EQ(back.notificationName, row.notification);
        EXPECT_EQ(app.undoRedo.redoCount(), 0u);
        posts.clear();
        expectedUpdates = 0;
    }
}

// The table's rows are every setting the settings table undoes, each posting
// its row's notification, and the application's own values.
TEST_F(UndoRedoTest, TableHoldsTheKnownSettings)
{
    std::size_t undone = 0;
    for (const bridge::SettingRow& s : bridge::kAppSettings) {
        SCOPED_TRACE(s.name);
        const UndoRow* row = menu::findUndoRow(s.number);
        ASSERT_EQ(row != nullptr, s.undo != bridge::SettingUndo::none);
        if (row) {
            ++undone;
            EXPECT_EQ(row->notification, s.undoNotification);
        }
    }
    namespace appvalue = bridge::appvalue;
    const std::int32_t appValues[] = {appvalue::TransferFolder, appvalue::IntervalOnOff, appvalue::IntervalShots,
        appvalue::IntervalMinutes, appvalue::IntervalHours, appvalue::IntervalSeconds, appvalue::IntervalUntilCancel,
        appvalue::IntervalAutoFocus, appvalue::ReleaseShots, appvalue::SelfTimerSeconds, appvalue::BulbMinutes,
        appvalue::BulbSeconds, appvalue::MovieTransfer};
    for (std::int32_t n : appValues)
        EXPECT_NE(menu::findUndoRow(n), nullptr) << n;
    EXPECT_EQ(menu::undoRows().size(), undone + std::size(appValues));
}

// A dialog registers its setting with its notification; each must be a row
// that posts the same one, or its undo would only be dropped.
TEST_F(UndoRedoTest, EveryDialogSettingHasARow)
{
    namespace sp = settingpane;
    std::vector<const sp::FrameParameters*> dialogs(sp::onOffDialogs().begin(), sp::onOffDialogs().end());
    // The list dialogs, each by the setting it opens on.
    for (const sp::FrameParameters* p : std::initializer_list<const sp::FrameParameters*> {&sp::focusModeDialog(), &sp::afAreaModeDialog(), &audio::recordingSettingDialog(),
             &sp::autoBracketingDialog(), &whitebalance::whiteBalanceDialog(), &sp::videoSettingDialog(),
             &sp::skinToneBalanceDialog(), &sp::releaseModeDialog(), &sp::shakeDampingDialog(),
             &sp::lookProfileDialog(), &sp::lookProfileHlgDialog(), &sp::shadowBoostDialog(),
             &sp::exposureModeDialog(), &sp::meteringModeDialog()})
        dialogs.push_back(p);
    for (const sp::FrameParameters* p : dialogs) {
        const UndoRow* row = menu::findUndoRow(p->setting);
        ASSERT_NE(row, nullptr) << p->className;
        EXPECT_EQ(row->notification, p->undoNotification) << p->className << " " << p->setting;
    }
    // Every setting a dialog can write (a table row the camera sets) has a
    // row, save those that are the camera's state or a menu command.
    const std::int32_t notUndone[] = {
        bridge::setting::BatteryLevel, bridge::setting::LockCamera, bridge::setting::ContrastAF,
        bridge::setting::LensType, bridge::setting::HDRMode, bridge::setting::MFDriveStep,
        bridge::setting::RemainCountInMedia, bridge::setting::BracketingCount, bridge::setting::BracketingOrder,
        bridge::setting::MovieImageQuality, bridge::setting::ToneMode, bridge::setting::SpecialShootingMode,
        bridge::setting::ChangeMonitorOffStatus, bridge::setting::ExternalRecordingControl,
        bridge::setting::ActiveSlot, bridge::setting::ISOControlSensitivity, bridge::setting::MirrorUpStatus,
        bridge::setting::FocalLength, bridge::setting::SameAsPhotoShadowBoost, bridge::setting::SameAsPhotoShakeDamping,
        bridge::setting::SameAsPhotoSkinSoftening, bridge::setting::SameAsPhotoWBMode, bridge::setting::SelectedSlot,
        bridge::setting::CountUpMethod, bridge::setting::DropFrame, bridge::setting::Viewmode,
        bridge::setting::FlickerReductionShutterSpeed, bridge::setting::WBPresetName,
        bridge::setting::LiveViewZoomArea, bridge::setting::PixelShiftShootingStatus,
        bridge::setting::SameAsPhotoLookProfile, bridge::setting::FocusPointLock};
    for (const bridge::SettingRow& s : bridge::kAppSettings) {
        if (s.kind == bridge::SettingKind::none)
            continue;
        if (std::find(std::begin(notUndone), std::end(notUndone), s.number) != std::end(notUndone))
            continue;
        EXPECT_NE(menu::findUndoRow(s.number), nullptr) << s.name;
    }
}

TEST_F(UndoRedoTest, EmptyListsAndUnknownNumbersDoNothing)
{
    undoRedo->undo();
    undoRedo->redo();
    for (std::int32_t n : {4, 5, 17, 127, 999})
        registerChange(n, std::int32_t {1});
    for (int i = 0; i < 5; ++i)
        undoRedo->undo();
    platform::RunLoop::main().runOnce(20ms);
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(camera.log().empty());
    EXPECT_EQ(app.undoRedo.undoCount(), 0u);
    EXPECT_EQ(app.undoRedo.redoCount(), 0u);
}

// The lists are 16 deep; a change after undo ends the redo history, and
// undo, redo, undo of one entry leaves it on the redo list.
TEST_F(UndoRedoTest, BoundsAndRedoClearing)
{
    for (std::int32_t i = 0; i < 17; ++i) {
        solvane::camera::SettingWrite w;
        w.setting = bridge::setting::Aperture;
        w.kind = solvane::camera::ValueKind::enumIndex;
        w.value = i % 4;
        w.undoNotification = Constants::undoApNotif;
        w.reads = {settingpane::modelRead(bridge::setting::Aperture)};
        road->submit(std::move(w));
    }
    settle(17);
    EXPECT_EQ(app.undoRedo.undoCount(), 16u);
    for (int i = 0; i < 3; ++i)
        undoRedo->undo();
    settle(20);
    EXPECT_EQ(app.undoRedo.redoCount(), 3u);
    registerChange(bridge::setting::Aperture, std::int32_t {0});
    EXPECT_EQ(app.undoRedo.redoCount(), 0u);
    undoRedo->redo();
    EXPECT_EQ(app.undoRedo.undoCount(), 14u);

    app.undoRedo.clearAll();
    registerChange(bridge::setting::Aperture, std::int32_t {0});
    undoRedo->undo();
    undoRedo->redo();
    undoRedo->undo();
    settle(23);
    EXPECT_EQ(app.undoRedo.undoCount(), 0u);
    EXPECT_EQ(app.undoRedo.redoCount(), 1u);
}

// Undo waits behind a dialog's write already on the road; the camera sees
// the two in the order they were made.
TEST_F(UndoRedoTest, UndoGoesBehindADialogsWrite)
{
    solvane::camera::SettingWrite w;
    w.setting = bridge::setting::ExposureComp;
    w.kind = solvane::camera::ValueKind::unsignedInt;
    w.value = 7;
    w.mode = solvane::camera::WriteMode::apply;
    road->submit(std::move(w));
    registerChange(bridge::setting::ExposureComp, std::int32_t {2});
    undoRedo->undo();
    settle(2);
    const auto log = camera.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "uint 14=7");
    EXPECT_EQ(log[1].rfind("range 14=2", 0), 0u);
}

// Mended: the save destination is never written as -1 (the model's
// unreadable), and no folder falls back to the Pictures folder.
TEST_F(UndoRedoTest, UnusableValuesAreNotRestored)
{
    registerChange(bridge::setting::SaveMedia, std::int32_t {-1});
    app.restoreSetting->saveDestinationSetting = 2;
    undoRedo->undo();
    settle(1);
    for (const auto& line : camera.log())
        EXPECT_EQ(line.rfind("uint 6=", 0), std::string::npos) << line;
    EXPECT_EQ(app.restoreSetting->saveDestinationSetting, 2);

    for (const std::any& none : {std::any(std::int32_t {0}), std::any(std::string())}) {
        transferLocation = "/srv/old";
        registerChange(menu::appvalue::TransferFolder, none);
        undoRedo->undo();
        settle(updates() + 1);
        EXPECT_EQ(transferLocation, "/home/u/Pictures");
        EXPECT_EQ(app.restoreSetting->saveFolderPath, "/home/u/Pictures");
        EXPECT_EQ(camera.log().back(), "path /home/u/Pictures|/home/u/Pictures|0");
    }
}

// The movie switch hands the module the transfer folder for movies only when on.
TEST_F(UndoRedoTest, MovieTransferSetsTheModulesFolders)
{
    transferLocation = "/srv/f";
    registerChange(menu::appvalue::MovieTransfer, true);
    undoRedo->undo();
    registerChange(menu::appvalue::MovieTransfer, false);
    undoRedo->undo();
    settle(2);
    const auto log = camera.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "path /srv/f|/srv/f|1");
    EXPECT_EQ(log[1], "path /srv/f|/srv/f|0");
    EXPECT_EQ(restoreSaves, 2);
}

// "restore.json" is written once the module has the folders, or the camera
// its transfer status: after the camera call of the row, not before it.
TEST_F(UndoRedoTest, RestoreFileFollowsTheCameraCall)
{
    std::vector<std::size_t> cameraCallsAtSave;
    undoHost.onSaveRestore = [&] { cameraCallsAtSave.push_back(camera.log().size()); };
    transferLocation = "/srv/f";
    registerChange(menu::appvalue::MovieTransfer, true);
    undoRedo->undo();
    settle(1);
    registerChange(bridge::setting::RawJpegTransferStatus, false);
    undoRedo->undo();
    settle(2);
    registerChange(menu::appvalue::TransferFolder, std::string("/srv/g"));
    undoRedo->undo();
    settle(3);
    EXPECT_EQ(cameraCallsAtSave, (std::vector<std::size_t> {1, 2, 3}));
    EXPECT_EQ(camera.log().back(), "path /srv/g|/srv/g|1");
}

// A bulb time undone without a camera model still goes to the restore record.
TEST_F(UndoRedoTest, BulbTimeReachesTheRestoreRecordWithoutACameraModel)
{
    app.connectedDeviceDetails.reset();
    registerChange(menu::appvalue::BulbSeconds, std::int64_t {125});
    undoRedo->undo();
    settle(1);
    EXPECT_EQ(app.restoreSetting->bulbMinute, 2);
    EXPECT_EQ(app.restoreSetting->bulbSecond, 5);
}

// A bulb time splits as a clock does: the minutes are those within the hour
// and the hours are dropped, in the model and in the restore record alike.
TEST_F(UndoRedoTest, BulbTimeKeepsTheMinutesWithinTheHour)
{
    const struct {
        std::int64_t seconds;
        std::int64_t minutes, secs;
    } cases[] = {{125, 2, 5}, {3725, 2, 5}, {7199, 59, 59}, {3600, 0, 0}};
    std::size_t done = 0;
    for (const auto& c : cases) {
        registerChange(menu::appvalue::BulbSeconds, c.seconds);
        undoRedo->undo();
        settle(++done);
        EXPECT_EQ(model->exposure().bulbMinuteCounter, c.minutes) << c.seconds;
        EXPECT_EQ(model->exposure().bulbSecondCounter, c.secs) << c.seconds;
        EXPECT_EQ(app.restoreSetting->bulbMinute, c.minutes) << c.seconds;
        EXPECT_EQ(app.restoreSetting->bulbSecond, c.secs) << c.seconds;
    }
}

// An undone bulb time is the one the next bulb release takes, and a redo
// after it is undone again to the time the dialog showed.
TEST_F(UndoRedoTest, AnUndoneBulbTimeIsTheReleasesAndRedoIsItsInverse)
{
    app.bulbShootDuration = 125;
    model->exposure().bulbMinuteCounter = 2;
    model->exposure().bulbSecondCounter = 5;
    registerChange(menu::appvalue::BulbSeconds, std::int64_t {60});
    undoRedo->undo();
    settle(1);
    EXPECT_EQ(app.bulbShootDuration, 60u);
    EXPECT_EQ(model->exposure().bulbMinuteCounter, 1);
    undoRedo->redo();
    settle(2);
    EXPECT_EQ(app.bulbShootDuration, 125u);
    undoRedo->undo();
    settle(3);
    EXPECT_EQ(app.bulbShootDuration, 60u);
    EXPECT_EQ(model->exposure().bulbMinuteCounter, 1);
    EXPECT_EQ(model->exposure().bulbSecondCounter, 0);
}

// The still-image switch sets the camera's status to its opposite.
TEST_F(UndoRedoTest, PhotoTransferWritesTheOpposite)
{
    registerChange(bridge::setting::RawJpegTransferStatus, false);
    undoRedo->undo();
    settle(1);
    EXPECT_EQ(camera.log().back(), "bool 60=1");
    EXPECT_FALSE(app.restoreSetting->isPhotoSettingRAWDataPCtransfer);
}

// The skin-tone mode is read back once: its record is read for the index that read gave.
TEST_F(UndoRedoTest, TheSkinToneModeIsReadOnceBeforeItsRecord)
{
    registerChange(bridge::setting::SkinToneBalance, std::int32_t {3});
    undoRedo->undo();
    settle(1);
    EXPECT_EQ(camera.enumReads(bridge::setting::SkinToneBalance), 1);
    EXPECT_EQ(model->colour().skinToneBalanceCurrentIndex, 3);
}

// Each row reads every setting of its read-back once, in the read-back's
// order: where a group is read (shutter list, look profiles, the ISO group)
// the group's read of the row's own setting is the only one, and what is
// derived from a list (the user mode, a shot count) comes from the list
// just read.
TEST_F(UndoRedoTest, EachRowReadsItsSettingsOnceInTheirOrder)
{
    namespace s = bridge::setting;
    const std::vector<std::int32_t> looks {s::LookProfileHlg, s::LookProfile, s::SameAsPhotoLookProfile};
    const std::vector<std::int32_t> iso {s::Sensitivity, s::ISOAutoHiLimit, s::FlashISOAutoHighLimit,
        s::ISOAutoShutterTime};
    const std::pair<std::int32_t, std::vector<std::int32_t>> rows[] = {
        {s::ExposureMode, {s::ExposureMode}},
        {s::ShutterSpeed, {s::ShutterSpeed}},
        {s::LookProfile, looks},
        {s::LookProfileHlg, looks},
        {s::ISOAutoHiLimit, iso},
        {s::FlashISOAutoHighLimit, iso},
        {s::ISOAutoShutterTime, iso},
        {s::PixelShiftShootingNumberOfShots, {s::PixelShiftShootingNumberOfShots}},
        {s::PixelShiftShootingDelay, {s::PixelShiftShootingDelay}},
        {s::Shadow_Boost, {s::Shadow_Boost, s::SameAsPhotoShadowBoost}},
    };
    camera.titles = {"P", "A", "U1", "7"};
    camera.setUnsignedIntCapability(s::UserMode1, 41);
    camera.setEnumCapability(s::SameAsPhotoShadowBoost, 2);
    std::size_t n = 0;
    for (const auto& [setting, reads] : rows) {
        SCOPED_TRACE("setting " + std::to_string(setting));
        camera.forgetReads();
        const std::int32_t at = setting == s::ExposureMode ? 2 : 3;
        registerChange(setting, at);
        undoRedo->undo();
        settle(++n);
        EXPECT_EQ(camera.enumReadOrder(), reads);
    }
    EXPECT_EQ(model->exposure().userModeValue, 41);
    EXPECT_EQ(model->exposure().shutterSettingCurrentIndex, 3);
    EXPECT_EQ(model->colour().lookProfileHlgCurrentIndex, 3);
    EXPECT_EQ(model->exposure().iSOUpperSensitivityAutoHiLimitCurrentIndex, 3);
    EXPECT_EQ(model->pixelShift().numberOfPixelShiftShoots, 7);
    EXPECT_EQ(model->pixelShift().pixelShiftShootsDelayTimeSec, 7);
    EXPECT_EQ(model->movie().shadow_SameAsPhoto_BoostCurrentIndex, 2);
}

// The pixel-shift count and delay are the numbers their titles begin with,
// read as the capability sync reads them.
TEST_F(UndoRedoTest, ShotCountTitlesAreReadAsTheSyncReadsThem)
{
    namespace s = bridge::setting;
    camera.titles = {" 4", "+4", "-2s", "16 shots", "--"};
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 4}, {1, 4}, {2, -2}, {3, 16}, {4, 0}};
    std::size_t n = 0;
    for (const auto& [at, number] : cases) {
        registerChange(s::PixelShiftShootingNumberOfShots, at);
        undoRedo->undo();
        registerChange(s::PixelShiftShootingDelay, at);
        undoRedo->undo();
        settle(n += 2);
        EXPECT_EQ(model->pixelShift().numberOfPixelShiftShoots, number) << camera.titles[at];
        EXPECT_EQ(model->pixelShift().pixelShiftShootsDelayTimeSec, number) << camera.titles[at];
    }
}

// The rows with a fallback of their own take only a signed 32-bit value:
// a 64-bit number or a Boolean is the fallback, not converted.
TEST_F(UndoRedoTest, RowsWithAFallbackTakeNothingButA32BitNumber)
{
    std::size_t n = 0;
    for (const std::any& other : {std::any(std::int64_t {5}), std::any(true)}) {
        model->interval().numberOfIntervalShoots = 7;
        registerChange(menu::appvalue::IntervalShots, other);
        undoRedo->undo();
        registerChange(menu::appvalue::SelfTimerSeconds, other);
        undoRedo->undo();
        registerChange(bridge::setting::PixelShiftShootingInterval, other);
        undoRedo->undo();
        settle(n += 3);
        EXPECT_EQ(model->interval().numberOfIntervalShoots, 2);
        EXPECT_EQ(model->release().numberOfSelfTimerSec, 1);
        EXPECT_EQ(camera.log().back(), "range " + std::to_string(bridge::setting::PixelShiftShootingInterval) + "=0.000000");
    }
}

// Without a camera nothing is written or read; the panes still hear of it.
TEST_F(UndoRedoTest, WithoutACameraOnlyTheNotificationsCome)
{
    withRoad = false;
    registerChange(bridge::setting::ShutterSpeed, std::int32_t {4});
    undoRedo->undo();
    settle(1);
    EXPECT_TRUE(camera.log().empty());
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].name, Constants::undoShutterNotif);
    EXPECT_EQ(model->exposure().shutterSettingCurrentIndex, 0);
}

// Without a camera the transfer folder and the movie switch still hand the
// module its save folders, before "restore.json" is rewritten.
TEST_F(UndoRedoTest, WithoutACameraTheModuleStillTakesTheSaveFolders)
{
    withRoad = false;
    app.restoreSetting->isVideoSettingVideoDataPCtransfer = true;
    registerChange(menu::appvalue::TransferFolder, std::string("/srv/g"));
    undoRedo->undo();
    settle(1);
    EXPECT_EQ(undoHost.savePaths, (std::vector<std::string> {"/srv/g|/srv/g|1"}));
    EXPECT_EQ(restoreSaves, 1);
    registerChange(menu::appvalue::MovieTransfer, false);
    undoRedo->undo();
    settle(2);
    EXPECT_EQ(undoHost.savePaths, (std::vector<std::string> {"/srv/g|/srv/g|1", "/srv/g|/srv/g|0"}));
    EXPECT_EQ(restoreSaves, 2);
    EXPECT_TRUE(camera.log().empty());
}

// The interval rows all capture the whole interval; undo splits it.
TEST_F(UndoRedoTest, IntervalRowsSplitTheWholeInterval)
{
    app.intervalShootDuration = 3723;
    for (std::int32_t n : {menu::appvalue::IntervalHours, menu::appvalue::IntervalMinutes,
             menu::appvalue::IntervalSeconds})
        EXPECT_EQ(std::any_cast<std::int64_t>(*undoRedo->presentValue(n)), 3723);
    registerChange(menu::appvalue::IntervalMinutes, std::int64_t {7384});
    undoRedo->undo();
    settle(1);
    EXPECT_EQ(model->interval().intervalHoursCounter, 2);
    EXPECT_EQ(model->interval().intervalMinCounter, 3);
    EXPECT_EQ(model->interval().intervalSecCounter, 4);
}

// The write road registers every value as a 32-bit number: rows of other
// types take it as their number (a colour temperature, a switch, a bulb time).
TEST_F(UndoRedoTest, RoadNumbersServeEveryNumericRow)
{
    registerChange(bridge::setting::WBTuneColorTempEx, std::int32_t {5600});
    undoRedo->undo();
    settle(1);
    EXPECT_EQ(model->colour().wBColorTemp.currValue, 5600.0);
    registerChange(menu::appvalue::BulbSeconds, std::int32_t {125});
    undoRedo->undo();
    settle(2);
    EXPECT_EQ(model->exposure().bulbMinuteCounter, 2);
    EXPECT_EQ(model->exposure().bulbSecondCounter, 5);
    registerChange(bridge::setting::RawJpegTransferStatus, std::int32_t {1});
    undoRedo->undo();
    settle(3);
    EXPECT_TRUE(app.restoreSetting->isPhotoSettingRAWDataPCtransfer);
    EXPECT_EQ(camera.log().back(), "bool 60=0");
}

// A camera replaced while an undo is on its way: what was read from the old
// one does not land in the new one's model.
TEST_F(UndoRedoTest, ReadsLandOnlyInTheCameraTheyCameFrom)
{
    registerChange(bridge::setting::Aperture, std::int32_t {2});
    undoRedo->undo();
    auto other = std::make_shared<bridge::DeviceDetails>();
    app.connectedDeviceDetails = other;
    settle(1);
    EXPECT_EQ(other->exposure().apertureSettingCurrentIndex, 0);
    EXPECT_FALSE(other->exposure().apertureSettingsArray);
}

// The flicker-reduction shutter step goes down the road beside the writes:
// the camera moves by one step each way, what it reads back lands in the
// model, and neither list is touched; a step the camera refuses is read back too.
TEST_F(UndoRedoTest, FlickerShutterStepRegistersNothing)
{
    registerChange(bridge::setting::Aperture, std::int32_t {1});
    undoRedo->undo();
    settle(1);
    ASSERT_EQ(app.undoRedo.redoCount(), 1u);

    road->submit(camera::flickerShutterStep(0, model));
    road->submit(camera::flickerShutterStep(0, model));
    settle(3);
    EXPECT_STREQ(model->exposure().flikerReductionShutter.strCurrentValue, "+2");
    road->submit(camera::flickerShutterStep(1, model));
    settle(4);
    EXPECT_STREQ(model->exposure().flikerReductionShutter.strCurrentValue, "-3");
    road->submit(camera::flickerShutterStep(0, model)); // past the camera's three steps
    settle(5);
    EXPECT_STREQ(model->exposure().flikerReductionShutter.strCurrentValue, "-3");
    EXPECT_EQ(app.undoRedo.undoCount(), 0u);
    EXPECT_EQ(app.undoRedo.redoCount(), 1u);
    const auto log = camera.log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 2], "string 40 1 dir 0");
    EXPECT_EQ(log.back(), "read string 40");
}

// A restore rebuilds what depends on the model once the camera's answer is
// in it: the look-profile dropdown group, the bracketing shot count, and
// the movie save destination after a restored save destination.
TEST_F(UndoRedoTest, RestoresRebuildWhatDependsOnTheModel)
{
    std::vector<std::string> hooks;
    UndoHostDouble host;
    host.roadOf = [this] { return road.get(); };
    host.onSaveMediaInVideo = [&] { hooks.push_back("save media " + std::to_string(model->image().saveMediaCurrentIndex)); };
    host.movie = false;
    host.onRebuildBracketingShots = [&](const std::shared_ptr<bridge::DeviceDetails>& d) {
        hooks.push_back("shots " + std::to_string(d->bracketing().bracketingTypeCurrentIndex));
    };
    host.onPost = [this](std::string_view name, const void*) { posts.push_back({std::string(name)}); };
    menu::UndoRedo withHooks(app, host, host.link);
    // The dropdown is chosen by the new index in the list of the previous
    // read; the new list is stored after it.
    model->colour().lookProfileArray
        = std::make_shared<bridge::TitleList>(bridge::TitleList {"Standard", "1 Creative", "2 Custom"});
    camera.titles = {"Standard", "2 Custom", "1 Creative", "3 Custom"};
    registerChange(bridge::setting::LookProfile, std::int32_t {1});
    withHooks.undo();
    settle(1);
    EXPECT_EQ(model->colour().lookProfileCurrentIndex, 1);
    EXPECT_EQ(model->colour().lookProfileDropDownIndex, 1);
    ASSERT_TRUE(model->colour().lookProfileArray.value());
    EXPECT_EQ(*model->colour().lookProfileArray.value(), camera.titles);
    EXPECT_TRUE(hooks.empty());

    registerChange(bridge::setting::BracketingType, std::int32_t {2});
    withHooks.undo();
    settle(2);
    registerChange(bridge::setting::SaveMedia, std::int32_t {1});
    withHooks.undo();
    settle(3);
    EXPECT_EQ(hooks, (std::vector<std::string> {"shots 2", "save media 1"}));
}

// The re-read builds the shutter and ISO-limit lists as every other read of
// the camera does: a special entry the list lacks is at position 0, not
// found, and of two equal entries the later one counts.
TEST_F(UndoRedoTest, UndoneListsMarkTheirSpecialEntriesAsTheProgramDoes)
{
    camera.titles = {"Time", "1/50", "Time", "1/100"};
    registerChange(bridge::setting::ShutterSpeed, std::int32_t {1});
    undoRedo->undo();
    settle(1);
    const auto& e = model->exposure();
    EXPECT_FALSE(e.isBulbFound);
    EXPECT_EQ(e.shutterBulbIndex, 0);
    EXPECT_TRUE(e.isTimeFound);
    EXPECT_EQ(e.shutterTimeIndex, 2);
    ASSERT_TRUE(e.shutterSettingsArray.value());
    EXPECT_EQ(e.shutterSettingsArray.value()->size(), 2u);

    const struct {
        std::vector<std::string> titles;
        std::int32_t setting;
        bool found;
        std::int32_t noFlash;
        std::int32_t autoTime;
    } limits[] = {
        {{"NoneFlash", " Auto", "200", " Auto", "NoneFlash"}, bridge::setting::FlashISOAutoHighLimit, true, 4, 3},
        {{"100", "200"}, bridge::setting::ISOAutoShutterTime, false, 0, 0},
    };
    std::size_t n = 1;
    for (const auto& l : limits) {
        camera.titles = l.titles;
        registerChange(l.setting, std::int32_t {1});
        undoRedo->undo();
        settle(++n);
        EXPECT_EQ(e.isISOFlashUpperSensitivityNoFlashFound, l.found) << l.setting;
        EXPECT_EQ(e.iSOFlashUpperSensitivityNoFlashIndex, l.noFlash) << l.setting;
        EXPECT_EQ(e.isISOLowSpeedShutterLimitAutoFound, l.found) << l.setting;
        EXPECT_EQ(e.iSOLowSpeedShutterLimitAutoIndex, l.autoTime) << l.setting;
    }
}

// The pixel-shift seconds come from the camera's range as a double: one
// outside the 32-bit range, or not a number, is held to it.
TEST_F(UndoRedoTest, PixelShiftSecondsAreHeldToTheirRange)
{
    const struct {
        double read;
        std::int32_t seconds;
    } cases[] = {{12.9, 12}, {1e10, INT32_MAX}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {std::nan(""), 0}};
    std::size_t n = 0;
    for (const auto& c : cases) {
        camera.rangeReadsAs = c.read;
        registerChange(bridge::setting::PixelShiftShootingInterval, std::int32_t {5});
        undoRedo->undo();
        settle(++n);
        EXPECT_EQ(model->pixelShift().pixelShootinSecCounter, c.seconds) << c.read;
    }
}

// Two ISO steps forward from 0, undone twice, then a redo and a step
// forward pressed while the redo is still on its way: the new entry holds
// where the setting stood before the press, so its undo puts the camera
// back there and not on the value the second step once read back.
TEST_F(UndoRedoTest, AStepBehindARedoOfItsSettingKeepsTheValueBeforeIt)
{
    const std::int32_t iso = bridge::setting::Sensitivity;
    const auto forward = [&] {
        solvane::camera::SettingWrite w;
        w.setting = iso;
        w.kind = solvane::camera::ValueKind::enumIndex;
        w.value = model->exposure().isoSettingCurrentIndex + 1;
        w.undoNotification = std::string(Constants::undoNotif);
        w.reads = {settingpane::modelRead(iso)};
        road->submit(std::move(w));
    };
    camera.setEnumCapability(iso, 0);
    model->exposure().isoSettingCurrentIndex = 0;
    std::size_t n = 0;
    forward();
    settle(++n);
    forward();
    settle(++n);
    undoRedo->undo();
    settle(++n);
    undoRedo->undo();
    settle(++n);
    ASSERT_EQ(model->exposure().isoSettingCurrentIndex, 0);

    // The road is busy while the redo and the step are pressed.
    std::promise<void> release;
    road->submit(solvane::camera::Work {-1, [released = release.get_future().share()] { released.wait(); }});
    undoRedo->redo();
    forward();
    release.set_value();
    settle(n += 2);
    ASSERT_EQ(camera.value(iso), 1);
    undoRedo->undo();
    settle(++n);
    EXPECT_EQ(camera.value(iso), 0) << "undo set a value the setting did not hold before the step";
    EXPECT_EQ(model->exposure().isoSettingCurrentIndex, 0);
}
