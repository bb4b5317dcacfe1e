/*
 * Turns flags into sizes, bar heights and looks, and moves the display toggles between the
 * screen's state and the restore record, without touching a widget. Restoring ends in one shared
 * copy step whether a record exists or not, and storing is its mirror image. The menu table fixes
 * which position in a width array belongs to which toggle, so listing the overflow menu depends on
 * its order.
 */
#include "app/liveview/window/LiveViewScreenState.h"

#include "app/settings/RestoreModal.h"

namespace solvane::liveview {

LiveViewSizes liveViewSizes(bool view150)
{
    if (view150)
        return {19, 19, 464, "LevelIndicator_0ZQ_150", "LevelIndicator_FullZQ_150", true};
    return {13, 16, 308, "LevelIndicator_0ZQ", "LevelIndicator_FullZQ", false};
}

BarHeights barHeights(bool fullScreen, bool view150)
{
    // Full screen is tested first, so both bars go to 0 at either display size.
    if (fullScreen)
        return {0, 0};
    return view150 ? BarHeights {96, 120} : BarHeights {64, 80};
}

const std::array<OverflowMenuItem, kUpperBarToggleCount>& overflowMenuItems()
{
    // The rows must stay in the order the caller fills its width array, because topMenuListItems
    // pairs the two by index alone. The table is built on the first call and lives until the
    // program ends, so the returned reference may be kept.
    static const std::array<OverflowMenuItem, kUpperBarToggleCount> items {{
        {UpperBarToggle::histogram, "histogramMenuItem", "IDS_LV_WINDOW_HISTGRAM_INDICATE_LIST", "histogramButtonAction:",
            "menuHistogramButton"},
        {UpperBarToggle::search, "searchMenuItem", "IDS_LV_WINDOW_EXPANSION_NAVI_INDICATE_LIST", "searchBarButtonAction:",
            "menuSearchButton"},
        {UpperBarToggle::focus, "focusMenuItem", "IDS_LV_WINDOW_FOCUS_POINT_INDICATE_LIST", "showFocusAreaButtonAction:",
            "menuFocusButton"},
        {UpperBarToggle::grid, "gridMenuItem", "IDS_LV_WINDOW_GRID_INDICATE_LIST", "gridButtonAction:", "menuGridButton"},
        {UpperBarToggle::highLight, "highLightMenuItem", "IDS_LV_WINDOW_HIGHLIGHT_INDICATE_LIST",
            "showHighlightButtonAction:", "menuHighLightButton"},
        {UpperBarToggle::virtualHorzon, "virtualHorzonMenuItem", "IDS_LV_WINDOW_SPRIT_LEVEL_INDICATE_LIST",
            "showVirtualHorizonButtonAction:", "menuVirtualHorzonButton"},
        {UpperBarToggle::info, "infoMenuItem", "IDS_LV_WINDOW_INFORMATION_VIEW_LIST", "collapseButtonAction:",
            "menuInfoButton"},
    }};
    return items;
}

std::vector<UpperBarToggle> topMenuListItems(const std::array<double, kUpperBarToggleCount>& toggleWidths)
{
    std::vector<UpperBarToggle> out;
    // Widths of {0, 30, 0, 30, 30, 30, 30} give histogram and focus, the rows at 0 and 2.
    for (std::size_t i = 0; i < kUpperBarToggleCount; ++i)
        if (toggleWidths[i] == 0) // a narrow toggle that still shows stays out of the menu
            out.push_back(overflowMenuItems()[i].toggle);
    return out;
}

bool toggleIsOn(UpperBarToggle toggle, const LiveViewScreenState& s, bool infoStillBarShown)
{
    switch (toggle) {
    case UpperBarToggle::histogram: return s.isHistogramDispalyOnLV;
    case UpperBarToggle::search: return s.isZoomNavigationDisplayOnLV;
    case UpperBarToggle::focus: return s.isFocusAreaDisplayOnLV;
    case UpperBarToggle::grid: return s.isGridDisplayOnLV;
    case UpperBarToggle::highLight: return s.isHighLightDispalyOnLV;
    case UpperBarToggle::virtualHorzon: return s.isLevelBarDisplayOnLV;
    // The information bar has no flag in the state, so the caller reports whether it shows.
    case UpperBarToggle::info: return infoStillBarShown;
    }
    return false;
}

const char* panelTickImage(bool on) { return on ? "YellowTickMark" : "EmptyTickMark"; }

LiveViewLook liveViewLook(bool cameraConnected, bool liveViewStatusOn)
{
    // The camera test comes first, so a live-view status still set after the camera has gone
    // cannot select Frames.
    if (!cameraConnected)
        return LiveViewLook::OffWithoutCamera;
    return liveViewStatusOn ? LiveViewLook::Frames : LiveViewLook::OffWithCamera;
}

// Copies eight fields and leaves the rest alone, the rotation side and angle among them. The
// height is taken as it stands, so a stored 0 brings the bar back folded.
void applyRestoreValues(const settings::RestoreModal& r, LiveViewScreenState& s)
{
    s.isFocusAreaDisplayOnLV = r.lvFocusAreaDisplay;
    s.isLevelBarDisplayOnLV = r.lvLevelBarDisplay;
    s.isGridDisplayOnLV = r.lvGridDisplay;
    s.isHighLightDispalyOnLV = r.lvHighLightDispaly;
    s.isHistogramDispalyOnLV = r.lvHistogramDispaly;
    s.isZoomNavigationDisplayOnLV = r.lvZoomNavigationDisplay;
    s.isAutoRotateChecked = r.lvAutoRotateChecked;
    s.infoBarHeight = r.lvinfoBarHeightConstraint;
}

void restoreControlState(settings::RestoreModal* r, LiveViewScreenState& s, bool view150)
{
    if (!r) {
        // A temporary record sends this case through the same copy step. Each field that step
        // reads is set here, so the record's own defaults never reach the screen; a field added to
        // the copy needs a value here too.
        settings::RestoreModal none;
        none.lvFocusAreaDisplay = none.lvLevelBarDisplay = none.lvGridDisplay = none.lvHighLightDispaly = false;
        none.lvHistogramDispaly = none.lvZoomNavigationDisplay = none.lvAutoRotateChecked = false;
        none.lvinfoBarHeightConstraint = 80;
        applyRestoreValues(none, s);
        return;
    }
    // Only the other size's unfolded height is converted: a stored 120 at 100 % becomes 80, while
    // 0 stays folded.
    if (view150 && r->lvinfoBarHeightConstraint == 80)
        r->lvinfoBarHeightConstraint = 120;
    else if (!view150 && r->lvinfoBarHeightConstraint == 120)
        r->lvinfoBarHeightConstraint = 80;
    applyRestoreValues(*r, s);
}

// Must cover the same fields as applyRestoreValues, or a setting would be lost between storing and
// restoring.
void storeRestoreValues(const LiveViewScreenState& s, settings::RestoreModal& r)
{
    r.lvFocusAreaDisplay = s.isFocusAreaDisplayOnLV;
    r.lvLevelBarDisplay = s.isLevelBarDisplayOnLV;
    r.lvGridDisplay = s.isGridDisplayOnLV;
    r.lvHighLightDispaly = s.isHighLightDispalyOnLV;
    r.lvHistogramDispaly = s.isHistogramDispalyOnLV;
    r.lvZoomNavigationDisplay = s.isZoomNavigationDisplayOnLV;
    r.lvAutoRotateChecked = s.isAutoRotateChecked;
    r.lvinfoBarHeightConstraint = s.infoBarHeight;
}

} // namespace solvane::liveview
