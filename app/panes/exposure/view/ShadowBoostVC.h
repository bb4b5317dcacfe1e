#pragma once

#include "app/panes/exposure/ShadowBoost.h"
#include "app/panes/exposure/SkinSoftening.h"
#include "app/panes/settingpane/view/RadioListDialogVC.h"

// The Shadow Boost and skin-softening dialogs: one radio row per value the camera offers on the
// side it serves.
namespace solvane::settingpane {

class ShadowBoostVC : public RadioListDialogVC {
public:
    ShadowBoostVC(const std::string& nibName, DialogContext context, QWidget* parent = nullptr)
        : RadioListDialogVC(shadowBoostDialog(), RadioListLook {shadowBoostRowTitle, {}}, nibName,
            std::move(context), parent)
    {
    }

protected:
    // The title, the rows, then the dialog's width: the title's natural width
    // and 100 beside it.
    void setupOperations() override;
};

// The skin-softening dialog: the same, its heading naming the side.
class SkinSoftingVC : public RadioListDialogVC {
public:
    SkinSoftingVC(const std::string& nibName, DialogContext context, QWidget* parent = nullptr)
        : RadioListDialogVC(skinSofteningDialog(), RadioListLook {skinSofteningRowTitle, skinSofteningDialogTitleKey},
            nibName, std::move(context), parent)
    {
    }
};

std::unique_ptr<SettingDialogVC> makeShadowBoostDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);
std::unique_ptr<SettingDialogVC> makeSkinSofteningDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
