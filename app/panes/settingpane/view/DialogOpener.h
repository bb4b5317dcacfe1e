#pragma once

#include "app/panes/settingpane/DialogOpening.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"

#include "app/panes/common/BaseViewController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An opener's table of setting dialogs (the grid's cells, the connection
// pane's buttons, the live-view screen): each control names its dialog's
// frame row and how its view is made. A press opens a new dialog in the
// pane's detached window, a second press on the same dialog closes it, and a
// control whose dialog is not built opens nothing.
namespace solvane::settingpane {

// Makes a dialog's view for its row and layout: a SettingDialogVC, or any
// view of a dialog that stands on the road without the base (the range
// dialogs derive from the view controller directly).
using DialogMaker
    = std::function<std::unique_ptr<QWidget>(const FrameParameters&, const std::string& nibName, DialogContext)>;

struct DialogRow {
    std::string control;
    // Null: the control has no dialog row yet.
    const FrameParameters* frame = nullptr;
    // Unset: the dialog's view is not built yet.
    DialogMaker make {};
    panes::DialogKind kind = panes::DialogKind::Other;
};

class DialogOpener {
public:
    // `isView150` is read at each press (the display size may change).
    DialogOpener(panes::BaseViewController& pane, std::vector<DialogRow> rows, DialogContext context,
        std::function<bool()> isView150);

    // The press of `control`; `sender` is where the window goes beside the
    // main window (BaseViewController::addPopWindow).
    PressOutcome press(std::string_view control, platform::ui::Point sender, bool showRestorePosition = false);
    // The dialog this opener put in the pane's window, while the window shows
    // it; null otherwise.
    QWidget* showing() const;
    // Its row's class; empty when none shows.
    std::string_view showingClass() const;
    const DialogRow* row(std::string_view control) const;

private:
    panes::BaseViewController& pane_;
    std::vector<DialogRow> rows_;
    DialogContext context_;
    std::function<bool()> isView150_;
    QPointer<QWidget> shown_;
    std::string_view shownClass_;
};

} // namespace solvane::settingpane
