#pragma once

#include "app/panes/shutter/ShutterPaneRules.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace solvane::panes {

// What the shutter pane asks of the window and the application around it.
class ShutterPaneHost {
public:
    virtual ~ShutterPaneHost() = default;
    // Re-reads into `camera` the settings that differ between still and movie
    // live view (the capability sync's selector refresh), queued; it posts
    // nothing itself: `then` runs on the main thread once they are read.
    virtual void refreshSelectorCapabilities(std::shared_ptr<DeviceDetails> camera, std::function<void()> then) = 0;
    // Runs `then` on the main thread once the refreshes asked for so far that write the movie
    // save destination and hand the module its movie folder are done.
    virtual void afterMovieFolderSet(std::function<void()> then) = 0;
    virtual PaneContext paneContext() = 0;
    // The About panel, Options window and file panels mark themselves open.
    virtual bool modalWindowOpen() = 0;
    virtual void setModalWindowOpen(bool open) = 0;
    // A failed shooting or movie start (nothing when its text is empty), modal over `window`.
    virtual void alert(const std::string& messageKey, QWidget* window) = 0;
    // The application's sounds (silent while muted).
    virtual void sound(const std::string& file) = 0;
    // The system alert sound.
    virtual void beep() = 0;
    // The launch that hands a saved picture on to the transfer application
    // the options choose now; it runs off the main thread. Empty: none.
    virtual std::function<void()> handOff(const std::string& path) = 0;
    // Bytes free where the pictures are saved.
    virtual std::uint64_t freeSpace() = 0;
    // Takes down the application's auto-closing alert, as its first button would.
    virtual void closeAlertWithAutoCLose() = 0;
    // The application's mark of a press on the shooting-settings grid, which
    // then takes the keyboard focus back; the pane's own buttons drop it.
    virtual void setShootingButtonsClicked(bool clicked) = 0;
    // The check mark of the menu's AF item, which follows the pane's AF choice.
    virtual void setAFMenuItemChecked(bool on) = 0;
    // The application menu's items enabled or disabled by the state rule.
    virtual void setMenuItemListBasedOnDeviceConnection() = 0;
    // While a modal window is open the main window's cover takes its clicks
    // and keyboard focus; hidden again once none is.
    virtual void coverMainWindow(bool covered) = 0;
};

} // namespace solvane::panes
