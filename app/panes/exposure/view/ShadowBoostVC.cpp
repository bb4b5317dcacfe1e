#include "app/panes/exposure/view/ShadowBoostVC.h"

namespace solvane::settingpane {

namespace {

void widenForTitle(SettingDialogVC& d)
{
    // Rows alone would leave the dialog too narrow for its title, and the
    // window's own bar draws the same title beside its buttons.
    const int needed = d.titleLabel().sizeHint().width() + 100;
    if (d.box().minimumWidth() < needed)
        d.box().setMinimumWidth(needed);
}

} // namespace

void ShadowBoostVC::setupOperations()
{
    RadioListDialogVC::setupOperations();
    widenForTitle(*this);
}

void SkinSoftingVC::refreshControls()
{
    RadioListDialogVC::refreshControls();
    widenForTitle(*this);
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
