/*
 * Rewrites menu titles in place, giving each text to the caller's function and storing what comes
 * back, with submenus walked by recursion.
 */
#include "platform/ui/Menu.h"

namespace platform::ui {

namespace {
QString translated(const QString& title, const TitleTranslation& translate)
{
    return QString::fromStdString(translate(title.toStdString()));
}
} // namespace

int localizeMenu(QMenu& menu, const TitleTranslation& translate)
{
    for (QAction* item : menu.actions()) {
        if (QMenu* sub = item->menu())
            localizeMenu(*sub, translate);
        // A separator keeps its text, so translate is not called for it.
        if (!item->isSeparator())
            item->setText(translated(item->text(), translate));
    }
    menu.setTitle(translated(menu.title(), translate));
    return 0;
}

int localizeMenuItem(QAction& item, const TitleTranslation& translate)
{
    if (QMenu* sub = item.menu())
        return localizeMenu(*sub, translate);
    item.setText(translated(item.text(), translate));
    return 0;
}

} // namespace platform::ui
