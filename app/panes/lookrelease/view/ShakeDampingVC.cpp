/*
 * Supplies the shared radio-list dialog with the shake-damping table, row titles and title key;
 * the only behaviour added is a width adjustment after each refresh.
 */
#include "app/panes/lookrelease/view/ShakeDampingVC.h"

namespace solvane::settingpane {

ShakeDampingVC::ShakeDampingVC(const std::string& nibName, DialogContext context, QWidget* parent)
    : RadioListDialogVC(shakeDampingDialog(), RadioListLook {shakeDampingRowTitle, shakeDampingDialogTitleKey},
        nibName, std::move(context), parent)
{
}

void ShakeDampingVC::refreshControls()
{
    RadioListDialogVC::refreshControls();
    // Comes after the base refresh, so the width follows the heading just set.
    widenForTitle();
}

std::unique_ptr<SettingDialogVC> makeShakeDampingDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<ShakeDampingVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
