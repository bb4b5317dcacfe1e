#pragma once

#include "app/panes/bracketing/Bracketing.h"
#include "app/panes/bracketing/view/FrameGraphView.h"

#include "app/panes/settingpane/view/DialogOpener.h"
#include "app/panes/settingpane/view/OnOffPairView.h"
#include "app/panes/settingpane/view/PopUpRowView.h"
#include "app/panes/settingpane/view/RadioRowListView.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"

// The auto-bracketing dialog: the kinds, ON and OFF, the number of shots and
// the step of the current kind, and the frame graph of what the camera holds.
// Every choice goes down the camera's road with its undo entry.
namespace solvane::settingpane {

class AutoBracketingVC : public SettingDialogVC {
public:
    // `facts` answers what the model does not hold (settable now, shooting).
    AutoBracketingVC(const std::string& nibName, DialogContext context, std::shared_ptr<BracketingFacts> facts,
        QWidget* parent = nullptr);

    RadioRowListView& kindRows() const { return *kinds_; }
    OnOffPairView& onOff() const { return *onOff_; }
    PopUpRowView& numberOfShotsPopUp() const { return *shots_; }
    PopUpRowView& stepPopUp() const { return *steps_; }
    FrameGraphView& graph() const { return *graph_; }
    // Closes the menu of either pop-up that is open.
    void cancelPopUpButtonTracking();
    // Closes the open menu of either pop-up that is disabled.
    void enablePopUpButtonTracking();
    platform::ui::Label& correctionStepTitleLabel() const { return *stepTitle_; }
    platform::ui::Label& correctionStepWidthTitleLabel() const { return *stepWidthTitle_; }
    platform::ui::Label& numberOfShotsTitleLabel() const { return *shotsTitle_; }
    QWidget& numberOfShotsFrame() const { return *shotsFrame_; }
    QWidget& stepFrame() const { return *stepsFrame_; }

protected:
    void viewSetUp() override;
    void setupOperations() override;
    void refreshControls() override;
    // An open pop-up menu goes with the dialog.
    void hideEvent(QHideEvent* e) override;

private:
    // `countsShots`: a number of shots, whose read-back sets the count of shots.
    void write(const FrameParameters* row, CameraIndex index, bool countsShots = false);

    std::shared_ptr<BracketingFacts> facts_;
    RadioRowListView* kinds_ = nullptr;
    OnOffPairView* onOff_ = nullptr;
    PopUpRowView* shots_ = nullptr;
    PopUpRowView* steps_ = nullptr;
    QWidget* shotsFrame_ = nullptr;
    QWidget* stepsFrame_ = nullptr;
    FrameGraphView* graph_ = nullptr;
    platform::ui::Label* kindTitle_ = nullptr;
    platform::ui::Label* shotsTitle_ = nullptr;
    platform::ui::Label* stepTitle_ = nullptr;
    platform::ui::Label* stepWidthTitle_ = nullptr;
    platform::ui::Label* orderTitle_ = nullptr;
};

DialogMaker autoBracketingDialogMaker(std::shared_ptr<BracketingFacts> facts);

} // namespace solvane::settingpane
