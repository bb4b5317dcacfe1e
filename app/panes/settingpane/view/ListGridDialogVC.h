#pragma once

#include "app/panes/settingpane/view/SelectionGridView.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"

#include <functional>
#include <string>
#include <string_view>

// A dialog that offers the camera's list of a setting as a grid, in the
// camera's order, with the current value's name under the title: the list
// and the current index are the model fields of the row's first read. A
// click writes the clicked entry's camera index; a cell drawn before the
// list shrank writes nothing, and an index past the list's end marks nothing.
namespace solvane::settingpane {

// What a cell shows for a value name: its images (empty: the name as text).
struct ListCellFace {
    std::string image;
    std::string selectedImage;
    std::string hoverImage;
};

struct ListGridLook {
    int columns = 4;
    // By value name and display size; unset: text cells.
    std::function<ListCellFace(std::string_view name, bool view150)> face {};
    // The key of the current value's name; empty: no name.
    std::function<std::string_view(std::string_view name)> nameKey {};
    // The key shown while the camera's list is empty.
    std::string_view emptyListKey {};
    // The title size of text cells at 100 %.
    long long titleSize = 13;
    // How a cell shows a name its face has no image for (with a face set).
    enum class Unknown { title, blank, hidden };
    Unknown unknown = Unknown::title;
    // An unreadable current index (negative) marks the first cell; otherwise
    // the mark stays where it was.
    bool unreadableSelectsFirst = false;
    // An undo marks the menu's entry's "Value" and rebuilds the grid; unset
    // (or an entry without a 32-bit value): the refresh from the model.
    bool undoMarksEntryValue = false;
};

class ListGridDialogVC : public SettingDialogVC {
public:
    ListGridDialogVC(const FrameParameters& frame, ListGridLook look, const std::string& nibName,
        DialogContext context, QWidget* parent = nullptr);

    SelectionGridView& grid() const { return *grid_; }
    platform::ui::Label& currentNameLabel() const { return *name_; }
    std::optional<ListPosition> selected() const { return selected_; }

    void cellAction(ListPosition cell);

protected:
    // The write of a click on a cell of the current list; by default at once.
    virtual void writeCell(ListPosition cell) { writeValue(cell.value); }
    // The list the grid shows now (the row's first read).
    std::vector<std::string> names() const;
    void viewSetUp() override;
    void setupOperations() override;
    // Also the undo's refresh where the look does not mark the entry's value:
    // the menu has re-read the model by then.
    void refreshControls() override;
    void undoHandler(const platform::Notification& n) override;
    // Whether a refresh with a camera rebuilds the grid; `markMoved`: the
    // camera's index is not the cell marked. By default every refresh does.
    virtual bool reloadsAtRefresh(bool /*markMoved*/) const { return true; }
    // Rebuilds every cell from the list and the mark.
    void showGrid();
    // The list the cells were last built from.
    const std::vector<std::string>& shownNames() const { return shown_; }

private:
    ListGridLook look_;
    SelectionGridView* grid_ = nullptr;
    platform::ui::Label* name_ = nullptr;
    std::optional<ListPosition> selected_;
    std::vector<std::string> shown_;
};

} // namespace solvane::settingpane
