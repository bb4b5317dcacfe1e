#pragma once

#include "app/panes/lookrelease/ShakeDamping.h"
#include "app/panes/settingpane/view/RadioListDialogVC.h"

// The shake-damping dialog: one radio row per value the camera offers on
// the side it serves, the heading naming that side.
namespace solvane::settingpane {

class ShakeDampingVC : public RadioListDialogVC {
public:
    ShakeDampingVC(const std::string& nibName, DialogContext context, QWidget* parent = nullptr);

protected:
    // The rows and the heading by side, then the dialog's width for it.
    void refreshControls() override;
};

std::unique_ptr<SettingDialogVC> makeShakeDampingDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
