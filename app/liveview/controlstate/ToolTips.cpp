/*
 * Pairs the names of live-view controls with the localization keys of their tooltips and, for
 * some, a keyboard shortcut. `toolTipText` turns one row into the finished text through a lookup
 * function passed in by the caller, so this code depends on no particular localization source. The
 * shortcuts here are only words to display; changing a row changes what the tooltip says, not what
 * a key press does.
 */
#include "app/liveview/controlstate/ToolTips.h"

namespace solvane::liveview::controlstate {

// The size is part of the type: a row too many does not compile, while a row too few leaves an
// empty one at the end, so the number must change with the rows. Modifiers are bits joined with
// `|`. The focus arrows build up with the step: option for 1, option and shift for 2, and command
// as well for 3.
const std::array<ToolTipRow, 28> kToolTips {{
    {"lvSwitchButton", "IDS_LV_WINDOW_LIVE_VIEW_INDICATE_TOOLTIP", none, ""},
    {"histogramButton", "IDS_LV_WINDOW_HISTGRAM_INDICATE_TOOLTIP", none, ""},
    {"searchBarButton", "IDS_LV_WINDOW_EXPANSION_NAVI_INDICATE_TOOLTIP", none, ""},
    {"showFocusAreaButton", "IDS_LV_WINDOW_FOCUS_POINT_INDICATE_TOOLTIP", none, ""},
    {"GridRowButton", "IDS_LV_WINDOW_GRID_INDICATE_TOOLTIP", none, ""},
    {"showHighlightButton", "IDS_LV_WINDOW_HIGHLIGHT_INDICATE_TOOLTIP", none, ""},
    {"showVirtualHorizonButton", "IDS_LV_WINDOW_SPRIT_LEVEL_INDICATE_TOOLTIP", none, ""},
    {"lvInfoButton", "IDS_LV_WINDOW_INFORMATION_VIEW_TOOLTIP", none, ""},
    {"rotateLeft", "IDS_LV_WINDOW_LEFT_ROLLING_TOOLTIP", none, ""},
    {"rotateRight", "IDS_LV_WINDOW_RIGHT_ROLLING_TOOLTIP", none, ""},
    {"rotateNone", "IDS_LV_WINDOW_UPRIGHR_ROLLING_TOOLTIP", none, ""},
    {"zoomToNormalButton", "IDS_LV_WINDOW_LV_FIT_INDICATE_TOOLTIP", command, "0"},
    {"zoomOut", "IDS_LV_WINDOW_LV_SHRINK_INDICATE_TOOLTIP", option, "[-]"},
    {"zoomIn", "IDS_LV_WINDOW_LV_EXPANSION_INDICATE_TOOLTIP", option, "[+]"},
    {"windowStretch", "IDS_LV_WINDOW_FULL_SCREEN_INDICATE_TOOLTIP", command, "F"},
    {"lVExitFullScreenButton", "IDS_LV_WINDOW_FULL_SCREEN_INDICATE_TOOLTIP", command, "F"},
    {"focusAFButton", "IDS_LV_WINDOW_AUTO_FOCUS_EXEC_TOOLTIP", none, ""},
    {"focusLeftArrow3Button", "IDS_LV_WINDOW_FOCUS_WIDE_HIGH_TOOLTIP", option | command | shift, "[,]"},
    {"focusLeftArrow2Button", "IDS_LV_WINDOW_FOCUS_WIDE_MID_TOOLTIP", option | shift, "[,]"},
    {"focusLeftArrow1Button", "IDS_LV_WINDOW_FOCUS_WIDE_LOW_TOOLTIP", option, "[,]"},
    {"focusRightArrow1Button", "IDS_LV_WINDOW_FOCUS_TELE_LOW_TOOLTIP", option, "[.]"},
    {"focusRightArrow2Button", "IDS_LV_WINDOW_FOCUS_TELE_MID_TOOLTIP", option | shift, "[.]"},
    {"focusRightArrow3Button", "IDS_LV_WINDOW_FOCUS_TELE_HIGH_TOOLTIP", option | command | shift, "[.]"},
    {"focusCCButton", "IDS_LV_WINDOW_TARGET_TRACKING_END_TOOLTIP", none, ""},
    {"spotWBButton", "IDS_LV_WINDOW_SPOT_WHITE_BLANCE_TOOLTIP", none, ""},
    {"zoomWButton", "IDS_LV_WINDOW_WIDE_ZOOM_TOOLTIP", none, ""},
    {"zoomTButton", "IDS_LV_WINDOW_TELEPHOTO_ZOOM_TOOLTIP", none, ""},
    {"powerZoomPopUpView", "IDS_LV_WINDOW_ZOOM_SPEED_TOOLTIP", none, ""},
}};

std::string toolTipText(const ToolTipRow& row, const std::function<std::string(std::string_view)>& localized)
{
    std::string text = localized(row.key);
    // The key text alone decides whether a shortcut line follows; with an empty one the modifiers
    // are ignored.
    if (row.keyText.empty())
        return text;
    // The modifiers in the order the combinations are written.
    constexpr std::pair<Modifier, std::string_view> kNames[] {
        {option, "IDS_TOOLTIP_OPTION"}, {command, "IDS_TOOLTIP_COMMAND"}, {shift, "IDS_TOOLTIP_SHIFT"}};
    text += "\n";
    // The order comes from `kNames`, however the row joined its bits. For "focusLeftArrow3Button"
    // the second line is the localized option, command and shift names, each followed by " + ",
    // and then "[,]".
    for (const auto& [modifier, key] : kNames)
        if (row.modifiers & modifier)
            text += localized(key) + " + ";
    return text + std::string(row.keyText);
}

} // namespace solvane::liveview::controlstate
