#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

namespace solvane::settings {
struct RestoreModal;
}

// What the live-view screen keeps between refreshes, with the values a new
// screen starts from, and the overflow menu of its upper bar.
namespace solvane::liveview {

struct LiveViewScreenState {
    // The camera's spot white-balance measurement state (-1: none yet). The
    // frame display writes it on the main thread while the point commands read
    // it on a background queue.
    std::atomic<long long> spotWbMeasureState {-1};

    double defaultPowerZoomWidth = 308.0;
    std::vector<std::string> powerZoomArray {"-5", "-4", "-3", "-2", "-1", "0", "+1", "+2", "+3", "+4", "+5"};
    double n = 1.0; // quarter turns of the last rotation made without animation
    bool isSpotWBResultSuceess = true;
    bool isLvButtonON = true;
    bool isLVFullScreen = false;
    int lvImageRatationAngle = 0;
    bool isAutoRotateChecked = false;
    int rotateDirectionValue = 0;
    bool isFocusAreaDisplayOnLV = false;
    bool isLevelBarDisplayOnLV = false;
    bool isGridDisplayOnLV = true;
    bool isHighLightDispalyOnLV = false;
    bool isHistogramDispalyOnLV = false;
    bool isZoomNavigationDisplayOnLV = false;
    static constexpr double zoomTimer = 2.0; // seconds between navigator image refreshes
    bool isSpotWBDispalyOnLV = false;
    bool isMovieRecordingTimer = false;
    int movieRecordingTimerSeconds = 0;
    int upperViewDefaultHeight = 64;
    int buttomViewDefaultHeight = 80;
    int powerZoomSelectedIndex = 0;
    // The information bar's height: 0 while it is folded.
    double infoBarHeight = 80;
    // Room above the picture, in points: 32 in movie mode.
    double mainViewTopMargin = 0;
};

// The screen's size-dependent set-up values.
struct LiveViewSizes {
    double menuFontSize;
    double recBadgeFontSize;
    double defaultPowerZoomWidth;
    const char* micUnlitImage;
    const char* micLitImage;
    bool isMic150;
};
LiveViewSizes liveViewSizes(bool view150);

// The heights of the upper and lower bar for the full-screen flag and size.
struct BarHeights {
    int upper;
    int bottom;
};
BarHeights barHeights(bool fullScreen, bool view150);

// The seven display toggles of the upper bar, in the overflow menu's order.
enum class UpperBarToggle { histogram, search, focus, grid, highLight, virtualHorzon, info };
inline constexpr std::size_t kUpperBarToggleCount = 7;

struct OverflowMenuItem {
    UpperBarToggle toggle;
    const char* member;   // the menu item's name
    const char* titleKey; // its title is this key's text
    const char* action;   // the toggle's action, which the item sends
    const char* panelButton;
};
const std::array<OverflowMenuItem, kUpperBarToggleCount>& overflowMenuItems();

// The toggles whose width constant is exactly 0, in menu order: what the
// overflow menu lists when it pops up.
std::vector<UpperBarToggle> topMenuListItems(const std::array<double, kUpperBarToggleCount>& toggleWidths);
// Whether a toggle's function is on: its item's state and its panel tick.
bool toggleIsOn(UpperBarToggle toggle, const LiveViewScreenState& state, bool infoStillBarShown);
// The panel button's tick image for a toggle.
const char* panelTickImage(bool on);

// The display toggles and the information bar's height kept in the restore
// record, applied to and taken from the screen's state.
// What a refresh shows of live view. A camera whose live view does not run
// (it refused to start, or stopped) gets the off look ("Lv OFF" and the off
// picture), its overlays removed and its switch set back, so a failed start
// never leaves the window black without a word; without a camera the off look
// only.
enum class LiveViewLook { Frames, OffWithCamera, OffWithoutCamera };
LiveViewLook liveViewLook(bool cameraConnected, bool liveViewStatusOn);

void applyRestoreValues(const settings::RestoreModal& record, LiveViewScreenState& state);
// The screen's restored control state: without a record every toggle off and
// the bar 80 high; with one, its unfolded bar height first follows the display
// size (80 at 100 %, 120 at 150 %; other heights stay), in the record too.
void restoreControlState(settings::RestoreModal* record, LiveViewScreenState& state, bool view150);
void storeRestoreValues(const LiveViewScreenState& state, settings::RestoreModal& record);

} // namespace solvane::liveview
