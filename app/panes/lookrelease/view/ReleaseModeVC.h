#pragma once

#include "app/panes/lookrelease/ReleaseMode.h"
#include "app/panes/settingpane/view/ListGridDialogVC.h"

#include "app/controls/OnlyNumber.h"

#include "platform/ui/Stepper.h"
#include "platform/ui/TextField.h"

#include <functional>

// The release-mode dialog: the camera's modes as tiles (single, the two
// bursts and the self-timer; any other mode is a hidden item), the current
// mode named under them, and the spin box of the burst's shots or the
// self-timer's seconds. A tile writes the mode; the spin box changes only
// the application's values, each change with its undo entry.
namespace solvane::settingpane {

// What the dialog hands the application as it goes. Every member is
// required: the program's wiring implements them all, a test's fake says
// what each does.
class ReleaseModeLinks {
public:
    virtual ~ReleaseModeLinks() = default;
    // The restore record's shot count and self-timer seconds, as the dialog goes.
    virtual void storeRestore(std::int32_t shots, std::int32_t seconds) = 0;
    // Rewrites "restore.json" from the record, after the values went in.
    virtual void saveRestore() = 0;
};

class ReleaseModeVC : public ListGridDialogVC {
public:
    ReleaseModeVC(const std::string& nibName, DialogContext context, std::shared_ptr<ReleaseModeLinks> links,
        QWidget* parent = nullptr);

    platform::ui::Label& subTitleLabel() const { return currentNameLabel(); }
    platform::ui::Label& topLabel() const { return *topLabel_; }
    platform::ui::TextField& stepperMinuteValueLabel() const { return *field_; }
    platform::ui::Stepper& stepperButton() const { return *stepper_; }
    NSButton_Hover& upButton() const { return *up_; }
    NSButton_Hover& downButton() const { return *down_; }
    QWidget& stepperView() const { return *stepperView_; }
    std::int32_t minuteCounter() const { return counter_; }

    // The spin box's actions.
    void UpButtonAction() { arrow(1); }
    void DownButtonAction() { arrow(-1); }
    void stepperAction();
    void controlTextDidChange();
    void controlTextDidEndEditing();
    // The pointer enters or leaves the spin box.
    void pointerInside(bool inside);

protected:
    void viewSetUp() override;
    void writeCell(ListPosition cell) override;
    void refreshControls() override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    // A click beside the controls ends the typing.
    void mousePressEvent(QMouseEvent* e) override;
    // Up and Down in the field step the count as the arrows beside it do.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    SpinMode mode() const;
    void setdefaultslectedIndexPath(bool isTextChange);
    void setSpinBox();
    void showTiles();
    void store();
    void arrow(std::int32_t delta);
    void showCounter();
    void endEditing();

    std::shared_ptr<ReleaseModeLinks> links_;
    std::int32_t counter_ = 1;
    OnlyNumber formatter_;
    bool editing_ = false;
    bool settingUp_ = false;
    QWidget* stepperView_ = nullptr;
    platform::ui::Label* topLabel_ = nullptr;
    platform::ui::TextField* field_ = nullptr;
    platform::ui::Stepper* stepper_ = nullptr;
    NSButton_Hover* up_ = nullptr;
    NSButton_Hover* down_ = nullptr;
};

std::unique_ptr<SettingDialogVC> makeReleaseModeDialog(
    const std::string& nibName, DialogContext context, std::shared_ptr<ReleaseModeLinks> links);

} // namespace solvane::settingpane
