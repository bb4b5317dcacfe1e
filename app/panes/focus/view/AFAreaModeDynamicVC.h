#pragma once

#include "app/panes/focus/AFAreaMode.h"
#include "app/panes/settingpane/view/ListGridDialogVC.h"
#include "app/panes/settingpane/view/PopUpRowView.h"

// The AF-area-mode dialog: the camera's AF-area modes as pictogram cells
// (some with a caption under the pictogram), the current mode's name under
// the grid, and the subject-detection pop-up, shown while the camera lets the
// target be set. A pop-up choice writes the target; a cell writes the mode.
namespace solvane::settingpane {

class AFAreaModeDynamicVC : public ListGridDialogVC {
public:
    AFAreaModeDynamicVC(const std::string& nibName, DialogContext context, QWidget* parent = nullptr);

    platform::ui::Label& selectedModeTitleLabel() const { return currentNameLabel(); }
    QWidget& subjectDetectionView() const { return *subjectView_; }
    platform::ui::Label& subjectDetectionTitleLabel() const { return *subjectTitle_; }
    platform::ui::PopUpButton& personPopUp() const { return personPopUpView_->row().popUp(); }
    platform::ui::Label& personUopUpLabel() const { return personPopUpView_->row().label(); }

    void popUpAction(CameraIndex index);
    // Closes an open pop-up list (the dialog is going away).
    void cancelPopUpButtonTracking();

protected:
    void viewSetUp() override;
    void refreshControls() override;
    // A click names its cell in the log before it writes.
    void writeCell(ListPosition cell) override;
    void hideEvent(QHideEvent* e) override;
    // Posts "UpdateUINotif" only: the refresh it brings shows the camera's
    // mode, whichever setting the entry restored.
    void undoHandler(const platform::Notification& n) override;

private:
    static WriteChoice refreshedByNotification();
    void showCaptions();
    void showSubjectDetection();

    QWidget* subjectView_ = nullptr;
    platform::ui::Label* subjectTitle_ = nullptr;
    FramedPopUpRow* personPopUpView_ = nullptr;
};

std::unique_ptr<SettingDialogVC> makeAFAreaModeDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
