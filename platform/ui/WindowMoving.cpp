/*
 * Changes one function in a window's Motif hints by reading the property, editing it and writing
 * it back, so that its other fields survive. It returns without a change when there is no X
 * connection, native window or atom.
 */
#include "platform/ui/WindowMoving.h"

#include "platform/ui/X11Connection.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform::ui {
namespace {

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
using MotifHints = std::array<std::uint32_t, 5>;
constexpr std::uint32_t kHintsFunctions = 1;
constexpr std::uint32_t kFunctionAll = 1;
constexpr std::uint32_t kFunctionMove = 4;
constexpr std::uint32_t kEveryFunction = 2 | 4 | 8 | 16 | 32; // resize, move, minimise, maximise, close

} // namespace

void setWindowMovable(QWidget& window, bool movable)
{
    xcb_connection_t* c = x11Connection();
    // internalWinId() does not create a native window, as winId() would.
    if (!c || !window.internalWinId())
        return;
    const auto id = xcb_window_t(window.internalWinId());
    constexpr char kName[] = "_MOTIF_WM_HINTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> name(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr), &std::free);
    if (!name)
        return;
    MotifHints hints {};
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> held(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, name->atom, name->atom, 0, hints.size()), nullptr),
        &std::free);
    // An unset property comes back with format 0 and leaves the hints zero, which below means
    // every function is offered; a shorter one fills only the first fields.
    if (held && held->format == 32)
        std::memcpy(hints.data(), xcb_get_property_value(held.get()),
            std::min<std::size_t>(sizeof hints, std::size_t(xcb_get_property_value_length(held.get()))));
    // The functions offered, written out one by one: "all" marks the ones
    // listed as taken away, which not every window manager reads.
    std::uint32_t offered = kEveryFunction;
    // With the "all" bit the other bits name what is taken away: 5 (all and move) gives 62 & ~5 =
    // 58, everything but move, and movable makes that 62 again.
    if (hints[0] & kHintsFunctions)
        offered = (hints[1] & kFunctionAll) ? kEveryFunction & ~hints[1] : hints[1] & kEveryFunction;
    hints[0] |= kHintsFunctions;
    hints[1] = movable ? offered | kFunctionMove : offered & ~kFunctionMove;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, name->atom, name->atom, 32, hints.size(), hints.data());
    xcb_flush(c);
}

} // namespace platform::ui
