/*
 * Fills a grid of buttons from a list of cells and reports a click as the cell's position in that
 * list. A refill discards the old items and builds new ones, then marks the selection through the
 * same select that can later change it alone. The stored items keep the list's order, so one index
 * serves as position, tag and place in the grid.
 */
#include "app/panes/settingpane/view/SelectionGridView.h"

#include "app/panes/settingpane/view/ControlColours.h"
#include "app/shared/Palette.h"

#include "platform/ui/Keyboard.h"

#include <QGridLayout>

namespace solvane::settingpane {

// At least one column, since showCells divides by the count.
SelectionGridView::SelectionGridView(int columns, bool view150, QWidget* parent)
    : QWidget(parent)
    , columns_(columns < 1 ? 1 : columns)
    , view150_(view150)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(view150 ? 6 : 4);
}

void SelectionGridView::showCells(const std::vector<GridCell>& cells, std::optional<ListPosition> selected)
{
    auto* grid = static_cast<QGridLayout*>(layout());
    // Taken while the old buttons are still in items_ and given back at the end, once the new ones
    // have replaced them.
    const platform::ui::FocusPlace focus = platform::ui::takeFocusPlace(buttons());
    // Later: the cell clicked may be the one whose action refills the grid.
    for (panes::CollectionItem* item : items_) {
        grid->removeWidget(item);
        item->hide();
        item->deleteLater();
    }
    items_.clear();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto* item = new panes::CollectionItem(view150_, this);
        NSButton_Hover& b = *item->settingButton();
        b.setTag(static_cast<long long>(i));
        if (cells[i].image.empty()) {
            b.setImagePosition(platform::ui::Button::ImagePosition::noImage);
            b.setText(cells[i].title, Palette::buttonTextNormalColor(), titleSize_);
        } else {
            b.setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
            b.setImage(cells[i].image);
        }
        // The arrows go from cell to cell; Space or Return chooses.
        b.setArrowGroup(this);
        b.setAction([this](platform::ui::Button& sender) {
            if (action_)
                action_(ListPosition {static_cast<std::int32_t>(sender.tag())});
        });
        // Only the button is hidden; its item stays in the grid, so later cells do not move up.
        b.setVisible(!cells[i].hidden);
        const int n = static_cast<int>(i);
        // With 3 columns, cell 7 goes to row 2, column 1, both counted from 0.
        grid->addWidget(item, n / columns_, n % columns_);
        items_.push_back(item);
    }
    select(selected);
    platform::ui::restoreFocusPlace(focus, buttons());
}

void SelectionGridView::fixHeightToContent()
{
    // The layout is brought up to date first so that the size hint covers the rows just added.
    layout()->activate();
    setFixedHeight(layout()->sizeHint().height());
}

std::vector<QWidget*> SelectionGridView::buttons() const
{
    std::vector<QWidget*> all;
    for (panes::CollectionItem* item : items_)
        all.push_back(item->settingButton());
    return all;
}

void SelectionGridView::select(std::optional<ListPosition> selected)
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const GridCellLook look = gridCellLook(ListPosition {static_cast<std::int32_t>(i)}, selected);
        NSButton_Hover& b = *items_[i]->settingButton();
        b.setOn(look.on);
        b.setBackground(colourOf(look.background));
        // Only cells that show a title change their text colour with the selection.
        if (b.imagePosition() == platform::ui::Button::ImagePosition::noImage)
            b.setTitleTextColor(look.on ? Palette::Colorsblack_19() : Palette::buttonTextNormalColor());
    }
}

} // namespace solvane::settingpane
