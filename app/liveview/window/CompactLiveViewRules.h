#pragma once

#include "HvTROVLiveView.h"
#include "app/camera/work/ShootingInfo.h"
#include "app/model/DeviceDetailsTypes.h"

#include "platform/uitypes/Color.h"
#include "platform/uitypes/Geometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The compact live-view screen's decisions as plain functions: the grid
// pop-ups, the click-to-focus conversion, the focus and zoom areas from a
// frame header, the recording time and the release kind.
namespace solvane::liveview::compact {

using platform::ui::Point;
using platform::ui::Rect;

// "1" to "99": the grid row and column choices.
std::vector<std::string> rangeArray();

// The choices of the six pop-ups, by tag 100 to 105.
inline constexpr int kAFPopUpTag = 100, kAFNaturalPopUpTag = 101, kGridRowPopUpTag = 102, kGridColPopUpTag = 103,
                     kGridColorPopUpTag = 104, kGridThicknessPopUpTag = 105;
const std::vector<std::string>& popUpItems(int tag);

// What the screen's controls hold: the grid settings handed to the overlay
// with each frame, and the text beside each pop-up.
struct CompactControls {
    int numberofRow = 3;
    int numberOfCol = 3;
    int gridThick = 1; // the thickness pop-up shows "3" until the user picks one
    std::string gridColor = "White";
    std::array<std::string, 6> labels {"AF-S", "Natural AF-S", "3", "3", "White", "3"};
    const std::string& label(int tag) const { return labels[static_cast<std::size_t>(tag - kAFPopUpTag)]; }
};
// Applies the choice at `index` of the pop-up with `tag`; other tags change nothing.
void popUpAction(CompactControls& controls, int tag, int index);
// The grid colour for a colour name; white for any other text.
platform::ui::Color gridColorNamed(const std::string& name);

// The camera point for a click at `p` in the image view (bottom-left
// points), with the image at `image` in a view `viewHeight` high and the
// camera's display area `dispW` x `dispH`; absent outside the image.
std::optional<std::array<std::uint32_t, 2>> afPointForClick(Point p, const Rect& image, double viewHeight, double dispW,
    double dispH);

// The focus area over the image rectangle R, and the zoom area inside the
// zoom image view of frame F, from a frame header.
Rect focusAreaRect(const HvLiveViewHeader& h, const Rect& imageRect);
Rect zoomAreaRect(const HvLiveViewHeader& h, const Rect& zoomFrame);
// The overlays turn with the picture: laid over the picture's own unturned
// rectangle about the centre of `shown` (where the turned picture shows),
// then turned counter-clockwise by `degrees` about that centre.
Rect uprightPicture(const Rect& shown, double degrees);
Rect turnedAbout(const Rect& r, Point centre, double degrees);
enum class FocusColour { yellow, red, green };
FocusColour focusAreaColour(std::int8_t focused);

// The remaining movie time of a header in milliseconds (little-endian bytes).
std::uint32_t movieRemainMilliseconds(const HvLiveViewHeader& h);
// "🔴 REC m:s" for a remaining time; true in `timeUp` when under one second is left.
std::string recordingTimeText(std::uint32_t milliseconds, bool* timeUp = nullptr);

// What a press of the release button starts.
struct ReleasePlan {
    enum class Kind { bulb, interval, single, continuousLow, continuousHigh, selfTimer };
    Kind kind;
    bridge::ShootingInfo request;
    bool asynchronous = false;
    // The information line: a literal text or the key of a localised one.
    std::string infoText;
    bool infoTextIsKey = false;
    // The transfer counters the kind sets; the others are left as they are.
    std::optional<std::int64_t> totalImageShouldTransfer;
    std::optional<std::int64_t> remaningContinousImageTransfer;
    std::optional<std::int64_t> numberofImagesTransfered;
};
struct ReleaseSettings {
    bool isBulbShoot = false;
    std::uint32_t bulbShootDuration = 0;
    std::uint32_t intervalShootDuration = 0;
};
// Absent when no kind applies (no camera, no release mode, or a mode this
// screen does not release). Pure: the caller writes the flags of the kind.
std::optional<ReleasePlan> chooseRelease(const ReleaseSettings& settings, const bridge::DeviceDetails* camera);

} // namespace solvane::liveview::compact
