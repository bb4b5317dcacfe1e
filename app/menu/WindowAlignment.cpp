/*
 * Computes target frames for the main and live-view windows from the frames handed in, moving no
 * window itself. The target screen is settled first, then each edge has its own arithmetic; a
 * window that is absent or not shown gets no frame.
 */
#include "app/menu/WindowAlignment.h"

#include <cmath>

namespace solvane::menu {

std::optional<AlignedFrames> alignFrames(Edge edge, const AlignInputs& in)
{
    if (in.screens.empty())
        return std::nullopt;
    const double m = in.view150 ? 520.0 : 400.0;
    // Without a main window x counts as 0, so the primary screen is the target.
    const double mainX = in.mainFrame ? in.mainFrame->origin.x : 0;
    // A main window beyond the primary screen's width is on the second one; no further screen is chosen.
    const ScreenFrames& target
        = mainX > in.screens[0].visible.size.width && in.screens.size() >= 2 ? in.screens[1] : in.screens[0];
    const platform::ui::Rect& v = target.visible;

    AlignedFrames out;
    if (edge == Edge::left) {
        double left = std::trunc(target.frame.origin.x);
        if (left >= 1)
            left += 10;
        if (in.mainFrame)
            out.main = platform::ui::Rect {left, v.size.height, m, in.mainFrame->size.height};
        // With left 0, visible width 1440 and m 400, the live view starts at 401 and is 1037 wide,
        // ending at 1438.
        if (in.liveViewShown)
            out.liveView = platform::ui::Rect {left + m + 1 + (in.view150 ? 10 : 0), v.size.height,
                v.size.width - (m + (in.view150 ? 10 : 3)), v.size.height};
    } else {
        if (in.mainFrame)
            out.main = platform::ui::Rect {v.origin.x + v.size.width - m, v.size.height, m, in.mainFrame->size.height};
        if (in.liveViewShown)
            out.liveView = platform::ui::Rect {v.origin.x + 2, v.size.height, v.size.width - (m + 3), v.size.height};
    }
    return out;
}

} // namespace solvane::menu
