#pragma once

// The shooting-settings grid as the user finds it in the main window: a cell
// by the setting it shows, and the dialog a click on it opened.
#include "app/panes/shootingsettings/view/SettingCellButton.h"

#include <QWidget>

namespace usertest {

inline solvane::shootingsettings::SettingCellButton* gridCell(QWidget& mainWindow, solvane::shootingsettings::CellId id)
{
    // The cell button has no meta-object of its own: found among all buttons.
    for (auto* w : mainWindow.findChildren<QAbstractButton*>())
        if (auto* b = dynamic_cast<solvane::shootingsettings::SettingCellButton*>(w))
            if (b->isVisible() && b->look().cell == id)
                return b;
    return nullptr;
}

} // namespace usertest
