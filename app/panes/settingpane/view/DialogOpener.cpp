#include "DialogOpener.h"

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
    for (const DialogRow& r : rows_) {
        if (r.control == control)
            return &r;
    }
    return nullptr;
}

SettingDialogVC* DialogOpener::showing() const
{
    if (!pane_.detachedWindowControllerLoaded())
        return nullptr;
    auto& window = pane_.detachedWindowController();
    if (!window.isVisible())
        return nullptr;
    return dynamic_cast<SettingDialogVC*>(window.content());
}

PressOutcome DialogOpener::press(std::string_view control, platform::ui::Point sender, bool showRestorePosition)
{
    const DialogRow* r = row(control);
    const SettingDialogVC* shown = showing();
    const PressOutcome outcome = decidePress(r ? r->frame : nullptr, r && r->make,
        shown ? std::optional<std::string_view>(shown->frame().className) : std::nullopt);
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
        pane_.addPopWindow(std::move(dialog), r->kind, sender, showRestorePosition);
        break;
    }
    }
    return outcome;
}

} // namespace solvane::settingpane
