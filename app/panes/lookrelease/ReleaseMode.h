#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/ListDialogs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The release-mode dialog: its row, the mode tiles, the sub-title, and the
// spin box under them that holds the burst's number of shots or the
// self-timer's seconds (values of the application, never written to the
// camera), without widgets. The self-timer is the mode named "Self",
// wherever it stands in the camera's list.
namespace solvane::settingpane {

// The application's numbers of the two spin-box values in undo entries.
inline constexpr std::int32_t kReleaseShotsSetting = 33;
inline constexpr std::int32_t kSelfTimerSecondsSetting = 34;

// The self-timer is told by its value name in the camera's list, never by a
// position: positions move with the list the camera gives.
bool isSelfTimer(std::string_view label);

// The tile of a mode; none: the mode has no tile and its item is hidden.
struct ReleaseTileFace {
    std::string image;
    std::string selectedImage;
    std::string hoverImage;
};
std::optional<ReleaseTileFace> releaseTileFace(std::string_view label, bool view150);
// A tile's side in points; 0 for a hidden item.
double releaseTileSide(std::string_view label, bool view150);
double releaseTileSpacing(bool view150);

// The sub-title's key for the camera's current mode; empty for any other mode.
std::string_view releaseSubTitleKey(std::string_view label);

// What the spin box holds for the camera's current mode.
struct SpinMode {
    bool selfTimer = false;
    std::int32_t minimum = 2;
    std::int32_t maximum = 100;
    // Digits the field takes.
    std::int32_t maxLength = 3;
    std::string_view captionKey;
    std::int32_t setting = kReleaseShotsSetting;
};
SpinMode spinModeFor(std::string_view currentLabel);

// The value the box shows when it is set up for the mode, and what is then
// written back into the model (none: nothing). Self-timer seconds above 59
// are lowered; a shot count outside 2 to 100 is shown but not written back;
// while typing, the typed shot count stays.
struct SpinStart {
    std::int32_t counter = 0;
    std::optional<std::int32_t> writeBack;
};
SpinStart spinStart(const SpinMode& mode, std::int32_t shots, std::int32_t seconds, std::int32_t counter, bool isTextChange);

// Whether the box shows and its controls can be used; none: leave it as it
// is (no camera, an empty list).
struct SpinShown {
    bool shown = false;
    bool enabled = true;
};
std::optional<SpinShown> spinShown(const bridge::TitleList* list, std::int32_t index, bool bracketing);

// An arrow press: the new value, none at the end it points past.
std::optional<std::int32_t> spinArrowStep(const SpinMode& mode, std::int32_t counter, std::int32_t delta);

// A keystroke's typed value `v` (0 for an empty field). `store`: the counter
// is stored with its undo entry; `refresh`: the box is set up again and the
// others are told. A lone "1" in the shots field waits for more digits.
struct TypedValue {
    bool store = false;
    bool refresh = false;
    std::int32_t counter = 0;
};
TypedValue typedValue(const SpinMode& mode, std::int32_t v, std::int32_t counter);
// The end of editing: a shot count below 2 becomes 2 (stored); none otherwise.
std::optional<std::int32_t> endOfEditing(const SpinMode& mode, std::int32_t v);

// The previous value an undo entry of the box holds without a camera.
std::int32_t spinUndoDefault(const SpinMode& mode);

} // namespace solvane::settingpane
