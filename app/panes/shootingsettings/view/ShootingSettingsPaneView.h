#pragma once

#include "app/panes/shootingsettings/CellLook.h"
#include "app/panes/shootingsettings/GridContext.h"
#include "app/panes/shootingsettings/view/SettingCellButton.h"

#include <QWidget>

#include <functional>
#include <vector>

// The grid of setting cells: the sections one under the other, seven cells
// to a row. A reload builds every cell's look and applies it to the buttons
// it already has, so a refresh redraws in place.
namespace solvane::shootingsettings {

class ShootingSettingsPaneView : public QWidget {
public:
    explicit ShootingSettingsPaneView(bool view150, QWidget* parent = nullptr);

    void reload(const GridContext& ctx);
    // A cell was pressed: its section and item.
    std::function<void(int section, int item)> onPress;

    SettingCellButton* button(int section, int item) const;
    int sections() const { return int(buttons_.size()); }
    int items(int section) const { return section < sections() ? int(buttons_[std::size_t(section)].size()) : 0; }
    // The cell that keeps the menu shortcut's button, if the grid has it.
    SettingCellButton* shortcutButton(ShortcutButton which) const;

    static constexpr int kColumns = 7;
    // The grid's size as laid out (the main window's stack asks it).
    QSize sizeHint() const override { return size(); }

protected:
    // The pane's disappearance leaves its line.
    void hideEvent(QHideEvent* e) override;
    // The grid's ground: Colorsblack_19 with corners of radius 3.
    void paintEvent(QPaintEvent* e) override;

private:
    void placeButtons();
    bool view150_;
    std::vector<std::vector<SettingCellButton*>> buttons_;
    std::vector<SettingCellButton*> spare_;
};

} // namespace solvane::shootingsettings
