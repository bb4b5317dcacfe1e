#pragma once

// The desktop a user test runs on: an Xvfb server of its own with a window
// manager (openbox) managing the program's windows, and a connection of the
// test's own to send real key and pointer events through XTEST, as a
// keyboard and a mouse would, and to read what the window manager shows.

#include <QPoint>
#include <QRect>
#include <Qt>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace usertest {

class UserDisplay {
public:
    // The display of this test program, started on first use: DISPLAY and
    // QT_QPA_PLATFORM (xcb) are set for the QApplication made after it.
    static UserDisplay& instance();
    UserDisplay(const UserDisplay&) = delete;
    UserDisplay& operator=(const UserDisplay&) = delete;

    // Why the display or its window manager could not be had; empty when it runs.
    const std::string& failure() const { return failure_; }

    // A key pressed and released through the X server, with Ctrl, Shift,
    // Alt or Meta held around it; `keysym` is an X key name ("1", "Left",
    // "space"). It reaches whatever the server sends it to: a key grab, or
    // the window that has the keyboard focus.
    bool pressKey(const std::string& keysym, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A left click of the real pointer at a point of the screen.
    void clickAt(QPoint global);
    // The pointer to `global`, no button: what a hand does before it clicks.
    void moveTo(QPoint global);
    // A click on the window's title bar, drawn by the window manager: the
    // window is raised and takes the focus, as the user's click does.
    void clickTitleBar(QWidget& window);
    // The window dragged by its title bar with the real pointer, `by` pixels.
    void dragTitleBar(QWidget& window, QPoint by);
    // The real pointer pressed at a point of the screen, moved `by` pixels in
    // steps as a hand moves, and let go (a frame's corner dragged resizes).
    void drag(QPoint from, QPoint by);
    // The window picked in a task bar: the window manager raises it and gives it the focus.
    void activate(const QWidget& window);
    // The same for a window given by its X id (one of another program too).
    void activate(std::uint64_t window);
    // The window holding the keyboard's focus, as the display has it (0: none).
    std::uint64_t inputFocus() const;

    // The managed top-level windows as the window manager stacks them, the
    // bottom one first (X window ids of the program's windows).
    std::vector<std::uint64_t> stacking() const;
    // Whether the window manager stacks `upper` above `lower`; false when
    // either is not managed.
    bool stackedAbove(const QWidget& upper, const QWidget& lower) const;
    // The titles of the managed top-level windows, of every program on the
    // display (a program started as a process of its own too).
    std::vector<std::string> windowTitles() const;
    // The managed top-level window with this title, of any program (0: none).
    std::uint64_t windowTitled(const std::string& title) const;
    // A window's content, without the frame the window manager drew, in
    // screen coordinates; empty when it is not on the server.
    QRect contentRect(std::uint64_t window) const;
    // The window with the frame the window manager put around it, in screen
    // coordinates; empty when it is not on the server.
    QRect frameRect(const QWidget& window) const;
    // The whole screen of the display.
    QRect screenRect() const;
    // The window a window is transient for (WM_TRANSIENT_FOR; 0: none).
    std::uint64_t transientFor(const QWidget& window) const;
    // A property of a window read as 32-bit values (e.g. "_MOTIF_WM_HINTS");
    // empty when the window has none.
    std::vector<long> numbers(const QWidget& window, const char* property) const;
    // The window the window manager has made active (0: none).
    std::uint64_t activeWindow() const;

    // Waits until the server has handled every request sent so far.
    void sync() const;

private:
    UserDisplay();
    // The middle of the title bar the window manager drew around the window.
    std::optional<QPoint> titleBarPoint(QWidget& window) const;
    ~UserDisplay();
    void start();
    bool waitForWindowManager();

    std::string failure_;
    int serverPid_ = -1;
    int windowManagerPid_ = -1;
    void* display_ = nullptr; // the test's own Xlib connection
};

} // namespace usertest
