#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

// While the options window is open the application's other windows offer
// no close, minimise or zoom button: the window-modal dialog blocks their
// input, and the title bar says so too.
namespace solvane::options {

// The flags of a title bar without its three buttons: a bar that was not
// customised keeps its title and menu.
Qt::WindowFlags withoutTitleBarButtons(Qt::WindowFlags flags);
// `now` with the title bar's flags of `before` put back, other flags as they are.
Qt::WindowFlags withTitleBarOf(Qt::WindowFlags now, Qt::WindowFlags before);

// From construction to end() (or destruction) the given windows' buttons
// rest. The flags go to the window system in place, so a shown window is
// neither hidden nor moved; a window that closes meanwhile is skipped.
class TitleBarButtonsRest {
public:
    explicit TitleBarButtonsRest(const std::vector<QWidget*>& windows);
    ~TitleBarButtonsRest() { end(); }
    TitleBarButtonsRest(const TitleBarButtonsRest&) = delete;
    TitleBarButtonsRest& operator=(const TitleBarButtonsRest&) = delete;
    void end();

private:
    struct Held {
        QPointer<QWidget> window;
        Qt::WindowFlags before;
    };
    std::vector<Held> held_;
};

} // namespace solvane::options
