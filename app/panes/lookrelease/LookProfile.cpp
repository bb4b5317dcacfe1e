/*
 * Supplies the look-profile dialog's two parameter rows and the widget-free rules for its list.
 * The label's first character decides its group, and the group then drives which rows show, which
 * drop-down keys exist, how titles read and how tall the table gets. HLG mode bypasses grouping
 * altogether.
 */
#include "app/panes/lookrelease/LookProfile.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/shared/Constants.h"

#include <array>

namespace solvane::settingpane {

namespace {

// Both lists and the movie side's "same as photo" choice come back after a
// write; the written setting's read first, for its undo value.
constexpr std::array kLookReads {modelRead(bridge::setting::LookProfile), modelRead(bridge::setting::LookProfileHlg),
    modelRead(bridge::setting::SameAsPhotoLookProfile)};
constexpr std::array kLookHlgReads {modelRead(bridge::setting::LookProfileHlg),
    modelRead(bridge::setting::LookProfile), modelRead(bridge::setting::SameAsPhotoLookProfile)};

const FrameParameters kLook
    = listDialogRow("LookProfileVC", kLookReads, "IDS_LOOKPROFILEVC_TITLE", Constants::undoLookProfileNotif);
const FrameParameters kLookHlg
    = listDialogRow("LookProfileVC", kLookHlgReads, "IDS_LOOKPROFILEVC_TITLE", Constants::undoLookProfileNotif);

constexpr std::int32_t kNoGroup = 7;
constexpr std::int32_t kCustomGroup = 2;
// Counts the leading digit too: "3abc" has four characters and is unnamed, while "3abcd" is named.
constexpr std::size_t kUnnamedSlotLength = 4;

bool named(std::string_view label)
{
    return label.size() > kUnnamedSlotLength;
}

} // namespace

const FrameParameters& lookProfileDialog()
{
    return kLook;
}

const FrameParameters& lookProfileHlgDialog()
{
    return kLookHlg;
}

const FrameParameters& lookProfileRow(bool hlg)
{
    return hlg ? kLookHlg : kLook;
}

std::int32_t lookProfileGroup(std::string_view label)
{
    if (label.empty() || label[0] < '0' || label[0] > '9')
        return kNoGroup;
    const std::int32_t digit = label[0] - '0';
    // Digits 2 and 3 share the custom group, so both "2Dusk" and "3Dusk" give 2.
    return digit == 3 ? kCustomGroup : digit;
}

bool lookProfileRowShown(std::string_view label, std::int32_t group, bool hlg)
{
    if (hlg)
        return true;
    const std::int32_t g = lookProfileGroup(label);
    return g == group && (g != kCustomGroup || named(label));
}

std::vector<std::string_view> lookProfileGroupKeys(const bridge::TitleList* list, bool hlg)
{
    if (hlg)
        return {"IDS_LOOKPROFILEVC_TYPE_LOOK_PROFILE_HLG"};
    if (!list || list->empty())
        return {};
    std::vector<std::string_view> keys {
        "IDS_LOOKPROFILEVC_TYPE_LOOK_PROFILE", "IDS_LOOKPROFILEVC_TYPE_CREATIVE_LOOK_PROFILE"};
    for (const std::string& label : *list)
        if (lookProfileGroup(label) == kCustomGroup && named(label)) {
            // One named custom slot is enough; stopping here keeps the key from being added once
            // per slot.
            keys.push_back("IDS_LOOKPROFILEVC_TYPE_CUSTOM_LOOK_PROFILE");
            break;
        }
    return keys;
}

std::string lookProfileRowTitle(std::string_view label, std::int32_t group, bool hlg,
    const std::function<std::string(std::string_view)>& titleOf)
{
    if (!hlg && group == kCustomGroup)
        return label.empty() ? std::string() : std::string(label.substr(1));
    return titleOf(label);
}

double lookProfileTableHeight(const bridge::TitleList* list, std::int32_t group, bool hlg, bool view150)
{
    if (!list)
        return 10;
    double n = 0;
    for (const std::string& label : *list)
        n += lookProfileRowShown(label, group, hlg) ? 1 : 0;
    // Row height depends on the count: two HLG rows give 100, two others 200, and five in either
    // mode 200. Fifteen rows reach exactly 550 and stay; sixteen give 585 and are capped.
    double h = hlg && n <= 3 ? 40 * n + 20 : n >= 5 ? 35 * n + 5 + 20 : 90 * n + 20;
    if (h > 550)
        h = view150 ? 400 : 550;
    return h;
}

double lookProfileStackWidth(double textWidth, double frameX, double current, bool view150)
{
    const double plain = view150 ? 520 : 318;
    if (textWidth <= plain - (frameX + 40))
        return plain;
    // With frameX 100 in the plain view, text up to 178 fits 318. Text of 200 needs 360, so a
    // current width of 340 grows to 360 and 400 stays.
    const double needed = textWidth + frameX + (view150 ? 92 : 60);
    return current < needed ? needed : current;
}

std::optional<std::int32_t> lookProfileRevertTarget(std::int32_t captured)
{
    if (captured < 0)
        return std::nullopt;
    return captured;
}

} // namespace solvane::settingpane
