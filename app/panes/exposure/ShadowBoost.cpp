/*
 * Turns a Shadow Boost value name into the text of its radio row. A constant table maps the name
 * to a string key, and the row title hands that key and the caller's text lookup to indentedTitle.
 * No state is kept between calls, so they may come in any order.
 */
#include "app/panes/exposure/ShadowBoost.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/panes/settingpane/RadioRowList.h"
#include "app/shared/Constants.h"

#include <array>

namespace solvane::settingpane {

std::string_view shadowBoostTitleKey(std::string_view name)
{
    struct Row {
        std::string_view name;
        std::string_view key;
    };
    using T = ShadowBoostType;
    static constexpr Row kRows[] = {
        {T::lighting_High, "IDS_SHADOW_BOOSTVC_H_HIGH"},
        {T::lighting_Normal, "IDS_SHADOW_BOOSTVC_N_NORMAL"},
        {T::lighting_Low, "IDS_SHADOW_BOOSTVC_L_LOW"},
        {T::lighting_Off, "IDS_SHADOW_BOOSTVC_OFF"},
        {T::lighting_On, "IDS_SHADOW_BOOSTVC_ON"},
        {T::lighting_ExtraHigh, "IDS_SHADOW_BOOSTVC_H_PLUS_EXTRAHIGH"},
        {T::lighting_ExtraHigh1, "IDS_SHADOW_BOOSTVC_EXTRAHIGH1"},
        {T::lighting_Auto, "IDS_SHADOW_BOOSTVC_A_AUTO"},
        {T::lighting_ExtraHigh2, "IDS_SHADOW_BOOSTVC_EXTRAHIGH2"},
        {T::lighting_SamePhoto, "IDS_SHADOW_BOOSTVC_SPT_SAMEASPHOTO"},
    };
    // The comparison is exact, case included, and the first match wins. The returned view points
    // at a string literal, so it stays valid after the call.
    for (const Row& r : kRows)
        if (r.name == name)
            return r.key;
    // shadowBoostRowTitle passes this empty key on without a check of its own.
    return {};
}

std::string shadowBoostRowTitle(std::string_view name, const std::function<std::string(std::string_view)>& text)
{
    return indentedTitle(shadowBoostTitleKey(name), text);
}

} // namespace solvane::settingpane
