#pragma once

#include <array>
#include <cstdint>

// Which setting stands at which item of which section of the shooting-settings
// grid. Two facts decide it: the full or reduced layout (the restore record's
// full-support flag) and photo or movie mode. The codes are a value computed
// on each refresh, not process-wide state.
namespace solvane::shootingsettings {

enum class CellId : std::uint8_t {
    ExposureMode, ShutterSpeed, Aperture, ISO, ExposureCompensation, Metering, WhiteBalance, LookProfile,
    ShadowBoost, AELock, FlashCompensation, Bracketing, SkinSoftening, SkinToneBalance, ReleaseMode,
    IntervalTimer, FocusMode, AFAreaMode, SilentMode, ShakeDamping, ElectronicQS, RecordingSettings,
    PixelShift, FocusShift,
    // An item of section 0 that no code claims; also "nothing" in sections 1 and 2.
    NoCode,
};
inline constexpr int kCellCount = int(CellId::NoCode);

struct LayoutFacts {
    bool fullSupport = true;
    bool movieMode = false;
};

// Item index of every setting in its section, -1 where the layout has no cell.
struct PositionCodes {
    // SettingPhotoCode (section 0)
    int ExposureMode = 0, ShutterSpeed = 1, Aperture = 2, ISO = 3, Exposure_Compensation = 4, Metering = 5,
        WhiteBalance = 6, LookProfile = 7, ShadowBoost = 8, AELON = 9, Dim_Compensation = 10, Bracketing = 11,
        Skinsoftening = 12, SkinToneBalance = 13, ReleaseModeZeroSection = -1, IntervalTimerZeroSection = -1;
    // SettingCodePhotoSectionOne
    int ReleaseMode = 0, FocusMode = 1, AFAreaMode = 2, SilentMode = 3, Shakedamping = 4, ElectronicQS = 4,
        RecordingSettings = 5;
    // SettingCodePhotoSectionTwo
    static constexpr int IntervalTimer = 0, PixelShift = 1, FocusShift = 2;
};

// setSectionOneValuesBasedonLVMode, then setPhotoCodeValues.
PositionCodes positionCodes(const LayoutFacts& facts);
int sectionCount(const LayoutFacts& facts);
int itemCount(const LayoutFacts& facts, int section);
// The setting of an item, in the order the builder tests the codes.
CellId cellAt(const PositionCodes& codes, int section, int item);

} // namespace solvane::shootingsettings
