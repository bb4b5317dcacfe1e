#pragma once

#include "app/panes/shootingsettings/CellLook.h"
#include "app/panes/shootingsettings/GridContext.h"
#include "app/panes/shootingsettings/view/SettingCellButton.h"

#include <QWidget>

#include <functional>
#include <vector>

// The grid of setting cells: the sections one under the other, each
// section's cells in rows as many as the grid's width holds (seven at the
// window's own width). A reload builds every cell's look and applies it to
// the buttons it already has, so a refresh redraws in place.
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

    // The cells the grid is drawn for in a row at the window's own width.
    static constexpr int kColumns = 7;
    QSize sizeHint() const override;
    // One cell.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    // The pane's disappearance leaves its line.
    void hideEvent(QHideEvent* e) override;
    // The grid's ground: Colorsblack_19 with corners of radius 3, wherever the grid reaches.
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The height the cells take at `width`; with `place` they are put there too.
    int flow(int width, bool place) const;
    bool view150_;
    std::vector<std::vector<SettingCellButton*>> buttons_;
    std::vector<SettingCellButton*> spare_;
};

} // namespace solvane::shootingsettings
