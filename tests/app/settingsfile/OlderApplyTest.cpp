// The older application's settings applied by rows: codes to the camera's
// own titles, positions and size classes, the mode tests, the name check,
// the pauses and the lock bracket, and codes that select nothing.
#include "app/settingsfile/apply/OlderApply.h"
#include "FakeApplyPort.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include "app/model/AppSettings.h"
#include "app/shared/ValueLabels.h"
#include "app/bridge/CHvCameraControl.h"
#include "app/bridge/ExternalPrograms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

using namespace settingsfiletest;
using namespace solvane::settingsfile;
namespace setting = solvane::bridge::setting;

namespace {

struct Camera : FakeApplyPort {
    Camera()
    {
        camera->originalName = std::make_shared<std::string>("Y 20");
        offerLists(*camera, 4);
        camera->exposure().exposureSettingsArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"P", "S", "A", "M", "SCN"});
        camera->colour().wBSettingsArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"Auto", "Sunny", "Same as photo settings"});
        camera->image().imageSizeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"L", "M", "S"});
        camera->exposure().exposureComp = {0, -5, 5, 31, 15, 15};
        camera->movie().movieScreenSizeArray = std::make_shared<bridge::TitleList>(
            bridge::TitleList {"1920×1080 60p", "1920×1080 30p x4(slow-mo)", "8256x4644 60p", "3840×2160 60p"});
        camera->movie().movieFileTypeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"MOV", "MP4"});
    }
};

bridge::ImportedSettings settingsOf(std::map<std::string, std::int32_t> values, std::string name = "Y 20")
{
    bridge::ImportedSettings s;
    s.values = std::move(values);
    s.SHD2DeviceName = std::move(name);
    return s;
}

} // namespace

TEST(OlderApplyTest, CodesSelectTheCamerasOwnEntries)
{
    struct Row {
        const char* value;
        std::int32_t code;
        bool movie;
        std::int32_t setting;
        std::optional<double> written;
    } rows[] = {
        {"SHD2ExposureModeValue", 3, false, setting::ExposureMode, 2},
        {"SHD2ExposureModeValue", 14, false, setting::ExposureMode, 4}, // the scene mode: the one scene entry
        {"SHD2ExposureModeValue", 7, false, setting::ExposureMode, 1}, // a scene program: the camera's own mode back
        {"SHD2ExposureModeValue", 13, false, setting::ExposureMode, 1},
        {"SHD2ExposureModeValue", 0, false, setting::ExposureMode, 1},
        {"SHD2ExposureModeValue", 17, false, setting::ExposureMode, 1}, // no "U3" on this camera: its own mode back
        {"SHD2WBModeValue", 4, false, setting::WBMode, 1},
        {"SHD2WBModeValue", 16, false, setting::WBMode, 1}, // same as photo: movie mode only
        {"SHD2MovieWBModeValue", 16, true, setting::WBMode, 2},
        {"SHD2ImageSizeValue", 61, false, setting::ImageSize, 1},   // M
        {"SHD2ImageSizeValue", 115, false, setting::ImageSize, 2},  // S
        {"SHD2ImageSizeValue", 42, false, setting::ImageSize, 1}, // no class: the present size back
        {"SHD2ImageSizeValue", 39, true, setting::ImageSize, 0},             // in movie mode too
        {"SHD2RawImageSizeValue", 33, true, setting::RawImageSize, 1},
        {"SHD2RawImageSizeValue", 2, false, setting::RawImageSize, 2},
        {"SHD2RawImageSizeValue", 13, false, setting::RawImageSize, 1},
        {"SHD2Slot2JpegImageSizeValue", 62, true, setting::Slot2JpegImageSize, 2}, // four entries: L M S
        {"SHD2MovieScreenSizeValue", 16, false, setting::MovieScreenSize, 1},     // in photo mode too
        {"SHD2MovieScreenSizeValue", 28, true, setting::MovieScreenSize, 2},
        {"SHD2MovieScreenSizeValue", 21, true, setting::MovieScreenSize, 1},
        {"SHD2MovieFileTypeValue", 1, false, setting::MovieFileType, std::nullopt}, // movie mode only
        {"SHD2ExposureCompValue", -3, false, setting::ExposureComp, 12},
        {"SHD2ExposureCompValue", 20, false, setting::ExposureComp, std::nullopt}, // past the last step
        {"SHD2ShutterSpeedValue", 2, false, setting::ShutterSpeed, 2},
        {"SHD2ShutterSpeedValue", 2, true, setting::ShutterSpeed, std::nullopt}, // photo only
        {"SHD2ApertureValue", 9, false, setting::Aperture, 9}, // outside the list: the camera refuses it
        {"SHD2MovieISOValue", 1, true, setting::Sensitivity, 1},
        {"SHD2SaveMediaValue", 3, false, setting::SaveMedia, 2},
        {"SHD2MovieHispeedCropValue", 5, true, setting::MovieCCDDataMode, 1},
        {"SHD2MovieRecMicrophoneSensitivityValue", 6, true, setting::MovieRecMicrophone, 5},
    };
    for (const Row& r : rows) {
        Camera port;
        port.movie = r.movie;
        port.setCurrent(r.setting, 1);
        applyOlderState(settingsOf({{r.value, r.code}}), port);
        EXPECT_EQ(port.lastWrite(r.setting), r.written) << r.value << " " << r.code;
    }
}

// The shutter speed is written as the file's position after the exposure
// mode, whose write changes the camera's list before the model reads it.
TEST(OlderApplyTest, APositionValidOnlyAfterTheExposureModeIsWritten)
{
    ListFollowsWrite<Camera> port;
    port.shutterFollowsExposureMode(4, 8);
    applyOlderState(settingsOf({{"SHD2ExposureModeValue", 3}, {"SHD2ShutterSpeedValue", 6}}), port);
    ASSERT_TRUE(port.wrote(setting::ExposureMode));
    EXPECT_EQ(port.taken, 6);
}

// Wherever a code selects nothing, and where a title the camera lacks falls
// back (exposure mode, white balance, fluorescent type), the camera is given
// its own value back, as any other position is written.
TEST(OlderApplyTest, CodesThatSelectNothingGiveTheCameraItsOwnValueBack)
{
    struct Row {
        const char* value;
        std::int32_t code;
        bool movie;
        std::int32_t setting;
        std::int32_t current;
        std::optional<double> written;
    } rows[] = {
        {"SHD2ExposureModeValue", 7, false, setting::ExposureMode, 3, 3},
        {"SHD2ExposureModeValue", 17, false, setting::ExposureMode, 2, 2}, // no "U3": the fallback
        {"SHD2ExposureModeValue", 7, false, setting::ExposureMode, 9, 9}, // past the list: the camera refuses it
        {"SHD2WBModeValue", 16, false, setting::WBMode, 2, 2},
        {"SHD2WBFluorescentTypeValue", 1, false, setting::WBFluorescentType, 2, 2}, // no "SodiumVapor"
        {"SHD2WBAutoTypeValue", 0, false, setting::WBAutoType, 2, 2},
        {"SHD2MeteringModeValue", 5, false, setting::MeteringMode, 3, 3},
        {"SHD2ShadowBoostValue", 9, false, setting::Shadow_Boost, 1, 1},
        {"SHD2ShadowBoostValue", 7, false, setting::Shadow_Boost, 1, std::nullopt}, // no "A_Auto": no fallback
        {"SHD2LiveViewPhotoShootingModeValue", 3, false, setting::LiveViewPhotoShootingMode, 1, 1},
        {"SHD2AFModeAtLiveViewValue", 6, false, setting::AFModeAtLiveView, 2, 2},
        {"SHD2MovieFocusModeValue", 5, true, setting::AFModeAtLiveView, 3, 3},
        {"SHD2FocusAreaModeValue", 4, false, setting::FocusAreaMode, 1, 1},
        {"SHD2AFSubjectDetectionValue", 0, false, setting::AFSubjectDetection, 2, 2},
        {"SHD2ElectronicQSValue", 3, false, setting::ElectronicQS, 1, 1},
        {"SHD2MovieFileTypeValue", 0, true, setting::MovieFileType, 1, 1},
        {"SHD2MovieScreenSizeValue", 9, false, setting::MovieScreenSize, 3, 3},
        {"SHD2MovieHispeedCropValue", 1, true, setting::MovieCCDDataMode, 2, 2},
        {"SHD2MovieH265ToneModeValue", 0, true, setting::MovieH265ToneMode, 2, 2},
        {"SHD2ImageCompressionValue", 0, false, setting::CompressionLevel, 2, 2},
        {"SHD2RawImageSizeValue", 13, false, setting::RawImageSize, 3, 3},
        {"SHD2RawBitValue", 3, false, setting::CompressRAWBitMode, 1, 1},
        {"SHD2ImageSizeValue", 0, false, setting::ImageSize, 2, 2},
        {"SHD2Slot2JpegImageSizeValue", 42, false, setting::Slot2JpegImageSize, 3, 3},
        {"SHD2SaveModeValue", 0, false, setting::Slot2ImageSaveMode, 2, 2},
        {"SHD2HispeedCropValue", 11, false, setting::CCDDataMode, 1, 1},
        {"SHD2ImageColorSpaceValue", 3, false, setting::ImageColorSpace, 1, 1},
        {"SHD2LookProfileValue", 207, false, setting::LookProfile, 2, 2}, // no custom look 7
        {"SHD2LookProfileValue", 100, false, setting::LookProfile, 2, 2},
        {"SHD2LookProfileHLGValue", 4, false, setting::LookProfileHlg, 1, 1},
        {"SHD2MovieRecMicrophoneSensitivityValue", 2, true, setting::MovieRecMicrophone, 3, 3},
        {"SHD2MovieAttenuatorValue", 0, true, setting::MovieAttenuator, 1, 1},
        {"SHD2MovieRecordingZoneValue", 3, true, setting::MovieRecordingZone, 1, 1},
        {"SHD2MovieWindNoiseReductionValue", 0, true, setting::MovieWindNoiseReduction, 1, 1},
        {"SHD2SkinSofteningValue", 5, false, setting::SkinSoftening, 2, 2},
        {"SHD2MovieSkinToneBalanceValue", 5, true, setting::SkinToneBalance, 3, 3},
    };
    for (const Row& r : rows) {
        Camera port;
        port.movie = r.movie;
        port.setCurrent(r.setting, r.current);
        applyOlderState(settingsOf({{r.value, r.code}}), port);
        EXPECT_EQ(port.lastWrite(r.setting), r.written) << r.value << " " << r.code;
    }
}

// Steps that need a list holding a title end at an empty one, whatever the
// code; steps that test the position write only below the list's length. The
// other steps write on an empty list, or past its end, as before.
TEST(OlderApplyTest, ListChecksFollowEachStep)
{
    struct Row {
        const char* value;
        std::int32_t code;
        bool movie;
        std::int32_t setting;
        std::size_t entries; // of the step's own list
        std::int32_t current;
        std::optional<double> written;
    } rows[] = {
        // An empty list ends the step.
        {"SHD2ShadowBoostValue", 0, false, setting::Shadow_Boost, 0, 2, std::nullopt},
        {"SHD2MovieShadowBoostValue", 9, true, setting::Shadow_Boost, 0, -1, std::nullopt},
        {"SHD2AFModeAtLiveViewValue", 0, false, setting::AFModeAtLiveView, 0, 2, std::nullopt},
        {"SHD2MovieFocusModeValue", 5, true, setting::AFModeAtLiveView, 0, -1, std::nullopt},
        {"SHD2FocusAreaModeValue", 0, false, setting::FocusAreaMode, 0, -1, std::nullopt},
        {"SHD2AFSubjectDetectionValue", 0, false, setting::AFSubjectDetection, 0, 2, std::nullopt},
        {"SHD2MovieShakeDampingValue", 0, true, setting::ShakeDamping, 0, 2, std::nullopt},
        {"SHD2MovieFileTypeValue", 0, true, setting::MovieFileType, 0, 2, std::nullopt},
        {"SHD2MovieH265ToneModeValue", 0, true, setting::MovieH265ToneMode, 0, 2, std::nullopt},
        {"SHD2MovieHRaw12bitToneModeValue", 9, true, setting::MovieHRaw12bitToneMode, 0, 2, std::nullopt},
        {"SHD2MovieProResToneModeValue", 0, true, setting::MovieProResToneMode, 0, 2, std::nullopt},
        {"SHD2MovieProResRawHq12bitToneModeValue", 0, true, setting::MovieProResRawHq12bitToneMode, 0, 2, std::nullopt},
        {"SHD2ImageCompressionValue", 0, false, setting::CompressionLevel, 0, 2, std::nullopt},
        {"SHD2ImageCompressionValue", 15, false, setting::CompressionLevel, 0, 2, std::nullopt},
        {"SHD2ImageCompressionValue", -1, false, setting::CompressionLevel, 0, 2, std::nullopt},
        {"SHD2RawTypeValue", 0, false, setting::CompressRAWEx, 0, 2, std::nullopt},
        {"SHD2SaveModeValue", 0, false, setting::Slot2ImageSaveMode, 0, 2, std::nullopt},
        {"SHD2LookProfileValue", 0, false, setting::LookProfile, 0, 2, std::nullopt},
        {"SHD2MovieLookProfileValue", 207, true, setting::LookProfile, 0, 2, std::nullopt},
        {"SHD2LookProfileHLGValue", 0, false, setting::LookProfileHlg, 0, 2, std::nullopt},
        {"SHD2SkinSofteningValue", 0, false, setting::SkinSoftening, 0, 2, std::nullopt},
        {"SHD2MovieSkinToneBalanceValue", 0, true, setting::SkinToneBalance, 0, 2, std::nullopt},
        // Only a position below the list's length is written; no lower bound.
        {"SHD2ShadowBoostValue", 0, false, setting::Shadow_Boost, 4, 4, std::nullopt},
        {"SHD2ShadowBoostValue", 0, false, setting::Shadow_Boost, 4, 3, 3},
        {"SHD2ShadowBoostValue", 0, false, setting::Shadow_Boost, 4, -1, -1},
        {"SHD2AFModeAtLiveViewValue", 0, false, setting::AFModeAtLiveView, 4, 7, std::nullopt},
        {"SHD2FocusAreaModeValue", 0, false, setting::FocusAreaMode, 4, 4, std::nullopt},
        {"SHD2MovieScreenSizeValue", 0, false, setting::MovieScreenSize, 4, 4, std::nullopt},
        {"SHD2MovieScreenSizeValue", 0, true, setting::MovieScreenSize, 0, 2, std::nullopt},
        {"SHD2MovieScreenSizeValue", 0, false, setting::MovieScreenSize, 0, -1, -1},
        {"SHD2HispeedCropValue", 0, false, setting::CCDDataMode, 4, 4, std::nullopt},
        {"SHD2HispeedCropValue", 0, false, setting::CCDDataMode, 0, 2, std::nullopt},
        {"SHD2HispeedCropValue", 0, false, setting::CCDDataMode, 4, 3, 3},
        // No test of the position: past the end it goes to the camera.
        {"SHD2AFSubjectDetectionValue", 0, false, setting::AFSubjectDetection, 4, 7, 7},
        {"SHD2ShakeDampingValue", 0, false, setting::ShakeDamping, 4, 7, 7},
        {"SHD2MovieFileTypeValue", 0, true, setting::MovieFileType, 4, 7, 7},
        {"SHD2MovieH265ToneModeValue", 0, true, setting::MovieH265ToneMode, 4, 7, 7},
        {"SHD2ImageCompressionValue", 0, false, setting::CompressionLevel, 4, 7, 7},
        {"SHD2RawTypeValue", 0, false, setting::CompressRAWEx, 4, 7, 7},
        {"SHD2SaveModeValue", 0, false, setting::Slot2ImageSaveMode, 4, 7, 7},
        {"SHD2SkinSofteningValue", 0, false, setting::SkinSoftening, 4, 7, 7},
        // No list check at all: an empty list changes nothing.
        {"SHD2ExposureModeValue", 0, false, setting::ExposureMode, 0, 2, 2},
        {"SHD2MovieHispeedCropValue", 0, true, setting::MovieCCDDataMode, 0, 2, 2},
        {"SHD2RawImageSizeValue", 0, false, setting::RawImageSize, 0, 2, 2},
        {"SHD2ImageSizeValue", 0, false, setting::ImageSize, 0, 2, 2},
        {"SHD2Slot2JpegImageSizeValue", 60, false, setting::Slot2JpegImageSize, 0, 2, 2},
        {"SHD2ShootingModeValue", 6, false, setting::ShootingMode, 0, 2, 6},
    };
    for (const Row& r : rows) {
        Camera port;
        port.movie = r.movie;
        const bridge::SettingRow* s = bridge::findSetting(r.setting);
        ASSERT_TRUE(s && s->list) << r.value;
        s->list(*port.camera) = std::make_shared<bridge::TitleList>(r.entries, "t");
        port.setCurrent(r.setting, r.current);
        applyOlderState(settingsOf({{r.value, r.code}}), port);
        EXPECT_EQ(port.lastWrite(r.setting), r.written)
            << r.value << " " << r.code << " on " << r.entries << " entries at " << r.current;
    }
}

// The values the pass keeps beside the camera's lists: the flash
// compensation counted from 0 on a range that is not centred on it, the
// microphone level's step, the number of shots, the save media with the remembered save destination, and
// the slot-2 JPEG size, whose two-entry list puts the medium size first.
TEST(OlderApplyTest, CompensationShotsSaveMediaAndSlotTwo)
{
    struct Flash {
        std::int32_t code;
        std::optional<double> step;
    } flash[] = {{0, 18}, {-3, 15}, {1, 19}, {-19, std::nullopt}, {7, std::nullopt}};
    for (const Flash& f : flash) {
        Camera port;
        port.camera->exposure().internalFlashComp = {0, -3, 1, 25, 18, 18};
        applyOlderState(settingsOf({{"SHD2InternalFlashCompValue", f.code}}), port);
        EXPECT_EQ(port.lastWrite(setting::InternalFlashComp), f.step) << f.code;
    }

    // Exposure compensation counts from the middle step, (steps - 1) / 2:
    // step 9 of 19 and of 20 alike.
    struct Middle {
        std::int32_t steps;
        std::int32_t code;
        std::optional<double> written;
    } middle[] = {{19, 0, 9}, {19, 9, 18}, {20, 0, 9}, {20, 10, 19}, {20, -9, 0}, {20, 11, std::nullopt}, {1, 0, 0}};
    for (const Middle& c : middle) {
        Camera port;
        port.camera->exposure().exposureComp = {0, -3, 3, c.steps, 0, 0};
        applyOlderState(settingsOf({{"SHD2ExposureCompValue", c.code}}), port);
        EXPECT_EQ(port.lastWrite(setting::ExposureComp), c.written) << c.steps << " " << c.code;
    }

    // The microphone level is a step position on a range with steps (a
    // range of levels 1 to 20 in 20 steps: positions 0 to 19), else a level.
    struct Level {
        std::int32_t steps;
        std::int32_t code;
        std::optional<double> written;
    } levels[] = {{20, 0, 0}, {20, 19, 19}, {20, 20, std::nullopt}, {20, -1, std::nullopt}, {0, 12, 12},
        {0, 0, std::nullopt}};
    for (const Level& l : levels) {
        Camera port;
        port.movie = true;
        port.camera->movie().movieRecMicrophoneValue = {10, 1, 20, l.steps, 9, 9};
        applyOlderState(settingsOf({{"SHD2MovieRecMicrophoneValueValue", l.code}}), port);
        EXPECT_EQ(port.lastWrite(setting::MovieRecMicrophoneValue), l.written) << l.steps << " " << l.code;
    }

    struct Shots {
        std::int32_t code;
        std::int32_t stored;
    } shots[] = {{1, 7}, {2, 2}, {100, 100}, {101, 100}, {-5, 7}, {0, 7}};
    for (const Shots& r : shots) {
        Camera port;
        port.camera->release().numberOfReleaseShoots = 7;
        applyOlderState(settingsOf({{"SHD2ShootingNumValue", r.code}}), port);
        EXPECT_EQ(static_cast<std::int32_t>(port.camera->release().numberOfReleaseShoots), r.stored) << r.code;
    }

    struct Media {
        std::int32_t code;
        std::optional<double> written;
        std::int32_t remembered;
    } media[] = {{1, 0, 0}, {2, 1, 1}, {3, 2, 2}, {0, 1, 1}, {4, 1, 1}};
    for (const Media& r : media) {
        Camera port;
        port.camera->image().saveMediaCurrentIndex = 1;
        port.restore.saveDestinationSetting = 0;
        applyOlderState(settingsOf({{"SHD2SaveMediaValue", r.code}}), port);
        EXPECT_EQ(port.lastWrite(setting::SaveMedia), r.written) << r.code;
        EXPECT_EQ(port.restore.saveDestinationSetting, r.remembered) << r.code;
    }

    struct Slot {
        std::size_t entries;
        std::int32_t code;
        std::optional<double> written;
    } slot[] = {{3, 60, 0}, {3, 61, 1}, {3, 62, 2}, {2, 61, 0}, {2, 62, 1},
        {2, 60, 2}, // position 2, past the list's end: the camera refuses it
        {1, 61, 0}};
    for (const Slot& r : slot) {
        Camera port;
        port.camera->image().slot2JpegImageSizeModeArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList(r.entries, "size"));
        applyOlderState(settingsOf({{"SHD2Slot2JpegImageSizeValue", r.code}}), port);
        EXPECT_EQ(port.lastWrite(setting::Slot2JpegImageSize), r.written) << r.entries << " " << r.code;
    }
}

TEST(OlderApplyTest, ReflexFilesChooseTheirFocusCodesByLiveView)
{
    struct Row {
        bool liveView;
        const char* name;
        std::optional<double> focus; // "AF-S" 0, "AF-C" 1, "AF-F" 2, "AF-A" 3
        std::optional<double> area;  // "Single" 0, "Auto" 1
    } rows[] = {
        {false, "W 9", 3, 0}, // viewfinder codes: focus 3 is AF-A; the first AF-area code
        {true, "W 9", 2, 1},  // live-view codes: focus 3 is AF-F; the second AF-area code
        {false, "Y 20", 2, 0},
    };
    for (const Row& r : rows) {
        Camera port;
        port.camera->originalName = std::make_shared<std::string>(r.name);
        port.camera->liveView().iSLiveViewStatusON = r.liveView;
        port.camera->focus().focusModeArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"AF-S", "AF-C", "AF-F", "AF-A"});
        port.camera->focus().focusAreaModeArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"Single", "Auto"});
        applyOlderState(settingsOf({{"SHD2AFModeValue", 3}, {"SHD2AFModeAtLiveViewValue", 3},
                            {"SHD2FocusAreaModeValue", 2}, {"SHD2StillFocusAreaModeValue", 3}},
                            r.name),
            port);
        EXPECT_EQ(port.lastWrite(setting::AFModeAtLiveView), r.focus) << r.name << r.liveView;
        EXPECT_EQ(port.lastWrite(setting::FocusAreaMode), r.area) << r.name << r.liveView;
    }
}

TEST(OlderApplyTest, TitlesTellPhotoFromMovieCodes)
{
    EXPECT_EQ(olderTitle("shadowBoost", false, 1), "H_High");
    EXPECT_EQ(olderTitle("shadowBoost", true, 1), "Off");
    EXPECT_EQ(olderTitle("focusAtLiveView", false, 5), "AF-A");
    EXPECT_EQ(olderTitle("focusAtLiveView", true, 5), "");
    EXPECT_EQ(olderTitle("lookProfile", false, 100), "");
    EXPECT_EQ(olderTitle("lookProfile", true, 100), "000_Same as photo");
    EXPECT_EQ(olderTitle("lookProfile", false, 28), "120_Carbon");
    EXPECT_EQ(olderTitle("movieScreenSize", true, 9), "");
}

// The Shadow Boost codes of the older application's files name the values
// the pane and the grid recognise, on each side.
TEST(OlderApplyTest, ShadowBoostTitlesAreTheSharedValueNames)
{
    using T = ShadowBoostType;
    const std::string_view photo[] = {T::lighting_High, T::lighting_Normal, T::lighting_Low, T::lighting_Off,
        T::lighting_On, T::lighting_ExtraHigh, T::lighting_Auto, T::lighting_ExtraHigh2};
    const std::string_view movie[] = {T::lighting_Off, T::lighting_Low, T::lighting_Normal, T::lighting_High,
        T::lighting_ExtraHigh, T::lighting_SamePhoto, T::lighting_ExtraHigh1, T::lighting_ExtraHigh2};
    for (std::int64_t code = 1; code <= 8; ++code) {
        EXPECT_EQ(olderTitle("shadowBoost", false, code), photo[code - 1]) << code;
        EXPECT_EQ(olderTitle("shadowBoost", true, code), movie[code - 1]) << code;
    }
    EXPECT_EQ(olderTitle("shadowBoost", false, 9), "");
}

// States read from files: one written on this model applies; one written on
// another model, or on a model the importer does not know, is refused with
// the warning alone before anything is written; a state without a name
// applies.
TEST(OlderApplyTest, AStateWrittenOnAnotherModelIsRefused)
{
    const struct {
        const char* file;
        OlderOutcome outcome;
    } cases[] = {
        {"older-state.state", OlderOutcome::applied},
        {"older-state-other-camera.state", OlderOutcome::otherCamera},
        {"older-state-unknown-model.state", OlderOutcome::otherCamera},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(std::string(SETTINGSFILE_FIXTURES) + "/" + c.file, std::ios::binary);
        const std::vector<std::uint8_t> bytes {std::istreambuf_iterator<char>(in), {}};
        bridge::CHvCameraControl control;
        ASSERT_NE(control.SetState(bytes.data(), bytes.size()), 0u);
        Camera port;
        EXPECT_EQ(applyOlderState(settingsOf({{"SHD2ExposureModeValue", 3}}, bridge::cameraNameFromCameraControl(control)), port),
            c.outcome);
        if (c.outcome == OlderOutcome::otherCamera) {
            EXPECT_TRUE(port.writes.empty());
            EXPECT_EQ(port.events, (std::vector<std::string> {"warning", "unblock"}));
            // The warning is what the user is told; nothing goes to the log.
            EXPECT_TRUE(port.logs.empty()) << port.logs.front();
        } else {
            EXPECT_TRUE(port.wrote(setting::ExposureMode));
        }
    }
    Camera unnamed;
    EXPECT_EQ(applyOlderState(settingsOf({{"SHD2ExposureModeValue", 3}}, ""), unnamed), OlderOutcome::applied);
}

TEST(OlderApplyTest, TheWholeOrderRunsWithItsPausesInsideTheLock)
{
    Camera port;
    applyOlderState(settingsOf({{"SHD2ExposureModeValue", 1}, {"SHD2LiveViewPhotoShootingModeValue", 0},
                        {"SHD2SilentModeValue", 2}}),
        port);
    const auto& e = port.events;
    EXPECT_EQ(e.front(), "write 5=1");
    // The lock's effect on what can be written is known before the first write.
    EXPECT_EQ(e[1], "read operations");
    EXPECT_EQ(e[2], "write 0=0");
    EXPECT_EQ(e[3], "pause 2000000");
    EXPECT_EQ(port.lastWrite(setting::LiveViewPhotoShootingMode), 1); // from the silent mode
    EXPECT_EQ(port.paused, std::chrono::seconds(7));
    EXPECT_EQ(std::vector<std::string>(e.end() - 4, e.end()),
        (std::vector<std::string> {"reload all", "write 5=0", "unblock", "UpdateUINotif"}));

    // The four pauses and the lists read after them do not depend on the
    // mode or on what the file holds.
    for (const bool movie : {false, true}) {
        Camera empty;
        empty.movie = movie;
        applyOlderState(settingsOf({}), empty);
        EXPECT_EQ(empty.paused, std::chrono::seconds(7)) << movie;
        const std::string raw = "reload " + std::to_string(setting::RawImageSize) + " "
            + std::to_string(setting::CompressRAWBitMode) + " " + std::to_string(setting::CompressRAWEx);
        EXPECT_NE(std::find(empty.events.begin(), empty.events.end(), raw), empty.events.end()) << movie;
    }
}

TEST(OlderApplyTest, OrderTableHoldsFiftyTwoStepsOfWritableShapes)
{
    using solvane::bridge::SettingKind;
    const auto steps = olderStepShapes();
    ASSERT_EQ(steps.size(), 52u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& s = steps[i];
        EXPECT_EQ(s.step, static_cast<int>(i) + 2);
        const auto* row = solvane::bridge::findSetting(s.setting);
        ASSERT_TRUE(row) << s.step;
        // Each shape writes through the setter of its setting's kind.
        SettingKind wanted = SettingKind::Enum;
        if (s.shape == "Flag")
            wanted = SettingKind::Bool;
        else if (s.shape == "Raw" || s.shape == "MapRaw" || s.shape == "LiveView")
            wanted = SettingKind::Unsigned;
        else if (s.shape == "Middle" || s.shape == "Zero" || s.shape == "Value" || s.shape == "Step")
            wanted = SettingKind::Range;
        if (s.shape != "Shots") {
            EXPECT_EQ(row->kind, wanted) << s.step << " " << s.shape;
        }
    }
}

TEST(OlderApplyTest, FixtureStateReadsThroughTheBridge)
{
    std::ifstream in(std::string(SETTINGSFILE_FIXTURES) + "/older-state.state", std::ios::binary);
    const std::vector<std::uint8_t> bytes {std::istreambuf_iterator<char>(in), {}};
    bridge::CHvCameraControl control;
    const std::uint64_t whole = control.SetState(bytes.data(), bytes.size());
    ASSERT_NE(whole, 0u);
    EXPECT_EQ(whole + 2, bytes.size()) << "the fixture holds every field of its version";
    EXPECT_EQ(control.version(), 36);
    EXPECT_EQ(control.value("SHD2ExposureModeValue"), 3);
    EXPECT_EQ(control.value("SHD2WBModeValue"), 4);
    EXPECT_EQ(control.value("SHD2MeteringModeValue"), 3);
}
