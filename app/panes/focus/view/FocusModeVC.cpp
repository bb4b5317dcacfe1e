/*
 * Builds the focus-mode dialog from the list-grid base, supplying only the look, a refresh queued
 * after loading and the side-dependent title.
 */
#include "app/panes/focus/view/FocusModeVC.h"

namespace solvane::settingpane {

namespace {

ListGridLook focusModeLook()
{
    ListGridLook look;
    look.nameKey = focusModeTitleKey;
    look.emptyListKey = "IDS_FOCUSMODEVC_TITLE";
    look.titleSize = 16;
    look.undoMarksEntryValue = true;
    return look;
}

} // namespace

FocusModeVC::FocusModeVC(const std::string& nibName, DialogContext context, QWidget* parent)
    : ListGridDialogVC(focusModeDialog(), focusModeLook(), nibName, std::move(context), parent)
{
}

void FocusModeVC::setupOperations()
{
    ListGridDialogVC::setupOperations();
    updateUI();
}

void FocusModeVC::refreshControls()
{
    // The title is set after the base's refresh, so it is the text that remains even if the base
    // writes one too.
    ListGridDialogVC::refreshControls();
    titleLabel().setText(context().text(focusModeDialogTitleKey(context().movieMode())));
}

std::unique_ptr<SettingDialogVC> makeFocusModeDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<FocusModeVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
