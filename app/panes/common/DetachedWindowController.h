#pragma once

#include "app/panes/common/DetachedWindowRules.h"
#include "app/shared/PaneLife.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QScrollArea;

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

// A pane's detached window: one window per pane, reused for every setting
// dialog the pane opens, the new dialog replacing the old as its content. It
// closes on the close-dialog notifications (unless it controls a running
// series) and on Escape as its cancel, takes its dialog's window title and
// follows the main window's level.
namespace solvane::panes {

// The application-wide marks of the detached windows.
struct DetachedWindowFlags {
    bool isDetachWindowOpen = false;
    bool isDetachWindowMoved = false;
    // The focus-shift dialog is on screen, from its appearance to its
    // disappearance: a running focus-shift series then keeps the detached
    // windows open on the close-dialog notifications.
    bool isFocusShiftPopUpShowing = false;
};

// What a detached window asks of the application, afresh on each use.
// Every member is required: the program's wiring implements them all, a
// test's fake says what each does instead.
class DetachedWindowHost {
public:
    virtual ~DetachedWindowHost() = default;
    // The main window the detached one goes beside; null while there is none.
    virtual QWidget* mainWindow() = 0;
    // The connected camera's model, or null.
    virtual std::shared_ptr<bridge::DeviceDetails> camera() = 0;
    // Whether the focus-shift pop-up shows.
    virtual bool focusShiftPopUpShowing() = 0;
};

struct DetachedWindowContext {
    DetachedWindowHost& host;
    DetachedWindowFlags* flags = nullptr;
    std::ostream* console = nullptr;
};

class DetachedWindowController : public QWidget {
public:
    explicit DetachedWindowController(DetachedWindowContext context);
    ~DetachedWindowController() override;

    // Replaces the content; the window takes the dialog's size, as far as
    // the screen has room for it: a dialog taller than that scrolls.
    void setContent(std::unique_ptr<QWidget> dialog, DialogKind kind);
    QWidget* content() const { return content_; }
    DialogKind contentKind() const { return kind_; }
    bool hasContent() const { return content_ != nullptr; }
    // Takes the dialog's own size again, no higher than the room the screen
    // leaves the window (the dialog then scrolls in it).
    void fitToDialog();

    // The close rules of the notifications and of the window's own cancel.
    void popUpAction() { closeBy(CloseRule::PopUp); }
    void popUpTopAction() { closeBy(CloseRule::Top); }
    void popUpShootingAction() { closeBy(CloseRule::Shooting); }
    void cancel() { closeBy(CloseRule::Cancel); }
    // Normal level, or the pop-up-menu level while the main window has it.
    void setpopUpDetachedWindowLevel();
    // Places the window (bottom-left frame); not counted as a move by the user.
    // A place the user chose (`kept`) stays as it is, on the screen or not,
    // also as the dialog grows; any other is kept on the screen.
    void place(const platform::ui::Rect& frame, bool kept = false);
    // Told as the window closes, before it goes, on the closing thread.
    std::function<void()> onWillClose;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // A press the dialog's controls leave alone drags the window.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void closeBy(CloseRule rule);
    // A move of a shown top-level window that the program did not make.
    bool movedByUser(const QWidget& window) const;
    void keepBesideTheMainWindow();
    DetachedWindowContext context_;
    QScrollArea* scroller_ = nullptr;
    QPointer<QWidget> content_;
    DialogKind kind_ = DialogKind::Other;
    bool placing_ = false;
    bool kept_ = false;
    // Its width while it stands with its right edge on the main window's
    // left edge; none once the user has moved it, or where it went elsewhere.
    std::optional<int> besideWidth_;
    // The pointer's offset from the window's origin while this program drags it.
    std::optional<QPoint> dragFrom_;
    PaneLife life_;
};

} // namespace solvane::panes
