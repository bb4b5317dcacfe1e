#pragma once

#include <array>
#include <cstddef>
#include <optional>

// The upper bar fitted to the window's width, as plain functions: which of
// the seven display toggles fold into the overflow menu (the first ones in bar
// order, more the narrower the room), where the overflow button goes, and what
// the information labels, the movie time, the battery image and the power-zoom
// group do. No Qt; the screen's toolbar component applies the result.
namespace solvane::liveview::toolbar {

// The toggles in bar order, the order they fold in.
enum class BarToggle { info, virtualHorizon, highlight, grid, focusArea, search, histogram };
inline constexpr std::size_t kBarToggles = 7;

// What a pass leaves; passes start from the previous one's result, since a
// width in no band changes nothing but the overflow button.
struct UpperBarLayout {
    std::array<bool, kBarToggles> folded {};     // width 0, listed in the overflow menu
    std::array<bool, kBarToggles> entryShown {}; // the overflow panel's entries
    // The overflow button and its leading offset; the movie time's offset from centre.
    bool arrowHidden = false;
    double arrowLeading = 0, remainingTimeOffset = 0;
    // The lower bar's power-zoom group; none until a pass sets it: as the
    // screen shows it at first, whole.
    std::optional<double> zoomGroupWidth;
    bool labelsHidden = false, batteryHidden = false, menuViewHidden = true;
};

struct WidthPassInput {
    int x = 0; // the auto-rotation check box's left edge, in points
    int k = 0; // the band margin (bandMargin)
    bool view150 = false;
    bool movieMode = false;
    bool remainingTimeEmpty = true;
};

// The margin each band reaches above its lower edge: a third of the check
// box's width (truncated) plus a constant of the display size.
int bandMargin(double checkBoxWidth, bool view150);
UpperBarLayout widthLayoutPass(UpperBarLayout previous, const WidthPassInput& in);
// Before the first pass: the overflow button hides only in a very wide window.
bool forwardArrowHiddenAtLoad(double windowWidth, bool view150);

} // namespace solvane::liveview::toolbar
