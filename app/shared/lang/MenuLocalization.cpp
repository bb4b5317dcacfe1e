#include "app/shared/lang/MenuLocalization.h"

#include "app/shared/lang/HvLocalizedString.h"

namespace {
std::string lookUp(const std::string& title) { return QM5GetLocalizedStringMac(title.c_str()); }
} // namespace

int localizeItem(QMenu& menu) { return platform::ui::localizeMenu(menu, lookUp); }

int localizeItem(QAction& item) { return platform::ui::localizeMenuItem(item, lookUp); }
