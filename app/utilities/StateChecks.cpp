/*
 * Answers whether the connected camera is busy, and holds small conversions and text helpers. The
 * shooting checks end in shootingBusy, which reads the start flags through a lookup called again
 * for each value, so a camera that disconnects midway reads as unset from then on. The variants
 * differ in the flags they pass: one counts movie recording, the other the video transfer. The
 * AppState versions look up the connected model, the pointer version a fixed one.
 */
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

// Exactly 1 counts as on; other values read as off.
bool isSet(const bridge::DeviceDetails* camera, Flag flag) { return camera && flag(*camera) == 1; }

// The special-mode value the checks take before their flags: 0 without a
// camera or for a negative index.
std::int32_t specialModeValue(const CameraLookup& lookup)
{
    const auto camera = lookup();
    const std::int32_t index = camera ? camera->specialShooting().specialShootingModeCurrentIndex.value() : 0;
    return index > 0 ? index : 0;
}

// An empty flag is left out, and no camera is asked for it.
bool anySet(const CameraLookup& lookup, std::initializer_list<Flag> flags)
{
    // The pointer from lookup() is held until the whole condition is evaluated, so the model
    // outlives the read of its flag.
    for (Flag f : flags)
        if (f && isSet(lookup().get(), f))
            return true;
    return false;
}

// The special-mode index, then the start flags with `third` after the
// self-timer's, then the index's own test, then `last`.
bool shootingBusy(const CameraLookup& camera, Flag third, Flag last)
{
    // Read before the flags although it is tested after them, which keeps the order of reads
    // fixed; the last flag is asked for only when everything before it is off.
    const std::int32_t special = specialModeValue(camera);
    namespace f = bridge::fields;
    return anySet(camera,
               {f::isIntervalShootingStart, f::isSelfTimeShootStart, third, f::isBlubShootStart,
                   f::isContinousShootingStart, f::isSingleShootStart, f::isShootStartOnCamera,
                   f::isFocusShiftShootingStart, f::isPixelShiftShootingStart, f::mirrorUpStatus})
        || special != 0 || anySet(camera, {last});
}

// Wraps a borrowed pointer without owning it: the result tests true for a non-null camera but
// never deletes it, so the caller must keep the model alive while it is used.
std::shared_ptr<const bridge::DeviceDetails> unowned(const bridge::DeviceDetails* camera)
{
    return {std::shared_ptr<const bridge::DeviceDetails> {}, camera};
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

bool shootingGoing(const CameraLookup& camera)
{
    return shootingBusy(camera, bridge::fields::isMovieRecordingStart, {});
}

bool checkisPhotoShootingGoing(const CameraLookup& camera)
{
    return shootingBusy(camera, {}, bridge::fields::isMovieRecordingVideoTransferStart);
}

bool anyShootingGoing(const bridge::DeviceDetails* camera)
{
    return shootingGoing([held = unowned(camera)] { return held; });
}

bool shootingGoing(const AppState& app)
{
    return shootingGoing([&app] { return std::shared_ptr<const bridge::DeviceDetails>(app.connectedDeviceDetails); });
}

bool checkisPhotoShootingGoing(const AppState& app)
{
    return checkisPhotoShootingGoing(
        [&app] { return std::shared_ptr<const bridge::DeviceDetails>(app.connectedDeviceDetails); });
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
    // Operation 0 asks with value 1, operation 1 with 2 and any other number with 4.
    const std::uint32_t bit = operationType == 0 ? 1u : operationType == 1 ? 2u : 4u;
    return app.services().checkCapability(static_cast<std::int32_t>(capValue), bit);
}

std::string addWhiteSpace(std::int64_t strlength, const std::string& inputStr)
{
    std::string out = inputStr;
    // Text already at or over the length is returned unchanged; "ab" with length 4 gains two
    // spaces.
    for (auto n = static_cast<std::int64_t>(userCharacterCount(inputStr)); n < strlength; ++n)
        out += ' ';
    return out;
}

std::string convertMiliSecToDateTime(std::int32_t milisecond)
{
    // Cuts the fraction: 3725900 gives 3725 seconds and so "01h02m05s". Hours are not wrapped at a
    // day.
    const std::int32_t seconds = milisecond / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%.2dh%.2dm%.2ds", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

} // namespace solvane::utilities
