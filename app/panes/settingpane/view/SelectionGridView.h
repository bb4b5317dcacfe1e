#pragma once

#include "app/panes/settingpane/SelectionGrid.h"

#include "app/panes/common/CollectionItem.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The icon or text grid: one CollectionItem per value, in rows of
// `columns`; the selected cell on over Primary_100, the others off over
// Colorsgrey_56. A click reports the cell's list position.
namespace solvane::settingpane {

struct GridCell {
    std::string title; // shown when there is no image
    std::string image; // an image name of images.table; empty: the title
    bool hidden = false; // keeps its place and its list position
};

class SelectionGridView : public QWidget {
public:
    SelectionGridView(int columns, bool view150, QWidget* parent = nullptr);

    void showCells(const std::vector<GridCell>& cells, std::optional<ListPosition> selected);
    // Only the selection changes (after a write or an undo).
    void select(std::optional<ListPosition> selected);
    std::size_t cellCount() const { return items_.size(); }
    NSButton_Hover& cellButton(std::size_t i) const { return *items_.at(i)->settingButton(); }

    // The grid area keeps the height its rows take now: a list that grows or
    // shrinks later leaves it as it is.
    void fixHeightToContent();

    void setAction(std::function<void(ListPosition)> action) { action_ = std::move(action); }
    // The text cells' title size at 100 % (the buttons add 5 points at 150 %).
    void setTitleSize(long long points) { titleSize_ = points; }

private:
    std::vector<QWidget*> buttons() const;

    int columns_;
    bool view150_;
    long long titleSize_ = 13;
    std::vector<panes::CollectionItem*> items_;
    std::function<void(ListPosition)> action_;
};

} // namespace solvane::settingpane
