/*
 * Gives each setting a compile-time number that other code can store, compare or use as a case
 * label without including the settings table. The constants are plain std::int32_t values, not an
 * enum, so the compiler does not stop a list index or another integer from being passed as a
 * setting number. The numbering has gaps (7, 24 to 30, 33 to 36 and 122), so a loop from the first
 * to the last number meets values that name no setting. A changed value reaches a source file only
 * when that file is compiled again.
 */
#pragma once

#include <cstdint>

// The setting numbers of the interface (TrovCapEnum) by name: setting::ShutterSpeed
// is 1. Numbers only, so that the many files that name a setting do not
// rebuild when a row of the settings table (AppSettings.def) changes; the
// table names its settings by these constants, and a row without its number
// does not compile.
namespace solvane::bridge::setting {

// Zero is a real setting, so test for a missing one against none and not by truth value.
inline constexpr std::int32_t ExposureMode = 0;
inline constexpr std::int32_t ShutterSpeed = 1;
inline constexpr std::int32_t Aperture = 2;
// The ISO names are spread out and spelled in different ways: Sensitivity is 3, IsoControl 22,
// ISOAutoHiLimit 87 and ISOControlSensitivity 107. Pick the constant by its full name.
inline constexpr std::int32_t Sensitivity = 3;
inline constexpr std::int32_t BatteryLevel = 4;
inline constexpr std::int32_t LockCamera = 5;
inline constexpr std::int32_t SaveMedia = 6;
// The white balance numbers do not form one block: 8 to 10, 12 and 13 have ShootingMode at 11
// between them, and others follow at 43 to 46, 79, 90 and 119.
inline constexpr std::int32_t WBMode = 8;
inline constexpr std::int32_t WBAutoType = 9;
inline constexpr std::int32_t WBFluorescentType = 10;
inline constexpr std::int32_t ShootingMode = 11;
inline constexpr std::int32_t WBTuneColorTempEx = 12;
inline constexpr std::int32_t WBTuneColorAdjust = 13;
inline constexpr std::int32_t ExposureComp = 14;
inline constexpr std::int32_t InternalFlashComp = 15;
inline constexpr std::int32_t LockExposure = 16;
inline constexpr std::int32_t LiveViewZoomArea = 17;
inline constexpr std::int32_t LiveViewImageSize = 18;
inline constexpr std::int32_t ContrastAF = 19;
inline constexpr std::int32_t ContrastAFArea = 20;
// Live view numbers are scattered too, for example 17, 18, 21, 39 and 50, so a range test cannot
// pick them out.
inline constexpr std::int32_t LiveViewSelector = 21;
inline constexpr std::int32_t IsoControl = 22;
inline constexpr std::int32_t LensType = 23;
inline constexpr std::int32_t CompressionLevel = 31;
inline constexpr std::int32_t HDRMode = 32;
inline constexpr std::int32_t MirrorUpReleaseShootingCount = 37;
inline constexpr std::int32_t RemainContinuousShooting = 38;
inline constexpr std::int32_t LiveViewStatus = 39;
inline constexpr std::int32_t FlickerReductionShutterSpeed = 40;
inline constexpr std::int32_t MFDriveStep = 41;
inline constexpr std::int32_t MFDrive = 42;
inline constexpr std::int32_t SpotWBMode = 43;
inline constexpr std::int32_t SpotWBChangeArea = 44;
inline constexpr std::int32_t SpotWBMeasure = 45;
inline constexpr std::int32_t SpotWBResultDispEnd = 46;
inline constexpr std::int32_t RemainCountInMedia = 47;
inline constexpr std::int32_t TrackingAFArea = 48;
inline constexpr std::int32_t MeteringMode = 49;
inline constexpr std::int32_t LiveViewPhotoShootingMode = 50;
inline constexpr std::int32_t FocusAreaMode = 51;
inline constexpr std::int32_t AFSubjectDetection = 52;
inline constexpr std::int32_t ShakeDamping = 53;
inline constexpr std::int32_t ElectronicQS = 54;
inline constexpr std::int32_t LookProfile = 55;
inline constexpr std::int32_t LookProfileHlg = 56;
inline constexpr std::int32_t AFModeAtLiveView = 57;
inline constexpr std::int32_t RawImageSize = 58;
inline constexpr std::int32_t ImageSize = 59;
inline constexpr std::int32_t RawJpegTransferStatus = 60;
inline constexpr std::int32_t CompressRAWEx = 61;
inline constexpr std::int32_t CompressRAWBitMode = 62;
// The still setting; MovieCCDDataMode at 85 is a separate number, and one does not stand in for
// the other.
inline constexpr std::int32_t CCDDataMode = 63;
inline constexpr std::int32_t ImageColorSpace = 64;
inline constexpr std::int32_t Slot2ImageSaveMode = 65;
inline constexpr std::int32_t Slot2JpegImageSize = 66;
inline constexpr std::int32_t MovieRecMicrophone = 67;
inline constexpr std::int32_t MovieRecMicrophoneValue = 68;
inline constexpr std::int32_t MovieAttenuator = 69;
inline constexpr std::int32_t MovieRecordingZone = 70;
inline constexpr std::int32_t MovieWindNoiseReduction = 71;
// The underscore is part of the name: a text search for ShadowBoost finds SameAsPhotoShadowBoost
// but misses this one.
inline constexpr std::int32_t Shadow_Boost = 72;
inline constexpr std::int32_t EnableBracketing = 73;
inline constexpr std::int32_t BracketingVary = 74;
// The type has two numbers, this one and SHBBracketingType, matching the two type lists that
// setBracketingNumberofShots chooses between by the current BracketingVary title.
inline constexpr std::int32_t BracketingType = 75;
inline constexpr std::int32_t SHBBracketingType = 76;
inline constexpr std::int32_t BracketingCount = 77;
inline constexpr std::int32_t AEBracketingStep = 78;
inline constexpr std::int32_t WBBracketingStep = 79;
inline constexpr std::int32_t SHBBracketingStep = 80;
inline constexpr std::int32_t BracketingOrder = 81;
inline constexpr std::int32_t MovieFileType = 82;
inline constexpr std::int32_t MovieScreenSize = 83;
inline constexpr std::int32_t MovieImageQuality = 84;
inline constexpr std::int32_t MovieCCDDataMode = 85;
// The tone modes are not contiguous: this is 86, while the four movie ones run from 91 to 94.
inline constexpr std::int32_t ToneMode = 86;
inline constexpr std::int32_t ISOAutoHiLimit = 87;
inline constexpr std::int32_t FlashISOAutoHighLimit = 88;
inline constexpr std::int32_t ISOAutoShutterTime = 89;
inline constexpr std::int32_t WBPresetName = 90;
inline constexpr std::int32_t MovieH265ToneMode = 91;
inline constexpr std::int32_t MovieHRaw12bitToneMode = 92;
inline constexpr std::int32_t MovieProResToneMode = 93;
inline constexpr std::int32_t MovieProResRawHq12bitToneMode = 94;
inline constexpr std::int32_t SkinSoftening = 95;
inline constexpr std::int32_t SkinToneBalance = 96;
inline constexpr std::int32_t SkinToneBalanceDataSet = 97;
// This is the setting's number, not its value. The focus-shift entry 2 used in RefreshSteps.cpp is
// an index within this setting; as a setting number, 2 would be Aperture.
inline constexpr std::int32_t SpecialShootingMode = 98;
inline constexpr std::int32_t SpecialShootingSettingInfo = 99;
inline constexpr std::int32_t CaptureFocusShiftAsync = 100;
inline constexpr std::int32_t ChangeMonitorOffStatus = 101;
inline constexpr std::int32_t ExternalRecordingControl = 102;
// The three user modes are consecutive, 103 to 105.
inline constexpr std::int32_t UserMode1 = 103;
inline constexpr std::int32_t UserMode2 = 104;
inline constexpr std::int32_t UserMode3 = 105;
inline constexpr std::int32_t ActiveSlot = 106;
inline constexpr std::int32_t ISOControlSensitivity = 107;
inline constexpr std::int32_t MirrorUpStatus = 108;
inline constexpr std::int32_t FocalLength = 109;
inline constexpr std::int32_t PowerZoomDrive = 110;
// Four pixel shift numbers run from 111 to 114, but PixelShiftShootingInterval is 126, so a check
// for 111 to 114 leaves the interval out.
inline constexpr std::int32_t PixelShiftShootingMode = 111;
inline constexpr std::int32_t PixelShiftShootingNumberOfShots = 112;
inline constexpr std::int32_t PixelShiftShootingDelay = 113;
inline constexpr std::int32_t PixelShiftShootingStatus = 114;
// No fixed offset leads from a same-as-photo number to the setting it is named after: 115 and
// Shadow_Boost at 72 differ by 43, 116 and ShakeDamping at 53 by 63. Such a pairing has to be
// written out.
inline constexpr std::int32_t SameAsPhotoShadowBoost = 115;
inline constexpr std::int32_t SameAsPhotoShakeDamping = 116;
inline constexpr std::int32_t SameAsPhotoSkinSoftening = 117;
inline constexpr std::int32_t SameAsPhotoLookProfile = 118;
inline constexpr std::int32_t SameAsPhotoWBMode = 119;
inline constexpr std::int32_t AudioInputSelection = 120;
// Distinct from ActiveSlot at 106.
inline constexpr std::int32_t SelectedSlot = 121;
inline constexpr std::int32_t CountUpMethod = 123;
inline constexpr std::int32_t DropFrame = 124;
inline constexpr std::int32_t FocusPointLock = 125;
inline constexpr std::int32_t PixelShiftShootingInterval = 126;
// The highest number here, so an array indexed directly by setting number needs 128 entries, and
// none, being -1, must be ruled out before indexing.
inline constexpr std::int32_t Viewmode = 127;

// No setting.
inline constexpr std::int32_t none = -1;

} // namespace solvane::bridge::setting
