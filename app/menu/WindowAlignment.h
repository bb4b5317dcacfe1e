#pragma once

#include "platform/uitypes/Geometry.h"

#include <optional>
#include <vector>

// The align-left and align-right commands as plain geometry (points,
// bottom-left origin): the main window at its narrow width against one
// screen edge, the live-view window filling the rest of that screen.
namespace solvane::menu {

struct ScreenFrames {
    platform::ui::Rect frame;
    platform::ui::Rect visible;
};

struct AlignInputs {
    std::vector<ScreenFrames> screens; // the primary first
    std::optional<platform::ui::Rect> mainFrame;
    bool view150 = false;
    bool liveViewShown = false;
};

struct AlignedFrames {
    std::optional<platform::ui::Rect> main;
    std::optional<platform::ui::Rect> liveView;
};

enum class Edge { left, right };

// None without a screen. The frames' tops lie above the visible area: the
// window system brings a titled window's top edge back onto the screen.
std::optional<AlignedFrames> alignFrames(Edge edge, const AlignInputs& in);

} // namespace solvane::menu
