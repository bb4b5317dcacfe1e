#pragma once

#include "app/utilities/AppState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Whether the camera is busy, whether a capability may be read or set now,
// and two small text helpers the live-view screen uses.
namespace solvane::utilities {

enum class OperationType : int { OperationType_Get = 1, OperationType_Set = 2 };
enum class LiveViewWBStatus : int { Off = 0, On = 1 };
enum class HDMIRecStatus : int { none = 0, standby = 1, recording = 2 };
enum class LiveTemperatureStatus : int { normal = 0, low = 1, middle = 2, high = 3, Countdown = 4 };
enum class SpotWBStatus : int {
    SpotWBStatusUnknown = -1,
    SpotWBStatusOff = 0,
    SpotWBStatusWaitingToMeasure = 1,
    SpotWBStatusMeasuring = 2,
    SpotWBStatusMeasured = 3,
    SpotWBStatusMeasuringFailed = 4,
};
std::optional<OperationType> operationTypeFromRaw(std::int64_t raw);
std::optional<SpotWBStatus> spotWBStatusFromRaw(std::int64_t raw);

// A start flag, the mirror-up status or a special mode of `camera` is on;
// false without a camera.
bool anyShootingGoing(const bridge::DeviceDetails* camera);
bool shootingGoing(const AppState& app);
bool checkisPhotoShootingGoing(const AppState& app);
// The camera a shooting check reads, asked for again before each value: the
// special-mode index first, then the flags in order. A camera that goes away
// midway leaves the values after it unset.
using CameraLookup = std::function<std::shared_ptr<const bridge::DeviceDetails>()>;
bool shootingGoing(const CameraLookup& camera);
bool checkisPhotoShootingGoing(const CameraLookup& camera);
bool checkisRecordingGoing(const AppState& app);
bool checkisVideoFileTransferStart(const AppState& app);
bool checkisLiveViewSpotWBGoing(const AppState& app);
bool checkisDeviceConnected(const AppState& app);
bool checkGet_SetCapability(const AppState& app, std::int64_t capValue, std::int64_t operationType);

// Questions about the connected camera's model; without a model each gives
// its "off" answer (false, 0 or -1).
bool checkISBulbTime(const AppState& app);
std::int64_t checkisBracketingON(const AppState& app);
std::int64_t checkisSelftimerON(const AppState& app);
bool checkPixelShiftON(const AppState& app);
bool checkPixelShiftIsContinue(const AppState& app);
bool checkiSOCurrentValueiSAuto(const AppState& app);
// P, S, A or M, also as the mode stored in a user setting.
bool checkExposureModeTypeiS_PSAM(const AppState& app);
// No card, no space or a card error in the selected slot.
bool checkisCardSlotEmpty(const AppState& app);
// The user-mode number of the current user setting (U1 to U3), read through
// `readUserMode` (the capability read of that setting); -1 for other modes.
std::int64_t getExposureUserModeValue(const AppState& app, const std::function<std::int32_t(std::int32_t capID)>& readUserMode);

// May the camera set this module capability now; may it start a focus-shift capture.
bool checkSetCapability(const AppState& app, std::int64_t capValue);
bool checkCapability(const AppState& app, std::int64_t capValue);
bool checkCapability_OperationFocusShootSupport(const AppState& app);

// Seconds as "hh:mm:ss" (hours not wrapped at a day, fractions dropped).
std::string convertMiliSecToTime(double interval);
struct HoursMinutesSeconds {
    std::int64_t hours, minutes, seconds;
    bool operator==(const HoursMinutesSeconds&) const = default;
};
HoursMinutesSeconds secondsToHoursMinutesSeconds(std::int64_t seconds);
// "[n]" below a thousand, "[12.3k]" from a thousand up (cut, never rounded).
std::string formatNumberTOThousandPoints(std::int64_t from);

// Spaces appended up to `strlength` characters (a letter with its combining marks counts once).
std::string addWhiteSpace(std::int64_t strlength, const std::string& inputStr);
// "%0.2dh%0.2dm%0.2ds" of a millisecond count.
std::string convertMiliSecToDateTime(std::int32_t milisecond);

} // namespace solvane::utilities
