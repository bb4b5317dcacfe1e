// The camera-settings file's apply pass and its checks, over a recording
// port: the value checks by rows, the refusals, the lock bracket and the
// pauses, photo against movie values, the flags, and the save folder.
#include "app/settingsfile/apply/HsfApply.h"
#include "FakeApplyPort.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/settingsfile/apply/HsfBuild.h"
#include "app/settingsfile/apply/ValueChecks.h"

#include "app/model/SettingNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace settingsfiletest;
using namespace solvane::settingsfile;
namespace setting = solvane::bridge::setting;

namespace {

HsfFile fileFor(const std::string& name, bool movieFile)
{
    HsfFile f;
    f.cameraName = name;
    f.values.fill(1);
    f.values[0] = movieFile ? 1 : 0;
    f.values[2] = 0; // no timed bulb
    f.values[5] = 0; // shutter not at Time
    f.values[kVersionValue - 1] = kFormatVersion;
    f.values[18] = 5000; // colour temperature
    f.values[72] = 0;    // no "NoneFlash" marker
    f.values[74] = 0;    // no " Auto" marker
    return f;
}

struct Camera : FakeApplyPort {
    Camera()
    {
        camera->originalName = std::make_shared<std::string>("Y 20");
        offerLists(*camera, 4);
    }
};

std::size_t at(const std::vector<std::string>& events, const std::string& e)
{
    return static_cast<std::size_t>(std::find(events.begin(), events.end(), e) - events.begin());
}

} // namespace

// A list position is not judged against the model's list: the file may have
// changed the camera's list since; only a missing camera holds it back.
TEST(ValueChecksTest, PositionsGoWheneverThereIsACamera)
{
    bridge::DeviceDetails d;
    for (std::int64_t index : {0, -1, 4, 32767})
        EXPECT_TRUE(checkIndex(&d).write) << index;
    EXPECT_EQ(checkIndex(nullptr).why, "no camera");
}

TEST(ValueChecksTest, RangesByStepOrByValue)
{
    bridge::DeviceDetails d;
    offerLists(d, 1);
    EXPECT_TRUE(checkRange(&d, setting::ExposureComp, 18, true).write);
    EXPECT_FALSE(checkRange(&d, setting::ExposureComp, 19, true).write);
    EXPECT_FALSE(checkRange(&d, setting::ExposureComp, -1, true).write);
    EXPECT_TRUE(checkRange(&d, setting::WBTuneColorTempEx, 2500, false).write);
    EXPECT_FALSE(checkRange(&d, setting::WBTuneColorTempEx, 0, false).write);
    EXPECT_TRUE(checkRange(&d, setting::WBTuneColorAdjust, -3, false).write);
    EXPECT_TRUE(checkRange(&d, setting::PixelShiftShootingInterval, 30, false).write);
    EXPECT_FALSE(checkRange(&d, setting::PixelShiftShootingInterval, 31, false).write);
    EXPECT_FALSE(checkUnsigned(-1).write);
    EXPECT_TRUE(checkUnsigned(0).write);
}

TEST(HsfApplyTest, AnotherCameraOrModeIsRefusedBeforeAnythingIsWritten)
{
    struct Row {
        const char* name;
        bool movieFile;
        bool movieCamera;
        HsfOutcome outcome;
    } rows[] = {
        {"Y 21", false, false, HsfOutcome::otherCamera},
        {"y 20", false, false, HsfOutcome::otherCamera},
        {"", false, false, HsfOutcome::otherCamera},
        {"Y 20", true, false, HsfOutcome::otherMode},
        {"Y 20", false, true, HsfOutcome::otherMode},
    };
    for (const Row& r : rows) {
        Camera port;
        port.movie = r.movieCamera;
        EXPECT_EQ(applyHsf(fileFor(r.name, r.movieFile), port), r.outcome) << r.name;
        EXPECT_TRUE(port.writes.empty());
        EXPECT_EQ(port.events, (std::vector<std::string> {"warning", "unblock"}));
        // The warning is what the user is told; nothing goes to the log.
        EXPECT_TRUE(port.logs.empty()) << port.logs.front();
    }
    // The file's mode is 1 for movie, 0 for photo: any other number is
    // neither, in either mode.
    for (bool movieCamera : {false, true})
        for (std::int16_t mode : {2, -1}) {
            Camera port;
            port.movie = movieCamera;
            HsfFile f = fileFor("Y 20", movieCamera);
            f.values[0] = mode;
            EXPECT_EQ(applyHsf(f, port), HsfOutcome::otherMode) << movieCamera << " " << mode;
            EXPECT_TRUE(port.writes.empty());
        }
    // A name that was not text is not compared: the file applies, unlogged.
    Camera port;
    HsfFile unnamed = fileFor("", false);
    unnamed.nameReadable = false;
    EXPECT_EQ(applyHsf(unnamed, port), HsfOutcome::applied);
    EXPECT_TRUE(port.wrote(setting::ExposureMode));
    EXPECT_TRUE(port.logs.empty()) << port.logs.front();
}

TEST(HsfApplyTest, PhotoFileTakesTheLockKeepsThePausesAndEndsShown)
{
    Camera port;
    ASSERT_EQ(applyHsf(fileFor("Y 20", false), port), HsfOutcome::applied);
    const auto& e = port.events;
    ASSERT_FALSE(port.writes.empty());
    EXPECT_EQ(port.writes.front(), (CameraWrite {setting::LockCamera, WriteKind::boolean, 1, true}));
    EXPECT_EQ(port.writes[1].setting, setting::ExposureMode);
    EXPECT_EQ(e[1], "read operations");
    EXPECT_EQ(e[at(e, "write 0=1") + 1], "pause 2000000");
    EXPECT_LT(at(e, "write 57=1"), at(e, "pause 3000000"));
    EXPECT_LT(at(e, "pause 3000000"), at(e, "write 51=1"));
    EXPECT_EQ(port.writes.back(), (CameraWrite {setting::LockCamera, WriteKind::boolean, 0, true}));
    EXPECT_LT(at(e, "reload all"), at(e, "write 5=0"));
    EXPECT_EQ(std::vector<std::string>(e.end() - 2, e.end()), (std::vector<std::string> {"unblock", "UpdateUINotif"}));
    EXPECT_GE(port.paused, std::chrono::seconds(5));
    // Photo values written, movie values not.
    for (auto s : {setting::CompressionLevel, setting::ImageSize, setting::PixelShiftShootingMode,
             setting::BracketingVary, setting::EnableBracketing, setting::FlashISOAutoHighLimit})
        EXPECT_TRUE(port.wrote(s)) << s;
    for (auto s : {setting::MovieFileType, setting::ElectronicQS, setting::MovieRecordingZone, setting::MovieAttenuator})
        EXPECT_FALSE(port.wrote(s)) << s;
    EXPECT_EQ(port.lastWrite(setting::WBTuneColorTempEx), 5000);
    EXPECT_EQ(port.camera->release().numberOfReleaseShoots, 1);
    EXPECT_EQ(port.restore.releaseNoOfShoot, 1);
    EXPECT_TRUE(port.dataSet);
}

TEST(HsfApplyTest, MovieFileWritesMovieValuesAndTheToneOfItsFileType)
{
    Camera port;
    port.movie = true;
    port.camera->movie().movieFileTypeArray = std::make_shared<bridge::TitleList>(
        bridge::TitleList {"MOV", "H.265 10-bit (MOV)", "ProRes Raw HQ 12-bit (MOV)"});
    ASSERT_EQ(applyHsf(fileFor("Y 20", true), port), HsfOutcome::applied);
    for (auto s : {setting::MovieFileType, setting::ElectronicQS, setting::MovieRecordingZone, setting::MovieH265ToneMode})
        EXPECT_TRUE(port.wrote(s)) << s;
    for (auto s : {setting::MovieProResRawHq12bitToneMode, setting::CompressionLevel, setting::ImageSize,
             setting::BracketingVary, setting::PixelShiftShootingMode, setting::RawJpegTransferStatus})
        EXPECT_FALSE(port.wrote(s)) << s;
    EXPECT_NE(at(port.events, "save paths"), port.events.size());
}

// Range and unsigned values outside what the camera takes are skipped and
// logged; list positions go as stored, -1 and past the list alike (the camera
// module refuses them).
TEST(HsfApplyTest, MissingAndOutOfRangeValuesAreSkippedAndLogged)
{
    Camera port;
    HsfFile f = fileFor("Y 20", false);
    f.values[15] = -1; // white-balance mode: none stored
    f.values[7] = 9;   // aperture beyond the camera's four
    f.values[10] = 40; // exposure compensation step beyond 19
    f.values[17] = -5; // auto white-balance type
    port.camera->release().isPCModeLockCamera = 1;
    ASSERT_EQ(applyHsf(f, port), HsfOutcome::applied);
    EXPECT_EQ(port.lastWrite(setting::WBMode), -1);
    EXPECT_EQ(port.lastWrite(setting::Aperture), 9);
    EXPECT_FALSE(port.wrote(setting::ExposureComp));
    EXPECT_FALSE(port.wrote(setting::WBAutoType));
    EXPECT_FALSE(port.wrote(setting::LockCamera)); // already locked: left alone
    EXPECT_FALSE(port.logged("value 16 skipped"));
    EXPECT_FALSE(port.logged("value 8 skipped"));
    EXPECT_TRUE(port.logged("value 11 skipped: step 40"));
    EXPECT_TRUE(port.logged("value 18 skipped: negative"));
}

// A position the file's own earlier value makes valid reaches the camera,
// though the model still holds the list from before that write.
TEST(HsfApplyTest, AValueValidOnlyInTheListAnEarlierValueChoseIsWritten)
{
    ListFollowsWrite<Camera> port;
    port.shutterFollowsExposureMode(4, 8);
    HsfFile f = fileFor("Y 20", false);
    f.values[6] = 6; // value 7, the shutter speed: only the new mode has a seventh
    ASSERT_EQ(applyHsf(f, port), HsfOutcome::applied);
    EXPECT_EQ(port.taken, 6);
    EXPECT_FALSE(port.logged("value 7 skipped")) << port.logs.front();
}

TEST(HsfApplyTest, FlagsUseThisCamerasOwnEntries)
{
    Camera port;
    port.camera->exposure().isBulbFound = true;
    port.camera->exposure().shutterBulbIndex = 3;
    port.camera->exposure().isISOFlashUpperSensitivityNoFlashFound = true;
    port.camera->exposure().iSOFlashUpperSensitivityNoFlashIndex = 2;
    HsfFile f = fileFor("Y 20", false);
    f.values[2] = 1;  // timed bulb
    f.values[5] = 1;  // Time: not looked at when bulb is set
    f.values[72] = 1; // "NoneFlash"
    ASSERT_EQ(applyHsf(f, port), HsfOutcome::applied);
    EXPECT_EQ(port.lastWrite(setting::ShutterSpeed), 3);
    // The stored index goes first, this camera's own "NoneFlash" index over it.
    std::vector<double> flash;
    for (const CameraWrite& w : port.writes)
        if (w.setting == setting::FlashISOAutoHighLimit)
            flash.push_back(w.value);
    EXPECT_EQ(flash, (std::vector<double> {1, 2}));
    EXPECT_EQ(port.lastWrite(setting::ISOAutoShutterTime), 1);
}

// The restore record's bulb seconds are read back from the model after the
// file's value went there, 5 without a model; the minutes are the file's.
TEST(HsfApplyTest, BulbSecondsReachTheRestoreRecordThroughTheModel)
{
    const struct {
        bool model;
        std::int64_t seconds;
    } cases[] = {{true, 30}, {false, 5}};
    for (const auto& c : cases) {
        Camera port;
        if (!c.model)
            port.camera = nullptr;
        port.restore.bulbSecond = 17; // what an earlier run kept
        HsfFile f = fileFor(c.model ? "Y 20" : "", false);
        f.values[3] = 30; // bulb seconds
        f.values[4] = 2;  // bulb minutes
        ASSERT_EQ(applyHsf(f, port), HsfOutcome::applied);
        EXPECT_EQ(port.restore.bulbSecond, c.seconds) << c.model;
        EXPECT_EQ(port.restore.bulbMinute, 2) << c.model;
        if (c.model) {
            EXPECT_EQ(port.camera->exposure().bulbSecondCounter, 30);
        }
    }
}

// RAW+JPEG transfer: the capability takes the status, the record its
// negation; every status but 1 turns the capability off. Without a camera
// facade the camera is in neither mode and the value is dropped.
TEST(HsfApplyTest, RawJpegTransferStatusAndItsNegation)
{
    const struct {
        std::int16_t value;
        bool capability;
        bool facade;
    } cases[] = {{1, true, true}, {0, false, true}, {2, false, true}, {1, true, false}, {0, false, false}};
    for (const auto& c : cases) {
        Camera port;
        port.facade = c.facade;
        port.restore.isPhotoSettingRAWDataPCtransfer = c.capability;
        HsfFile f = fileFor("Y 20", false);
        f.values[50] = c.value;
        ASSERT_EQ(applyHsf(f, port), HsfOutcome::applied);
        if (!c.facade) {
            EXPECT_FALSE(port.wrote(setting::RawJpegTransferStatus)) << c.value;
            EXPECT_EQ(port.restore.isPhotoSettingRAWDataPCtransfer, c.capability) << c.value;
            continue;
        }
        EXPECT_EQ(port.lastWrite(setting::RawJpegTransferStatus), c.capability ? 1 : 0) << c.value;
        EXPECT_EQ(port.restore.isPhotoSettingRAWDataPCtransfer, !c.capability) << c.value;
    }
}

// The skin tone data set goes back with the file's hue and brightness in
// either mode, with skin tone balance off and with values the camera judges.
TEST(HsfApplyTest, SkinToneDataSetIsWrittenInEveryCase)
{
    struct Case {
        bool movie;
        std::int32_t balance;
        std::int16_t hue, brightness;
    } cases[] = {{false, 1, -6, 6}, {true, 2, 3, -1}, {false, 0, 2, 1}, {false, 1, 7, -9}};
    for (const Case& c : cases) {
        Camera port;
        port.movie = c.movie;
        port.camera->colour().skinToneBalanceCurrentIndex = c.balance;
        port.camera->colour().skinToneBalanceDataSet = {0, 2, 5, 5, 1};
        HsfFile f = fileFor("Y 20", c.movie);
        // The file's own skin tone balance is what the camera holds when the set goes back.
        f.values[77] = static_cast<std::int16_t>(c.balance);
        f.values[78] = c.hue;
        f.values[79] = c.brightness;
        ASSERT_EQ(applyHsf(f, port), HsfOutcome::applied);
        ASSERT_TRUE(port.dataSet) << c.balance << " " << c.hue;
        EXPECT_EQ(port.dataSet->lHue, c.hue);
        EXPECT_EQ(port.dataSet->lBrightness, c.brightness);
        EXPECT_EQ(port.dataSet->ulMode, 2u); // the camera's own mode
    }
}

TEST(HsfApplyTest, ShortFormAppliesValuesUpToTwentyNine)
{
    Camera port;
    HsfFile f = fileFor("Y 20", false);
    f.shortForm = true;
    ASSERT_EQ(applyHsf(f, port), HsfOutcome::applied);
    EXPECT_TRUE(port.wrote(setting::LockExposure));
    EXPECT_FALSE(port.wrote(setting::MeteringMode));
    EXPECT_FALSE(port.wrote(setting::AFModeAtLiveView));
    EXPECT_EQ(at(port.events, "pause 3000000"), port.events.size());
}

// A file that ends early, read as the reader takes it: the values it holds
// are applied, every later one and what it drives skipped, and the end
// handling runs; the steps that need no value of their own write what the
// camera had (the held focus indexes, the bracketing's enable state and a
// type of 0, the data set unchanged).
TEST(HsfApplyTest, AFileThatEndsEarlyAppliesWhatItHoldsAndEnds)
{
    constexpr std::size_t kValuesAt = 18 + 4; // signature, name length, "Y 20"
    const HsfWrite whole = writeHsf(fileFor("Y 20", false));
    ASSERT_TRUE(whole.error.empty());
    const auto prime = [](Camera& port) {
        port.camera->focus().focusAreaModeCurrentIndex = 2;
        port.camera->focus().aFSubjectDetectionModeCurrentIndex = 3;
        port.camera->bracketing().enableBracketing = 0;
        port.camera->colour().skinToneBalanceDataSet = {0, 2, 5, -4, 1};
    };
    struct Case {
        const char* name;
        std::size_t bytes;
        std::vector<std::int32_t> written;
        std::vector<std::int32_t> notWritten;
    } cases[] = {
        {"before the name's length", 17, {}, {setting::LockCamera, setting::ExposureMode}},
        {"inside the name", 20, {setting::LockCamera}, {setting::ExposureMode}},
        {"after value 10", kValuesAt + 2 * 10, {setting::LockCamera, setting::ExposureMode, setting::IsoControl},
            {setting::ExposureComp, setting::LockExposure, setting::MeteringMode, setting::FocusAreaMode}},
        {"after the version", kValuesAt + 2 * 30,
            {setting::LockExposure, setting::FocusAreaMode, setting::AFSubjectDetection, setting::EnableBracketing,
                setting::BracketingType},
            {setting::MeteringMode, setting::AFModeAtLiveView, setting::BracketingVary, setting::AEBracketingStep,
                setting::PixelShiftShootingMode}},
        {"after value 35", kValuesAt + 2 * 35, {setting::MeteringMode, setting::FocusAreaMode},
            {setting::AFModeAtLiveView, setting::ShakeDamping}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes(whole.bytes.begin(), whole.bytes.begin() + static_cast<long>(c.bytes));
        const HsfRead read = readHsf(bytes);
        ASSERT_TRUE(read.file) << read.error;
        Camera port;
        prime(port);
        ASSERT_EQ(applyHsf(*read.file, port), HsfOutcome::applied);
        for (auto s : c.written)
            EXPECT_TRUE(port.wrote(s)) << s;
        for (auto s : c.notWritten)
            EXPECT_FALSE(port.wrote(s)) << s;
        const auto& e = port.events;
        EXPECT_NE(at(e, "reload all"), e.size());
        EXPECT_NE(at(e, "save restore"), e.size());
        EXPECT_EQ(at(e, "save folder"), e.size());
        ASSERT_GE(e.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(e.end() - 2, e.end()), (std::vector<std::string> {"unblock", "UpdateUINotif"}));
        EXPECT_EQ(at(e, "warning"), e.size());
        // The exposure mode's pause comes once there is a name's length.
        EXPECT_EQ(at(e, "pause 2000000") != e.size(), c.bytes >= 18);
        EXPECT_EQ(at(e, "pause 3000000") != e.size(), c.bytes >= kValuesAt + 2 * 30);
    }
    // Right after the version: the held indexes and the camera's own states.
    std::vector<std::uint8_t> bytes(whole.bytes.begin(), whole.bytes.begin() + kValuesAt + 2 * 30);
    Camera port;
    prime(port);
    ASSERT_EQ(applyHsf(*readHsf(bytes).file, port), HsfOutcome::applied);
    EXPECT_EQ(port.lastWrite(setting::FocusAreaMode), 2);
    EXPECT_EQ(port.lastWrite(setting::AFSubjectDetection), 3);
    EXPECT_EQ(port.lastWrite(setting::EnableBracketing), 0);
    EXPECT_EQ(port.lastWrite(setting::BracketingType), 0);
    ASSERT_TRUE(port.dataSet);
    EXPECT_EQ(port.dataSet->lHue, -4);
    EXPECT_EQ(port.dataSet->lBrightness, 5);
}

TEST(HsfApplyTest, SaveFolderOnlyWhereTheUserAloneWrites)
{
    const auto here = std::filesystem::temp_directory_path() / "hsf-folder";
    std::filesystem::create_directories(here);
    const auto plainFile = here / "file";
    std::ofstream(plainFile) << "x";
    // Where a file from outside must not send pictures: a folder others can
    // write to, a hidden one (directly or through a link), one written with "..".
    const auto shared = here / "shared";
    const auto hidden = here / ".autostart";
    const auto disk = here / "disk";
    for (const auto& f : {shared, hidden, disk})
        std::filesystem::create_directories(f);
    std::filesystem::permissions(shared, std::filesystem::perms::all);
    std::filesystem::remove(here / "link");
    std::filesystem::create_directory_symlink(hidden, here / "link");
    struct Row {
        std::string folder;
        bool used;
        const char* why;
    } rows[] = {
        {here.string(), true, ""},
        {"pictures/here", false, "not an absolute path"},
        {"/nonexistent/solvane-fixture", false, "does not exist"},
        {plainFile.string(), false, "not a folder"},
        {"/proc/self", false, "cannot write"},
        {disk.string(), true, ""},
        {shared.string(), false, "others can write"},
        {"/tmp", false, "others can write"},
        {hidden.string(), false, "hidden"},
        {(here / "link").string(), false, "hidden"},
        {(disk / ".." / "disk").string(), false, "\"..\""},
        {(disk / "." ).string(), false, "hidden"},
    };
    for (const Row& r : rows) {
        if (r.folder == "/proc/self" && ::geteuid() == 0)
            continue; // the superuser writes anywhere
        Camera port;
        HsfFile f = fileFor("Y 20", false);
        f.saveFolder = r.folder;
        applyHsf(f, port);
        EXPECT_EQ(port.saveFolder, r.used ? r.folder : "") << r.folder;
        if (!r.used) {
            EXPECT_TRUE(port.logged(r.why)) << r.folder;
        }
    }
    std::filesystem::remove_all(here);
}

TEST(HsfBuildTest, ModelBecomesTheFilesValues)
{
    bridge::DeviceDetails d;
    d.originalName = std::make_shared<std::string>("Y 20");
    d.exposure().exposureSettingCurrentIndex = -1;
    d.colour().wBColorTemp.currValue = -1;
    d.colour().wBColorAdjust.currValue = -3.7;
    d.exposure().isTimeFound = true;
    d.exposure().shutterTimeIndex = 4;
    d.exposure().shutterSettingCurrentIndex = 4;
    d.exposure().exposureComp.ulValueIndex = 9;
    d.colour().skinToneBalanceDataSet.lHue = -3;
    d.colour().skinToneBalanceDataSet.lBrightness = 2;
    BuildInputs in;
    in.movieMode = true;
    in.saveFolder = "/home/x";
    std::string error;
    const auto f = hsfOf(d, in, &error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->cameraName, "Y 20");
    EXPECT_EQ(f->value(1), 1);
    EXPECT_EQ(f->value(2), 0);
    EXPECT_EQ(f->value(6), 1);
    EXPECT_EQ(f->value(11), 9);
    EXPECT_EQ(f->value(19), 0);
    EXPECT_EQ(f->value(20), -3);
    EXPECT_EQ(f->value(30), 201);
    EXPECT_EQ(f->value(46), 1); // no restore record
    EXPECT_EQ(f->value(79), -3);
    EXPECT_EQ(f->value(80), 2);
    in.movieMode.reset();
    EXPECT_EQ(hsfOf(d, in, nullptr)->value(1), 0);
    d.interval().numberOfIntervalShoots = 40000;
    EXPECT_FALSE(hsfOf(d, in, &error));
    EXPECT_NE(error.find("value 23"), std::string::npos);
}
