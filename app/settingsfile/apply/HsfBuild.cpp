/*
 * Turns the camera model, plus a few inputs the model does not hold, into a numbered list of
 * 16-bit settings and then into file bytes. The save entry point calls hsfOf and hands its result
 * to the writer. Within hsfOf the flags that need a comparison or an outside input are worked out
 * first, and a constant table then drives the plain copies. Both go through one lambda that
 * truncates, range-checks and stores. The first number that does not fit stops the work, and its
 * reason travels back instead of a file.
 */
#include "app/settingsfile/apply/HsfBuild.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include <cmath>
#include <limits>

namespace solvane::settingsfile {
namespace {

using bridge::DeviceDetails;

// How a model value becomes a file number. index and nonNegative both raise a negative to 0, so -1
// is stored as 0, while number is stored with its sign. step takes the position within a range
// record and value takes the quantity that record currently holds.
enum class Kind { index, number, nonNegative, step, value };

// One row of the copy table. The kind decides which accessor is called, without a null check:
// index, number and nonNegative need field, step and value need range. A new row must therefore
// set the accessor that matches its kind.
struct Source {
    // The file's own numbering, which starts at 1; hsfOf subtracts 1 to find the slot. A number
    // given here must not also be put by hand in hsfOf, since the later put would overwrite the
    // earlier.
    int number;
    Kind kind;
    bridge::IntMember field = nullptr;
    bridge::RangeMember range = nullptr;
};

// The values read straight from the model; the flags and the others are
// worked out in hsfOf.
constexpr Source kSources[] = {
    {2, Kind::index, bridge::fields::exposureSettingCurrentIndex},
    {4, Kind::number, bridge::fields::bulbSecondCounter},
    {5, Kind::number, bridge::fields::bulbMinuteCounter},
    {7, Kind::index, bridge::fields::shutterSettingCurrentIndex},
    {8, Kind::index, bridge::fields::apertureSettingCurrentIndex},
    {9, Kind::index, bridge::fields::isoSettingCurrentIndex},
    {10, Kind::number, bridge::fields::iSOAutoValue},
    {11, Kind::step, nullptr, bridge::fields::exposureComp},
    {12, Kind::step, nullptr, bridge::fields::internalFlashComp},
    {13, Kind::index, bridge::fields::releaseModeSettingCurrentIndex},
    {14, Kind::number, bridge::fields::numberOfReleaseShoots},
    {15, Kind::number, bridge::fields::numberOfSelfTimerSec},
    {16, Kind::index, bridge::fields::wBSettingCurrentIndex},
    {17, Kind::index, bridge::fields::wBFluorescentTypeCurrentIndex},
    {18, Kind::nonNegative, bridge::fields::wBAutoTypeCurrentIndex},
    {19, Kind::value, nullptr, bridge::fields::wBColorTemp},
    {20, Kind::value, nullptr, bridge::fields::wBColorAdjust},
    {21, Kind::nonNegative, bridge::fields::saveMediaCurrentIndex},
    {22, Kind::number, bridge::fields::intervalShootOnOffValue},
    {23, Kind::number, bridge::fields::numberOfIntervalShoots},
    {24, Kind::number, bridge::fields::intervalHoursCounter},
    {25, Kind::number, bridge::fields::intervalMinCounter},
    {26, Kind::number, bridge::fields::intervalSecCounter},
    {27, Kind::number, bridge::fields::iSIntervalAutoFoucsEnabled},
    {28, Kind::number, bridge::fields::isIntervalShootingUntilCancel},
    {29, Kind::nonNegative, bridge::fields::aE_LValue},
    {31, Kind::index, bridge::fields::meteringModeCurrentIndex},
    {32, Kind::index, bridge::fields::shadow_BoostCurrentIndex},
    {33, Kind::nonNegative, bridge::fields::photoShootingMode},
    {34, Kind::index, bridge::fields::focusAreaModeCurrentIndex},
    {35, Kind::index, bridge::fields::aFSubjectDetectionModeCurrentIndex},
    {36, Kind::index, bridge::fields::focusModeCurrentIndex},
    {37, Kind::index, bridge::fields::shakeDampingCurrentIndex},
    {38, Kind::nonNegative, bridge::fields::electronicQS},
    {39, Kind::index, bridge::fields::movieFileTypeCurrentIndex},
    {40, Kind::index, bridge::fields::movieScreenSizeCurrentIndex},
    {41, Kind::index, bridge::fields::videoSettingCCDDataModeCurrentIndex},
    {42, Kind::index, bridge::fields::movieH265ToneModeCurrentIndex},
    {43, Kind::index, bridge::fields::movieHRaw12bitToneModeCurrentIndex},
    {44, Kind::index, bridge::fields::movieProResToneModeCurrentIndex},
    {45, Kind::index, bridge::fields::movieProResRawHq12bitToneModeCurrentIndex},
    {47, Kind::index, bridge::fields::fileTypeCurrentIndex},
    {48, Kind::index, bridge::fields::rawImageSizeCurrentIndex},
    {49, Kind::nonNegative, bridge::fields::compressRAWBitMode},
    {50, Kind::index, bridge::fields::compressRAWExIndex},
    {51, Kind::number, bridge::fields::iSrawJpegTransferStatus},
    {52, Kind::index, bridge::fields::imageSizeCurrentIndex},
    {53, Kind::index, bridge::fields::slot2JpegImageSizeModeCurrentIndex},
    {54, Kind::index, bridge::fields::recordingMethodslot2ImageSaveModeCurrentIndex},
    {55, Kind::index, bridge::fields::imageSettingCCDDataModeCurrentIndex},
    {56, Kind::index, bridge::fields::imageColorSpaceCurrentIndex},
    {57, Kind::index, bridge::fields::lookProfileCurrentIndex},
    {58, Kind::index, bridge::fields::lookProfileHlgCurrentIndex},
    {59, Kind::number, bridge::fields::enableBracketing},
    {60, Kind::index, bridge::fields::bracketingVaryCurrentIndex},
    {61, Kind::index, bridge::fields::bracketingTypeCurrentIndex},
    {62, Kind::index, bridge::fields::sHBBracketingTypeCurrentIndex},
    {63, Kind::index, bridge::fields::aEBracketingStepCurrentIndex},
    {64, Kind::index, bridge::fields::wBBracketingStepCurrentIndex},
    {65, Kind::index, bridge::fields::sHBBracketingStepCurrentIndex},
    {66, Kind::nonNegative, bridge::fields::movieRecMicrophone_Sensitivity},
    {67, Kind::step, nullptr, bridge::fields::movieRecMicrophoneValue},
    {68, Kind::index, bridge::fields::movieAttenuatorCurrentIndex},
    {69, Kind::nonNegative, bridge::fields::movieRecordingZone},
    {70, Kind::nonNegative, bridge::fields::movieWindNoiseReduction},
    {71, Kind::index, bridge::fields::audioInputSelectionCurrentIndex},
    {72, Kind::index, bridge::fields::iSOUpperSensitivityAutoHiLimitCurrentIndex},
    {74, Kind::index, bridge::fields::iSOFlashUpperSensitivityAutoHiLimitCurrentIndex},
    {76, Kind::index, bridge::fields::iSOLowSpeedShutterLimitCurrentIndex},
    {77, Kind::index, bridge::fields::skinSofteningCurrentIndex},
    {78, Kind::index, bridge::fields::skinToneBalanceCurrentIndex},
    {81, Kind::index, bridge::fields::pixelShiftShootingModeCurrentIndex},
    {82, Kind::index, bridge::fields::pixelShiftShootingNumberOfShotsCurrentIndex},
    {83, Kind::index, bridge::fields::pixelShiftShootingDelayCurrentIndex},
    {84, Kind::nonNegative, bridge::fields::pixelShootinSecCounter},
};

} // namespace

// Builds the whole file in memory or returns nothing; a partly filled file never leaves this
// function. error may be null when the caller does not want the reason, and it is left untouched
// on success.
std::optional<HsfFile> hsfOf(const DeviceDetails& d, const BuildInputs& in, std::string* error)
{
    HsfFile f;
    // The name and the folder are carried over as text beside the numbers; the folder is not
    // checked here.
    f.cameraName = DeviceDetails::text(d.originalName);
    f.saveFolder = in.saveFolder;
    // Stores one numbered value and reports whether it fitted. Every number of the file passes
    // through here, so the range rule lives in one place.
    auto put = [&](int number, double x) {
        // Truncated toward zero, as the reader expects.
        const double t = std::trunc(x);
        // The test comes before the cast because converting an out-of-range double to a 16-bit
        // integer is undefined in C++. NaN and infinity fail the first part. 32767.9 truncates to
        // 32767 and is kept, while 32768 is refused.
        if (!std::isfinite(t) || t < std::numeric_limits<std::int16_t>::min()
            || t > std::numeric_limits<std::int16_t>::max()) {
            // The message shows the number before truncation, to help find the model field it came
            // from.
            if (error)
                *error = "setting value " + std::to_string(number) + " (" + std::to_string(x)
                    + ") does not fit in the file";
            return false;
        }
        // Value 1 lands in slot 0 and value 84 in slot 83.
        f.values[static_cast<std::size_t>(number - 1)] = static_cast<std::int16_t>(t);
        return true;
    };
    // The chain stops at the first put that fails, so error keeps that first reason. An unknown
    // movie mode counts as photo, and a missing restore record sets value 46 to 1. The flags 6, 73
    // and 75 compare a special entry's position with the current one only after its found flag is
    // set; otherwise a leftover position could match by chance.
    bool ok = put(1, in.movieMode.value_or(false) ? 1 : 0) && put(3, in.isBulbShoot ? 1 : 0)
        && put(6,
            d.exposure().isTimeFound && d.exposure().shutterTimeIndex == d.exposure().shutterSettingCurrentIndex ? 1
                                                                                                                 : 0)
        && put(kVersionValue, kFormatVersion)
        && put(46, !in.restore || in.restore->isVideoSettingVideoDataPCtransfer ? 1 : 0)
        && put(73,
            d.exposure().isISOFlashUpperSensitivityNoFlashFound
                    && d.exposure().iSOFlashUpperSensitivityNoFlashIndex
                        == d.exposure().iSOFlashUpperSensitivityAutoHiLimitCurrentIndex
                ? 1
                : 0)
        && put(75,
            d.exposure().isISOLowSpeedShutterLimitAutoFound
                    && d.exposure().iSOLowSpeedShutterLimitAutoIndex == d.exposure().iSOLowSpeedShutterLimitCurrentIndex
                ? 1
                : 0)
        && put(79, d.colour().skinToneBalanceDataSet.lHue) && put(80, d.colour().skinToneBalanceDataSet.lBrightness);
    // Table rows are independent of each other, so their order affects only which misfit is
    // reported first.
    for (const Source& s : kSources) {
        // Also covers a failure in the chain above: no row is read then, and the reason is not
        // overwritten.
        if (!ok)
            break;
        switch (s.kind) {
        case Kind::index:
        case Kind::nonNegative:
            // A negative index has no place in a list, so it becomes 0 here rather than a refusal;
            // only the upper limit can still refuse it.
            ok = put(s.number, std::max<std::int32_t>(0, s.field(d)));
            break;
        case Kind::number:
            ok = put(s.number, s.field(d));
            break;
        case Kind::step:
            // Stores where the value stands among the range's steps, not the value: the fourth
            // step of a range counted from 0 is stored as 3.
            ok = put(s.number, (s.range(d)).ulValueIndex);
            break;
        case Kind::value:
            // A negative colour temperature is stored as 0; an adjustment keeps its sign.
            ok = put(
                s.number, s.number == 19 ? std::max(0.0, std::trunc((s.range(d)).currValue)) : (s.range(d)).currValue);
            break;
        }
    }
    // Reached with ok false after a failed flag or a failed row; the values already stored are
    // dropped with f.
    if (!ok)
        return std::nullopt;
    return f;
}

// Joins building and encoding. On a refusal the result carries no content, just the reason, so a
// caller has to look at the reason before using the bytes.
HsfWrite getDeviceDataTOWrite(const DeviceDetails& d, const BuildInputs& in)
{
    std::string error;
    const auto file = hsfOf(d, in, &error);
    if (!file)
        return {{}, error};
    return writeHsf(*file);
}

} // namespace solvane::settingsfile
