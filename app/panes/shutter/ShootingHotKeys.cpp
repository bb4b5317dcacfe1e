/*
 * Reserves the key combinations for release, AF and movie and calls the matching action when one
 * is pressed. shortcutKeyDown() asks a HotKeyFacility for the registrations, and each stays in
 * force as long as its object lives. One facility grabs keys on the X root window, so they work
 * while another program has the focus; the other uses Qt shortcuts, which need an active window of
 * the application. Registrations must be dropped before their facility or anchor widget goes.
 */
#include "app/panes/shutter/ShootingHotKeys.h"

#include "platform/runloop/RunLoop.h"
#include "platform/ui/X11Connection.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cctype>
#include <cstdlib>
#include <map>

namespace solvane::panes {
namespace {

// One connection to the X server, its key grabs and their handlers.
class X11HotKeys final : public HotKeyFacility {
public:
    X11HotKeys()
    {
        // With the windows elsewhere (offscreen, Wayland) a grab would take
        // the keys of a desktop the program is not on.
        if (!platform::ui::x11Connection())
            return;
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name)
            return;
        // A server that refuses a grab must not end the process.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        // A connection of its own, so pump() can read its events without taking any from the
        // windows' connection.
        display_ = XOpenDisplay(name);
        if (!display_)
            return;
        watch_ = platform::RunLoop::main().watchFd(ConnectionNumber(display_), platform::kFdReadable,
            [this](platform::FdEvents) { pump(); });
    }
    ~X11HotKeys() override
    {
        // Cancelled first, because the watch calls pump(), which must not touch a closed display.
        watch_.cancel();
        if (display_)
            XCloseDisplay(display_);
    }

    bool available() const override { return display_ != nullptr; }

    std::unique_ptr<HotKeyRegistration> registerKey(const KeyEquivalent& key, std::function<void()> onKeyDown) override;

    struct Grab final : HotKeyRegistration {
        X11HotKeys* owner;
        KeyCode code;
        unsigned mods;
        Grab(X11HotKeys* o, KeyCode c, unsigned m) : owner(o), code(c), mods(m) { }
        ~Grab() override { owner->release(code, mods); }
    };

private:
    static KeySym lookup(const std::string& name)
    {
        // Key names are not case sensitive: try as given, lower case, then capitalised.
        std::string lower;
        for (char c : name)
            lower += char(std::tolower(static_cast<unsigned char>(c)));
        std::string capital = lower;
        if (!capital.empty())
            capital[0] = char(std::toupper(static_cast<unsigned char>(capital[0])));
        // "f5" is found only as "F5", and "SPACE" only as "space".
        for (const auto& n : {name, lower, capital}) {
            const KeySym s = XStringToKeysym(n.c_str());
            if (s != NoSymbol)
                return s;
        }
        return NoSymbol;
    }
    static unsigned x11Mods(unsigned m)
    {
        // Command with Shift gives ControlMask | ShiftMask, 4 | 1 = 5. pump() keeps these same
        // four bits, so a modifier added here must be added there.
        unsigned out = 0;
        // As the menus show them: command is Ctrl, control the Super key.
        if (m & kControl)
            out |= Mod4Mask;
        if (m & kCommand)
            out |= ControlMask;
        if (m & kShift)
            out |= ShiftMask;
        if (m & kOption)
            out |= Mod1Mask;
        return out;
    }
    // Caps Lock and Num Lock must not hide the combination.
    static constexpr unsigned kLocks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

    void release(KeyCode code, unsigned mods)
    {
        // An old registration has to go before the same combination is registered anew: released
        // later, it would erase the new handler and its grabs.
        handlers_.erase({code, mods});
        for (unsigned lock : kLocks)
            XUngrabKey(display_, code, mods | lock, DefaultRootWindow(display_));
        XFlush(display_);
    }
    void pump()
    {
        // Emptied completely, since events Xlib has already read into its queue do not make the
        // descriptor readable again.
        while (XPending(display_) > 0) {
            XEvent e;
            XNextEvent(display_, &e);
            if (e.type != KeyPress)
                continue;
            // Drops the lock bits: Ctrl with Num Lock arrives as 20 and is looked up as 4.
            const unsigned mods = e.xkey.state & (ControlMask | Mod4Mask | ShiftMask | Mod1Mask);
            const auto it = handlers_.find({KeyCode(e.xkey.keycode), mods});
            if (it != handlers_.end() && it->second)
                it->second();
        }
    }

    Display* display_ = nullptr;
    platform::FdWatch watch_;
    std::map<std::pair<KeyCode, unsigned>, std::function<void()>> handlers_;
};

std::unique_ptr<HotKeyRegistration> X11HotKeys::registerKey(const KeyEquivalent& key, std::function<void()> onKeyDown)
{
    if (!display_ || key.key.empty())
        return nullptr;
    const KeySym sym = lookup(key.key);
    if (sym == NoSymbol)
        return nullptr;
    // 0 means that no key carries the symbol. It must not reach XGrabKey, where 0 stands for any
    // key.
    const KeyCode code = XKeysymToKeycode(display_, sym);
    if (code == 0)
        return nullptr;
    const unsigned mods = x11Mods(key.modifiers);
    // X compares a grab's modifiers exactly, so one combination needs a grab for each lock state,
    // and release() has to undo the same set.
    for (unsigned lock : kLocks)
        XGrabKey(display_, code, mods | lock, DefaultRootWindow(display_), False, GrabModeAsync, GrabModeAsync);
    XSelectInput(display_, DefaultRootWindow(display_), KeyPressMask);
    XFlush(display_);
    handlers_[{code, mods}] = std::move(onKeyDown);
    return std::make_unique<Grab>(this, code, mods);
}

class ApplicationHotKeys final : public HotKeyFacility {
public:
    explicit ApplicationHotKeys(QWidget& anchor) : anchor_(anchor) { }
    bool available() const override { return true; }
    std::unique_ptr<HotKeyRegistration> registerKey(const KeyEquivalent& key, std::function<void()> onKeyDown) override
    {
        const QKeySequence sequence(
            QString::fromStdString(portableModifierText(key.modifiers) + key.key), QKeySequence::PortableText);
        // The order matters: sequence[0] may be read only once the sequence is known not to be
        // empty.
        if (key.key.empty() || sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown)
            return nullptr;
        auto held = std::make_unique<Held>();
        held->shortcut = new QShortcut(sequence, &anchor_);
        held->shortcut->setContext(Qt::ApplicationShortcut);
        QObject::connect(held->shortcut, &QShortcut::activated, std::move(onKeyDown));
        return held;
    }

private:
    struct Held final : HotKeyRegistration {
        QShortcut* shortcut = nullptr;
        // The anchor is the shortcut's parent and deletes it too if it goes first, which would
        // leave this pointer dangling.
        ~Held() override { delete shortcut; }
    };
    QWidget& anchor_;
};

} // namespace

// Returns a facility even when no display was opened; available() is then false and registerKey()
// gives null.
std::unique_ptr<HotKeyFacility> HotKeyFacility::x11() { return std::make_unique<X11HotKeys>(); }

std::unique_ptr<HotKeyFacility> HotKeyFacility::application(QWidget& anchor)
{
    return std::make_unique<ApplicationHotKeys>(anchor);
}

void ShootingHotKeys::shortcutKeyDown(const std::optional<settings::ShortcutKeyModal>& keys)
{
    const auto combos = GlobalEventMonitor::shootingKeys(keys);
    // Addresses, not copies: an action set or replaced after the registration is the one that
    // runs. The order must match that of the combinations.
    std::function<void()>* actions[] = {&onRelease, &onAF, &onMovie};
    for (int kind = 0; kind < 3; ++kind) {
        // Dropped first, so the same combination can be reserved again.
        held_[kind].reset();
        if (combos[std::size_t(kind)].key.empty())
            continue;
        held_[kind] = facility_.registerKey(combos[std::size_t(kind)], [action = actions[kind]] {
            if (*action)
                (*action)();
        });
    }
}

void ShootingHotKeys::shortCutKeyRemove()
{
    for (auto& h : held_)
        h.reset();
}

} // namespace solvane::panes
