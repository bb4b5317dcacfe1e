#pragma once
// The interval timer dialog's decisions without widgets: its frame row, how
// the controls follow the switch, when it closes, and each user change with
// its undo entry. Nothing here writes the camera: the shutter pane reads the
// values when it runs the series.
#include "app/bridge/AppValues.h"
#include "app/panes/interval/IntervalCounters.h"
#include "app/panes/settingpane/DialogFrame.h"
#include "app/utilities/AppState.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace interval {

// The undo numbers of the dialog's values, shared with the menu's undo table.
namespace appvalue = solvane::bridge::appvalue;

const solvane::settingpane::FrameParameters& intervalTimerDialog();

struct IntervalLook {
    bool on = false;
    std::string_view startKey;
    // The check boxes and the interval's fields (dimmed to 0.4 when not).
    bool optionsEnabled = true;
    bool intervalEditable = true;
    // Also off while the series runs until cancelled.
    bool shotsEditable = true;
    // Off at Time exposure: a series cannot start.
    bool startEnabled = true;
    bool autofocus = false;
    bool untilCancel = false;
};
// Without a camera: the look of a switch that is off.
IntervalLook intervalLook(const solvane::bridge::DeviceDetails* d);

struct CloseFacts {
    bool movieMode = false;
    std::int64_t bracketing = 0; // checkisBracketingON
    std::int64_t selfTimer = 0; // checkisSelftimerON
};
// The refresh asks to close in movie mode, HDR, bracketing and self-timer.
bool asksToClose(const solvane::bridge::DeviceDetails* d, const CloseFacts& facts);
// A switched-on timer keeps its dialog open; without a camera it always closes.
bool mayClose(const solvane::bridge::DeviceDetails* d);
// The close button hides while the series runs.
bool closeButtonHidden(const solvane::bridge::DeviceDetails* d);

// The tracking keys of the four spin boxes' hover areas.
inline constexpr std::string_view kShotsArea = "NumberOfShoot";
inline constexpr std::string_view kHoursArea = "SIH";
inline constexpr std::string_view kMinutesArea = "SIM";
inline constexpr std::string_view kSecondsArea = "SIS";
// Whether the spin box of the area `key` answers the pointer: never without a
// camera or while the series runs (entered or left, its look stays), the shots
// box only without until-cancel; an area without a known key never.
bool spinBoxFollowsPointer(const solvane::bridge::DeviceDetails* d, std::string_view key);

// Start and stop: the switch toggled; true when the photo request is to be
// posted (a camera is connected). No undo entry.
bool toggleStart(solvane::utilities::AppState& app);
// After a refresh: a switch left on with no shooting running goes off,
// unless the series this dialog asked for has not been answered yet (the
// shutter pane marks it started only once its release has run).
void dropIdleSwitch(solvane::utilities::AppState& app, bool shootingGoing);

// The ON (tag 100) and OFF (tag 101) buttons: the switch's undo entry, then
// on, or off with both options cleared. True for these two tags, whose press
// asks the shutter pane to start or stop; another tag changes nothing.
inline constexpr std::int64_t kOnTag = 100;
inline constexpr std::int64_t kOffTag = 101;
bool switchOnOff(solvane::utilities::AppState& app, std::int64_t tag);

void setAutofocus(solvane::utilities::AppState& app, bool on);
void setUntilCancel(solvane::utilities::AppState& app, bool on);

// A counter change from a rule of IntervalCounters: none changes nothing and
// registers nothing; a change registers its undo entry, then is stored.
void changeShots(solvane::utilities::AppState& app, std::optional<std::int32_t> shots);
// `shown`: the counters before the change (they also change without a camera).
void changeInterval(
    solvane::utilities::AppState& app, Unit unit, const IntervalTime& shown, std::optional<IntervalTime> next);

// Copies the seven values into the restore record and writes "restore.json";
// false when there is no record or the write failed.
bool saveToRestore(solvane::utilities::AppState& app);

} // namespace interval
