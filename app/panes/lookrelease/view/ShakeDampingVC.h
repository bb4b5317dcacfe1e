#pragma once

#include "RadioRowListView.h"
#include "SettingDialogVC.h"
#include "ShakeDamping.h"

// The shake-damping dialog: one radio row per value the camera offers on
// the side it serves; a click writes that row's index.
namespace solvane::settingpane {

class ShakeDampingVC : public SettingDialogVC {
public:
    ShakeDampingVC(const std::string& nibName, DialogContext context, QWidget* parent = nullptr);

    RadioRowListView& list() const { return *list_; }
    void buttonAction(CameraIndex row);

protected:
    void viewSetUp() override;
    void setupOperations() override;
    // The heading names the side; the rows come from the model, which the
    // menu's undo has re-read before it notifies.
    void refreshControls() override;

private:
    std::vector<std::string> names() const;
    RadioRowListView* list_ = nullptr;
};

std::unique_ptr<SettingDialogVC> makeShakeDampingDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
