#pragma once

#include "app/panes/common/GlobalEventMonitor.h"

#include <functional>

class QWidget;
#include <memory>
#include <optional>
#include <string>

// The three shooting hot keys (release, AF, movie). Where the display server
// lets an application reserve a key combination for itself (X11), the keys
// work whichever application is in front; elsewhere the owner falls back to
// keys that work while the application is active.
namespace solvane::panes {

// A reserved key combination: held while the object lives.
class HotKeyRegistration {
public:
    virtual ~HotKeyRegistration() = default;
};

class HotKeyFacility {
public:
    virtual ~HotKeyFacility() = default;
    // False when the facility cannot reserve keys here (the windows not on X11).
    virtual bool available() const = 0;
    // Null for a key name the facility does not know (names are not case sensitive).
    virtual std::unique_ptr<HotKeyRegistration> registerKey(const KeyEquivalent& key, std::function<void()> onKeyDown) = 0;
    // The X11 facility for $DISPLAY, its events served by the main run loop;
    // unavailable unless the application's windows are on X11.
    static std::unique_ptr<HotKeyFacility> x11();
    // Keys that work while the application is active (any of its windows),
    // for display servers that reserve no keys for an application.
    static std::unique_ptr<HotKeyFacility> application(QWidget& anchor);
};

class ShootingHotKeys {
public:
    explicit ShootingHotKeys(HotKeyFacility& facility) : facility_(facility) { }
    std::function<void()> onRelease;
    std::function<void()> onAF;
    std::function<void()> onMovie;

    // Rebuilds the three registrations from the shortcuts of the options.
    void shortcutKeyDown(const std::optional<settings::ShortcutKeyModal>& keys);
    // Drops them (the options window is open and may take the same keys).
    void shortCutKeyRemove();
    bool registered(int kind) const { return held_[kind] != nullptr; }

private:
    HotKeyFacility& facility_;
    std::unique_ptr<HotKeyRegistration> held_[3];
};

} // namespace solvane::panes
