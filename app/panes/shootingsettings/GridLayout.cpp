#include "GridLayout.h"

#include <utility>

namespace solvane::shootingsettings {

PositionCodes positionCodes(const LayoutFacts& f)
{
    PositionCodes c;
    c.SilentMode = f.movieMode ? -1 : 3;
    c.Shakedamping = f.movieMode ? 3 : 4;
    c.ElectronicQS = f.movieMode ? 4 : -1;
    c.RecordingSettings = f.movieMode ? 5 : -1;
    if (!f.fullSupport) {
        c.Metering = c.LookProfile = c.ShadowBoost = c.Bracketing = c.Skinsoftening = c.SkinToneBalance = -1;
        c.WhiteBalance = 5;
        c.AELON = 6;
        c.ReleaseModeZeroSection = 7;
        c.Dim_Compensation = f.movieMode ? -1 : 8;
        c.IntervalTimerZeroSection = f.movieMode ? -1 : 9;
    } else if (f.movieMode) {
        c.Dim_Compensation = c.Bracketing = -1;
        c.Skinsoftening = 10;
        c.SkinToneBalance = 11;
    }
    return c;
}

int sectionCount(const LayoutFacts& f)
{
    if (!f.fullSupport)
        return 1;
    return f.movieMode ? 2 : 3;
}

int itemCount(const LayoutFacts& f, int section)
{
    switch (section) {
    case 0:
        return f.fullSupport ? (f.movieMode ? 12 : 14) : (f.movieMode ? 8 : 10);
    case 1:
        return f.movieMode ? 6 : 5;
    case 2:
        return 3;
    default:
        return 0;
    }
}

CellId cellAt(const PositionCodes& c, int section, int item)
{
    using enum CellId;
    if (item < 0)
        return NoCode;
    if (section == 0) {
        const std::pair<int, CellId> order[] = {{c.ExposureMode, ExposureMode}, {c.ShutterSpeed, ShutterSpeed},
            {c.Aperture, Aperture}, {c.ISO, ISO}, {c.Exposure_Compensation, ExposureCompensation},
            {c.Metering, Metering}, {c.WhiteBalance, WhiteBalance}, {c.LookProfile, LookProfile},
            {c.ShadowBoost, ShadowBoost}, {c.Dim_Compensation, FlashCompensation}, {c.Bracketing, Bracketing},
            {c.Skinsoftening, SkinSoftening}, {c.SkinToneBalance, SkinToneBalance},
            {c.IntervalTimerZeroSection, IntervalTimer}, {c.ReleaseModeZeroSection, ReleaseMode}, {c.AELON, AELock}};
        for (const auto& [code, cell] : order)
            if (code == item)
                return cell;
        return NoCode;
    }
    if (section == 1) {
        const std::pair<int, CellId> order[] = {{c.ReleaseMode, ReleaseMode}, {c.FocusMode, FocusMode},
            {c.AFAreaMode, AFAreaMode}, {c.SilentMode, SilentMode}, {c.Shakedamping, ShakeDamping},
            {c.ElectronicQS, ElectronicQS}, {c.RecordingSettings, RecordingSettings}};
        for (const auto& [code, cell] : order)
            if (code == item)
                return cell;
        return NoCode;
    }
    if (section == 2) {
        switch (item) {
        case PositionCodes::IntervalTimer:
            return IntervalTimer;
        case PositionCodes::PixelShift:
            return PixelShift;
        case PositionCodes::FocusShift:
            return FocusShift;
        default:
            return NoCode;
        }
    }
    return NoCode;
}

} // namespace solvane::shootingsettings
