#pragma once

#include "platform/uitypes/Geometry.h"

#include <optional>

// The main window's frame and content limits around full-screen mode: on
// entering, the content is capped at the screen (or the folded bar); on
// leaving, the window gets back its origin and width and a height from the
// fold state of its panes.
namespace solvane::panes {

// The restore record's fold flags; absent without a record, so that every test fails.
struct FoldFlags {
    std::optional<bool> isBottomArrow;
    std::optional<bool> isConnectionPane;
    std::optional<bool> isShootingSetting;
};

// The window heights of the fold states at the current display size.
struct FoldHeights {
    double fold = 266;       // folded to the bottom bar
    double bothFolded = 328; // both lower panes folded
    double connectionFolded = 465;
    double settingFolded = 478;
    // The figures of a display size (a window knows its own) and system.
    static FoldHeights at(bool view150, int osMajorVersion);
};

struct ContentLimits {
    platform::ui::Size min;
    platform::ui::Size max;
};

struct ScreenLimits {
    double maxWidth = 0;  // the main screen's whole frame
    double maxHeight = 0;
    double titlebarHeight = 0;
    double visibleHeight = 0; // the main screen's visible frame (no panels or docks)
};

// The frame the window takes when the screens change: a window taller than the
// main screen moves to y = 50 and takes the visible frame's height; none when
// it still fits or there is no main screen.
std::optional<platform::ui::Rect> screenChangedFrame(platform::ui::Rect frame, const ScreenLimits& screen);

// The content's maximum size while in full screen.
platform::ui::Size fullScreenMaxContentSize(const FoldFlags& flags, const ScreenLimits& screen);

struct WindowedFrame {
    platform::ui::Rect frame;
    ContentLimits limits;
};
// The frame and limits on leaving full screen. `connectionExtra` is the
// connection pane's own height change when only it is unfolded.
WindowedFrame leaveFullScreen(platform::ui::Rect fullScreenFrame, std::optional<platform::ui::Rect> beforeFullScreen,
    const FoldFlags& flags, const FoldHeights& heights, bool view150, double connectionExtra,
    const ScreenLimits& screen, double diffMinWidth);

} // namespace solvane::panes
