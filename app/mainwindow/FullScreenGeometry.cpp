/*
 * Pure calculations on plain values: nothing is stored and no window is touched, so the caller
 * must apply each result. The fold heights are looked up first and passed into the exit step,
 * together with the flags and the frame saved before entry. An absent flag equals neither true nor
 * false, so it matches no explicit test.
 */
#include "app/mainwindow/FullScreenGeometry.h"

#include "app/shared/Constants.h"

namespace solvane::panes {

using platform::ui::Rect;
using platform::ui::Size;

FoldHeights FoldHeights::at(bool view150, int osMajorVersion)
{
    // Below 11 both display sizes share one set, so view150 has no effect.
    if (osMajorVersion < 11)
        return {206, 300, 540, 520};
    return view150 ? FoldHeights {340, 438, 640, 630} : FoldHeights {266, 328, 465, 478};
}

Size fullScreenMaxContentSize(const FoldFlags& flags, const ScreenLimits& screen)
{
    constexpr double kFoldedBar = 235;
    return {screen.maxWidth, flags.isBottomArrow == true ? kFoldedBar : screen.maxHeight};
}

std::optional<Rect> screenChangedFrame(Rect frame, const ScreenLimits& screen)
{
    constexpr double kTop = 50;
    // An exact fit stays put: a 900-high frame on a 900-high screen returns nothing.
    if (screen.maxHeight <= 0 || frame.height() <= screen.maxHeight)
        return std::nullopt;
    return Rect {frame.minX(), kTop, frame.width(), screen.visibleHeight};
}

WindowedFrame leaveFullScreen(Rect full, std::optional<Rect> before, const FoldFlags& flags,
    const FoldHeights& heights, bool view150, double connectionExtra, const ScreenLimits& screen, double diffMinWidth)
{
    const double a = view150 ? 15 : 0;
    const double b = view150 ? 25 : 0;
    const auto& c = flags.isConnectionPane;
    const auto& s = flags.isShootingSetting;
    double height = full.height();
    // The bottom-bar fold wins over the pane flags: at 150 on system 11, 340 + 15 gives 355. If a
    // pane flag is absent, no branch matches and the full-screen height stays.
    if (flags.isBottomArrow == true)
        height = heights.fold + a;
    else if (c == true && s == true)
        height = Constants::main_window_MAXHeight + b;
    else if (c == false && s == false)
        height = heights.bothFolded + b;
    else if (c == true && s == false)
        height = heights.connectionFolded + b + connectionExtra;
    else if (c == false && s == true)
        height = heights.settingFolded + b;
    // A window that never entered through these steps keeps its full-screen origin.
    const Rect frame {before ? before->minX() : 20, before ? before->minY() : full.minY(),
        before ? before->width() : 400, height};

    WindowedFrame out {frame, {}};
    const double t = screen.titlebarHeight;
    // Limits are for content, so the title bar comes off: height 328 with a 22 title bar allows
    // 306.
    out.limits.max = {screen.maxWidth, s == true ? screen.maxHeight - t : height - t};
    const double minWidth = Constants::main_window_MinWidth;
    if (s == true && c == true && flags.isBottomArrow != true)
        out.limits.min = {minWidth, Constants::main_window_MinResizeHeight};
    else if (s == false)
        out.limits.min = {minWidth, height - diffMinWidth - t};
    else
        out.limits.min = {minWidth, Constants::main_window_MinResizeHeight};
    return out;
}

} // namespace solvane::panes
