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
    using namespace shadowboost;
    static constexpr Row kRows[] = {
        {kHigh, "IDS_SHADOW_BOOSTVC_H_HIGH"},
        {kNormal, "IDS_SHADOW_BOOSTVC_N_NORMAL"},
        {kLow, "IDS_SHADOW_BOOSTVC_L_LOW"},
        {kOff, "IDS_SHADOW_BOOSTVC_OFF"},
        {kOn, "IDS_SHADOW_BOOSTVC_ON"},
        {kExtraHigh, "IDS_SHADOW_BOOSTVC_H_PLUS_EXTRAHIGH"},
        {kExtraHigh1, "IDS_SHADOW_BOOSTVC_EXTRAHIGH1"},
        {kAuto, "IDS_SHADOW_BOOSTVC_A_AUTO"},
        {kExtraHigh2, "IDS_SHADOW_BOOSTVC_EXTRAHIGH2"},
        {kSamePhoto, "IDS_SHADOW_BOOSTVC_SPT_SAMEASPHOTO"},
    };
    for (const Row& r : kRows)
        if (r.name == name)
            return r.key;
    return {};
}

std::string shadowBoostRowTitle(std::string_view name, const std::function<std::string(std::string_view)>& text)
{
    return indentedTitle(shadowBoostTitleKey(name), text);
}

} // namespace solvane::settingpane
