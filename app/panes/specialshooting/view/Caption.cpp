/*
 * Makes a child label of the given parent in the dialogs' title colour; its text and layout are
 * left to the caller.
 */
#include "app/panes/specialshooting/view/Caption.h"

#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"

namespace solvane::settingpane {

platform::ui::Label* specialShootingCaption(QWidget& parent, double scale)
{
    auto* l = new platform::ui::Label(&parent);
    l->setTextColor(platform::ui::toQColor(Palette::textColor194()));
    l->setPointSize(13 * scale, false);
    return l;
}

} // namespace solvane::settingpane
