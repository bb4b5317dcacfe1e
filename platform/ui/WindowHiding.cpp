#include "platform/ui/WindowHiding.h"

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

// Asks the window manager to iconify a window it shows. Qt's own request
// marks the window minimised at once, before the window manager has acted;
// when the window manager then shows it again before Qt has read either
// change (the user picked it in the task bar while the program was busy), Qt
// reads a shown window, the state it last reported, and so reports nothing:
// the window stays minimised for Qt while it is on screen. Asked here, the
// state Qt holds is the one the window manager reports. False where this
// cannot be asked: not on X, or a window the window manager has not taken yet.
bool askToIconify(QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || !window.windowHandle())
        return false;
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    const Owned<xcb_get_property_reply_t> state(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, wmState, wmState, 0, 1), nullptr), &std::free);
    if (!state || xcb_get_property_value_length(state.get()) < int(sizeof(std::uint32_t))
        || *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get())) != kNormalState)
        return false;
    const Owned<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (!geometry)
        return false;
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atom(c, "WM_CHANGE_STATE");
    message.data.data32[0] = kIconicState;
    xcb_send_event(c, 0, geometry->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    return true;
}

// The windows a Hide took away, until the user brings one of them back.
class HiddenWindows final : public QObject {
public:
    HiddenWindows() : QObject(qApp) { }
    void add(QWidget& window)
    {
        windows_.emplace_back(&window);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto& window = static_cast<QWidget&>(*watched);
            if (static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMinimized)
                && !window.isMinimized())
                bringBack(window);
        }
        return false;
    }

private:
    void bringBack(QWidget& picked);

    std::vector<QPointer<QWidget>> windows_;
};

// The Hide in effect; a Hide after the windows came back starts anew.
QPointer<HiddenWindows> current;

void HiddenWindows::bringBack(QWidget& picked)
{
    current = nullptr;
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
    for (QWidget* window : windows) {
        current->add(*window);
        if (!askToIconify(*window))
            window->showMinimized();
    }
}

} // namespace platform::ui
