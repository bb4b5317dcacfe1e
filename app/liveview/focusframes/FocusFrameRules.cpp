/*
 * Turns one live-view header into coloured rectangles for drawing, using only the values passed in
 * and keeping no state. placeFocusFrames asks facesDrawn for list indexes, places each entry
 * through the mapping and colours it by its index, then adds the AF frame if wanted. The
 * navigator's zoom area shares the same corner-based placement.
 */
#include "app/liveview/focusframes/FocusFrameRules.h"

#include <cmath>

namespace solvane::liveview {

namespace {

FrameColour byFocus(std::int8_t focused, FrameColour unfocused)
{
    // Any state other than 0 and 2, negative ones included, comes out red.
    return focused == 2 ? FrameColour::green : focused == 0 ? unfocused : FrameColour::red;
}

bool finite(const Rect& r)
{
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

Rect upToWholePoints(Rect r)
{
    r.origin = {std::ceil(r.minX()), std::ceil(r.minY())};
    return r;
}

} // namespace

// The order of the checks matters: a missing connection wins over the drive status, and that over
// face recognition and focus.
FrameColour faceFrameColour(const LiveViewHeaderSnapshot& h, std::size_t index, bool wide, bool cameraConnected)
{
    if (!cameraConnected)
        return FrameColour::green;
    if (h.afDriveStatus == 1)
        return FrameColour::red;
    if (h.faceRecognition != 1 && h.faceRecognition != 2)
        return byFocus(h.focused, FrameColour::red);
    if (!wide)
        return byFocus(h.focused, h.faceRecognition == 2 ? FrameColour::white : FrameColour::yellow);
    // Wide-area modes: the first frame is the area itself, always red.
    if (index == 0)
        return FrameColour::red;
    // From index 1 on, an unfocused frame is yellow only while faceIndexRaw is not 0.
    return byFocus(h.focused, h.faceIndexRaw != 0 ? FrameColour::yellow : FrameColour::red);
}

FrameColour afFrameColour(std::int8_t focused) { return byFocus(focused, FrameColour::white); }

std::vector<std::size_t> facesDrawn(const LiveViewHeaderSnapshot& h, bool wide)
{
    if (h.faceRecognition == 1 && h.selectedFace && !wide)
        return {*h.selectedFace};
    std::vector<std::size_t> all(h.faceCount);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    return all;
}

FocusFrames placeFocusFrames(const LiveViewHeaderSnapshot& h, const CameraViewMapping& m, bool wide, bool connected,
    bool withAFFrame, bool wholePoints)
{
    const auto place = [&](const CameraFrame& f) {
        const Rect fromCorner = placedFromCorner(m, f);
        if (wholePoints)
            return upToWholePoints(fromCorner);
        // Zoomed the corner is measured from the displayed area's; the size stays as scaled.
        Rect zoomed = m.cameraToPicture(cameraRect(f));
        zoomed.size = fromCorner.size;
        return zoomed;
    };
    FocusFrames out;
    for (std::size_t i : facesDrawn(h, wide)) {
        const Rect r = place(h.face(i));
        // A displayed area of zero width or height makes the scale infinite or NaN; such frames
        // are dropped here.
        if (finite(r) && !r.isEmpty())
            out.faces.push_back({r, faceFrameColour(h, i, wide, connected)});
    }
    if (withAFFrame && h.afFrame.size.width > 0 && h.afFrame.size.height > 0) {
        const Rect r = place(h.afFrame);
        if (finite(r))
            out.af = PlacedFrame {r, afFrameColour(h.focused)};
    }
    return out;
}

// For example, a 6000x4000 area shown in a 600x400 picture at 0,0 scales by 0.1: a 600x400 frame
// centred at 3000,1000 becomes 60x40 with its corner at 270,280, since 400 - (100 + 20) = 280.
Rect placedFromCorner(const CameraViewMapping& m, const CameraFrame& f)
{
    const Rect& r = m.picture();
    const double sx = r.width() / m.shown().width();
    const double sy = r.height() / m.shown().height();
    const double w = sx * f.size.width;
    const double h = sy * f.size.height;
    const double cx = sx * (f.centreX - m.shown().minX());
    const double cy = sy * (f.centreY - m.shown().minY());
    // The camera's y runs down from the picture's top.
    return {r.minX() + (cx - w / 2), r.minY() + (r.height() - (cy + h / 2)), w, h};
}

Rect zoomAreaInView(const LiveViewHeaderSnapshot& h, const CameraViewMapping& navigator)
{
    const CameraFrame area {h.displayArea, h.displayCentreX, h.displayCentreY};
    // Rounding comes after the change to view points, so the corner is whole in the view, not
    // necessarily in the picture.
    return upToWholePoints(navigator.pictureToView(placedFromCorner(navigator, area)));
}

} // namespace solvane::liveview
