#include "app/utilities/StateChecks.h"
#include "app/utilities/TextCharacters.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include <cstdio>

namespace solvane::utilities {
namespace {

using Flag = bridge::IntMember;

bool isSet(const bridge::DeviceDetails* camera, Flag flag) { return camera && flag(*camera) == 1; }

bool specialModeActive(const bridge::DeviceDetails* camera)
{
    return camera && camera->specialShooting().specialShootingModeCurrentIndex > 0;
}

bool anySet(const bridge::DeviceDetails* camera, std::initializer_list<Flag> flags)
{
    for (Flag f : flags)
        if (isSet(camera, f))
            return true;
    return false;
}

// Every shooting of stills the camera or the application runs; the movie's
// own flag differs between the two checks that use this.
bool stillShootingGoing(const bridge::DeviceDetails* camera)
{
    return anySet(camera,
               {bridge::fields::isIntervalShootingStart, bridge::fields::isSelfTimeShootStart,
                   bridge::fields::isBlubShootStart, bridge::fields::isContinousShootingStart,
                   bridge::fields::isSingleShootStart, bridge::fields::isShootStartOnCamera,
                   bridge::fields::isFocusShiftShootingStart, bridge::fields::isPixelShiftShootingStart,
                   bridge::fields::mirrorUpStatus})
        || specialModeActive(camera);
}

} // namespace

std::optional<OperationType> operationTypeFromRaw(std::int64_t raw)
{
    if (raw != 1 && raw != 2)
        return std::nullopt;
    return static_cast<OperationType>(raw);
}

std::optional<SpotWBStatus> spotWBStatusFromRaw(std::int64_t raw)
{
    if (raw < -1 || raw > 4)
        return std::nullopt;
    return static_cast<SpotWBStatus>(raw);
}

bool anyShootingGoing(const bridge::DeviceDetails* camera)
{
    return stillShootingGoing(camera) || isSet(camera, bridge::fields::isMovieRecordingStart);
}

bool checkisShootingGoing(const AppState& app) { return anyShootingGoing(app.connectedDeviceDetails.get()); }

bool checkisPhotoShootingGoing(const AppState& app)
{
    const bridge::DeviceDetails* camera = app.connectedDeviceDetails.get();
    return stillShootingGoing(camera) || isSet(camera, bridge::fields::isMovieRecordingVideoTransferStart);
}

bool checkisRecordingGoing(const AppState& app)
{
    return isSet(app.connectedDeviceDetails.get(), bridge::fields::isMovieRecordingStart);
}

bool checkisVideoFileTransferStart(const AppState& app)
{
    return isSet(app.connectedDeviceDetails.get(), bridge::fields::isMovieRecordingVideoTransferStart);
}

bool checkisLiveViewSpotWBGoing(const AppState& app)
{
    const auto camera = app.connectedDeviceDetails;
    return camera && camera->colour().isSpotWBON;
}

bool checkisDeviceConnected(const AppState& app)
{
    return app.connectedDeviceDetails != nullptr;
}

bool checkGet_SetCapability(const AppState& app, std::int64_t capValue, std::int64_t operationType)
{
    const std::uint32_t bit = operationType == 0 ? 1u : operationType == 1 ? 2u : 4u;
    return app.services().checkCapability(static_cast<std::int32_t>(capValue), bit);
}

std::string addWhiteSpace(std::int64_t strlength, const std::string& inputStr)
{
    std::string out = inputStr;
    for (auto n = static_cast<std::int64_t>(userCharacterCount(inputStr)); n < strlength; ++n)
        out += ' ';
    return out;
}

std::string convertMiliSecToDateTime(std::int32_t milisecond)
{
    const std::int32_t seconds = milisecond / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%.2dh%.2dm%.2ds", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

} // namespace solvane::utilities
