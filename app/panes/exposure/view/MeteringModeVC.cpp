/*
 * Configures the shared list grid for metering modes. The constructor gives the base class a look
 * whose callbacks ask meteringModeLook for a mode's images and title key; the class itself adds no
 * behaviour to the grid here.
 */
#include "app/panes/exposure/view/MeteringModeVC.h"

namespace solvane::settingpane {

namespace {

ListGridLook meteringLook()
{
    ListGridLook look;
    look.face = [](std::string_view name, bool view150) {
        const MeteringModeLook m = meteringModeLook(name);
        // The normal image alone decides: without it the cell gets an empty face, and no sized
        // names are built from the other two.
        if (m.image.empty())
            return ListCellFace {};
        return ListCellFace {
            sizedImage(m.image, view150), sizedImage(m.selectedImage, view150), sizedImage(m.hoverImage, view150)};
    };
    look.nameKey = [](std::string_view name) { return meteringModeLook(name).titleKey; };
    look.emptyListKey = meteringModeDialog().titleKey;
    // A mode without images ("Unknown", "--") is still a cell to choose, with no name on it.
    look.unknown = ListGridLook::Unknown::blank;
    look.undoMarksEntryValue = true;
    return look;
}

} // namespace

MeteringModeVC::MeteringModeVC(const std::string& nibName, DialogContext context, QWidget* parent)
    : ListGridDialogVC(meteringModeDialog(), meteringLook(), nibName, std::move(context), parent)
{
}

std::unique_ptr<SettingDialogVC> makeMeteringModeDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    // The frame argument is left unused, because the constructor takes its frame from
    // meteringModeDialog().
    return makeSettingDialog<MeteringModeVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
