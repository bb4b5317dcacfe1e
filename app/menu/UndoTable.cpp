#include "app/menu/UndoTable.h"
#include "app/bridge/AppSettings.h"
#include "app/bridge/model/BracketingDetails.h"
#include "app/bridge/model/ColourDetails.h"
#include "app/bridge/model/ExposureDetails.h"
#include "app/bridge/model/FocusDetails.h"
#include "app/bridge/model/ImageDetails.h"
#include "app/bridge/model/IntervalDetails.h"
#include "app/bridge/model/MovieDetails.h"
#include "app/bridge/model/PixelShiftDetails.h"
#include "app/bridge/model/ReleaseDetails.h"

#include "app/shared/Constants.h"

#include <array>

namespace solvane::menu {

namespace {

using bridge::DeviceDetails;
namespace setting = bridge::setting;
using n = Constants;

constexpr UndoRow enumRow(std::int32_t s, bridge::IndexField f, bridge::ListField l, std::string_view note)
{
    UndoRow r;
    r.setting = s;
    r.field = f;
    r.list = l;
    r.reapply = Reapply::enumIndex;
    r.notification = note;
    return r;
}

constexpr UndoRow withAlso(UndoRow r, std::int32_t first, std::int32_t second = setting::none)
{
    r.alsoRead[0] = first;
    r.alsoRead[1] = second;
    return r;
}

constexpr UndoRow withExtra(UndoRow r, ReadExtra e, bridge::IndexField field = nullptr)
{
    r.extra = e;
    r.extraField = field;
    return r;
}

constexpr UndoRow noEntry(UndoRow r)
{
    r.postsEntry = false;
    return r;
}

constexpr UndoRow valueRow(std::int32_t s, bridge::IndexField f, Reapply how, std::string_view note)
{
    UndoRow r;
    r.setting = s;
    r.field = f;
    r.reapply = how;
    r.notification = note;
    return r;
}

constexpr UndoRow appRow(std::int32_t s, bridge::IndexField f, std::int32_t fallback, std::string_view note)
{
    UndoRow r = noEntry(valueRow(s, f, Reapply::modelValue, note));
    r.fallback = fallback;
    return r;
}

constexpr UndoRow rangeRow(std::int32_t s, bridge::RangeField f, Capture c, std::string_view note)
{
    UndoRow r;
    r.setting = s;
    r.capture = c;
    r.range = f;
    r.reapply = c == Capture::rangeValue ? Reapply::rangeValue : Reapply::rangeStep;
    r.notification = note;
    return r;
}

constexpr UndoRow sourceRow(std::int32_t s, Capture c, Reapply how, std::string_view note)
{
    UndoRow r;
    r.setting = s;
    r.capture = c;
    r.reapply = how;
    r.notification = note;
    return r;
}

// The order is the capture's; it decides nothing but the search.
constexpr std::array kRows {
    withExtra(enumRow(setting::ExposureMode, bridge::fields::exposureSettingCurrentIndex,
                  bridge::fields::exposureSettingsArray, n::undoEXNotif),
        ReadExtra::userMode),
    withExtra(enumRow(setting::ShutterSpeed, bridge::fields::shutterSettingCurrentIndex, nullptr, n::undoShutterNotif),
        ReadExtra::shutterList),
    enumRow(setting::Aperture, bridge::fields::apertureSettingCurrentIndex, bridge::fields::apertureSettingsArray,
        n::undoApNotif),
    noEntry(enumRow(
        setting::Sensitivity, bridge::fields::isoSettingCurrentIndex, bridge::fields::isoSettingsArray, n::undoNotif)),
    noEntry(valueRow(setting::IsoControl, bridge::fields::iSOAutoValue, Reapply::boolean, n::undoNotif)),
    withAlso(enumRow(setting::WBMode, bridge::fields::wBSettingCurrentIndex, bridge::fields::wBSettingsArray,
                 n::undoWBNotif),
        setting::SameAsPhotoWBMode),
    noEntry(rangeRow(setting::ExposureComp, bridge::fields::exposureComp, Capture::rangeIndex, n::undoExAdjNotif)),
    noEntry(rangeRow(
        setting::InternalFlashComp, bridge::fields::internalFlashComp, Capture::rangeIndex, n::undoExFlashNotif)),
    enumRow(setting::ShootingMode, bridge::fields::releaseModeSettingCurrentIndex,
        bridge::fields::releaseModeSettingsArray, n::undoReleaseNotif),
    noEntry(valueRow(setting::LockExposure, bridge::fields::aE_LValue, Reapply::boolean, n::undoAENotif)),
    noEntry(
        valueRow(setting::SaveMedia, bridge::fields::saveMediaCurrentIndex, Reapply::saveDestination, n::undoPCNotif)),
    noEntry(sourceRow(appvalue::TransferFolder, Capture::transferFolder, Reapply::transferFolder, n::undoPCNotif)),
    appRow(appvalue::IntervalOnOff, bridge::fields::intervalShootOnOffValue, 0, n::undointervalShootOnOffNotif),
    valueRow(setting::WBAutoType, bridge::fields::wBAutoTypeCurrentIndex, Reapply::unsignedInt, n::undoWBNotif),
    enumRow(setting::WBFluorescentType, bridge::fields::wBFluorescentTypeCurrentIndex,
        bridge::fields::wBFluorescentArray, n::undoWBNotif),
    rangeRow(setting::WBTuneColorAdjust, bridge::fields::wBColorAdjust, Capture::rangeValue, n::undoWBNotif),
    rangeRow(setting::WBTuneColorTempEx, bridge::fields::wBColorTemp, Capture::rangeValue, n::undoWBNotif),
    appRow(appvalue::ReleaseShots, bridge::fields::numberOfReleaseShoots, 2, n::undoReleaseNotif),
    appRow(appvalue::SelfTimerSeconds, bridge::fields::numberOfSelfTimerSec, 1, n::undoReleaseNotif),
    noEntry(sourceRow(appvalue::BulbMinutes, Capture::bulbSeconds, Reapply::bulbTime, n::undoShutterNotif)),
    noEntry(sourceRow(appvalue::BulbSeconds, Capture::bulbSeconds, Reapply::bulbTime, n::undoShutterNotif)),
    appRow(appvalue::IntervalShots, bridge::fields::numberOfIntervalShoots, 2, n::undointervalShootOnOffNotif),
    noEntry(sourceRow(
        appvalue::IntervalHours, Capture::intervalSeconds, Reapply::intervalTime, n::undointervalShootOnOffNotif)),
    noEntry(sourceRow(
        appvalue::IntervalMinutes, Capture::intervalSeconds, Reapply::intervalTime, n::undointervalShootOnOffNotif)),
    noEntry(sourceRow(
        appvalue::IntervalSeconds, Capture::intervalSeconds, Reapply::intervalTime, n::undointervalShootOnOffNotif)),
    appRow(appvalue::IntervalUntilCancel, bridge::fields::isIntervalShootingUntilCancel, 0,
        n::undointervalShootOnOffNotif),
    appRow(appvalue::IntervalAutoFocus, bridge::fields::iSIntervalAutoFoucsEnabled, 0, n::undointervalShootOnOffNotif),
    enumRow(setting::MeteringMode, bridge::fields::meteringModeCurrentIndex, bridge::fields::meteringModeArray,
        n::undoMeteringNotif),
    enumRow(setting::Shadow_Boost, bridge::fields::shadow_BoostCurrentIndex, bridge::fields::shadow_BoostArray,
        n::undoShadow_Boost_Notif),
    enumRow(setting::AFModeAtLiveView, bridge::fields::focusModeCurrentIndex, bridge::fields::focusModeArray,
        n::undoFocusModeNotif),
    enumRow(setting::FocusAreaMode, bridge::fields::focusAreaModeCurrentIndex, bridge::fields::focusAreaModeArray,
        n::undoFocusAreaModeNotif),
    withAlso(enumRow(setting::AFSubjectDetection, bridge::fields::aFSubjectDetectionModeCurrentIndex,
                 bridge::fields::aFSubjectDetectionModeArray, n::undoFocusAreaModeNotif),
        setting::FocusAreaMode),
    valueRow(setting::LiveViewPhotoShootingMode, bridge::fields::photoShootingMode, Reapply::unsignedInt,
        n::undoLiveViewPhotoShootingModeNotif),
    withAlso(enumRow(setting::ShakeDamping, bridge::fields::shakeDampingCurrentIndex, bridge::fields::shakeDampingArray,
                 n::undoShakeDampingNotif),
        setting::SameAsPhotoShakeDamping),
    valueRow(setting::ElectronicQS, bridge::fields::electronicQS, Reapply::unsignedInt, n::undoElectronicQSNotif),
    withExtra(enumRow(setting::LookProfile, bridge::fields::lookProfileCurrentIndex, nullptr, n::undoLookProfileNotif),
        ReadExtra::lookProfiles),
    withExtra(
        enumRow(setting::LookProfileHlg, bridge::fields::lookProfileHlgCurrentIndex, nullptr, n::undoLookProfileNotif),
        ReadExtra::lookProfiles),
    valueRow(setting::EnableBracketing, bridge::fields::enableBracketing, Reapply::boolean, n::undoAutoBracketingNotif),
    enumRow(setting::BracketingVary, bridge::fields::bracketingVaryCurrentIndex, bridge::fields::bracketingVaryArray,
        n::undoAutoBracketingNotif),
    withExtra(enumRow(setting::BracketingType, bridge::fields::bracketingTypeCurrentIndex,
                  bridge::fields::bracketingTypeArray, n::undoAutoBracketingNotif),
        ReadExtra::bracketingShots),
    withExtra(enumRow(setting::SHBBracketingType, bridge::fields::sHBBracketingTypeCurrentIndex,
                  bridge::fields::sHBBracketingTypeArray, n::undoAutoBracketingNotif),
        ReadExtra::bracketingShots),
    enumRow(setting::AEBracketingStep, bridge::fields::aEBracketingStepCurrentIndex,
        bridge::fields::aEBracketingStepArray, n::undoAutoBracketingNotif),
    enumRow(setting::WBBracketingStep, bridge::fields::wBBracketingStepCurrentIndex,
        bridge::fields::wBBracketingStepArray, n::undoAutoBracketingNotif),
    enumRow(setting::SHBBracketingStep, bridge::fields::sHBBracketingStepCurrentIndex,
        bridge::fields::sHBBracketingStepArray, n::undoAutoBracketingNotif),
    withAlso(enumRow(setting::SkinSoftening, bridge::fields::skinSofteningCurrentIndex,
                 bridge::fields::skinSofteningArray, n::undoSkinSoftingNotif),
        setting::SameAsPhotoSkinSoftening),
    withExtra(enumRow(setting::SkinToneBalance, bridge::fields::skinToneBalanceCurrentIndex,
                  bridge::fields::skinToneBalanceArray, n::undoSkinToneBlanceNotif),
        ReadExtra::skinToneSet),
    withExtra(sourceRow(setting::SkinToneBalanceDataSet, Capture::skinToneSet, Reapply::skinToneSet,
                  n::undoSkinToneBlanceDataSetNotif),
        ReadExtra::skinToneSet),
    valueRow(setting::MovieRecMicrophone, bridge::fields::movieRecMicrophone_Sensitivity, Reapply::unsignedInt,
        n::undoRecordingSettingsNotif),
    noEntry(rangeRow(setting::MovieRecMicrophoneValue, bridge::fields::movieRecMicrophoneValue, Capture::rangeIndex,
        n::undoRecordingSettingsNotif)),
    enumRow(setting::MovieAttenuator, bridge::fields::movieAttenuatorCurrentIndex, bridge::fields::movieAttenuatorArray,
        n::undoRecordingSettingsNotif),
    enumRow(setting::AudioInputSelection, bridge::fields::audioInputSelectionCurrentIndex,
        bridge::fields::audioInputSelectionArray, n::undoRecordingSettingsNotif),
    valueRow(setting::MovieRecordingZone, bridge::fields::movieRecordingZone, Reapply::unsignedInt,
        n::undoRecordingSettingsNotif),
    valueRow(setting::MovieWindNoiseReduction, bridge::fields::movieWindNoiseReduction, Reapply::unsignedInt,
        n::undoRecordingSettingsNotif),
    withExtra(enumRow(setting::ISOAutoHiLimit, bridge::fields::iSOUpperSensitivityAutoHiLimitCurrentIndex, nullptr,
                  n::undoNotif),
        ReadExtra::isoGroup),
    withExtra(enumRow(setting::FlashISOAutoHighLimit, bridge::fields::iSOFlashUpperSensitivityAutoHiLimitCurrentIndex,
                  nullptr, n::undoNotif),
        ReadExtra::isoGroup),
    withExtra(enumRow(setting::ISOAutoShutterTime, bridge::fields::iSOLowSpeedShutterLimitCurrentIndex, nullptr,
                  n::undoNotif),
        ReadExtra::isoGroup),
    withAlso(enumRow(setting::MovieFileType, bridge::fields::movieFileTypeCurrentIndex,
                 bridge::fields::movieFileTypeArray, n::undoVideoSettingsNotif),
        setting::MovieScreenSize),
    enumRow(setting::MovieScreenSize, bridge::fields::movieScreenSizeCurrentIndex, bridge::fields::movieScreenSizeArray,
        n::undoVideoSettingsNotif),
    enumRow(setting::MovieCCDDataMode, bridge::fields::videoSettingCCDDataModeCurrentIndex,
        bridge::fields::videoSettingCCDDataModeArray, n::undoVideoSettingsNotif),
    enumRow(setting::MovieH265ToneMode, bridge::fields::movieH265ToneModeCurrentIndex,
        bridge::fields::movieH265ToneModeArray, n::undoVideoSettingsNotif),
    enumRow(setting::MovieProResToneMode, bridge::fields::movieProResToneModeCurrentIndex,
        bridge::fields::movieProResToneModeArray, n::undoVideoSettingsNotif),
    enumRow(setting::MovieHRaw12bitToneMode, bridge::fields::movieHRaw12bitToneModeCurrentIndex,
        bridge::fields::movieHRaw12bitToneModeArray, n::undoVideoSettingsNotif),
    enumRow(setting::MovieProResRawHq12bitToneMode, bridge::fields::movieProResRawHq12bitToneModeCurrentIndex,
        bridge::fields::movieProResRawHq12bitToneModeArray, n::undoVideoSettingsNotif),
    enumRow(setting::CompressionLevel, bridge::fields::fileTypeCurrentIndex, bridge::fields::fileTypeArray,
        n::undoImageSettingsNotif),
    enumRow(setting::RawImageSize, bridge::fields::rawImageSizeCurrentIndex, bridge::fields::rawImageSizeArray,
        n::undoImageSettingsNotif),
    enumRow(setting::CompressRAWEx, bridge::fields::compressRAWExIndex, bridge::fields::compressRAWExArray,
        n::undoImageSettingsNotif),
    enumRow(setting::ImageSize, bridge::fields::imageSizeCurrentIndex, bridge::fields::imageSizeArray,
        n::undoImageSettingsNotif),
    enumRow(setting::Slot2JpegImageSize, bridge::fields::slot2JpegImageSizeModeCurrentIndex,
        bridge::fields::slot2JpegImageSizeModeArray, n::undoImageSettingsNotif),
    enumRow(setting::Slot2ImageSaveMode, bridge::fields::recordingMethodslot2ImageSaveModeCurrentIndex,
        bridge::fields::recordingMethodslot2ImageSaveModeArray, n::undoImageSettingsNotif),
    enumRow(setting::CCDDataMode, bridge::fields::imageSettingCCDDataModeCurrentIndex,
        bridge::fields::imageSettingCCDDataModeArray, n::undoImageSettingsNotif),
    enumRow(setting::ImageColorSpace, bridge::fields::imageColorSpaceCurrentIndex, bridge::fields::imageColorSpaceArray,
        n::undoImageSettingsNotif),
    // The image-quality dialog registers the RAW bit depth like its other
    // settings; without a row its entries would only be dropped.
    valueRow(setting::CompressRAWBitMode, bridge::fields::compressRAWBitMode, Reapply::unsignedInt,
        n::undoImageSettingsNotif),
    sourceRow(
        setting::RawJpegTransferStatus, Capture::photoTransfer, Reapply::photoTransfer, n::undoImageSettingsNotif),
    sourceRow(appvalue::MovieTransfer, Capture::movieTransfer, Reapply::movieTransfer, n::undoVideoSettingsNotif),
    enumRow(setting::PixelShiftShootingMode, bridge::fields::pixelShiftShootingModeCurrentIndex,
        bridge::fields::pixelShiftShootingModeArray, n::undoPixelNotif),
    withExtra(
        enumRow(setting::PixelShiftShootingNumberOfShots, bridge::fields::pixelShiftShootingNumberOfShotsCurrentIndex,
            bridge::fields::pixelShiftShootingNumberOfShotsArray, n::undoPixelNotif),
        ReadExtra::shotCountTitle, bridge::fields::numberOfPixelShiftShoots),
    withExtra(enumRow(setting::PixelShiftShootingDelay, bridge::fields::pixelShiftShootingDelayCurrentIndex,
                  bridge::fields::pixelShiftShootingDelayArray, n::undoPixelNotif),
        ReadExtra::shotCountTitle, bridge::fields::pixelShiftShootsDelayTimeSec),
    withExtra(valueRow(setting::PixelShiftShootingInterval, bridge::fields::pixelShootinSecCounter, Reapply::rangeStep,
                  n::undoPixelNotif),
        ReadExtra::pixelInterval),
};

constexpr bool numbersUnique()
{
    for (std::size_t i = 0; i < kRows.size(); ++i)
        for (std::size_t j = i + 1; j < kRows.size(); ++j)
            if (kRows[i].setting == kRows[j].setting)
                return false;
    return true;
}

} // namespace

std::span<const UndoRow> undoRows()
{
    static_assert(numbersUnique(), "one row per setting");
    return kRows;
}

const UndoRow* findUndoRow(std::int32_t setting)
{
    for (const UndoRow& r : kRows)
        if (r.setting == setting)
            return &r;
    return nullptr;
}

} // namespace solvane::menu
