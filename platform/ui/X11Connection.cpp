/*
 * Checks that an application exists and runs on xcb before asking Qt's native interface for its
 * connection.
 */
#include "platform/ui/X11Connection.h"

#include <QGuiApplication>

namespace platform::ui {

xcb_connection_t* x11Connection()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace platform::ui
