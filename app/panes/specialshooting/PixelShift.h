#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/OnOffPair.h"
#include "app/panes/settingpane/PopUpRow.h"
#include "app/panes/settingpane/RadioRowList.h"
#include "app/panes/settingpane/SpinBox.h"

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The pixel-shift dialog's rows and decisions, without widgets: the mode
// (0 off, 1 once, 2 continuously; ON writes 1, OFF 0), the number of shots
// and the delay as the camera lists them, and the waiting time between shots,
// 0 to 30 s, written once a second after its last change.
namespace solvane::settingpane {

inline constexpr std::int32_t kPixelShiftOff = 0;
inline constexpr std::int32_t kPixelShiftOnce = 1;
inline constexpr SpinRange kWaitTimeRange {0, 30};
inline constexpr std::chrono::milliseconds kWaitTimeWriteDelay {1000};
// The ON and OFF buttons' tags; they write modes 1 and 0.
inline constexpr std::int64_t kPixelShiftOnTag = 101;
inline constexpr std::int64_t kPixelShiftOffTag = 102;

// The mode's row: closes in movie mode or when the mode can no longer be set.
const FrameParameters& pixelShiftDialog();
// The row of the ON and OFF writes: the dialog's, with the mode read back after every write.
const FrameParameters& pixelShiftSwitchRow();

// The writes of the two pop-ups; none while the camera has no list for them.
// What the camera holds after one sets the figure the shutter pane's series
// reads: shots or delay as the whole number its current title begins with.
std::optional<camera::SettingWrite> numberOfShotsWrite(const bridge::DeviceDetails& d, CameraIndex index);
std::optional<camera::SettingWrite> delayWrite(const bridge::DeviceDetails& d, CameraIndex index);
// The waiting time's one write after a burst of changes: no undo entry of its own.
camera::SettingWrite waitTimeWrite(std::int32_t seconds);

// The waiting time in whole seconds from the interval record just read.
void applyWaitTimeRead(bridge::DeviceDetails& d);

// Titles: three spaces and the key's text; a label without a key shows as
// it stands ("Unknown").
// A mode's title ("Once", "Continue"); empty for any other label.
std::string pixelShiftShootingTypeTitle(std::string_view label, const std::function<std::string(std::string_view)>& text);
std::string numberOfShotsTitle(std::string_view label, const std::function<std::string(std::string_view)>& text);
std::string delayTitle(std::string_view label, const std::function<std::string(std::string_view)>& text);

// "<caption>(00” - 30”)": the range is written out, whatever the language.
std::string waitTimeCaption(const std::function<std::string(std::string_view)>& text);

struct PixelShiftLook {
    bool hasModel = false;
    // ON shown selected: any mode but off, and also without a model.
    bool onSelected = true;
    OnOffLook titles;
    // The mode rows: "once" and "continue", the current one on.
    std::vector<RadioRow> rows;
    bool rowsEnabled = false;
    double rowsAlpha = 0.4;
    double tableHeight = 10;
    // The pop-ups and the waiting time; the alpha of their captions and
    // frames, none: left as they are (no camera).
    bool controlsEnabled = false;
    std::optional<double> controlsAlpha;
    // The hover arrows of the waiting time are offered.
    bool spinArrows = false;
    PopUpRowContent numberOfShots;
    PopUpRowContent delay;
    // The model's waiting time held in the range.
    std::int32_t waitTime = 0;
};
PixelShiftLook pixelShiftLook(const bridge::DeviceDetails* d, const std::function<std::string(std::string_view)>& text);

// A waiting time above the range is held at its end.
std::int32_t heldWaitTime(std::int32_t seconds);

} // namespace solvane::settingpane
