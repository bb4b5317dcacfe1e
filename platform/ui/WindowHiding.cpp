#include "platform/ui/WindowHiding.h"

#include "platform/ui/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::ui {
namespace {

// A window's states in WM_STATE and WM_CHANGE_STATE.
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

enum class Asked { Done, NotTakenYet, NotOnX };

// Asks the window manager to iconify a window it shows. Qt's own request
// marks the window minimised at once, before the window manager has acted;
// when the window manager then shows it again before Qt has read either
// change (the user picked it in the task bar while the program was busy), Qt
// reads a shown window, the state it last reported, and so reports nothing:
// the window stays minimised for Qt while it is on screen. Asked here, the
// state Qt holds is the one the window manager reports. A window just shown
// may not have been taken by the window manager yet, which would drop the
// request: it is asked once it has been.
Asked askToIconify(QWidget& window)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !window.internalWinId())
        return Asked::NotOnX;
    const auto id = xcb_window_t(window.internalWinId());
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    const Owned<xcb_get_property_reply_t> state(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, wmState, wmState, 0, 1), nullptr), &std::free);
    if (!state || xcb_get_property_value_length(state.get()) < int(sizeof(std::uint32_t)))
        return Asked::NotTakenYet;
    const std::uint32_t held = *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get()));
    if (held == kIconicState)
        return Asked::Done;
    if (held != kNormalState)
        return Asked::NotTakenYet;
    const Owned<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (!geometry)
        return Asked::NotTakenYet;
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atom(c, "WM_CHANGE_STATE");
    message.data.data32[0] = kIconicState;
    xcb_send_event(c, 0, geometry->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    return Asked::Done;
}

// The windows a Hide took away, until the user brings one of them back.
class HiddenWindows final : public QObject, public QAbstractNativeEventFilter {
public:
    HiddenWindows() : QObject(qApp)
    {
        if (xcb_connection_t* c = x11Connection())
            wmState_ = atom(c, "WM_STATE");
        qApp->installNativeEventFilter(this);
    }

    void hide(QWidget& window)
    {
        windows_.emplace_back(&window);
        window.installEventFilter(this);
        switch (askToIconify(window)) {
        case Asked::Done: break;
        case Asked::NotTakenYet: waiting_.emplace_back(&window); break;
        case Asked::NotOnX: window.showMinimized(); break;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto& window = static_cast<QWidget&>(*watched);
        if (event->type() == QEvent::WindowStateChange) {
            if (static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMinimized)
                && !window.isMinimized())
                bringBack(window);
        } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
            // Closed before the window manager took it: nothing to ask for it.
            std::erase(waiting_, &window);
        }
        return false;
    }

    // The window manager marks a window it takes in its WM_STATE.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (waiting_.empty() || type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->atom != wmState_)
            return false;
        std::erase_if(waiting_, [&](const QPointer<QWidget>& window) {
            return !window
                || (xcb_window_t(window->internalWinId()) == change->window
                    && askToIconify(*window) != Asked::NotTakenYet);
        });
        return false;
    }

private:
    void bringBack(QWidget& picked);

    std::vector<QPointer<QWidget>> windows_;
    std::vector<QPointer<QWidget>> waiting_; // shown, not yet taken by the window manager
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
};

// The Hide in effect; a Hide after the windows came back starts anew.
QPointer<HiddenWindows> current;

void HiddenWindows::bringBack(QWidget& picked)
{
    current = nullptr;
    waiting_.clear();
    for (const auto& window : windows_) {
        if (!window)
            continue;
        window->removeEventFilter(this);
        if (window != &picked && window->isVisible() && window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    // A window the window manager shows again takes the focus; the one picked keeps it.
    picked.activateWindow();
    deleteLater();
}

} // namespace

void hideWindows(const std::vector<QWidget*>& windows)
{
    if (!current)
        current = new HiddenWindows;
    for (QWidget* window : windows)
        current->hide(*window);
}

} // namespace platform::ui
