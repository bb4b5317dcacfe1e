#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/RangeStepper.h"
#include "app/panes/settingpane/SettingTypes.h"
#include "app/panes/shutteraperture/RangeDialogs.h"

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The ISO sensitivity dialog's decisions: its rows, what each of its four
// groups shows, automatic ISO and the two limits' special choices (no flash,
// automatic lower limit). The limits' model lists leave the special value out;
// every translation between their positions and the camera's indexes goes
// through keyedDisplayList.
namespace solvane::iso {

using settingpane::CameraIndex;
using settingpane::ListPosition;

// The dialog's own row: ISO sensitivity, undo observed while it shows.
const settingpane::FrameParameters& isoDialog();
// The row of each setting the dialog writes (ISO sensitivity, the three
// limits, automatic ISO): each re-reads the whole ISO group after its write.
const settingpane::FrameParameters& isoSettingRow(std::int32_t setting);

enum class IsoGroup { first, second, flash, lower };

// The setting a group shows: in movie mode the first two change places.
std::int32_t groupSetting(IsoGroup g, bool movie);
// The model field of a setting's current camera index.
bridge::IntMember currentField(std::int32_t setting);

struct GroupView {
    // Value, lowest and highest; "-" three times for an empty list.
    shutteraperture::RangeTexts texts;
    settingpane::StepperList list;
    // Where the slider stands: the special value's stands at the last
    // ordinary value (the previous index).
    std::optional<CameraIndex> current;
    // Shown but not to be changed: the special value is current, or the
    // camera does not let the setting be set.
    bool locked = false;
    friend bool operator==(const GroupView&, const GroupView&) = default;
};
// More than six characters are drawn smaller at 150 %.
inline constexpr std::size_t kLongValueText = 6;

// `canSet`: whether the camera lets a setting (by number) be set now.
GroupView groupView(const bridge::DeviceDetails& d, IsoGroup g, bool movie,
    const std::function<bool(std::int32_t setting)>& canSet);

// The lower limit's redraw remembers its manual value while Auto is not current.
void rememberManualLowerLimit(bridge::DeviceDetails& d);

bool noFlashIsCurrent(const bridge::DeviceDetails& d);
bool lowerAutoIsCurrent(const bridge::DeviceDetails& d);

// A special choice as the user makes it: the camera index to write and the
// previous index to keep. Nothing written: the camera has no such value, or
// the list has nothing to return to.
struct LimitChoice {
    std::optional<CameraIndex> write;
    std::optional<std::int32_t> previousIndex;
    friend bool operator==(const LimitChoice&, const LimitChoice&) = default;
};
// None when the camera's list lacks the special value: the choice does nothing.
std::optional<LimitChoice> noFlashChoice(const bridge::DeviceDetails& d, bool checked);
std::optional<LimitChoice> lowerLimitChoice(const bridge::DeviceDetails& d, bool automatic);

bool autoIsoOn(const bridge::DeviceDetails& d);

// Which controls show, by mode and automatic ISO.
struct Arrangement {
    bool stillCheckBox = false;
    bool movieCheckBox = false;
    bool movieTitle = false;
    bool secondGroup = false;
    bool flashGroup = false;
    bool lowerGroup = false;
    friend bool operator==(const Arrangement&, const Arrangement&) = default;
};
Arrangement arrangement(bool movie, bool autoOn);
// The dialog's height by mode and automatic ISO: the body scrolls within it
// only in still mode with automatic ISO on.
int dialogHeight(bool movie, bool autoOn, bool view150);
// The heights of the first block (the first group with the check boxes), the
// second group and the movie title line, by mode, in points of the size shown.
struct BlockHeights {
    int firstBlock = 0;
    int secondGroup = 0;
    int movieTitle = 0;
    friend bool operator==(const BlockHeights&, const BlockHeights&) = default;
};
BlockHeights blockHeights(bool movie, bool view150);

} // namespace solvane::iso
