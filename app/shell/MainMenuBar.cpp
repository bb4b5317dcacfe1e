#include "app/shell/MainMenuBar.h"

#include "app/shared/lang/MenuLocalization.h"

#include "platform/ui/ImageStore.h"

#include <QApplication>
#include <QMenu>
#include <QToolButton>

#include <map>

namespace solvane::shell {

namespace {

// The desktop offers no services menu and no way to hide or show other
// programs' windows: these items are kept but never shown.
bool shownOnThisDesktop(MenuOutlet outlet)
{
    return outlet != MenuOutlet::appServiceMenuItem && outlet != MenuOutlet::hideOtherMenuItem
        && outlet != MenuOutlet::appShowMenuItem;
}

} // namespace

// A bar item's menu is the parent of the items under it.
static_assert(std::size_t(MenuOutlet::appMenuItemList) + 1 == std::size_t(MenuParent::appMenuItemList)
    && std::size_t(MenuOutlet::helpMenuItemList) + 1 == std::size_t(MenuParent::helpMenuItemList));

MainMenuBar::MainMenuBar(MainMenuTarget& target, QWidget* parent)
    : QMenuBar(parent), target_(target)
{
    // Where the desktop offers a global menu bar the toolkit puts the menus
    // there; elsewhere they are a row of the main window.
    // The toolkit's own mark for the menus that do not fit is dark on our
    // dark bar; the light disclosure mark shows where they are.
    if (auto* more = findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button")))
        more->setIcon(QIcon(platform::ui::ImageStore::shared().pixmap("Disclosure_Reveal")));
    std::map<MenuParent, QMenu*> menus;
    std::map<QMenu*, MenuGroup> lastGroup;
    // The shortcut items sit in two submenus of the environment menu, after its own items.
    const auto menuOf = [&](MenuParent parent) {
        if (!menus.count(parent)) {
            QMenu* envi = menus.at(MenuParent::enviMemuItemList);
            if (parent == MenuParent::SettingShortcuts)
                envi->addSeparator();
            menus[parent] = envi->addMenu(parent == MenuParent::SettingShortcuts
                    ? QStringLiteral("IDS_MAINMENU_SETTING_SHORTCUTS")
                    : QStringLiteral("IDS_MAINMENU_LV_SHORTCUTS"));
        }
        return menus.at(parent);
    };
    for (const auto& row : menuItemRows()) {
        const QString key = QString::fromUtf8(row.titleKey.data(), qsizetype(row.titleKey.size()));
        QAction* action = nullptr;
        if (row.group == MenuGroup::Bar) {
            QMenu* menu = addMenu(key);
            menus[MenuParent(std::size_t(row.outlet) + 1)] = menu;
            action = menu->menuAction();
        } else {
            QMenu* menu = menuOf(row.parent);
            // A new group starts after a separator.
            if (const auto last = lastGroup.find(menu); last != lastGroup.end() && last->second != row.group)
                menu->addSeparator();
            lastGroup[menu] = row.group;
            action = menu->addAction(key);
            action->setCheckable(row.checkable);
            // The shooting items show the shooting shortcuts, which the
            // shutter pane's hot keys serve; the menu only names them.
            // The others answer their keys in every window of the
            // application, the live-view window too, as a menu bar would.
            action->setShortcutContext(row.group == MenuGroup::Shooting ? Qt::WidgetShortcut : Qt::ApplicationShortcut);
            const MenuOutlet outlet = row.outlet;
            connect(action, &QAction::triggered, this, [this, outlet, action] {
                if (shown_)
                    action->setChecked((*shown_)[outlet].checked);
                target_.menuItemChosen(outlet);
            });
        }
        actions_[std::size_t(row.outlet)] = action;
    }
    for (QAction* bar : actions())
        if (bar->menu())
            localizeItem(*bar->menu());
}

QKeySequence MainMenuBar::keySequence(const panes::KeyEquivalent& key)
{
    if (key.key.empty())
        return {};
    const QString text = QString::fromStdString(panes::portableModifierText(key.modifiers))
        + QString::fromStdString(key.key).toUpper();
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

void MainMenuBar::apply(const MainMenuModel& model)
{
    shown_ = &model;
    for (std::size_t i = 0; i < kMenuOutletCount; ++i) {
        QAction* action = actions_[i];
        const MenuItemState& state = model.items[i];
        action->setEnabled(state.enabled);
        action->setVisible(!state.hidden && shownOnThisDesktop(MenuOutlet(i)));
        if (action->isCheckable())
            action->setChecked(state.checked);
        action->setShortcut(keySequence(state.key));
        // A key that types a character acts only while the main window has
        // the focus, and a text field there takes it first.
        if (menuItemRow(MenuOutlet(i)).group != MenuGroup::Shooting)
            action->setShortcutContext(
                state.key.modifiers & ~unsigned(K_SHIFT) ? Qt::ApplicationShortcut : Qt::WindowShortcut);
    }
    QFont font = QApplication::font();
    font.setPointSizeF(model.fontSize);
    setFont(font);
    for (QAction* bar : actions())
        if (QMenu* menu = bar->menu()) {
            menu->setFont(font);
            for (QAction* sub : menu->actions())
                if (sub->menu())
                    sub->menu()->setFont(font);
        }
}

void MainMenuBar::cancelAppMenuList()
{
    for (QAction* bar : actions())
        if (QMenu* menu = bar->menu(); menu && menu->isVisible())
            menu->close();
}

} // namespace solvane::shell
