#include "app/panes/exposure/view/ShadowBoostVC.h"

namespace solvane::settingpane {

std::unique_ptr<SettingDialogVC> makeShadowBoostDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<ShadowBoostVC>(nibName, std::move(context));
}

std::unique_ptr<SettingDialogVC> makeSkinSofteningDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<SkinSoftingVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
