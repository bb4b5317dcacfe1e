#pragma once

#include "app/panes/settingpane/DialogFrame.h"

#include <span>
#include <string>
#include <string_view>

// What the shutter-speed and aperture dialogs share: an enumeration row of
// the frame and the texts of a value over a list.
namespace solvane::shutteraperture {

struct RangeTexts {
    std::string value;
    std::string minimum;
    std::string maximum;
    // Empty for an empty list: the view keeps the title it had.
    std::string title;
    friend bool operator==(const RangeTexts&, const RangeTexts&) = default;
};

// An enumeration setting's row: both capabilities from the setting's table
// row, the value read back after every write, the undo observer from load.
settingpane::FrameParameters enumDialogRow(std::string_view className, std::string_view titleKey,
    std::span<const camera::ModelRead> reads, std::string_view undoNotification);

} // namespace solvane::shutteraperture
