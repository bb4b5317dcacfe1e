#pragma once

#include "app/panes/exposure/ExposureDialogs.h"
#include "app/panes/settingpane/view/ListGridDialogVC.h"

// The metering-mode dialog: the camera's modes as image cells, spot and AF
// spot alike but for their names.
namespace solvane::settingpane {

class MeteringModeVC : public ListGridDialogVC {
public:
    MeteringModeVC(const std::string& nibName, DialogContext context, QWidget* parent = nullptr);
    platform::ui::Label& meteringModeTitleLabel() const { return currentNameLabel(); }
};

std::unique_ptr<SettingDialogVC> makeMeteringModeDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
