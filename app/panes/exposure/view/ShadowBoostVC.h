#pragma once

#include "RadioListDialogVC.h"
#include "ShadowBoost.h"

// The Shadow Boost dialog: one radio row per value the camera offers on the
// side it serves.
namespace solvane::settingpane {

class ShadowBoostVC : public RadioListDialogVC {
public:
    ShadowBoostVC(const std::string& nibName, DialogContext context, QWidget* parent = nullptr)
        : RadioListDialogVC(shadowBoostDialog(), RadioListLook {shadowBoostRowTitle, {}}, nibName,
            std::move(context), parent)
    {
    }
};

std::unique_ptr<SettingDialogVC> makeShadowBoostDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
