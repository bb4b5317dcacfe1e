/*
 * Shows the camera's list as a grid with one cell marked and the current value named in a label
 * below. viewSetUp creates the widgets, setupOperations fills them, and later refreshes read list
 * and index from the model again. The mark lives in selected_, which a click, an undo or a refresh
 * can set, and showGrid turns list and mark into cells.
 */
#include "app/panes/settingpane/view/ListGridDialogVC.h"

#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"

namespace solvane::settingpane {

ListGridDialogVC::ListGridDialogVC(
    const FrameParameters& frame, ListGridLook look, const std::string& nibName, DialogContext context, QWidget* parent)
    : SettingDialogVC(frame, nibName, std::move(context), parent)
    , look_(std::move(look))
{
}

void ListGridDialogVC::viewSetUp()
{
    grid_ = new SelectionGridView(look_.columns, isView150(), &box());
    grid_->setAction([this](ListPosition p) { cellAction(p); });
    grid_->setTitleSize(look_.titleSize);
    contentLayout().addWidget(grid_, 0, Qt::AlignLeft);
    name_ = new platform::ui::Label(&box());
    name_->setObjectName("currentNameLabel");
    name_->setPointSize(isView150() ? 17 : 12, false);
    name_->setTextColor(platform::ui::toQColor(Palette::textColor194()));
    contentLayout().addWidget(name_);
}

void ListGridDialogVC::setupOperations()
{
    setLocatization();
    refreshControls();
    // Sized once, by the rows the list fills as the dialog loads.
    grid_->fixHeightToContent();
}

// Comes back empty when there is no model, when the first read has no list field, or when that
// field yields nothing; callers cannot tell these apart. The row needs at least one read.
std::vector<std::string> ListGridDialogVC::names() const
{
    const auto m = model();
    const auto field = frame().reads.front().list;
    if (!m || !field || !(field(*m)))
        return {};
    return *(field(*m));
}

void ListGridDialogVC::refreshControls()
{
    const auto m = model();
    // Stays true without a model: the grid is then redrawn from an empty list, while the mark and
    // the name label keep their last state.
    bool reload = true;
    if (m) {
        const std::vector<std::string> list = names();
        std::int32_t index = frame().reads.front().value(*m);
        if (index < 0 && look_.unreadableSelectsFirst)
            index = 0;
        const auto current = DisplayList::whole(static_cast<std::int32_t>(list.size())).positionOf(CameraIndex {index});
        // Asked before selected_ changes, because it compares the old mark with the new position.
        // With three names, the mark on 1 and an index of 2, markMoved is true and the mark then
        // goes to 2.
        reload = reloadsAtRefresh(index < 0 || selected_ != current);
        // A negative index (unreadable) keeps the mark where it was.
        if (index >= 0)
            selected_ = current;
        std::string_view key;
        if (list.empty())
            key = look_.emptyListKey;
        else if (current && look_.nameKey)
            key = look_.nameKey(list[static_cast<std::size_t>(current->value)]);
        name_->setText(key.empty() ? std::string() : context().text(key));
    }
    if (reload)
        showGrid();
}

void ListGridDialogVC::showGrid()
{
    const std::vector<std::string> list = names();
    std::vector<GridCell> cells;
    std::vector<ListCellFace> faces;
    for (std::size_t i = 0; i < list.size(); ++i) {
        faces.push_back(look_.face ? look_.face(list[i], isView150()) : ListCellFace {});
        const bool on = selected_ && selected_->value == static_cast<std::int32_t>(i);
        GridCell cell {list[i], on ? faces.back().selectedImage : faces.back().image};
        // With a face set, a cell whose image came out empty follows look_.unknown: title keeps
        // the name, blank clears it, hidden clears it and hides the cell as well.
        if (look_.face && cell.image.empty() && look_.unknown != ListGridLook::Unknown::title) {
            cell.title.clear();
            cell.hidden = look_.unknown == ListGridLook::Unknown::hidden;
        }
        cells.push_back(std::move(cell));
    }
    grid_->showCells(cells, selected_);
    shown_ = list;
    // Has to follow showCells, since it indexes the buttons of the cells just shown; faces and
    // cells share the list's order.
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].image.empty())
            continue;
        auto& b = grid_->cellButton(i).behaviour();
        b.ishoverImageChange = true;
        b.hoverBackgroundImage = faces[i].hoverImage;
        b.originalBackgroundImage = faces[i].image;
        b.currentBackgroundImage = faces[i].selectedImage;
    }
}

void ListGridDialogVC::undoHandler(const platform::Notification& n)
{
    const auto* value = n.find<std::int32_t>(kUndoValueKey);
    if (!look_.undoMarksEntryValue || !value) {
        SettingDialogVC::undoHandler(n);
        return;
    }
    // The entry's value is the mark, even when the menu's read-back left the
    // camera's index unreadable; the refresh that follows takes a readable one.
    selected_ = ListPosition {*value};
    // Redraws the cells only; the name label changes at the next refreshControls.
    showGrid();
    if (frame().undoPostsUpdate)
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
}

// The mark moves before the write, so a refresh that reads back the same index finds nothing
// moved, and one that still reads the old index puts the mark back.
void ListGridDialogVC::cellAction(ListPosition cell)
{
    // The cell is written as it stands: the camera answers for one past its list.
    selected_ = cell;
    writeCell(cell);
}

} // namespace solvane::settingpane
