/*
 * Supplies the strings of the skin-softening dialog: a row title found by value name, and a
 * heading key chosen by the photo or movie side. The row title goes through the key table first
 * and then through indentedTitle with the caller's lookup. The functions share no state.
 */
#include "app/panes/exposure/SkinSoftening.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/panes/settingpane/RadioRowList.h"
#include "app/shared/Constants.h"
#include "app/shared/ValueLabels.h"

#include <array>

namespace solvane::settingpane {

std::string_view skinSofteningTitleKey(std::string_view name)
{
    // The same-as-photo value is on the movie list only.
    static constexpr std::array<std::array<std::string_view, 2>, 6> kKeys {{
        {SkinSoftingVCType::skinSofting_High, "IDS_SKINSOFTEINGVC_HIGH"},
        {SkinSoftingVCType::skinSofting_Normal, "IDS_SKINSOFTEINGVC_NORMAL"},
        {SkinSoftingVCType::skinSofting_Low, "IDS_SKINSOFTEINGVC_LOW"},
        {SkinSoftingVCType::skinSofting_Off, "IDS_SKINSOFTEINGVC_OFF"},
        {SkinSoftingVCType::skinSofting_Reserved, "IDS_SKINSOFTEINGVC_RESERVED"},
        {SkinSoftingVCType::skinSofting_SamePhoto, "IDS_SKINSOFTEINGVC_SAMEASPHOTO"},
    }};
    // In each pair, element 0 is the value name and element 1 its key. The array's size is fixed
    // at 6, so a new pair needs the size raised with it.
    for (const auto& k : kKeys)
        if (k[0] == name)
            return k[1];
    return {};
}

std::string skinSofteningRowTitle(std::string_view name, const std::function<std::string(std::string_view)>& text)
{
    return indentedTitle(skinSofteningTitleKey(name), text);
}

std::string_view skinSofteningDialogTitleKey(bool movieMode)
{
    // Only the heading depends on the side; the row keys are the same for both.
    return movieMode ? "IDS_SKINSOFTEINGVC_TITLE_VIDEO" : "IDS_SKINSOFTEINGVC_TITLE";
}

} // namespace solvane::settingpane
