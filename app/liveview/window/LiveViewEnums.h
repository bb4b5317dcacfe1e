#pragma once

// The live-view screen's small value types.
namespace solvane::liveview {

// The picture surface under the pointer.
enum class TrackViewType { NoTrackView, MainView, NavigatorView };

// The command half of a power-zoom drive request.
enum class PowerZoomDriveType : int { stop = 0, start = 1 };

// The direction of a power-zoom drive; the camera counts from 1.
enum class PowerZoomDriveDirectionType : int { W = 1, T = 2 };

// The side the live picture is turned to; the camera reports its orientation
// with the same numbers.
enum class roateDirectionSide : int { defaultSide = 0, leftSide = 1, rightSide = 2, upandDownSide = 3 };

constexpr int rawValue(PowerZoomDriveType v) { return static_cast<int>(v); }
constexpr int rawValue(PowerZoomDriveDirectionType v) { return static_cast<int>(v); }
constexpr int rawValue(roateDirectionSide v) { return static_cast<int>(v); }

// The angle in degrees stored with each side (image views turn counter-clockwise).
constexpr int storedAngle(roateDirectionSide side)
{
    switch (side) {
    case roateDirectionSide::leftSide: return 90;
    case roateDirectionSide::rightSide: return 270;
    case roateDirectionSide::upandDownSide: return 180;
    case roateDirectionSide::defaultSide: break;
    }
    return 0;
}

// The side for the orientation number of a frame header: anything outside 0 to 3 is upright.
constexpr roateDirectionSide sideForOrientation(int orientation)
{
    return orientation >= 0 && orientation <= 3 ? static_cast<roateDirectionSide>(orientation)
                                                : roateDirectionSide::defaultSide;
}

} // namespace solvane::liveview
