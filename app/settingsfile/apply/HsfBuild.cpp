#include "HsfBuild.h"
#include "DeviceDetails.h"

#include <cmath>
#include <limits>

namespace solvane::settingsfile {
namespace {

using bridge::DeviceDetails;

enum class Kind { index, number, nonNegative, step, value };

struct Source {
    int number;
    Kind kind;
    bridge::IntMember field = nullptr;
    bridge::RangeMember range = nullptr;
};

// The values read straight from the model; the flags and the others are
// worked out in hsfOf.
constexpr Source kSources[] = {
    {2, Kind::index, &DeviceDetails::exposureSettingCurrentIndex},
    {4, Kind::number, &DeviceDetails::bulbSecondCounter},
    {5, Kind::number, &DeviceDetails::bulbMinuteCounter},
    {7, Kind::index, &DeviceDetails::shutterSettingCurrentIndex},
    {8, Kind::index, &DeviceDetails::apertureSettingCurrentIndex},
    {9, Kind::index, &DeviceDetails::isoSettingCurrentIndex},
    {10, Kind::number, &DeviceDetails::iSOAutoValue},
    {11, Kind::step, nullptr, &DeviceDetails::exposureComp},
    {12, Kind::step, nullptr, &DeviceDetails::internalFlashComp},
    {13, Kind::index, &DeviceDetails::releaseModeSettingCurrentIndex},
    {14, Kind::number, &DeviceDetails::numberOfReleaseShoots},
    {15, Kind::number, &DeviceDetails::numberOfSelfTimerSec},
    {16, Kind::index, &DeviceDetails::wBSettingCurrentIndex},
    {17, Kind::index, &DeviceDetails::wBFluorescentTypeCurrentIndex},
    {18, Kind::nonNegative, &DeviceDetails::wBAutoTypeCurrentIndex},
    {19, Kind::value, nullptr, &DeviceDetails::wBColorTemp},
    {20, Kind::value, nullptr, &DeviceDetails::wBColorAdjust},
    {21, Kind::nonNegative, &DeviceDetails::saveMediaCurrentIndex},
    {22, Kind::number, &DeviceDetails::intervalShootOnOffValue},
    {23, Kind::number, &DeviceDetails::numberOfIntervalShoots},
    {24, Kind::number, &DeviceDetails::intervalHoursCounter},
    {25, Kind::number, &DeviceDetails::intervalMinCounter},
    {26, Kind::number, &DeviceDetails::intervalSecCounter},
    {27, Kind::number, &DeviceDetails::iSIntervalAutoFoucsEnabled},
    {28, Kind::number, &DeviceDetails::isIntervalShootingUntilCancel},
    {29, Kind::nonNegative, &DeviceDetails::aE_LValue},
    {31, Kind::index, &DeviceDetails::meteringModeCurrentIndex},
    {32, Kind::index, &DeviceDetails::shadow_BoostCurrentIndex},
    {33, Kind::nonNegative, &DeviceDetails::photoShootingMode},
    {34, Kind::index, &DeviceDetails::focusAreaModeCurrentIndex},
    {35, Kind::index, &DeviceDetails::aFSubjectDetectionModeCurrentIndex},
    {36, Kind::index, &DeviceDetails::focusModeCurrentIndex},
    {37, Kind::index, &DeviceDetails::shakeDampingCurrentIndex},
    {38, Kind::nonNegative, &DeviceDetails::electronicQS},
    {39, Kind::index, &DeviceDetails::movieFileTypeCurrentIndex},
    {40, Kind::index, &DeviceDetails::movieScreenSizeCurrentIndex},
    {41, Kind::index, &DeviceDetails::videoSettingCCDDataModeCurrentIndex},
    {42, Kind::index, &DeviceDetails::movieH265ToneModeCurrentIndex},
    {43, Kind::index, &DeviceDetails::movieHRaw12bitToneModeCurrentIndex},
    {44, Kind::index, &DeviceDetails::movieProResToneModeCurrentIndex},
    {45, Kind::index, &DeviceDetails::movieProResRawHq12bitToneModeCurrentIndex},
    {47, Kind::index, &DeviceDetails::fileTypeCurrentIndex},
    {48, Kind::index, &DeviceDetails::rawImageSizeCurrentIndex},
    {49, Kind::nonNegative, &DeviceDetails::compressRAWBitMode},
    {50, Kind::index, &DeviceDetails::compressRAWExIndex},
    {51, Kind::number, &DeviceDetails::iSrawJpegTransferStatus},
    {52, Kind::index, &DeviceDetails::imageSizeCurrentIndex},
    {53, Kind::index, &DeviceDetails::slot2JpegImageSizeModeCurrentIndex},
    {54, Kind::index, &DeviceDetails::recordingMethodslot2ImageSaveModeCurrentIndex},
    {55, Kind::index, &DeviceDetails::imageSettingCCDDataModeCurrentIndex},
    {56, Kind::index, &DeviceDetails::imageColorSpaceCurrentIndex},
    {57, Kind::index, &DeviceDetails::lookProfileCurrentIndex},
    {58, Kind::index, &DeviceDetails::lookProfileHlgCurrentIndex},
    {59, Kind::number, &DeviceDetails::enableBracketing},
    {60, Kind::index, &DeviceDetails::bracketingVaryCurrentIndex},
    {61, Kind::index, &DeviceDetails::bracketingTypeCurrentIndex},
    {62, Kind::index, &DeviceDetails::sHBBracketingTypeCurrentIndex},
    {63, Kind::index, &DeviceDetails::aEBracketingStepCurrentIndex},
    {64, Kind::index, &DeviceDetails::wBBracketingStepCurrentIndex},
    {65, Kind::index, &DeviceDetails::sHBBracketingStepCurrentIndex},
    {66, Kind::nonNegative, &DeviceDetails::movieRecMicrophone_Sensitivity},
    {67, Kind::step, nullptr, &DeviceDetails::movieRecMicrophoneValue},
    {68, Kind::index, &DeviceDetails::movieAttenuatorCurrentIndex},
    {69, Kind::nonNegative, &DeviceDetails::movieRecordingZone},
    {70, Kind::nonNegative, &DeviceDetails::movieWindNoiseReduction},
    {71, Kind::index, &DeviceDetails::audioInputSelectionCurrentIndex},
    {72, Kind::index, &DeviceDetails::iSOUpperSensitivityAutoHiLimitCurrentIndex},
    {74, Kind::index, &DeviceDetails::iSOFlashUpperSensitivityAutoHiLimitCurrentIndex},
    {76, Kind::index, &DeviceDetails::iSOLowSpeedShutterLimitCurrentIndex},
    {77, Kind::index, &DeviceDetails::skinSofteningCurrentIndex},
    {78, Kind::index, &DeviceDetails::skinToneBalanceCurrentIndex},
    {81, Kind::index, &DeviceDetails::pixelShiftShootingModeCurrentIndex},
    {82, Kind::index, &DeviceDetails::pixelShiftShootingNumberOfShotsCurrentIndex},
    {83, Kind::index, &DeviceDetails::pixelShiftShootingDelayCurrentIndex},
    {84, Kind::nonNegative, &DeviceDetails::pixelShootinSecCounter},
};

} // namespace

std::optional<HsfFile> hsfOf(const DeviceDetails& d, const BuildInputs& in, std::string* error)
{
    HsfFile f;
    f.cameraName = DeviceDetails::text(d.originalName);
    f.saveFolder = in.saveFolder;
    auto put = [&](int number, double x) {
        // Truncated toward zero, as the reader expects.
        const double t = std::trunc(x);
        if (!std::isfinite(t) || t < std::numeric_limits<std::int16_t>::min()
            || t > std::numeric_limits<std::int16_t>::max()) {
            if (error)
                *error = "setting value " + std::to_string(number) + " (" + std::to_string(x)
                    + ") does not fit in the file";
            return false;
        }
        f.values[static_cast<std::size_t>(number - 1)] = static_cast<std::int16_t>(t);
        return true;
    };
    bool ok = put(1, in.movieMode.value_or(false) ? 1 : 0) && put(3, in.isBulbShoot ? 1 : 0)
        && put(6, d.isTimeFound && d.shutterTimeIndex == d.shutterSettingCurrentIndex ? 1 : 0)
        && put(kVersionValue, kFormatVersion) && put(46, !in.restore || in.restore->isVideoSettingVideoDataPCtransfer ? 1 : 0)
        && put(73,
            d.isISOFlashUpperSensitivityNoFlashFound
                    && d.iSOFlashUpperSensitivityNoFlashIndex == d.iSOFlashUpperSensitivityAutoHiLimitCurrentIndex
                ? 1
                : 0)
        && put(75,
            d.isISOLowSpeedShutterLimitAutoFound && d.iSOLowSpeedShutterLimitAutoIndex == d.iSOLowSpeedShutterLimitCurrentIndex
                ? 1
                : 0)
        && put(79, d.skinToneBalanceDataSet.lHue) && put(80, d.skinToneBalanceDataSet.lBrightness);
    for (const Source& s : kSources) {
        if (!ok)
            break;
        switch (s.kind) {
        case Kind::index:
        case Kind::nonNegative:
            ok = put(s.number, std::max<std::int32_t>(0, d.*(s.field)));
            break;
        case Kind::number:
            ok = put(s.number, d.*(s.field));
            break;
        case Kind::step:
            ok = put(s.number, (d.*(s.range)).ulValueIndex);
            break;
        case Kind::value:
            // A negative colour temperature is stored as 0; an adjustment keeps its sign.
            ok = put(s.number, s.number == 19 ? std::max(0.0, std::trunc((d.*(s.range)).currValue)) : (d.*(s.range)).currValue);
            break;
        }
    }
    if (!ok)
        return std::nullopt;
    return f;
}

HsfWrite getDeviceDataTOWrite(const DeviceDetails& d, const BuildInputs& in)
{
    std::string error;
    const auto file = hsfOf(d, in, &error);
    if (!file)
        return {{}, error};
    return writeHsf(*file);
}

} // namespace solvane::settingsfile
