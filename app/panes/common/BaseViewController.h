#pragma once

#include "app/panes/common/DetachedWindowController.h"

#include "platform/uitypes/Geometry.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

// What every pane of the main window's stack shares: its header title, the
// heights the stack's folding keeps, and the detached window in which it
// shows its setting dialogs beside the main window.
namespace solvane::panes {

class BaseViewController {
public:
    BaseViewController(QWidget& view, DetachedWindowContext context);
    virtual ~BaseViewController() = default;
    BaseViewController(const BaseViewController&) = delete;
    BaseViewController& operator=(const BaseViewController&) = delete;

    // The title of the pane's section header; the panes override it.
    virtual std::string headerTitle() const { return {}; }
    // Keeps the height of the pane's view as loaded.
    void viewDidLoad();
    double savedDefaultHeight = 0;
    double oldheightOfShooting = 0;

    // Made on first use; the same window for every dialog of the pane.
    DetachedWindowController& detachedWindowController();
    bool detachedWindowControllerLoaded() const { return detached_ != nullptr; }
    // Told each time the pane's own detached window closes.
    void onDetachedWindowWillClose(std::function<void()> handler);
    // The window the last dialog was placed in; null before the first.
    DetachedWindowController* popWindow() const { return popWindow_; }

    // Shows `dialog` in the pane's detached window beside the main window:
    // other open dialogs close first, then the window goes left of the main
    // window with its top level with `sender` (the pane's top-left corner in
    // the main window), or keeps its place when the user moved it.
    void addPopWindow(std::unique_ptr<QWidget> dialog, DialogKind kind, platform::ui::Point sender,
        bool showRestorePosition);
    // Forgets the user's move of the detached window: the next dialog opened
    // while none shows goes beside the pane again.
    void clearDetachWindowMoved()
    {
        if (context_.flags)
            context_.flags->isDetachWindowMoved = false;
    }
    // What a pane button that opens a setting dialog passes as addPopWindow's
    // `showRestorePosition`: true while the pane's detached window still holds
    // a dialog; otherwise the user's move is forgotten first, so the dialog
    // opens beside the pane as if the window had never been moved.
    bool keepDialogPosition()
    {
        const bool holding = detached_ && detached_->hasContent();
        if (!holding)
            clearDetachWindowMoved();
        return holding;
    }

private:
    QWidget& view_;
    DetachedWindowContext context_;
    std::unique_ptr<DetachedWindowController> detached_;
    std::function<void()> detachedWillClose_;
    DetachedWindowController* popWindow_ = nullptr;
};

} // namespace solvane::panes
