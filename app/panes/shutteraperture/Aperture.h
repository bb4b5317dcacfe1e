#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/shutteraperture/RangeDialogs.h"

#include "app/model/DeviceDetailsTypes.h"

#include <optional>
#include <string>
#include <string_view>

// The aperture dialog's decisions: its row and its texts. Its list is the
// camera's own, so a slider position is the camera index.
namespace solvane::shutteraperture {

const settingpane::FrameParameters& apertureDialog();

using ApertureTexts = RangeTexts;
// `titleText`: the title key's text. The F-numbers come without the letter F.
ApertureTexts apertureTexts(const bridge::DeviceDetails& d, std::string_view titleText);

} // namespace solvane::shutteraperture
