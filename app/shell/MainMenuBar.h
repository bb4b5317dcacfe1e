#pragma once

#include "app/shell/MainMenuModel.h"

#include <QMenuBar>

#include <array>
#include <functional>
#include <string>

class QAction;

// The main menu built from the item table: one action per outlet, titles
// from the language file, and the model's state shown on every apply().
namespace solvane::shell {

// What the bar's chosen items reach: the program's commands.
class MainMenuTarget {
public:
    // An item was chosen; its check mark is the model's to change.
    virtual void menuItemChosen(MenuOutlet item) = 0;

protected:
    ~MainMenuTarget() = default;
};

class MainMenuBar : public QMenuBar {
public:
    // The titles are language keys until localizeItem turns them into texts.
    explicit MainMenuBar(MainMenuTarget& target, QWidget* parent = nullptr);

    QAction* item(MenuOutlet outlet) const { return actions_[std::size_t(outlet)]; }
    void apply(const MainMenuModel& model);
    // Closes whichever of the bar's menus is open.
    void cancelAppMenuList();

    static QKeySequence keySequence(const panes::KeyEquivalent& key);

private:
    MainMenuTarget& target_;
    std::array<QAction*, kMenuOutletCount> actions_ {};
    const MainMenuModel* shown_ = nullptr;
};

} // namespace solvane::shell
