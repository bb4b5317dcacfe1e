// The About window, opened from the application menu, stands where it was
// put: the window manager offers no move for it.
#include "UserTest.h"

#include "app/shell/AboutPanel.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace usertest;

namespace {

class AboutWindowUser : public UserTest {
protected:
    static long atomOf(const char* name)
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return 0;
        xcb_connection_t* c = x11->connection();
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr), &std::free);
        return reply ? long(reply->atom) : 0;
    }
    // The window manager's close (its Alt+F4 binding) on the focused About window.
    void closeThroughWindowManager(QWidget& about)
    {
        desktop().activate(about);
        ASSERT_TRUE(waitUntil([&] { return desktop().activeWindow() == about.winId(); }))
            << "the About window did not take the focus";
        ASSERT_TRUE(desktop().pressKey("F4", Qt::AltModifier));
        EXPECT_TRUE(waitUntil([&] { return !about.isVisible(); })) << "the window manager's close left it open";
    }
};

} // namespace

TEST_F(AboutWindowUser, TheWindowManagerOffersNoMove)
{
    const long move = atomOf("_NET_WM_ACTION_MOVE");
    const long close = atomOf("_NET_WM_ACTION_CLOSE");
    ASSERT_NE(move, 0);
    std::vector<long> allowed;
    withModal([&] { chooseMenu({"Solvane", "About Solvane"}); },
        [&](QWidget& about) {
            const auto* panel = dynamic_cast<solvane::shell::AboutPanel*>(&about);
            EXPECT_NE(panel, nullptr);
            // The version line ends in the program's own version.
            const std::string version = panel ? panel->versionText() : std::string();
            const std::string own = SOLVANE_TEST_VERSION;
            EXPECT_TRUE(version.size() >= own.size() && version.compare(version.size() - own.size(), own.size(), own) == 0)
                << version;
            // The window manager has taken the window when it lists what it allows.
            waitUntil([&] {
                allowed = desktop().numbers(about, "_NET_WM_ALLOWED_ACTIONS");
                return std::count(allowed.begin(), allowed.end(), close) > 0
                    && std::count(allowed.begin(), allowed.end(), move) == 0;
            }, 5s);
            closeThroughWindowManager(about);
        });
    EXPECT_GT(std::count(allowed.begin(), allowed.end(), close), 0) << "the window manager did not take the window";
    EXPECT_EQ(std::count(allowed.begin(), allowed.end(), move), 0) << "the About window can be moved";
}
