#pragma once

#include "app/panes/settingpane/view/RadioRowListView.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"

#include <functional>
#include <string>
#include <string_view>

// A dialog that offers the camera's list of a setting as radio rows, in the
// camera's order, the current value's row on: the list and the current
// index are the model fields of the row's first read. A click writes the
// row's camera index; a row drawn before the list shrank writes nothing.
namespace solvane::settingpane {

struct RadioListLook {
    // A value name's row title, given the key-to-text lookup.
    std::function<std::string(std::string_view name, const std::function<std::string(std::string_view)>& text)>
        rowTitle {};
    // The heading's key by side; unset: the row's title key.
    std::function<std::string_view(bool movieMode)> headingKey {};
};

class RadioListDialogVC : public SettingDialogVC {
public:
    RadioListDialogVC(const FrameParameters& frame, RadioListLook look, const std::string& nibName,
        DialogContext context, QWidget* parent = nullptr);

    RadioRowListView& list() const { return *list_; }
    void buttonAction(CameraIndex row);

protected:
    void viewSetUp() override;
    void setupOperations() override;
    // The heading, then the rows from the model, which the menu's undo has
    // re-read before it notifies.
    void refreshControls() override;
    // Rows alone may leave the dialog too narrow for its title, which the
    // window's own bar draws beside its buttons: the title's width and 100
    // beside it; the dialog never narrows.
    void widenForTitle();

private:
    std::vector<std::string> names() const;

    RadioListLook look_;
    RadioRowListView* list_ = nullptr;
};

} // namespace solvane::settingpane
