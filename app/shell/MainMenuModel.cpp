/*
 * Holds the rules that turn application and camera state into the menu items' enabled flags,
 * hidden flags and keys. One static table built from MainMenuItems.def supplies an item's name,
 * group and default key, and the rules address items singly or by group. The blanket switch and
 * the device-connection rule write some of the same enabled flags without remembering earlier
 * values, so the later call decides. The rules only edit the MainMenuModel passed in, so a change
 * shows once the caller hands that model to the menu bar.
 */
#include "app/shell/MainMenuModel.h"

#include <algorithm>

namespace solvane::shell {
namespace {

// The rows come from the same list, in the same order, as the MenuOutlet enumerators, so a row's
// index equals its outlet's value; menuItemRow relies on this to index without a search.
const std::array<MenuItemRow, kMenuOutletCount> kRows {{
#define MAIN_MENU_ITEM(outlet, parent, titleKey, group, command, key, modifiers, checkable)                     \
    {MenuOutlet::outlet, #outlet, MenuParent::parent, titleKey, MenuGroup::group, command, {key, modifiers}, checkable},
#include "app/shell/MainMenuItems.def"
#undef MAIN_MENU_ITEM
}};

void setGroup(MainMenuModel& m, MenuGroup group, bool enabled)
{
    for (const auto& row : kRows)
        if (row.group == group)
            m[row.outlet].enabled = enabled;
}

// The application, file, tool and help groups.
void setCommonGroups(MainMenuModel& m, bool enabled)
{
    for (MenuGroup g : {MenuGroup::Application, MenuGroup::File, MenuGroup::Tool, MenuGroup::Help})
        setGroup(m, g, enabled);
}

} // namespace

const std::array<MenuItemRow, kMenuOutletCount>& menuItemRows() { return kRows; }

const MenuItemRow& menuItemRow(MenuOutlet outlet) { return kRows[std::size_t(outlet)]; }

// Compares whole names, case included, and gives an empty optional for a name the table lacks.
std::optional<MenuOutlet> menuOutletNamed(std::string_view name)
{
    const auto it = std::find_if(kRows.begin(), kRows.end(), [&](const auto& s) { return s.name == name; });
    return it == kRows.end() ? std::nullopt : std::optional(it->outlet);
}

MenuOutlet menuOutletOf(bridge::SyncMenuItem item)
{
    switch (item) {
    case bridge::SyncMenuItem::camera: return MenuOutlet::cameraMenuItem;
    case bridge::SyncMenuItem::monitorOff: return MenuOutlet::turnOFFCameraImageMonitorMenuItem;
    case bridge::SyncMenuItem::hdmiRecording: return MenuOutlet::ControlHDMIExternalRecordingMenuItem;
    }
    // Reached only by a value that none of the cases names.
    return MenuOutlet::cameraMenuItem;
}

// Only the keys need copying; the other fields start from MenuItemState's defaults: enabled,
// unchecked and not hidden.
MainMenuModel::MainMenuModel()
{
    for (const auto& row : kRows)
        items[std::size_t(row.outlet)].key = row.defaultKey;
}

void setMenuMainItemListEnable(MainMenuModel& m, bool value, const MenuInputs& in)
{
    using O = MenuOutlet;
    m[O::fileMenuItemList].enabled = value;
    m[O::appMenuItemList].enabled = value;
    setCommonGroups(m, value);
    m[O::enviMemuItemList].enabled = value;
    if (in.cameraConnected) {
        // A running recording turns these five off whatever value says, so a call with true still
        // leaves the camera menu disabled.
        if (in.movieRecording) {
            for (O o : {O::cameraMenuItemList, O::turnOFFCameraImageMonitorMenuItem,
                     O::ControlHDMIExternalRecordingMenuItem, O::liveItem, O::cameraMenuItem})
                m[o].enabled = false;
        } else {
            m[O::cameraMenuItemList].enabled = value;
        }
    }
    m[O::alignMenuItemList].enabled = value && in.liveViewDisplayed;
    m[O::helpMenuItemList].enabled = value;
    setGroup(m, MenuGroup::Shortcut, value);
}

void setMenuItemListBasedOnDeviceConnection(MainMenuModel& m, const MenuInputs& in)
{
    using O = MenuOutlet;
    if (!in.cameraConnected) {
        for (O o : {O::fileOpenMenuItem, O::fileSaveMenuItem, O::liveItem, O::cameraMenuItem,
                 O::turnOFFCameraImageMonitorMenuItem, O::ControlHDMIExternalRecordingMenuItem, O::alignMenuItemList})
            m[o].enabled = false;
        return;
    }
    m[O::fileOpenMenuItem].enabled = true;
    m[O::fileSaveMenuItem].enabled = true;
    m[O::liveItem].enabled = in.fullySupported;
    m[O::alignMenuItemList].enabled = in.liveViewDisplayed;
    if (in.movieRecording) {
        // Stays on during a recording even if monitorOffSettable is false; the blanket switch
        // turns it off in the same state, so call order matters here.
        m[O::turnOFFCameraImageMonitorMenuItem].enabled = true;
        for (O o : {O::ControlHDMIExternalRecordingMenuItem, O::liveItem, O::cameraMenuItem})
            m[o].enabled = false;
        return;
    }
    if (in.shootingGoing) {
        for (O o : {O::liveItem, O::cameraMenuItem, O::ControlHDMIExternalRecordingMenuItem,
                 O::turnOFFCameraImageMonitorMenuItem})
            m[o].enabled = false;
        // Comes after the enables above, so an item in one of these four groups ends up off even
        // if it was just turned on.
        setCommonGroups(m, false);
        return;
    }
    // Idle. The application, tool and help items a shooting turned off wait
    // for the blanket switch, which knows whether a modal window holds them.
    m[O::cameraMenuItem].enabled = true;
    m[O::turnOFFCameraImageMonitorMenuItem].enabled = in.monitorOffSettable;
    m[O::ControlHDMIExternalRecordingMenuItem].enabled = in.hdmiRecordingSettable;
}

void showHideMainMenu(MainMenuModel& m, bool hidden)
{
    using O = MenuOutlet;
    for (O o : {O::fileMenuItemList, O::cameraMenuItemList, O::enviMemuItemList, O::helpMenuItemList})
        m[o].hidden = hidden;
}

void checkView150(MainMenuModel& m, bool view150) { m.fontSize = view150 ? 19 : 14; }

void applyShortcutKeys(MainMenuModel& m, const std::optional<settings::ShortcutKeyModal>& keys)
{
    const auto fixed = panes::GlobalEventMonitor::checkMenuItemShortcutkeys(keys);
    // Both arrays share an index: fixed[i] belongs to the item named by kMenuKeyItems[i]. A name
    // without an outlet is skipped and its key dropped.
    for (std::size_t i = 0; i < fixed.size(); ++i)
        if (const auto outlet = menuOutletNamed(panes::kMenuKeyItems[i].name))
            m[*outlet].key = fixed[i];
    const auto shooting = panes::GlobalEventMonitor::shortcutKeyDown(keys);
    m[MenuOutlet::photoMenuItemList].key = shooting[0];
    m[MenuOutlet::AFMemuItemList].key = shooting[1];
    m[MenuOutlet::movieMenuItemList].key = shooting[2];
}

} // namespace solvane::shell
