/*
 * Builds one shared parameter row for the flash compensation dialog from the common compensation
 * row, then hands it out by reference.
 */
#include "app/panes/lookrelease/FlashComp.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/panes/exposure/ExposureDialogs.h"
#include "app/shared/Constants.h"

#include <array>

namespace solvane::settingpane {

namespace {

constexpr std::array kFlashCompReads {modelRead(bridge::setting::InternalFlashComp)};

FrameParameters flashCompRow()
{
    FrameParameters p = compensationRow(
        "ExposurDimVC", kFlashCompReads, "IDS_EXPOSUREDIMVC_TITLE", Constants::undoExFlashNotif, kFlashCompUsageEvent);
    p.closesInMovieMode = true;
    return p;
}

// Filled during static initialization, so static initializers in other source files must not rely
// on it.
const FrameParameters kFlashComp = flashCompRow();

} // namespace

const FrameParameters& flashCompDialog()
{
    return kFlashComp;
}

} // namespace solvane::settingpane
