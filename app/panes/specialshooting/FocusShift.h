#pragma once

#include "app/panes/settingpane/DialogFrame.h"

#include "app/model/DeviceDetailsTypes.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The focus-shift dialog's decisions, without widgets. The dialog writes no
// setting: it keeps the model's focus-shift switch and asks the shutter pane
// to release, which starts the series (switch on, nothing running) or stops
// the running one. Its states come from the model's two flags.
namespace solvane::settingpane {

inline constexpr std::chrono::milliseconds kFocusShiftShotsPoll {900};

const FrameParameters& focusShiftDialog();

enum class FocusShiftState { idle, switchedOn, running };
FocusShiftState focusShiftState(const bridge::DeviceDetails& d);

// What the refresh asks of the application, besides the model.
struct FocusShiftFacts {
    bool shootingGoing = false; // any shooting, a special shooting mode included
    bool captureOffered = false; // the camera offers the focus-shift capture
    bool movieMode = false;
    bool bulbOrTime = false;
    bool bracketingOn = false;
    bool selfTimer = false;
};
// The dialog closes itself when the camera cannot take a focus-shift series now.
bool focusShiftCloses(const FocusShiftFacts& f);

struct FocusShiftLook {
    std::string numberOfShots; // caption, " :", the planned shots (nothing without a camera)
    std::string focusWidth; // caption and " :2", whatever the camera's step
    std::string_view buttonKey; // start while idle, stop otherwise
    bool closeHidden = false; // while a series runs
    bool closeAllowed = true; // only while idle, or without a camera
    bool pollsShots = false; // the planned shots are read again while idle
};
FocusShiftLook focusShiftLook(const bridge::DeviceDetails* d, const std::function<std::string(std::string_view)>& text);

// The button's press: 1 becomes 0, any other value 1.
inline std::int32_t toggledFocusShiftSwitch(std::int32_t v)
{
    return v == 1 ? 0 : 1;
}

} // namespace solvane::settingpane
