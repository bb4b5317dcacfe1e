#include "MainMenuHooks.h"

#include "Constants.h"

#include "platform/notify/NotificationCenter.h"

#include <string>
#include <string_view>

namespace solvane::shell {

bool MainMenuHooks::run(MenuOutlet item) const
{
    switch (item) {
#define MENU_HOOK(hook, outlet)  \
    case MenuOutlet::outlet:     \
        hook();                  \
        return true;
#include "MainMenuHooks.def"
#undef MENU_HOOK
    default:
        return false;
    }
}

void MainMenuHooks::postSettingShortcuts()
{
    const auto post = [](std::string_view name) {
        return [name] { platform::NotificationCenter::defaultCenter().post(std::string(name)); };
    };
    exposurePopUpButtonAction = post(Constants::exposurePopUp_MenuShrotcutNotif);
    shutterSpeedPopUpButtonAction = post(Constants::shutterSpeedPopUp_MenuShrotcutNotif);
    shutterSpeedForwardButtonAction = post(Constants::shutterSpeedForward_MenuShrotcutNotif);
    shutterSpeedBackButtonAction = post(Constants::shutterSpeedBack_MenuShrotcutNotif);
    aperturePopUpButtonAction = post(Constants::aperturePopUp_MenuShrotcutNotif);
    apertureForwardButtonAction = post(Constants::apertureForward_MenuShrotcutNotif);
    apertureBackButtonAction = post(Constants::apertureBack_MenuShrotcutNotif);
    isoPopUpButtonAction = post(Constants::isoPopUp_MenuShrotcutNotif);
    isoForwardButtonAction = post(Constants::isoForward_MenuShrotcutNotif);
    isoBackButtonAction = post(Constants::isoBack_MenuShrotcutNotif);
    exposureCompensationPopUpButtonAction = post(Constants::exposureCompensationPopUp_MenuShrotcutNotif);
    exposureCompensationForwardButtonAction = post(Constants::exposureCompensationForward_MenuShrotcutNotif);
    exposureCompensationoBackButtonAction = post(Constants::exposureCompensationBack_MenuShrotcutNotif);
    aELockPopUpButtonAction = post(Constants::aELockPopUp_MenuShrotcutNotif);
    aELockForwardButtonAction = post(Constants::aELockForward_MenuShrotcutNotif);
    aELockBackButtonAction = post(Constants::aELockBack_MenuShrotcutNotif);
    releaseModePopUpButtonAction = post(Constants::releaseModePopUp_MenuShrotcutNotif);
    flashCompensationPopUpButtonAction = post(Constants::flashCompensationPopUp_MenuShrotcutNotif);
    flashCompensationForwardButtonAction = post(Constants::flashCompensationForward_MenuShrotcutNotif);
    flashCompensationoBackButtonAction = post(Constants::flashCompensationBack_MenuShrotcutNotif);
}

} // namespace solvane::shell
