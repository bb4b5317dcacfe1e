#pragma once
// Where an error or a log line of a vendor unit is raised: a place number
// unique across the vendor units, made from the raising file and line.
// Each file has a block of lines in the table below, in this order; the
// places start above every number the units' fixed codes use.
#include <cstdint>
#include <string_view>

namespace hvvendor {

struct PlaceFile {
    std::string_view name;
    uint32_t lines; // the block's size: a file may grow to this many lines
};

inline constexpr uint32_t kFirstPlace = 0x4000;

inline constexpr PlaceFile kPlaceFiles[] = {
    {"Aperture.cpp", 448},
    {"AsyncCapture.cpp", 384},
    {"AutoCACrop.cpp", 128},
    {"AutoDistortion.cpp", 128},
    {"AutoFocus.cpp", 128},
    {"AutoFocusSettings.cpp", 128},
    {"AutoModeExposureComp.cpp", 192},
    {"BracketingOptions.cpp", 256},
    {"BracketingPrograms.cpp", 512},
    {"BracketingSwitch.cpp", 448},
    {"CHvCameraList.h", 192},
    {"CHvCapWholeRange.cpp", 128},
    {"CHvCodeList.cpp", 256},
    {"CHvConfiguredCapability.h", 128},
    {"CHvLabelledList.cpp", 128},
    {"CHvPointCommand.cpp", 128},
    {"CHvVendorCapability.h", 832},
    {"CHvVendorDataSet.h", 256},
    {"CameraCommands.cpp", 320},
    {"CameraDataSets.cpp", 384},
    {"CameraListedValue.cpp", 128},
    {"CameraLists.cpp", 320},
    {"CameraLock.cpp", 192},
    {"CameraMemory.cpp", 192},
    {"CameraReports.cpp", 192},
    {"CameraSettable.cpp", 320},
    {"ClockDateTime.cpp", 128},
    {"CompressionLevel.cpp", 448},
    {"ContinuousShooting.cpp", 384},
    {"Copyright.cpp", 192},
    {"DisplayStatus.cpp", 192},
    {"DriveSettings.cpp", 192},
    {"ExposureBase.cpp", 128},
    {"ExposureComp.cpp", 704},
    {"ExposureLock.cpp", 512},
    {"ExposureMode.cpp", 320},
    {"ExposureOptions.cpp", 256},
    {"ExposureStatus.cpp", 128},
    {"ExposureSteps.cpp", 192},
    {"ExternalFlash.cpp", 128},
    {"ExternalFlash.h", 128},
    {"FaceDetection.cpp", 128},
    {"FileNumbering.cpp", 192},
    {"Flash.cpp", 640},
    {"FlashChannel.cpp", 128},
    {"FlashCompensation.cpp", 576},
    {"FlashTiming.cpp", 192},
    {"FlashUnits.cpp", 320},
    {"Flicker.cpp", 192},
    {"FlickerShutterSpeed.cpp", 384},
    {"FocalLength.cpp", 192},
    {"FocusAssist.cpp", 192},
    {"FocusMode.cpp", 512},
    {"FrontCurtain.cpp", 128},
    {"HdrVignette.cpp", 128},
    {"HighDynamicRange.cpp", 256},
    {"HvKelvinSteps.h", 192},
    {"HvVendorLinks.cpp", 576},
    {"HvVendorLinks.h", 384},
    {"ImageArea.cpp", 128},
    {"ImageComment.cpp", 192},
    {"ImageSettings.cpp", 192},
    {"ImageSettings.h", 128},
    {"ImageSize.cpp", 256},
    {"ImageTransfer.cpp", 192},
    {"IsoAutoLimits.cpp", 384},
    {"IsoControl.cpp", 192},
    {"IsoControlSensitivity.cpp", 192},
    {"LensCorrection.cpp", 192},
    {"LensInfo.cpp", 256},
    {"LensType.cpp", 192},
    {"LevelAngle.cpp", 128},
    {"LiveView.cpp", 512},
    {"LiveViewDisplay.cpp", 192},
    {"LiveViewSelector.cpp", 256},
    {"LiveViewSettings.cpp", 128},
    {"LiveViewWBTune.cpp", 256},
    {"LockStatus.cpp", 128},
    {"LookProfile.cpp", 256},
    {"LookProfile.h", 192},
    {"LookProfileSelection.cpp", 192},
    {"ManualFocus.cpp", 320},
    {"ManualLens.cpp", 192},
    {"ManualLensNumber.cpp", 128},
    {"Metering.cpp", 256},
    {"MovieExposure.cpp", 832},
    {"MovieFocus.cpp", 512},
    {"MovieLog.cpp", 256},
    {"MovieMicrophone.cpp", 128},
    {"MovieRecordingOptions.cpp", 384},
    {"MovieScreenSize.cpp", 384},
    {"MovieSettings.cpp", 448},
    {"MovieShutterSpeed.cpp", 320},
    {"MovieWBPresetData.cpp", 128},
    {"MovieWBPresets.cpp", 448},
    {"MovieWhiteBalance.cpp", 1152},
    {"NoiseReduction.cpp", 128},
    {"OpenCapture.cpp", 128},
    {"PixelShift.cpp", 384},
    {"PowerZoom.cpp", 128},
    {"RawAndSlots.cpp", 256},
    {"SaveDestination.cpp", 448},
    {"SelectedSlot.cpp", 320},
    {"Sensitivity.cpp", 448},
    {"ShadowBoostStep.cpp", 128},
    {"ShootingMode.cpp", 448},
    {"ShutterSpeed.cpp", 576},
    {"SilentMode.cpp", 128},
    {"SkinToneData.cpp", 192},
    {"SpecialShooting.cpp", 128},
    {"SpotWhiteBalance.cpp", 256},
    {"Storage.cpp", 192},
    {"Termination.cpp", 256},
    {"TimeCodes.cpp", 320},
    {"ToneModes.cpp", 256},
    {"UserModes.cpp", 128},
    {"VideoImage.cpp", 256},
    {"WBPresetNames.cpp", 192},
    {"WBTuneColorTemp.cpp", 128},
    {"WhiteBalanceMode.cpp", 320},
    {"WhiteBalanceProtect.cpp", 192},
    {"WhiteBalanceTune.cpp", 320},
};

constexpr std::string_view baseName(std::string_view path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

constexpr uint32_t placesEnd()
{
    uint32_t end = kFirstPlace;
    for (const PlaceFile& each : kPlaceFiles) {
        end += each.lines;
    }
    return end;
}
// Above the files' blocks: the places of the binding steps, a block for
// each class of a unit (in the order of their class ids), so that no two
// classes share one: its three parent queries, its event procedure missing
// or refusing, then three (missing, refusing its value interface, refusing
// its observer list) for each of its first siblings in the order it binds
// them, then the refusals that statements shared by the classes of a unit
// raise or log.
inline constexpr uint32_t kSiblingSlots = 16;
enum BindingSlot : uint32_t {
    kSlotFacade,
    kSlotObjectControl,
    kSlotManager,
    kSlotSinkMissing,
    kSlotSinkRefused,
    kSlotFirstSibling,
};
enum class SiblingFailure : uint32_t { Missing, Refused, Unwatchable, Count };
enum SharedSlot : uint32_t {
    kSlotStartRefused = kSlotFirstSibling + static_cast<uint32_t>(SiblingFailure::Count) * kSiblingSlots,
    kSlotSetRefused,
    kSlotGetRefused,
    kSlotDataType,
    kSlotIndexPastList,
    kSlotListMissing,
    kSlotMemoryFull,
    kSlotArrayRefused,
    kSlotArrayDataType,
    kSlotArraySize,
    kSlotResourcesMissing,
    kSlotSetDataType,
    kSlotWatchedMissing,
    kSlotCallWithoutFacade,
    kSlotRecordCallWithoutFacade,
    kSlotReadWithoutFacade,
    kSlotNoSizeRoom,
    kSlotShortRoom,
    kSlotOtherCommand,
    kSlotNullRecord,
    kSlotNoData,
    kSlotGetDefaultRefused,
    kSlotDefaultNullRecord,
    kSlotKeptKeys,
    kSlotKeysInvalid,
    kSlotOutOfMemory,
    kSlotEmptyWrite,
    kSlotGetDefaultDataType,
    kSlotOutOfRange,
    kSlotConfigFailureLine,
    kSlotsEnd,
};
inline constexpr uint32_t kClassSlots = kSlotsEnd;
inline constexpr uint32_t kClassesPerUnit = 128;
static_assert(placesEnd() + kClassesPerUnit * kClassSlots <= 0x10000, "the places must fit the low half of a code");

// The slot of the index-th sibling's failure; past the slots, none.
constexpr uint32_t siblingSlot(uint32_t index, SiblingFailure failure)
{
    constexpr auto kinds = static_cast<uint32_t>(SiblingFailure::Count);
    return index < kSiblingSlots ? kSlotFirstSibling + kinds * index + static_cast<uint32_t>(failure) : kClassSlots;
}

// The place of a binding step of the class at `classIndex` of its unit, or
// 0 for a class or slot without one.
constexpr uint32_t bindingPlace(uint32_t classIndex, uint32_t slot)
{
    return classIndex < kClassesPerUnit && slot < kClassSlots ? placesEnd() + classIndex * kClassSlots + slot : 0;
}

// The place of a line of a listed file; 0 when the file is not listed or
// the line lies past its block.
constexpr uint32_t placeOf(std::string_view file, uint32_t line)
{
    const std::string_view name = baseName(file);
    uint32_t start = kFirstPlace;
    for (const PlaceFile& each : kPlaceFiles) {
        if (each.name == name) {
            return line < each.lines ? start + line : 0;
        }
        start += each.lines;
    }
    return 0;
}

// The place of the statement that calls it. A file missing from the table,
// or grown past its block, does not compile. The builtins give the caller's
// file and line as std::source_location does, also with the fuzz tree's
// clang, whose standard library offers no source_location.
consteval uint32_t here(const char* file = __builtin_FILE(), uint32_t line = __builtin_LINE())
{
    const uint32_t place = placeOf(file, line);
    if (place == 0) {
        throw "the file needs a block of places in HvPlaces.h";
    }
    return place;
}

// A code a class fixes for a step where it gives one (non-zero), else the
// place of the statement; a whole code stands where a place goes.
constexpr uint32_t fixedOr(uint32_t fixed, uint32_t place)
{
    return fixed != 0 ? fixed : place;
}

} // namespace hvvendor
