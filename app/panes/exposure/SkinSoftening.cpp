#include "app/panes/exposure/SkinSoftening.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/panes/settingpane/RadioRowList.h"
#include "app/shared/Constants.h"

#include <array>

namespace solvane::settingpane {

namespace {

constexpr std::array kSkinSofteningReads {modelRead(bridge::setting::SkinSoftening)};

const FrameParameters kSkinSoftening = [] {
    FrameParameters p = listDialogRow(
        "SkinSoftingVC", kSkinSofteningReads, "IDS_SKINSOFTEINGVC_TITLE", Constants::undoSkinSoftingNotif);
    // Its loading queues a refresh whose first pass may close it.
    p.loadQueuesUpdate = true;
    return p;
}();

} // namespace

const FrameParameters& skinSofteningDialog()
{
    return kSkinSoftening;
}

std::string_view skinSofteningTitleKey(std::string_view name)
{
    // The same-as-photo value is on the movie list only.
    static constexpr std::array<std::array<std::string_view, 2>, 6> kKeys {{
        {"H_High", "IDS_SKINSOFTEINGVC_HIGH"},
        {"N_Normal", "IDS_SKINSOFTEINGVC_NORMAL"},
        {"L_Low", "IDS_SKINSOFTEINGVC_LOW"},
        {"Off", "IDS_SKINSOFTEINGVC_OFF"},
        {"R_Reserved", "IDS_SKINSOFTEINGVC_RESERVED"},
        {"SPT_Same as photo", "IDS_SKINSOFTEINGVC_SAMEASPHOTO"},
    }};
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
    return movieMode ? "IDS_SKINSOFTEINGVC_TITLE_VIDEO" : "IDS_SKINSOFTEINGVC_TITLE";
}

} // namespace solvane::settingpane
