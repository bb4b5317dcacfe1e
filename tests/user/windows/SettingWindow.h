#pragma once

// The setting window as the user finds it: the dialog it shows now.
#include "app/panes/common/DetachedWindowController.h"

#include <QApplication>
#include <QWidget>

namespace usertest {

// The dialog a shown setting window holds; null while none shows.
inline QWidget* settingDialogShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<solvane::panes::DetachedWindowController*>(w); window && w->isVisible())
            if (QWidget* d = window->content(); d && d->isVisible())
                return d;
    return nullptr;
}

} // namespace usertest
