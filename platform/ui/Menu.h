#pragma once

#include "platform/ui/UiExport.h"

#include <QAction>
#include <QMenu>

#include <functional>
#include <string>

namespace platform::ui {

using TitleTranslation = std::function<std::string(const std::string&)>;

// Retitles a menu through `translate`: each item in order (its submenu first,
// then its own title), then the menu's own title. Returns 0 when the whole
// walk ran (Qt menu items always carry a title, so it always does).
SLV_UI_API int localizeMenu(QMenu& menu, const TitleTranslation& translate);
// An item with a submenu gives its submenu's result and keeps its own title
// (the parent's walk changes it); an item without one is retitled.
SLV_UI_API int localizeMenuItem(QAction& item, const TitleTranslation& translate);

} // namespace platform::ui
