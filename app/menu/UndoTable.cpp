#include "UndoTable.h"
#include "AppSettings.h"

#include "Constants.h"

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
    withExtra(enumRow(setting::ExposureMode, &DeviceDetails::exposureSettingCurrentIndex,
                  &DeviceDetails::exposureSettingsArray, n::undoEXNotif),
        ReadExtra::userMode),
    withExtra(enumRow(setting::ShutterSpeed, &DeviceDetails::shutterSettingCurrentIndex, nullptr, n::undoShutterNotif),
        ReadExtra::shutterList),
    enumRow(setting::Aperture, &DeviceDetails::apertureSettingCurrentIndex, &DeviceDetails::apertureSettingsArray,
        n::undoApNotif),
    noEntry(enumRow(
        setting::Sensitivity, &DeviceDetails::isoSettingCurrentIndex, &DeviceDetails::isoSettingsArray, n::undoNotif)),
    noEntry(valueRow(setting::IsoControl, &DeviceDetails::iSOAutoValue, Reapply::boolean, n::undoNotif)),
    withAlso(enumRow(setting::WBMode, &DeviceDetails::wBSettingCurrentIndex, &DeviceDetails::wBSettingsArray,
                 n::undoWBNotif),
        setting::SameAsPhotoWBMode),
    noEntry(rangeRow(setting::ExposureComp, &DeviceDetails::exposureComp, Capture::rangeIndex, n::undoExAdjNotif)),
    noEntry(rangeRow(
        setting::InternalFlashComp, &DeviceDetails::internalFlashComp, Capture::rangeIndex, n::undoExFlashNotif)),
    enumRow(setting::ShootingMode, &DeviceDetails::releaseModeSettingCurrentIndex,
        &DeviceDetails::releaseModeSettingsArray, n::undoReleaseNotif),
    noEntry(valueRow(setting::LockExposure, &DeviceDetails::aE_LValue, Reapply::boolean, n::undoAENotif)),
    noEntry(valueRow(setting::SaveMedia, &DeviceDetails::saveMediaCurrentIndex, Reapply::saveDestination,
        n::undoPCNotif)),
    noEntry(sourceRow(appvalue::TransferFolder, Capture::transferFolder, Reapply::transferFolder, n::undoPCNotif)),
    appRow(appvalue::IntervalOnOff, &DeviceDetails::intervalShootOnOffValue, 0, n::undointervalShootOnOffNotif),
    valueRow(setting::WBAutoType, &DeviceDetails::wBAutoTypeCurrentIndex, Reapply::unsignedInt, n::undoWBNotif),
    enumRow(setting::WBFluorescentType, &DeviceDetails::wBFluorescentTypeCurrentIndex,
        &DeviceDetails::wBFluorescentArray, n::undoWBNotif),
    rangeRow(setting::WBTuneColorAdjust, &DeviceDetails::wBColorAdjust, Capture::rangeValue, n::undoWBNotif),
    rangeRow(setting::WBTuneColorTempEx, &DeviceDetails::wBColorTemp, Capture::rangeValue, n::undoWBNotif),
    appRow(appvalue::ReleaseShots, &DeviceDetails::numberOfReleaseShoots, 2, n::undoReleaseNotif),
    appRow(appvalue::SelfTimerSeconds, &DeviceDetails::numberOfSelfTimerSec, 1, n::undoReleaseNotif),
    noEntry(sourceRow(appvalue::BulbMinutes, Capture::bulbSeconds, Reapply::bulbTime, n::undoShutterNotif)),
    noEntry(sourceRow(appvalue::BulbSeconds, Capture::bulbSeconds, Reapply::bulbTime, n::undoShutterNotif)),
    appRow(appvalue::IntervalShots, &DeviceDetails::numberOfIntervalShoots, 2, n::undointervalShootOnOffNotif),
    noEntry(sourceRow(appvalue::IntervalHours, Capture::intervalSeconds, Reapply::intervalTime,
        n::undointervalShootOnOffNotif)),
    noEntry(sourceRow(appvalue::IntervalMinutes, Capture::intervalSeconds, Reapply::intervalTime,
        n::undointervalShootOnOffNotif)),
    noEntry(sourceRow(appvalue::IntervalSeconds, Capture::intervalSeconds, Reapply::intervalTime,
        n::undointervalShootOnOffNotif)),
    appRow(appvalue::IntervalUntilCancel, &DeviceDetails::isIntervalShootingUntilCancel, 0,
        n::undointervalShootOnOffNotif),
    appRow(appvalue::IntervalAutoFocus, &DeviceDetails::iSIntervalAutoFoucsEnabled, 0, n::undointervalShootOnOffNotif),
    enumRow(setting::MeteringMode, &DeviceDetails::meteringModeCurrentIndex, &DeviceDetails::meteringModeArray,
        n::undoMeteringNotif),
    enumRow(setting::Shadow_Boost, &DeviceDetails::shadow_BoostCurrentIndex, &DeviceDetails::shadow_BoostArray,
        n::undoShadow_Boost_Notif),
    enumRow(setting::AFModeAtLiveView, &DeviceDetails::focusModeCurrentIndex, &DeviceDetails::focusModeArray,
        n::undoFocusModeNotif),
    enumRow(setting::FocusAreaMode, &DeviceDetails::focusAreaModeCurrentIndex, &DeviceDetails::focusAreaModeArray,
        n::undoFocusAreaModeNotif),
    withAlso(enumRow(setting::AFSubjectDetection, &DeviceDetails::aFSubjectDetectionModeCurrentIndex,
                 &DeviceDetails::aFSubjectDetectionModeArray, n::undoFocusAreaModeNotif),
        setting::FocusAreaMode),
    valueRow(setting::LiveViewPhotoShootingMode, &DeviceDetails::photoShootingMode, Reapply::unsignedInt,
        n::undoLiveViewPhotoShootingModeNotif),
    withAlso(enumRow(setting::ShakeDamping, &DeviceDetails::shakeDampingCurrentIndex, &DeviceDetails::shakeDampingArray,
                 n::undoShakeDampingNotif),
        setting::SameAsPhotoShakeDamping),
    valueRow(setting::ElectronicQS, &DeviceDetails::electronicQS, Reapply::unsignedInt, n::undoElectronicQSNotif),
    withExtra(enumRow(setting::LookProfile, &DeviceDetails::lookProfileCurrentIndex, nullptr, n::undoLookProfileNotif),
        ReadExtra::lookProfiles),
    withExtra(enumRow(setting::LookProfileHlg, &DeviceDetails::lookProfileHlgCurrentIndex, nullptr,
                  n::undoLookProfileNotif),
        ReadExtra::lookProfiles),
    valueRow(setting::EnableBracketing, &DeviceDetails::enableBracketing, Reapply::boolean, n::undoAutoBracketingNotif),
    enumRow(setting::BracketingVary, &DeviceDetails::bracketingVaryCurrentIndex, &DeviceDetails::bracketingVaryArray,
        n::undoAutoBracketingNotif),
    withExtra(enumRow(setting::BracketingType, &DeviceDetails::bracketingTypeCurrentIndex,
                  &DeviceDetails::bracketingTypeArray, n::undoAutoBracketingNotif),
        ReadExtra::bracketingShots),
    withExtra(enumRow(setting::SHBBracketingType, &DeviceDetails::sHBBracketingTypeCurrentIndex,
                  &DeviceDetails::sHBBracketingTypeArray, n::undoAutoBracketingNotif),
        ReadExtra::bracketingShots),
    enumRow(setting::AEBracketingStep, &DeviceDetails::aEBracketingStepCurrentIndex,
        &DeviceDetails::aEBracketingStepArray, n::undoAutoBracketingNotif),
    enumRow(setting::WBBracketingStep, &DeviceDetails::wBBracketingStepCurrentIndex,
        &DeviceDetails::wBBracketingStepArray, n::undoAutoBracketingNotif),
    enumRow(setting::SHBBracketingStep, &DeviceDetails::sHBBracketingStepCurrentIndex,
        &DeviceDetails::sHBBracketingStepArray, n::undoAutoBracketingNotif),
    withAlso(enumRow(setting::SkinSoftening, &DeviceDetails::skinSofteningCurrentIndex,
                 &DeviceDetails::skinSofteningArray, n::undoSkinSoftingNotif),
        setting::SameAsPhotoSkinSoftening),
    withExtra(enumRow(setting::SkinToneBalance, &DeviceDetails::skinToneBalanceCurrentIndex,
                  &DeviceDetails::skinToneBalanceArray, n::undoSkinToneBlanceNotif),
        ReadExtra::skinToneSet),
    withExtra(sourceRow(setting::SkinToneBalanceDataSet, Capture::skinToneSet, Reapply::skinToneSet,
                  n::undoSkinToneBlanceDataSetNotif),
        ReadExtra::skinToneSet),
    valueRow(setting::MovieRecMicrophone, &DeviceDetails::movieRecMicrophone_Sensitivity, Reapply::unsignedInt,
        n::undoRecordingSettingsNotif),
    noEntry(rangeRow(setting::MovieRecMicrophoneValue, &DeviceDetails::movieRecMicrophoneValue, Capture::rangeIndex,
        n::undoRecordingSettingsNotif)),
    enumRow(setting::MovieAttenuator, &DeviceDetails::movieAttenuatorCurrentIndex,
        &DeviceDetails::movieAttenuatorArray, n::undoRecordingSettingsNotif),
    enumRow(setting::AudioInputSelection, &DeviceDetails::audioInputSelectionCurrentIndex,
        &DeviceDetails::audioInputSelectionArray, n::undoRecordingSettingsNotif),
    valueRow(setting::MovieRecordingZone, &DeviceDetails::movieRecordingZone, Reapply::unsignedInt,
        n::undoRecordingSettingsNotif),
    valueRow(setting::MovieWindNoiseReduction, &DeviceDetails::movieWindNoiseReduction, Reapply::unsignedInt,
        n::undoRecordingSettingsNotif),
    withExtra(enumRow(setting::ISOAutoHiLimit, &DeviceDetails::iSOUpperSensitivityAutoHiLimitCurrentIndex, nullptr,
                  n::undoNotif),
        ReadExtra::isoGroup),
    withExtra(enumRow(setting::FlashISOAutoHighLimit, &DeviceDetails::iSOFlashUpperSensitivityAutoHiLimitCurrentIndex,
                  nullptr, n::undoNotif),
        ReadExtra::isoGroup),
    withExtra(enumRow(setting::ISOAutoShutterTime, &DeviceDetails::iSOLowSpeedShutterLimitCurrentIndex, nullptr,
                  n::undoNotif),
        ReadExtra::isoGroup),
    withAlso(enumRow(setting::MovieFileType, &DeviceDetails::movieFileTypeCurrentIndex,
                 &DeviceDetails::movieFileTypeArray, n::undoVideoSettingsNotif),
        setting::MovieScreenSize),
    enumRow(setting::MovieScreenSize, &DeviceDetails::movieScreenSizeCurrentIndex, &DeviceDetails::movieScreenSizeArray,
        n::undoVideoSettingsNotif),
    enumRow(setting::MovieCCDDataMode, &DeviceDetails::videoSettingCCDDataModeCurrentIndex,
        &DeviceDetails::videoSettingCCDDataModeArray, n::undoVideoSettingsNotif),
    enumRow(setting::MovieH265ToneMode, &DeviceDetails::movieH265ToneModeCurrentIndex,
        &DeviceDetails::movieH265ToneModeArray, n::undoVideoSettingsNotif),
    enumRow(setting::MovieProResToneMode, &DeviceDetails::movieProResToneModeCurrentIndex,
        &DeviceDetails::movieProResToneModeArray, n::undoVideoSettingsNotif),
    enumRow(setting::MovieHRaw12bitToneMode, &DeviceDetails::movieHRaw12bitToneModeCurrentIndex,
        &DeviceDetails::movieHRaw12bitToneModeArray, n::undoVideoSettingsNotif),
    enumRow(setting::MovieProResRawHq12bitToneMode, &DeviceDetails::movieProResRawHq12bitToneModeCurrentIndex,
        &DeviceDetails::movieProResRawHq12bitToneModeArray, n::undoVideoSettingsNotif),
    enumRow(setting::CompressionLevel, &DeviceDetails::fileTypeCurrentIndex, &DeviceDetails::fileTypeArray,
        n::undoImageSettingsNotif),
    enumRow(setting::RawImageSize, &DeviceDetails::rawImageSizeCurrentIndex, &DeviceDetails::rawImageSizeArray,
        n::undoImageSettingsNotif),
    enumRow(setting::CompressRAWEx, &DeviceDetails::compressRAWExIndex, &DeviceDetails::compressRAWExArray,
        n::undoImageSettingsNotif),
    enumRow(setting::ImageSize, &DeviceDetails::imageSizeCurrentIndex, &DeviceDetails::imageSizeArray,
        n::undoImageSettingsNotif),
    enumRow(setting::Slot2JpegImageSize, &DeviceDetails::slot2JpegImageSizeModeCurrentIndex,
        &DeviceDetails::slot2JpegImageSizeModeArray, n::undoImageSettingsNotif),
    enumRow(setting::Slot2ImageSaveMode, &DeviceDetails::recordingMethodslot2ImageSaveModeCurrentIndex,
        &DeviceDetails::recordingMethodslot2ImageSaveModeArray, n::undoImageSettingsNotif),
    enumRow(setting::CCDDataMode, &DeviceDetails::imageSettingCCDDataModeCurrentIndex,
        &DeviceDetails::imageSettingCCDDataModeArray, n::undoImageSettingsNotif),
    enumRow(setting::ImageColorSpace, &DeviceDetails::imageColorSpaceCurrentIndex,
        &DeviceDetails::imageColorSpaceArray, n::undoImageSettingsNotif),
    // The image-quality dialog registers the RAW bit depth like its other
    // settings; without a row its entries would only be dropped.
    valueRow(setting::CompressRAWBitMode, &DeviceDetails::compressRAWBitMode, Reapply::unsignedInt,
        n::undoImageSettingsNotif),
    sourceRow(setting::RawJpegTransferStatus, Capture::photoTransfer, Reapply::photoTransfer,
        n::undoImageSettingsNotif),
    sourceRow(appvalue::MovieTransfer, Capture::movieTransfer, Reapply::movieTransfer, n::undoVideoSettingsNotif),
    enumRow(setting::PixelShiftShootingMode, &DeviceDetails::pixelShiftShootingModeCurrentIndex,
        &DeviceDetails::pixelShiftShootingModeArray, n::undoPixelNotif),
    withExtra(enumRow(setting::PixelShiftShootingNumberOfShots, &DeviceDetails::pixelShiftShootingNumberOfShotsCurrentIndex,
                  &DeviceDetails::pixelShiftShootingNumberOfShotsArray, n::undoPixelNotif),
        ReadExtra::shotCountTitle, &DeviceDetails::numberOfPixelShiftShoots),
    withExtra(enumRow(setting::PixelShiftShootingDelay, &DeviceDetails::pixelShiftShootingDelayCurrentIndex,
                  &DeviceDetails::pixelShiftShootingDelayArray, n::undoPixelNotif),
        ReadExtra::shotCountTitle, &DeviceDetails::pixelShiftShootsDelayTimeSec),
    withExtra(valueRow(setting::PixelShiftShootingInterval, &DeviceDetails::pixelShootinSecCounter,
                  Reapply::rangeStep, n::undoPixelNotif),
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
