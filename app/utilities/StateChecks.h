#pragma once

#include "AppState.h"

#include <cstdint>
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

bool checkisShootingGoing(const AppState& app);
bool checkisPhotoShootingGoing(const AppState& app);
bool checkisRecordingGoing(const AppState& app);
bool checkisVideoFileTransferStart(const AppState& app);
bool checkisLiveViewSpotWBGoing(const AppState& app);
bool checkisDeviceConnected(const AppState& app);
bool checkGet_SetCapability(const AppState& app, std::int64_t capValue, std::int64_t operationType);

// Spaces appended up to `strlength` characters (a letter with its combining marks counts once).
std::string addWhiteSpace(std::int64_t strlength, const std::string& inputStr);
// "%0.2dh%0.2dm%0.2ds" of a millisecond count.
std::string convertMiliSecToDateTime(std::int32_t milisecond);

} // namespace solvane::utilities
