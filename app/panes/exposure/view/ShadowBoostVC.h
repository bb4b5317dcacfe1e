#pragma once

#include "app/panes/exposure/ShadowBoost.h"
#include "app/panes/exposure/SkinSoftening.h"
#include "app/panes/settingpane/view/RadioListDialogVC.h"

// The Shadow Boost and skin-softening dialogs: one radio row per value the camera offers on the
// side it serves. The title's room is the dialog's width less 100 (the close
// button, the margins): a title wider than that widens the dialog to the
// title's width and 100, which no later title narrows.
namespace solvane::settingpane {

class ShadowBoostVC : public RadioListDialogVC {
public:
    ShadowBoostVC(const std::string& nibName, DialogContext context, QWidget* parent = nullptr)
        : RadioListDialogVC(shadowBoostDialog(), RadioListLook {shadowBoostRowTitle, {}}, nibName,
            std::move(context), parent)
    {
    }

protected:
    // The title, the rows, then the dialog's width for the title.
    void setupOperations() override;
    // The rows, then the dialog's width for a long one.
    void refreshControls() override;
};

// The skin-softening dialog: the same, its heading naming the side.
class SkinSoftingVC : public RadioListDialogVC {
public:
    SkinSoftingVC(const std::string& nibName, DialogContext context, QWidget* parent = nullptr)
        : RadioListDialogVC(skinSofteningDialog(), RadioListLook {skinSofteningRowTitle, skinSofteningDialogTitleKey},
            nibName, std::move(context), parent)
    {
    }

protected:
    // The rows and the heading by side, then the dialog's width for it.
    void refreshControls() override;
};

std::unique_ptr<SettingDialogVC> makeShadowBoostDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);
std::unique_ptr<SettingDialogVC> makeSkinSofteningDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
