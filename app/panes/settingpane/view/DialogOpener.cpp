/*
 * Opens and closes setting dialogs in the pane's detached window. A press looks up the control's
 * row, asks which dialog is showing, and lets decidePress choose between opening, closing and
 * doing nothing. The opener remembers its last dialog, but ownership goes to the pane.
 */
#include "app/panes/settingpane/view/DialogOpener.h"

namespace solvane::settingpane {

DialogOpener::DialogOpener(panes::BaseViewController& pane, std::vector<DialogRow> rows, DialogContext context,
    std::function<bool()> isView150)
    : pane_(pane)
    , rows_(std::move(rows))
    , context_(std::move(context))
    , isView150_(std::move(isView150))
{
}

const DialogRow* DialogOpener::row(std::string_view control) const
{
    // The first row with a matching name wins.
    for (const DialogRow& r : rows_) {
        if (r.control == control)
            return &r;
    }
    return nullptr;
}

QWidget* DialogOpener::showing() const
{
    // The pointer turns null when the dialog is destroyed. The loaded check comes before the
    // window controller is used.
    if (!shown_ || !pane_.detachedWindowControllerLoaded())
        return nullptr;
    auto& window = pane_.detachedWindowController();
    return window.isVisible() && window.content() == shown_.data() ? shown_.data() : nullptr;
}

std::string_view DialogOpener::showingClass() const
{
    return showing() ? shownClass_ : std::string_view();
}

PressOutcome DialogOpener::press(std::string_view control, platform::ui::Point sender, bool showRestorePosition)
{
    const DialogRow* r = row(control);
    const std::string_view shown = showingClass();
    // The open case dereferences the row and its frame unchecked, so it relies on this decision
    // being given both.
    const PressOutcome outcome = decidePress(
        r ? r->frame : nullptr, r && r->make, shown.empty() ? std::nullopt : std::optional<std::string_view>(shown));
    switch (outcome) {
    case PressOutcome::nothing:
        break;
    case PressOutcome::closeShowing: {
        auto& window = pane_.detachedWindowController();
        window.setContent(nullptr, panes::DialogKind::Other);
        window.close();
        break;
    }
    case PressOutcome::open: {
        const bool big = isView150_ && isView150_();
        auto dialog = r->make(*r->frame, layoutName(*r->frame, big), context_);
        // The pointer has to be taken before the move below empties the unique_ptr.
        shown_ = dialog.get();
        shownClass_ = r->frame->className;
        pane_.addPopWindow(std::move(dialog), r->kind, sender, showRestorePosition);
        break;
    }
    }
    return outcome;
}

} // namespace solvane::settingpane
