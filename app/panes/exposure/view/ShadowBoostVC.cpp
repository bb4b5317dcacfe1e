#include "app/panes/exposure/view/ShadowBoostVC.h"

namespace solvane::settingpane {

void ShadowBoostVC::setupOperations()
{
    RadioListDialogVC::setupOperations();
    // The room beside the title holds the close button, and the window's own
    // bar draws the same title beside its buttons: rows alone would leave the
    // dialog too narrow for it.
    box().setMinimumWidth(titleLabel().sizeHint().width() + 100);
}

std::unique_ptr<SettingDialogVC> makeShadowBoostDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<ShadowBoostVC>(nibName, std::move(context));
}

std::unique_ptr<SettingDialogVC> makeSkinSofteningDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<SkinSoftingVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
