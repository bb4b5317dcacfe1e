#pragma once

#include "app/controls/NSButton_Hover.h"

#include <QWidget>

// The square setting button of the settings grids and of the release-mode,
// white-balance, metering and AF-area dialogs. The grid fills the button
// (title, images, state, action); the item gives it the common look and its size.
namespace solvane::panes {

class CollectionItem : public QWidget {
public:
    explicit CollectionItem(bool view150, QWidget* parent = nullptr);

    NSButton_Hover* settingButton() const { return settingButton_; }
    // The item's side: 98 points at 150 %, else 66.
    double itemSide() const { return side_; }
    static double sideFor(bool view150) { return view150 ? 98 : 66; }

private:
    NSButton_Hover* settingButton_;
    double side_;
};

// The section header of the shooting-settings grid: it only gives access to
// its title field, the first text field among its children, found once.
class ShootingSettingPaneHeaderView : public QWidget {
public:
    using QWidget::QWidget;
    // The first text field in child order; null when there is none. The answer
    // is kept, found or not, until it is replaced.
    QWidget* titleTextField();
    void setTitleTextField(QWidget* field)
    {
        title_ = field;
        looked_ = true;
    }

private:
    QWidget* title_ = nullptr;
    bool looked_ = false;
};

} // namespace solvane::panes
