/*
 * Starts an X server of its own with a window manager on it, then acts on that display as a user's
 * mouse and keyboard would and reports what the server knows of the windows. The first call of
 * instance() runs start(), which puts the display's name in the environment; Qt reads that when
 * its application object is made, so the call has to come before. Input goes in through the XTEST
 * extension and passes the window manager like that of a real device. Queries ask the server or
 * read the properties the window manager keeps, not Qt's own idea of its windows. A start that
 * fails leaves its reason in failure_, and without a connection the input methods do nothing and
 * the queries return empty values.
 */
#include "UserDisplay.h"

#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace usertest {
namespace {

using namespace std::chrono_literals;

Display* dpy(void* d) { return static_cast<Display*>(d); }

// A child that ends with the test program, however that ends.
int spawn(const std::vector<std::string>& argv, int keepFd = -1)
{
    // Taken before the fork, so that the child can tell below whether its parent is still the same
    // process.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    // The parent returns here with the child's id, or with -1 when the fork failed, which stop()
    // ignores.
    if (pid != 0)
        return pid;
    // The setting survives execvp. The kernel ties it to the thread that forked, so the thread
    // that first calls instance() has to live as long as the display is needed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that ended between fork and prctl sends no signal any more; the child has then been
    // handed to another parent and leaves by itself.
    if (getppid() != parent)
        _exit(127);
    // The child's output would mix into the test's; only its failures matter.
    if (int null = ::open("/dev/null", O_WRONLY); null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    // An inherited copy of a display lock's descriptor would keep that lock held as long as the
    // child lives. Only the standard streams and the one descriptor the child is to write to stay
    // open here.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd)
            ::close(fd);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stream buffers copied from
    // the test program, which must run and be written once, in the parent.
    _exit(127);
}

// Asks with SIGTERM, waits up to about a second (100 times 10 ms), then kills. The child is reaped
// either way, and pid becomes -1, so a second call does nothing.
void stop(int& pid)
{
    // kill() takes 0 and -1 as whole groups of processes, so neither may get through.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(10ms);
    // If the loop has already reaped the child, waitpid gives -1 here, not 0, and no signal goes
    // to an id that may belong to another process by now.
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    pid = -1;
}

// Reads a property of type WINDOW, at most 4096 ids; the result is empty when the window does not
// have it.
std::vector<unsigned long> windowList(Display* d, Window w, const char* property)
{
    std::vector<unsigned long> out;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 4096, False, XA_WINDOW, &type, &format, &count,
            &after, &data)
            == Success
        && data) {
        // Xlib hands out 32-bit items as an array of long, also where a long has 64 bits; reading
        // them as 32-bit integers would split each id in two.
        if (format == 32) {
            const auto* ids = reinterpret_cast<const unsigned long*>(data);
            out.assign(ids, ids + count);
        }
        XFree(data);
    }
    return out;
}

} // namespace

UserDisplay& UserDisplay::instance()
{
    static UserDisplay display;
    return display;
}

UserDisplay::UserDisplay() { start(); }

// The connection goes first: closing it still talks to the server, and Xlib ends the whole program
// when a server vanishes under an open connection. The window manager, a client too, stops before
// the server.
UserDisplay::~UserDisplay()
{
    if (display_)
        XCloseDisplay(dpy(display_));
    stop(windowManagerPid_);
    stop(serverPid_);
}

namespace {

// Starts Xvfb on display `number`; it writes the number to the pipe once it
// serves. False when the server ended first (the number is taken).
bool startServer(int number, int& pid)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    // The size every window must fit; a test program may ask for another (SOLVANE_USER_SCREEN, e.g. "2560x1440").
    const char* size = std::getenv("SOLVANE_USER_SCREEN");
    // An empty variable counts as unset. "2560x1440" becomes the screen "2560x1440x24", 24 being
    // the colour depth. The pipe's write end is passed as the descriptor to keep, since the server
    // is told its number.
    pid = spawn({"Xvfb", ":" + std::to_string(number), "-displayfd", std::to_string(fds[1]), "-screen", "0",
                    std::string(size && *size ? size : "1920x1080") + "x24", "-nolisten", "tcp", "-noreset"},
        fds[1]);
    ::close(fds[1]);
    std::string said;
    pollfd p {fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // One read may bring only part of the number, so the newline marks the end. The 200 ms poll
    // lets the deadline be checked while nothing arrives.
    while (said.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        if (poll(&p, 1, 200) <= 0)
            continue;
        char buffer[32];
        const auto n = ::read(fds[0], buffer, sizeof buffer);
        // Zero means the server ended without reporting. That shows only because the parent has
        // closed its own copy of the write end; otherwise the loop would run to its deadline.
        if (n <= 0)
            break;
        said.append(buffer, std::size_t(n));
    }
    ::close(fds[0]);
    if (said.find('\n') != std::string::npos)
        return true;
    // Reaps a server that ended, or ends one that stayed silent, so that the next number starts
    // with no process left over.
    stop(pid);
    return false;
}

} // namespace

// Each step that fails notes its reason and returns; what is already running stays until the
// destructor stops it.
void UserDisplay::start()
{
    // Each test program has a network namespace of its own, where a server of
    // another one is not seen on its socket; so the number is chosen here,
    // through the lock files all of them share, and a taken one is passed by.
    // A number is ours while we hold its lock; the lock goes with the process.
    int number = -1;
    // Spreads programs over 100 to 899 to make clashes rare: process 12345 gives 345 + 100 = 445
    // and tries 445 to 484.
    const int first = 100 + static_cast<int>(getpid() % 800);
    for (int i = 0; i < 40 && number < 0; ++i) {
        const std::string lock = "/tmp/solvane-user-display-" + std::to_string(first + i) + ".lock";
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;
        // The lock comes first; when another program holds it, no server is started for that
        // number.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && startServer(first + i, serverPid_)) {
            number = first + i;
            continue; // kept open for the program's life
        }
        ::close(fd);
    }
    if (number < 0) {
        failure_ = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    const std::string name = ":" + std::to_string(number);
    // Set before the window manager is spawned, as it finds the display through the inherited
    // environment.
    setenv("DISPLAY", name.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    display_ = XOpenDisplay(name.c_str());
    if (!display_) {
        failure_ = "cannot open the display " + name;
        return;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy(display_), &event, &error, &major, &minor)) {
        failure_ = "the display has no XTEST extension";
        return;
    }
    // The window manager with its stock configuration, as a desktop has it.
    std::vector<std::string> wm {"openbox", "--sm-disable"};
    if (std::filesystem::exists("/etc/xdg/openbox/rc.xml"))
        wm.insert(wm.end(), {"--config-file", "/etc/xdg/openbox/rc.xml"});
    windowManagerPid_ = spawn(wm);
    if (!waitForWindowManager())
        failure_ = "openbox did not start managing the display (is the openbox package installed?)";
}

// Waits until the window manager has announced itself, as windows shown earlier might still lack a
// frame. Gives up after 20 seconds, or at once when the process has ended.
bool UserDisplay::waitForWindowManager()
{
    Display* d = dpy(display_);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto check = windowList(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK");
        // The root window names a check window, which must name itself in the same property: if
        // the root says 0x200003, window 0x200003 must say so too. A leftover entry on the root
        // alone does not count.
        if (!check.empty() && windowList(d, Window(check.front()), "_NET_SUPPORTING_WM_CHECK") == check)
            return true;
        int status = 0;
        if (waitpid(windowManagerPid_, &status, WNOHANG) == windowManagerPid_) {
            // waitpid has just reaped it, so the id is dropped before stop() could signal a
            // stranger that got the same number.
            windowManagerPid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// Takes X names of keys such as "Return" and returns false when the name is unknown or no key
// carries it. The modifiers go down first and come up in reverse order, as fingers do it.
bool UserDisplay::pressKey(const std::string& keysym, Qt::KeyboardModifiers modifiers)
{
    Display* d = dpy(display_);
    if (!d)
        return false;
    const KeySym sym = XStringToKeysym(keysym.c_str());
    // This finds the key, not the shift level: "A" and "a" give the same one, so a capital needs
    // ShiftModifier as well.
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
    if (code == 0)
        return false;
    std::vector<KeyCode> held;
    const std::pair<Qt::KeyboardModifier, KeySym> keys[] = {{Qt::ControlModifier, XK_Control_L},
        {Qt::ShiftModifier, XK_Shift_L}, {Qt::AltModifier, XK_Alt_L}, {Qt::MetaModifier, XK_Super_L}};
    for (const auto& [modifier, modifierSym] : keys)
        if (modifiers & modifier)
            held.push_back(XKeysymToKeycode(d, modifierSym));
    for (KeyCode m : held)
        XTestFakeKeyEvent(d, m, True, CurrentTime);
    // The last argument is a delay in milliseconds; CurrentTime is 0, hence no wait.
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    for (auto m = held.rbegin(); m != held.rend(); ++m)
        XTestFakeKeyEvent(d, *m, False, CurrentTime);
    // Returns once the server has taken the events; the application handles them later, in its own
    // event loop.
    XSync(d, False);
    return true;
}

void UserDisplay::clickAt(QPoint global)
{
    Display* d = dpy(display_);
    if (!d)
        return;
    // A button event carries no position, so the pointer has to be moved there first. The point is
    // in the server's pixels from the root window's corner.
    XTestFakeMotionEvent(d, DefaultScreen(d), global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
}

void UserDisplay::moveTo(QPoint global)
{
    Display* d = dpy(display_);
    if (!d)
        return;
    XTestFakeMotionEvent(d, DefaultScreen(d), global.x(), global.y(), CurrentTime);
    XSync(d, False);
}

void UserDisplay::clickTitleBar(QWidget& window)
{
    if (const auto at = titleBarPoint(window))
        clickAt(*at);
}

void UserDisplay::dragTitleBar(QWidget& window, QPoint by)
{
    if (const auto at = titleBarPoint(window))
        drag(*at, by);
}

void UserDisplay::drag(QPoint from, QPoint by)
{
    Display* d = dpy(display_);
    if (!d)
        return;
    const int screen = DefaultScreen(d);
    XTestFakeMotionEvent(d, screen, from.x(), from.y(), CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XSync(d, False);
    // In steps, as a hand moves: the window manager starts a move only past its threshold.
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplying before dividing makes the last step land exactly: for a move of 25 the
        // offsets run 2, 5, 7 and so on to 25. Each step is delayed by 20 ms.
        XTestFakeMotionEvent(d, screen, from.x() + by.x() * i / kSteps, from.y() + by.y() * i / kSteps, 20);
        XSync(d, False);
    }
    XTestFakeButtonEvent(d, 1, False, 20);
    XSync(d, False);
}

namespace {

// The frame the window manager put around a window: its top-level ancestor
// below the root (the window itself when it is not managed); 0 on failure.
Window frameWindow(Display* d, Window client)
{
    Window frame = client;
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, frame, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        // The parent is 0 only when the walk began at the root itself.
        if (parent == root || parent == 0)
            return frame;
        frame = parent;
    }
}

} // namespace

QRect UserDisplay::frameRect(const QWidget& window) const
{
    Display* d = dpy(display_);
    if (!d)
        return {};
    XSync(d, False);
    const Window frame = frameWindow(d, Window(window.winId()));
    if (!frame)
        return {};
    XWindowAttributes a {};
    if (!XGetWindowAttributes(d, frame, &a))
        return {};
    // X counts a window's size without its border, while x and y give the border's outer corner. A
    // frame 400 wide with a border of 2 thus covers 404. The frame's parent is the root, so its
    // position needs no translation.
    return QRect(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
}

QRect UserDisplay::screenRect() const
{
    Display* d = dpy(display_);
    if (!d)
        return {};
    return QRect(0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d)));
}

std::uint64_t UserDisplay::transientFor(const QWidget& window) const
{
    Display* d = dpy(display_);
    if (!d)
        return 0;
    XSync(d, False);
    const auto owner = windowList(d, Window(window.winId()), "WM_TRANSIENT_FOR");
    return owner.empty() ? 0 : owner.front();
}

// Unlike windowList(), takes a property of whatever type, but still only 32-bit items; text, with
// its 8-bit items, gives an empty list.
std::vector<long> UserDisplay::numbers(const QWidget& window, const char* property) const
{
    std::vector<long> out;
    Display* d = dpy(display_);
    if (!d)
        return out;
    XSync(d, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, Window(window.winId()), XInternAtom(d, property, False), 0, 1024, False,
            AnyPropertyType, &type, &format, &count, &after, &data)
            == Success
        && data) {
        if (format == 32) {
            const auto* values = reinterpret_cast<const long*>(data);
            out.assign(values, values + count);
        }
        XFree(data);
    }
    return out;
}

std::optional<QPoint> UserDisplay::titleBarPoint(QWidget& window) const
{
    Display* d = dpy(display_);
    if (!d)
        return std::nullopt;
    // Where the server has the window and the frame the window manager put around it.
    const Window client = Window(window.winId());
    const Window frame = frameWindow(d, client);
    if (!frame)
        return std::nullopt;
    // A managed window's own position is relative to its frame, so both corners are turned into
    // root coordinates before they are compared.
    const auto origin = [&](Window w) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
        return QPoint(x, y);
    };
    const QPoint frameTop = origin(frame), clientTop = origin(client);
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(d, frame, &root, &x, &y, &width, &height, &border, &depth);
    // The middle of the strip above the window's content.
    const int strip = std::max(1, clientTop.y() - frameTop.y());
    // With the frame's top at 100 and the content's at 122 the strip is 22 and the click goes to
    // 111. Without a title bar the strip counts as 1, and the point falls on the frame's top row.
    return QPoint(frameTop.x() + int(width) / 2, frameTop.y() + strip / 2);
}

// Can also be 0 for no focus or 1 for "follows the pointer", neither of which is a window.
std::uint64_t UserDisplay::inputFocus() const
{
    Display* d = dpy(display_);
    if (!d)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    return focus;
}

void UserDisplay::activate(const QWidget& window) { activate(std::uint64_t(window.winId())); }

void UserDisplay::activate(std::uint64_t window)
{
    Display* d = dpy(display_);
    if (!d)
        return;
    // The request a task bar sends when the user picks the window there.
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = Window(window);
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2; // from a pager or task bar: the user's own choice
    e.xclient.data.l[1] = CurrentTime;
    // Sent to the root with these two masks, the message reaches the window manager, which decides
    // on it. The window need not be active yet on return; activeWindow() tells when it is.
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
}

// Ordered from the bottom window to the top one, and holding the clients' own ids, not those of
// their frames.
std::vector<std::uint64_t> UserDisplay::stacking() const
{
    Display* d = dpy(display_);
    std::vector<std::uint64_t> out;
    if (!d)
        return out;
    for (unsigned long w : windowList(d, DefaultRootWindow(d), "_NET_CLIENT_LIST_STACKING"))
        out.push_back(w);
    return out;
}

bool UserDisplay::stackedAbove(const QWidget& upper, const QWidget& lower) const
{
    const auto order = stacking();
    const auto at = [&](const QWidget& w) { return std::find(order.begin(), order.end(), std::uint64_t(w.winId())); };
    const auto u = at(upper), l = at(lower);
    // Both must be in the list, as a missing window's end() would otherwise compare as the
    // topmost. In {A, B, C}, C is above A.
    return u != order.end() && l != order.end() && u > l;
}

namespace {

// The managed top-level windows with their titles, as the window manager lists them.
std::vector<std::pair<Window, std::string>> titledWindows(Display* d)
{
    std::vector<std::pair<Window, std::string>> out;
    const Atom name = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    // A window without _NET_WM_NAME is left out of the result.
    for (unsigned long w : windowList(d, DefaultRootWindow(d), "_NET_CLIENT_LIST")) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // A window gone meanwhile only fails its request.
        const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        if (XGetWindowProperty(d, w, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success
            && data) {
            out.emplace_back(Window(w), std::string(reinterpret_cast<const char*>(data), count));
            XFree(data);
        }
        // Brings in outstanding errors while the quiet handler is still set. Xlib has one handler
        // for the whole process, and its default one ends the program.
        XSync(d, False);
        XSetErrorHandler(previous);
    }
    return out;
}

} // namespace

std::vector<std::string> UserDisplay::windowTitles() const
{
    std::vector<std::string> out;
    if (Display* d = dpy(display_))
        for (auto& [window, title] : titledWindows(d))
            out.push_back(std::move(title));
    return out;
}

// The title must match exactly; among equal ones the first in the window manager's list wins, and
// 0 means none.
std::uint64_t UserDisplay::windowTitled(const std::string& title) const
{
    Display* d = dpy(display_);
    if (!d)
        return 0;
    for (const auto& [window, name] : titledWindows(d))
        if (name == title)
            return window;
    return 0;
}

// Gives the area inside the frame, in root coordinates. It works from an id alone, so the window
// need not be a widget of this program; an id of 0 or a window already gone gives an empty
// rectangle.
QRect UserDisplay::contentRect(std::uint64_t window) const
{
    Display* d = dpy(display_);
    if (!d || !window)
        return {};
    // A window gone meanwhile only fails its requests.
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes a {};
    int x = 0, y = 0;
    Window child = 0;
    const bool known = XGetWindowAttributes(d, Window(window), &a)
        && XTranslateCoordinates(d, Window(window), DefaultRootWindow(d), 0, 0, &x, &y, &child);
    XSync(d, False);
    XSetErrorHandler(previous);
    return known ? QRect(x, y, a.width, a.height) : QRect();
}

std::uint64_t UserDisplay::activeWindow() const
{
    Display* d = dpy(display_);
    if (!d)
        return 0;
    const auto active = windowList(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : active.front();
}

// Covers this connection only; requests that Qt still holds back on its own are not sent by it.
void UserDisplay::sync() const
{
    if (display_)
        XSync(dpy(display_), False);
}

} // namespace usertest
