#pragma once

#include "app/panes/focus/FocusDialogs.h"
#include "app/panes/settingpane/view/ListGridDialogVC.h"

// The focus-mode dialog: the camera's modes as text cells ("AF-S", "MF"),
// its title naming the still or the movie side.
namespace solvane::settingpane {

class FocusModeVC : public ListGridDialogVC {
public:
    FocusModeVC(const std::string& nibName, DialogContext context, QWidget* parent = nullptr);
    platform::ui::Label& focusModeTitleLabel() const { return currentNameLabel(); }

protected:
    // The loading ends by queueing a refresh, whose first pass closes the
    // dialog when its setting cannot be set.
    void setupOperations() override;
    // The title follows the bridge's side at every refresh.
    void refreshControls() override;
};

std::unique_ptr<SettingDialogVC> makeFocusModeDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
