#include "platform/uitypes/Geometry.h"

#include <algorithm>

namespace platform::ui {

Rect fitWindowFrame(Rect frame, const Rect& visible, const std::optional<Rect>& beside, double minimumWidth)
{
    // A cut side also moves onto the visible frame: the window system does
    // not pull a window back, so its title and bottom bar stay reachable.
    if (frame.height() > visible.height()) {
        frame.origin.y = visible.minY();
        frame.size.height = visible.height();
    }
    if (frame.width() > visible.width()) {
        frame.origin.x = visible.minX();
        frame.size.width = visible.width();
    }
    // A frame wholly above the screen is dropped to the screen's top where
    // it is, as the window system does, before anything moves it aside.
    if (frame.minY() >= visible.maxY())
        frame.origin.y = visible.maxY() - frame.height();
    const bool inside = frame.minX() >= visible.minX() && frame.maxX() <= visible.maxX()
        && frame.minY() >= visible.minY() && frame.maxY() <= visible.maxY();
    if (inside)
        return frame;
    if (beside) {
        const double right = visible.maxX() - beside->maxX(), left = beside->minX() - visible.minX();
        if (right < frame.width() && left < frame.width() && minimumWidth > 0 && std::max(left, right) >= minimumWidth)
            frame.size.width = std::max(left, right);
        if (right >= frame.width())
            frame.origin.x = beside->maxX();
        else if (left >= frame.width())
            frame.origin.x = beside->minX() - frame.width();
        frame.origin.y = beside->maxY() - frame.height();
    }
    frame.origin.x = std::clamp(frame.origin.x, visible.minX(), visible.maxX() - frame.width());
    frame.origin.y = std::clamp(frame.origin.y, visible.minY(), visible.maxY() - frame.height());
    return frame;
}

} // namespace platform::ui
