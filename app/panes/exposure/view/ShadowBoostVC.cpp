/*
 * Fits the width of the two radio-list dialogs to their contents after the base class has filled
 * them. Shadow Boost measures its rows at each refresh and its title once at setup, while skin
 * softening measures its heading at each refresh.
 */
#include "app/panes/exposure/view/ShadowBoostVC.h"

#include <QLayout>

namespace solvane::settingpane {

void ShadowBoostVC::refreshControls()
{
    RadioListDialogVC::refreshControls();
    // A row whose title leaves less than 40 beside it widens the dialog to
    // the row's origin, its width and 70; rows never narrow it.
    QLayout* column = box().layout();
    for (std::size_t i = 0; i < list().rowCount(); ++i) {
        RadioButtontableCell& cell = list().cell(i);
        const int x = (column ? column->contentsMargins().left() : 0)
            + (cell.layout() ? cell.layout()->contentsMargins().left() : 0);
        const int w = cell.radioButton->sizeHint().width();
        // Read again for each row, so a row is measured against the width an earlier one may have
        // set.
        const int constant = box().minimumWidth();
        // With x = 20 and a minimum width of 250, a 200-wide row exceeds 190 and raises the
        // minimum to 290; a 180-wide row changes nothing.
        if (w > constant - (x + 40) && x + w + 70 > constant)
            box().setMinimumWidth(x + w + 70);
    }
}

void ShadowBoostVC::setupOperations()
{
    RadioListDialogVC::setupOperations();
    widenForTitle();
}

void SkinSoftingVC::refreshControls()
{
    RadioListDialogVC::refreshControls();
    widenForTitle();
}

std::unique_ptr<SettingDialogVC> makeShadowBoostDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<ShadowBoostVC>(nibName, std::move(context));
}

std::unique_ptr<SettingDialogVC> makeSkinSofteningDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<SkinSoftingVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
