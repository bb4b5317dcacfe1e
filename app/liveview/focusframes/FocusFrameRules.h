#pragma once

#include "app/model/liveview/context/CameraViewMapping.h"
#include "app/model/liveview/context/LiveViewHeaderSnapshot.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Which of the camera's face, subject and AF-area frames the live-view screen
// draws, in which colour, and where in picture space.
namespace solvane::liveview {

enum class FrameColour { green, red, yellow, white };

// A frame of the header's list, coloured by the AF state the header reports.
// Without a camera's details the frames stay green.
FrameColour faceFrameColour(const LiveViewHeaderSnapshot& header, std::size_t index, bool wideAreaMode,
    bool cameraConnected);
// The camera's AF frame by its focus state: 0 white, 2 green, otherwise red.
FrameColour afFrameColour(std::int8_t focused);

// The list entries drawn: the selected one alone when the camera selects one
// of its faces outside the wide-area modes, otherwise every reported one.
std::vector<std::size_t> facesDrawn(const LiveViewHeaderSnapshot& header, bool wideAreaMode);

struct PlacedFrame {
    Rect picture; // in picture space
    FrameColour colour;
    friend bool operator==(const PlacedFrame&, const PlacedFrame&) = default;
};
struct FocusFrames {
    std::vector<PlacedFrame> faces;
    std::optional<PlacedFrame> af;
};
// The frames of one header through a mapping. The AF frame is drawn on the
// main picture always and on the navigator only while not zoomed (zoomed, the
// navigator shows the zoom area there instead). `wholePoints` (the picture
// not zoomed): each frame's corner goes up to whole points, its size stays.
FocusFrames placeFocusFrames(const LiveViewHeaderSnapshot& header, const CameraViewMapping& mapping, bool wideAreaMode,
    bool cameraConnected, bool withAFFrame, bool wholePoints);

// A frame in picture space where the picture shows the camera's area from
// its corner (unzoomed, or the navigator's whole area): the scale taken to
// the centre and to the size apart, the corner the scaled centre less half
// the scaled size, so that a corner on a whole point stays on it.
Rect placedFromCorner(const CameraViewMapping& mapping, const CameraFrame& frame);
// The navigator's zoom frame in its view: the area the camera displays,
// placed from the whole area's corner, its corner up to whole points.
Rect zoomAreaInView(const LiveViewHeaderSnapshot& header, const CameraViewMapping& navigator);

} // namespace solvane::liveview
