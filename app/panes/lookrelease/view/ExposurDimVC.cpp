/*
 * Builds the flash compensation dialog; the frame argument goes unused because ExposurDimVC's
 * constructor takes flashCompDialog() itself.
 */
#include "app/panes/lookrelease/view/ExposurDimVC.h"

namespace solvane::settingpane {

std::unique_ptr<SettingDialogVC> makeFlashCompDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<ExposurDimVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
