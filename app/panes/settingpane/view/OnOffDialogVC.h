#pragma once

#include "app/panes/settingpane/OnOffDialogs.h"
#include "app/panes/settingpane/view/OnOffPairView.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"

// The on/off dialogs (AE lock "AELONVC", silent shooting "SilentShootingVC",
// Electronic QS "ElectronicIEVVC"): the frame with an ON and an OFF button.
// Their rows (OnOffDialogs) hold what differs between them.
namespace solvane::settingpane {

class OnOffDialogVC : public SettingDialogVC {
public:
    // `frame`: an on/off dialog's row (onOffDialog).
    OnOffDialogVC(const FrameParameters& frame, const std::string& nibName, DialogContext context,
        QWidget* parent = nullptr);

    NSButton_Hover& ONButton() const { return pair_->ONButton(); }
    NSButton_Hover& OFFButton() const { return pair_->OFFButton(); }
    // ONOFFButtonAction: tag 100 writes ON, 101 OFF.
    void ONOFFButtonAction(std::int64_t tag);

protected:
    void viewSetUp() override;
    void setupOperations() override;
    // Value display, then the titles.
    void refreshControls() override;

private:
    std::optional<std::int32_t> modelValue() const;
    void setValueDisplay();
    void setTitles();
    OnOffPairView* pair_ = nullptr;
};

// The on/off dialogs' views, by their rows.
std::unique_ptr<SettingDialogVC> makeOnOffDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
