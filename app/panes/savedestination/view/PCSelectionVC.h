#pragma once

#include "app/panes/savedestination/SaveDestination.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"

#include <functional>

// The save-destination dialog, opened from the connection pane: three
// buttons (computer, computer and card, card). A choice writes the value,
// stores what the camera reads back and closes the dialog; while open it
// shows the state it was loaded with, repainted after an undo.
namespace solvane::settingpane {

// What the dialog hands the application; held by the write's read-back as
// well as the dialog. Required: the program's wiring implements it, a
// test's fake says what it does.
class SaveDestinationLinks {
public:
    virtual ~SaveDestinationLinks() = default;
    // Main thread, after the value read back is in the model: the restore
    // record and the movie save path follow it. Runs whether or not the
    // dialog is still there; it must not reach into the dialog.
    virtual void stored(std::int32_t readBack) = 0;
};

class PCSelectionVC : public SettingDialogVC {
public:
    PCSelectionVC(const std::string& nibName, DialogContext context, std::shared_ptr<SaveDestinationLinks> links,
        QWidget* parent = nullptr);

    NSButton_Hover& deviceButton(SaveButton b) const { return *buttons_[static_cast<std::size_t>(b)]; }
    // The stack's width as the titles left it.
    int stackViewWidth() const;

    void saveMediaSelectionButoon(SaveButton b);
    // Closes the dialog's window, as its close button does.
    void popUpAction() { closeWindow(); }

protected:
    void viewSetUp() override;
    void setupOperations() override;
    void refreshControls() override { setButtonDefaultColor(); }
    // Repaints; posts nothing.
    void undoHandler(const platform::Notification& n) override;

private:
    void setButtonDefaultColor();
    void setUIWidthLayoutConstraint();

    std::shared_ptr<SaveDestinationLinks> links_;
    std::array<NSButton_Hover*, 3> buttons_ {};
    QWidget* stack_ = nullptr;
};

std::unique_ptr<SettingDialogVC> makeSaveDestinationDialog(
    const std::string& nibName, DialogContext context, std::shared_ptr<SaveDestinationLinks> links);

} // namespace solvane::settingpane
