/*
 * Shows the camera's current F-number and lets the arrows or slider change it. Set-up fills the
 * range display and wires its stepper; refreshes and slider moves then share one redraw from the
 * model.
 */
#pragma once

#include "app/panes/shutteraperture/Aperture.h"
#include "app/panes/shutteraperture/view/RangeDisplay.h"

#include "app/panes/settingpane/view/SettingDialogVC.h"

// The aperture dialog ("ApertureVC"): the range stepper over the camera's
// F-numbers.
namespace solvane::shutteraperture {

class ApertureVC : public settingpane::SettingDialogVC {
public:
    ApertureVC(const std::string& nibName, settingpane::DialogContext context,
        settingpane::TimerSource& timers = settingpane::TimerSource::mainLoop(), QWidget* parent = nullptr);

    // The four accessors dereference pointers that are null until viewSetUp has filled range_.
    settingpane::RangeStepperView& stepper() const { return *range_.stepper; }
    platform::ui::Label& apatureValueLabel() const { return *range_.value; }
    platform::ui::Label& apatureMinValueLabel() const { return *range_.minimum; }
    platform::ui::Label& apatureMaxValueLabel() const { return *range_.maximum; }

protected:
    void viewSetUp() override;
    void refreshControls() override;

private:
    // Does nothing without a model; an empty title text keeps the old title, and an empty list
    // disables the arrows.
    void setApertureValueLabelText();

    // Held by reference, so the source must outlive the dialog.
    settingpane::TimerSource& timers_;
    RangeDisplay range_;
};

std::unique_ptr<QWidget> makeApertureDialog(const std::string& nibName, settingpane::DialogContext context);

} // namespace solvane::shutteraperture
