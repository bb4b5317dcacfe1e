/*
 * Decides what an AF-area cell shows: its three pictogram names and, for modes that share a
 * pictogram, a short caption with its placement. Each function works from the mode's label alone,
 * plus the size flag for images, and keeps no state.
 */
#include "app/panes/focus/AFAreaMode.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/panes/settingpane/LabelTable.h"
#include "app/panes/shootingsettings/IconTables.h"
#include "app/shared/Constants.h"

#include <array>

namespace solvane::settingpane {

std::string_view afAreaModeCaption(std::string_view label)
{
    // "WideArea_C1", "C1" and their twos have pictograms of their own.
    static constexpr LabelText kRows[] = {
        {"Dynamic_9p", "9"},
        {"Dynamic_21p", "21"},
        {"Dynamic_25p", "25"},
        {"Dynamic_49p", "49"},
        {"Dynamic_51p", "51"},
        {"Dynamic_105p", "105"},
        {"Dynamic_S", "S"},
        {"Dynamic_M", "M"},
        {"Dynamic_L", "L"},
        {"Group_C1", "C1"},
        {"Group_C2", "C2"},
    };
    return textOfLabel(kRows, label);
}

AFAreaImages afAreaModeImages(std::string_view label, bool view150)
{
    using namespace shootingsettings;
    // The grid's cell and the dialog show one table of pictograms.
    const ImageFamily f = iconFamilyOrDefault(IconTable::afArea, label);
    // The order follows AFAreaImages: normal, selected, hover. The selected image is the family's
    // black form.
    return {imageName(f, ImageForm::normal, view150), imageName(f, ImageForm::black, view150),
        imageName(f, ImageForm::hover, view150)};
}

CaptionLook afAreaModeCaptionLook(std::string_view label)
{
    const std::string_view caption = afAreaModeCaption(label);
    // Without a caption the defaults stand: no text, the image not set above it and no top
    // padding.
    if (caption.empty())
        return {};
    // "Dynamic_9p" gives the caption "9", the image above it and a padding of 5.
    return {std::string(caption), true, 5};
}

} // namespace solvane::settingpane
