#pragma once

#include "app/liveview/window/LiveViewEnums.h"
#include "app/liveview/window/LiveViewScreenState.h"

#include <cstddef>
#include <optional>

// What the live-view screen's bar buttons decide, apart from the widgets.
namespace solvane::liveview {

// The three zoom buttons of the upper bar.
enum class ZoomStep { out, in, normal };

// The zoom index a button writes to the camera, from the current index and
// the length of the camera's zoom list: one step further along the list for
// "out" (back to 0 after the last), one step back for "in" (round to the last
// from 0), 0 for "normal". Absent while the camera lists no zoom step.
std::optional<int> nextZoomIndex(ZoomStep step, int current, std::size_t count);

// The information bar's height when unfolded, at the display size.
double unfoldedInfoBarHeight(bool view150);

// A display toggle's action: the six display switches invert, the
// information toggle folds an open bar and unfolds a folded one.
void invertDisplayToggle(UpperBarToggle toggle, LiveViewScreenState& state, bool view150);

// Turns the picture to a side: keeps the side and its angle.
void setRotationSide(LiveViewScreenState& state, roateDirectionSide side);
// The side the picture shows for a frame: the camera's orientation while
// automatic rotation is on, otherwise the side chosen last.
roateDirectionSide sideForFrame(const LiveViewScreenState& state, int headerRotation);

} // namespace solvane::liveview
