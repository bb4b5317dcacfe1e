#include "app/panes/settingpane/DialogOpening.h"

namespace solvane::settingpane {

PressOutcome decidePress(const FrameParameters* row, bool built, std::optional<std::string_view> showing)
{
    if (!row || !built)
        return PressOutcome::nothing;
    if (showing && *showing == row->className)
        return PressOutcome::closeShowing;
    return PressOutcome::open;
}

} // namespace solvane::settingpane
