#pragma once

#include "app/model/liveview/context/CameraViewMapping.h"
#include "app/model/liveview/context/LiveViewHeaderSnapshot.h"
#include "app/liveview/window/LiveViewEnums.h"

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the focus and zoom controls of the live-view screen decide, apart from
// the widgets and the camera.
namespace solvane::liveview {

// Power zoom: the speed sent for the title the speed label shows ("-5" to
// "+5" give 0 to 10; anything else the middle speed, 5).
std::uint32_t powerZoomSpeed(std::string_view label);

struct PowerZoomDrive {
    std::uint32_t command = 0, direction = 0, speed = 0;
    friend bool operator==(const PowerZoomDrive&, const PowerZoomDrive&) = default;
};
PowerZoomDrive powerZoomDrive(PowerZoomDriveType command, PowerZoomDriveDirectionType direction, std::string_view label);

// The focal-length bar under the power-zoom buttons: the end labels, the
// current length and the filled width.
struct FocalLengthBar {
    std::string wide, tele, current;
    double width = 0;
    friend bool operator==(const FocalLengthBar&, const FocalLengthBar&) = default;
};
FocalLengthBar focalLengthBar(const bridge::HvTROVRange* range, double fullWidth);

// The camera's AF-area mode label, when the index names one.
std::optional<std::string> focusAreaModeLabel(const bridge::DeviceDetails& d);
bool isDepthTracking(const bridge::DeviceDetails& d);
// The eleven wide-area modes draw their frames differently.
bool isWideAreaMode(const bridge::DeviceDetails& d);

// AF-point key moves: the step for a move of the screen's arrow commands,
// turned with the picture unless it follows the camera, 300 across and 400
// down when not zoomed (each with a 50 sidestep), 100 with a sidestep of 1
// when zoomed.
enum class KeyMove { up, down, left, right };
struct KeyStep {
    int dx = 0, dy = 0;
    friend bool operator==(const KeyStep&, const KeyStep&) = default;
};
KeyStep keyMoveStep(KeyMove move, bool zoomed, bool autoRotate, int rotateDirectionValue);
// The point a key move sends: from the AF centre, or the display centre
// while zoomed, held at 0.
HvPoint keyMoveTarget(KeyMove move, const LiveViewHeaderSnapshot& header, bool zoomed, bool autoRotate,
    int rotateDirectionValue);

} // namespace solvane::liveview
