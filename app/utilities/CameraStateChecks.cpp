/*
 * Answers yes-or-no and small value questions about the connected camera from the model in
 * AppState, and formats times and counts as text. Each model check takes its own copy of the
 * connectedDeviceDetails pointer and gives a plain "no" (false, 0 or -1) without a camera. List
 * settings are judged by the label at their current index, through currentLabel. The capability
 * checks ask the services instead, and nothing here changes the state.
 */
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/utilities/StateChecks.h"

#include "app/shared/ValueLabels.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>

namespace solvane::utilities {

namespace {

using bridge::DeviceDetails;

// The current label of a list setting, or nothing when the list is empty or absent.
std::optional<std::string> currentLabel(const std::shared_ptr<bridge::TitleList>& list, std::int32_t index)
{
    // An absent or empty list gives no label whatever the index says, so callers need no check of
    // their own before comparing.
    if (!list || list->empty())
        return std::nullopt;
    return DeviceDetails::titleAt(list, index);
}

// Operation masks for the services' checkCapability: one asks whether a command can be started,
// the other whether a value can be set.
constexpr std::uint32_t kStartBit = 1;
constexpr std::uint32_t kSetBit = 4;
// The focus-shift capture command among the application's setting numbers.

bool userModeIsPSAM(std::int32_t mode)
{
    switch (static_cast<eHvUserMode>(mode)) {
    case eHvUserMode::UserMode_Program:
    case eHvUserMode::UserMode_AperturePriority:
    case eHvUserMode::UserMode_SpeedPriority:
    case eHvUserMode::UserMode_Manual:
        return true;
    default:
        return false;
    }
}

} // namespace

// An index match counts only together with its found flag. With bulb at 0 and the current index 0,
// the answer is still false while isBulbFound is false, unless the time pair matches.
bool checkISBulbTime(const AppState& app)
{
    const auto camera = app.connectedDeviceDetails;
    if (!camera)
        return false;
    return (camera->exposure().isBulbFound
               && camera->exposure().shutterBulbIndex == camera->exposure().shutterSettingCurrentIndex)
        || (camera->exposure().isTimeFound
            && camera->exposure().shutterTimeIndex == camera->exposure().shutterSettingCurrentIndex);
}

std::int64_t checkisBracketingON(const AppState& app)
{
    const auto camera = app.connectedDeviceDetails;
    return camera ? camera->bracketing().enableBracketing : 0;
}

std::int64_t checkisSelftimerON(const AppState& app)
{
    const auto camera = app.connectedDeviceDetails;
    if (!camera)
        return 0;
    const auto label
        = currentLabel(camera->release().releaseModeSettingsArray, camera->release().releaseModeSettingCurrentIndex);
    return label && *label == ReleaseModeType::Self_Timer ? 1 : 0;
}

// Index 0 stands for off and every other index for on. The list must have entries, so an index
// kept beside an empty list does not count as on.
bool checkPixelShiftON(const AppState& app)
{
    const auto camera = app.connectedDeviceDetails;
    return camera && camera->pixelShift().pixelShiftShootingModeArray
        && !camera->pixelShift().pixelShiftShootingModeArray->empty()
        && camera->pixelShift().pixelShiftShootingModeCurrentIndex != 0;
}

// Narrower than checkPixelShiftON: only index 2 passes, so whenever this is true that one is true
// as well.
bool checkPixelShiftIsContinue(const AppState& app)
{
    const auto camera = app.connectedDeviceDetails;
    return camera && camera->pixelShift().pixelShiftShootingModeArray
        && !camera->pixelShift().pixelShiftShootingModeArray->empty()
        && camera->pixelShift().pixelShiftShootingModeCurrentIndex == 2;
}

bool checkiSOCurrentValueiSAuto(const AppState& app)
{
    const auto camera = app.connectedDeviceDetails;
    if (!camera)
        return false;
    const auto label = currentLabel(camera->exposure().isoSettingsArray, camera->exposure().isoSettingCurrentIndex);
    return label && *label == "Auto";
}

// The label decides first. A label outside the four modes falls through to userModeValue, the mode
// number kept for such an entry; without a label that number is not consulted.
bool checkExposureModeTypeiS_PSAM(const AppState& app)
{
    const auto camera = app.connectedDeviceDetails;
    if (!camera)
        return false;
    const auto label
        = currentLabel(camera->exposure().exposureSettingsArray, camera->exposure().exposureSettingCurrentIndex);
    if (!label)
        return false;
    for (std::string_view mode : {ExposureModeType::Program, ExposureModeType::AperturePriority,
             ExposureModeType::SpeedPriority, ExposureModeType::Manual})
        if (*label == mode)
            return true;
    // A negative number is turned away before the cast; -1 is also what getExposureUserModeValue
    // answers when it has no mode to give.
    return camera->exposure().userModeValue >= 0 && userModeIsPSAM(camera->exposure().userModeValue);
}

// False covers both a usable slot and no camera at all, so it does not by itself prove that a card
// is there.
bool checkisCardSlotEmpty(const AppState& app)
{
    const auto camera = app.connectedDeviceDetails;
    if (!camera)
        return false;
    switch (static_cast<HvTROVSelectedSlot>(camera->image().selectedSlotValue)) {
    case HvTROVSelectedSlot::kHVTROVSelectedSlot_NoCard:
    case HvTROVSelectedSlot::kHVTROVSelectedSlot_NoSpace:
    case HvTROVSelectedSlot::kHVTROVSelectedSlot_CardError:
        return true;
    default:
        return false;
    }
}

// Asks through readUserMode rather than taking the model's userModeValue, and stores nothing. The
// answer is -1 without a camera, a label or a reader, or when userModeSettingOf knows no setting
// for the label.
std::int64_t getExposureUserModeValue(const AppState& app, const std::function<std::int32_t(std::int32_t)>& readUserMode)
{
    const auto camera = app.connectedDeviceDetails;
    if (!camera)
        return -1;
    const auto label
        = currentLabel(camera->exposure().exposureSettingsArray, camera->exposure().exposureSettingCurrentIndex);
    if (!label || !readUserMode)
        return -1;
    const auto capID = userModeSettingOf(*label);
    return capID ? readUserMode(*capID) : -1;
}

bool checkSetCapability(const AppState& app, std::int64_t capValue)
{
    return app.services().checkCapability(static_cast<std::int32_t>(capValue), kSetBit);
}

bool checkCapability(const AppState& app, std::int64_t capValue) { return checkSetCapability(app, capValue); }

// The application's number is mapped to the module's capability first, because checkCapability
// compares against the camera's own list. The start bit is asked, as this is a command and not a
// value to set.
bool checkCapability_OperationFocusShootSupport(const AppState& app)
{
    auto& services = app.services();
    return services.checkCapability(services.mapCapValue(bridge::setting::CaptureFocusShiftAsync), kStartBit);
}

// The interval is taken in seconds, despite the name, and its fraction is dropped: 3725.9 becomes
// 3725 and gives "01:02:05". Hours do not wrap at a day, so 90000 gives "25:00:00".
std::string convertMiliSecToTime(double interval)
{
    const auto s = static_cast<std::int64_t>(interval);
    char text[64];
    // A precision, not a zero-padded width: a negative part keeps two digits ("-05").
    std::snprintf(text, sizeof text, "%.2" PRId64 ":%.2" PRId64 ":%.2" PRId64, s / 3600, (s / 60) % 60, s % 60);
    return text;
}

// Splits without rounding: 3725 leaves 125 after one hour, giving {1, 2, 5}. Division truncates
// toward zero, so -5 gives {0, 0, -5}.
HoursMinutesSeconds secondsToHoursMinutesSeconds(std::int64_t seconds)
{
    return {seconds / 3600, (seconds % 3600) / 60, (seconds % 3600) % 60};
}

// Cuts to one decimal instead of rounding: 1999 becomes 1.999, then "1.9990000", and gives
// "[1.9k]". Values under 1000, negative ones included, stay whole, as in "[999]" or "[-5000]".
std::string formatNumberTOThousandPoints(std::int64_t from)
{
    const double k = static_cast<double>(from) / 1000.0;
    if (k < 1)
        return "[" + std::to_string(from) + "]";
    // to_chars ignores the locale: the point is always ".".
    char text[400];
    // Seven decimals keep the thousandths intact, so the digit picked below is not rounded up by
    // the conversion itself.
    const auto end = std::to_chars(text, text + sizeof text, k, std::chars_format::fixed, 7).ptr;
    const std::string digits(text, end);
    const std::size_t point = digits.find('.');
    if (point == std::string::npos || point + 1 >= digits.size())
        return "[" + digits + ".0k]";
    return "[" + digits.substr(0, point) + "." + digits.substr(point + 1, 1) + "k]";
}

} // namespace solvane::utilities
