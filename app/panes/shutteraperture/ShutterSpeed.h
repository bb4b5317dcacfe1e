#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/KeyedReads.h"
#include "app/panes/settingpane/RangeStepper.h"
#include "app/panes/settingpane/SettingTypes.h"
#include "app/panes/shutteraperture/RangeDialogs.h"

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The shutter-speed dialog's decisions: its row, the value texts, the arrows,
// the bulb switch and the bulb duration. The model's shutter list leaves out
// "Bulb" and "Time"; every translation between its positions and the
// camera's indexes goes through shutterDisplayList.
namespace solvane::shutteraperture {

using settingpane::CameraIndex;
using settingpane::ListPosition;

const settingpane::FrameParameters& shutterSpeedDialog();

// Usage-log feature of a bulb switched on.
inline constexpr std::int32_t kBulbUsageEvent = 11506;
// The flicker-reduction text that means the camera gives none.
inline constexpr std::string_view kFlickerNone = "1/0.0";

// The decimal integer an entry's index text holds; none for anything else
// (an entry with such a text is never written).
std::optional<std::int32_t> decimalIndex(std::string_view text);

// One position per entry whose index text (under `indexKey`) is a decimal
// integer: the one translation of every keyed list the refresh builds.
settingpane::DisplayList keyedDisplayList(const bridge::KeyedList* list, std::string_view indexKey);
// An entry's text under `key`; empty when it has none.
const std::string& entryText(const bridge::KeyedEntry& e, std::string_view key);
// The value text of the entry for camera index `i`; empty when none has it.
std::string keyedValueText(const bridge::KeyedList& list, std::string_view indexKey, std::string_view valueKey,
    std::int32_t i);
settingpane::DisplayList shutterDisplayList(const bridge::KeyedList* list);


bool bulbIsCurrent(const bridge::DeviceDetails& d);
bool timeIsCurrent(const bridge::DeviceDetails& d);
// The bridge's flicker-reduction text (`FlickerShutterSource`) states a
// speed: anything but "1/0.0"; no bridge counts as one too.
bool flickerState(const std::optional<std::string>& flicker);

// A text that reads as a number of at least 1 gets the seconds sign.
std::string withSecondsSign(std::string text);

using ShutterTexts = RangeTexts;
// `titleText`: the title key's text; `flicker`: the bridge's flicker-reduction
// text, shown as it stands in that state (empty without a bridge). An empty
// list shows "-" three times and leaves the title empty (the view keeps the
// old one).
ShutterTexts shutterTexts(
    const bridge::DeviceDetails& d, std::string_view titleText, const std::optional<std::string>& flicker);

// The lighter redraw by list position: the entry at `index` as it stands
// (no seconds sign, no "Bulb", "Time" or flicker speed), the end texts, and
// the arrows reckoned by that entry's camera index (0 when its index text is
// no number), not by its position. None for an empty list or a position
// outside it.
struct LocalShutterValue {
    ShutterTexts texts; // no title: the title stays
    settingpane::ArrowStates arrows;
    friend bool operator==(const LocalShutterValue&, const LocalShutterValue&) = default;
};
std::optional<LocalShutterValue> localShutterValue(const bridge::DeviceDetails& d, std::int32_t index);

// Where the slider stands: none while the camera is at "Bulb" or "Time",
// values the list leaves out.
std::optional<CameraIndex> sliderCurrent(const bridge::DeviceDetails& d);

// A camera index as a position of the list, as the arrows and the slider
// reckon it: the "Bulb" or "Time" entry's own index (0 when it lies below
// the current speed), any other index the position of its entry (0 when no
// entry has it).
std::int32_t shutterPosition(const bridge::DeviceDetails& d, std::int32_t cameraIndex);
// The arrows over the current speed, "Time" included; all off for an empty list.
settingpane::ArrowStates shutterArrowStates(const bridge::DeviceDetails& d);
// The camera index an arrow writes; none when it writes nothing. From
// "Time" the right arrows go forward by camera index, skipping "Bulb".
std::optional<CameraIndex> shutterArrowTarget(const bridge::DeviceDetails& d, settingpane::StepperArrow a);
// Where the slider is put outside the flicker-reduction state (in it the
// slider stays); none: it stays where it is, as in "Bulb". In "Time" one
// past its camera index.
std::optional<std::int32_t> shutterSliderValue(const bridge::DeviceDetails& d);

// The bulb check box as the user leaves it.
struct BulbSwitch {
    // The shutter speed to write; none: nothing (the box is refused).
    std::optional<CameraIndex> write;
    // The index to come back to when bulb is switched off again.
    std::optional<std::int32_t> previousIndex;
    bool isBulbShoot = false;
    bool countsUsage = false;
    // The box goes back off: the camera cannot take bulb now.
    bool refused = false;
    friend bool operator==(const BulbSwitch&, const BulbSwitch&) = default;
};
BulbSwitch bulbSwitch(const bridge::DeviceDetails& d, bool checked, bool manualExposure);

// The shutter speed's usage-log feature; a flicker-reduction move counts it too.
inline constexpr std::int32_t kShutterUsageEvent = 11505;

// A move of the flicker-reduction speed as the camera takes it: a number of
// steps in one request (three for a double arrow, never three requests) and
// a direction, 1 from the left arrows and 0 from the right ones.
struct FlickerMove {
    std::uint32_t steps = 1;
    std::uint32_t direction = 0;
    friend bool operator==(const FlickerMove&, const FlickerMove&) = default;
};
FlickerMove flickerMove(settingpane::StepperArrow a);

// The bulb duration in the dialog: 0 min 5 s to 59 min 59 s.
struct BulbDuration {
    std::int32_t minutes = 0;
    std::int32_t seconds = 5;
    std::int32_t total() const { return minutes * 60 + seconds; }
    friend bool operator==(const BulbDuration&, const BulbDuration&) = default;
};
// What the dialog shows of a stored duration: under 5 s without a minute is
// 5 s; counts outside 0 to 59 are brought into it.
BulbDuration shownDuration(std::int32_t minutes, std::int32_t seconds);

enum class DurationButton { minuteUp, minuteDown, secondUp, secondDown };
// One press; none when the press changes nothing and registers no entry.
// Seconds carry into and borrow from the minutes.
std::optional<BulbDuration> pressDuration(BulbDuration d, DurationButton b);
// A typed minute or second count (none: the field was emptied, which keeps
// the shown value). `ended`: the typing ended, when seconds under 5 at no
// minute become 5; while typing they wait.
std::optional<BulbDuration> typedMinutes(BulbDuration d, std::optional<std::int32_t> typed);
std::optional<BulbDuration> typedSeconds(BulbDuration d, std::optional<std::int32_t> typed, bool ended);

} // namespace solvane::shutteraperture

#include <functional>

namespace solvane::shutteraperture {

// What the dialog hands to the rest of the application: the bulb choice and
// duration the shutter pane's release reads, the restore record's bulb
// fields, and the bulb duration's undo entries (the application's stacks,
// which clear redo and take their own lock). Every member is required: a
// bulb mark that never reaches the release is a fault, not a default.
class BulbHandOver {
public:
    virtual ~BulbHandOver() = default;
    virtual void setBulbShoot(bool bulb) = 0;
    // The application's bulb mark, which the grid's refresh sets too.
    virtual bool isBulbShoot() const = 0;
    virtual void setBulbDuration(std::uint32_t seconds) = 0;
    virtual void storeRestore(std::int64_t minutes, std::int64_t seconds) = 0;
    virtual void registerUndo(std::int32_t setting, std::int32_t seconds, const std::string& notification) = 0;
    // Moves the flicker-reduction speed on the camera's road and hands back,
    // on the main thread, the record the camera then gives; the road's step
    // posts "UpdateUINotif" after it.
    virtual void moveFlicker(FlickerMove move, std::function<void(const bridge::HvTROVStringStep&)> readBack) = 0;
    // Counts one use of a usage-log feature.
    virtual void countUsage(std::int32_t feature) = 0;
};

// Where the dialog reads the flicker-reduction speed: the bridge's own text,
// as the grid's cell shows it; none without a bridge. The model's record is
// no stand-in: a failed read empties it while the bridge keeps the text it
// last read.
class FlickerShutterSource {
public:
    virtual ~FlickerShutterSource() = default;
    virtual std::optional<std::string> flickerShutter() = 0;
};

} // namespace solvane::shutteraperture
