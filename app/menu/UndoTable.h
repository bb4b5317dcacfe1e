#pragma once

#include "app/bridge/AppValues.h"
#include "app/model/SettingNumbers.h"
#include "app/model/SettingRow.h"

#include <cstdint>
#include <span>
#include <string_view>

// Every setting that Undo and Redo know, one row each: where its present
// value is captured from, how a stored value goes back (and what is re-read
// after it), and the notification that tells its pane. The rows are the
// capture and the re-apply in one place, so a setting cannot have one
// without the other.
namespace solvane::menu {

// The application values' undo numbers are the bridge's.
namespace appvalue = bridge::appvalue;

// Where the present value comes from, and the type it is stored in.
enum class Capture {
    modelInt,          // int32 model field (index, flag or count)
    rangeIndex,        // int32, the range's current step
    rangeValue,        // double, the range's current value
    skinToneSet,       // the whole skin-tone record
    transferFolder,    // text, the facade's transfer location
    bulbSeconds,       // int64, the whole bulb time
    intervalSeconds,   // int64, the whole interval
    photoTransfer,     // bool, the restore record's still-image switch
    movieTransfer,     // bool, the restore record's movie switch
};

// How a stored value goes back.
enum class Reapply {
    enumIndex,
    boolean,
    unsignedInt,
    rangeStep,         // the step index, written as a double
    rangeValue,        // the value itself
    skinToneSet,
    saveDestination,
    transferFolder,
    photoTransfer,
    movieTransfer,
    modelValue,        // an application value stored in the model
    intervalTime,
    bulbTime,
};

// What is read back after the write, beyond the row's own fields.
enum class ReadExtra {
    none,
    userMode,          // the exposure mode's user-mode value
    shutterList,       // titles turned into the display list without Bulb and Time
    isoGroup,          // ISO, both high limits and the shutter-speed limit
    lookProfiles,      // HLG, look profile, the photo-side profile, the change mark
    skinToneSet,       // the record of the current skin-tone mode
    shotCountTitle,    // the title at the index as a whole number
    pixelInterval,     // the interval range and its whole seconds
    bracketingShots,   // the number of shots of the bracketing type, rebuilt
};

inline constexpr int kMaxAlsoRead = 2;

struct UndoRow {
    std::int32_t setting = 0;
    Capture capture = Capture::modelInt;
    bridge::IndexField field = nullptr;
    bridge::ListField list = nullptr;
    bridge::RangeField range = nullptr;
    std::int32_t fallback = 0;
    Reapply reapply = Reapply::enumIndex;
    // Settings re-read after this one, by their own undo rows or table rows.
    std::int32_t alsoRead[kMaxAlsoRead] = {bridge::setting::none, bridge::setting::none};
    ReadExtra extra = ReadExtra::none;
    // For shotCountTitle: the whole number lands here.
    bridge::IndexField extraField = nullptr;
    std::string_view notification {};
    // The pane takes the entry from the notification's object.
    bool postsEntry = true;
};

std::span<const UndoRow> undoRows();
const UndoRow* findUndoRow(std::int32_t setting);

} // namespace solvane::menu
