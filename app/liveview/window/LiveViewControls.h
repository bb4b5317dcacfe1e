#pragma once

#include "app/liveview/window/LiveViewScreenState.h"
#include "app/liveview/window/LiveViewShortcuts.h"

#include "platform/ui/Button.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PopUpButton.h"
#include "platform/uitypes/Geometry.h"
#include "platform/ui/View.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LVMicLevelView;
class NSButton_Hover;

namespace solvane::liveview {
class FrameImageView;
class RemainingCountButton;
}

// The live-view screen's bars and their controls, built in code once for
// both display sizes. Each control carries its outlet name as object name.
namespace solvane::liveview {

// The images of a bar button: a display toggle has a selected look, the
// overflow button and the command buttons have none.
struct BarButtonImages {
    enum class Scheme { toggle, menu, command };
    Scheme scheme = Scheme::command;
    std::string normal, hover, selected, disabled;
};
BarButtonImages barButtonImages(std::string_view family, BarButtonImages::Scheme scheme, bool view150);

struct LiveViewControls {
    // The bars.
    platform::ui::View* upperBar = nullptr;
    platform::ui::View* lowerBar = nullptr;
    platform::ui::View* infoBar = nullptr;
    platform::ui::View* infoStillBar = nullptr;

    // Upper bar.
    NSButton_Hover* GridRowButton = nullptr;
    NSButton_Hover* showFocusAreaButton = nullptr;
    NSButton_Hover* showVirtualHorizonButton = nullptr;
    NSButton_Hover* searchBarButton = nullptr;
    NSButton_Hover* lvSwitchButton = nullptr;
    NSButton_Hover* autoRotateCheckBox = nullptr;
    NSButton_Hover* rotateLeft = nullptr;
    NSButton_Hover* rotateRight = nullptr;
    NSButton_Hover* rotateNone = nullptr;
    NSButton_Hover* zoomOut = nullptr;
    NSButton_Hover* zoomIn = nullptr;
    NSButton_Hover* zoomToNormalButton = nullptr;
    NSButton_Hover* windowStretch = nullptr;
    NSButton_Hover* showHighlightButton = nullptr;
    NSButton_Hover* lVExitFullScreenButton = nullptr;
    NSButton_Hover* histogramButton = nullptr;
    NSButton_Hover* lvInfoButton = nullptr;
    NSButton_Hover* forwordArrowMenuButton = nullptr;

    // Lower bar.
    NSButton_Hover* focusAFButton = nullptr;
    NSButton_Hover* focusLeftArrow3Button = nullptr;
    NSButton_Hover* focusLeftArrow2Button = nullptr;
    NSButton_Hover* focusLeftArrow1Button = nullptr;
    NSButton_Hover* focusRightArrow1Button = nullptr;
    NSButton_Hover* focusRightArrow2Button = nullptr;
    NSButton_Hover* focusRightArrow3Button = nullptr;
    NSButton_Hover* focusCCButton = nullptr;
    NSButton_Hover* spotWBButton = nullptr;
    NSButton_Hover* zoomWButton = nullptr;
    NSButton_Hover* zoomTButton = nullptr;

    // Information bar.
    NSButton_Hover* collapseButton = nullptr;
    platform::ui::Label* infoLabel = nullptr;
    platform::ui::Label* exposureModeLabel = nullptr;
    // The card-slot icon with the stills or movie time left; shows, never acts.
    RemainingCountButton* remaningCountinfoLabel = nullptr;
    platform::ui::Label* rec_Info = nullptr;
    platform::ui::Label* videoRemainingTimer = nullptr;
    platform::ui::View* videoRemainingTimerView = nullptr;

    // Panels and status images of the bars.
    platform::ui::View* resizeView = nullptr;
    platform::ui::View* lowerBarFocusView = nullptr;
    platform::ui::View* lowerBarWBView = nullptr;
    platform::ui::View* lowerBarZoomView = nullptr;
    FrameImageView* focusSperate1Label = nullptr;
    FrameImageView* focusSperate2Label = nullptr;
    FrameImageView* zoomSperate1Label = nullptr;
    FrameImageView* batteryIMage = nullptr;
    FrameImageView* lvStandBy_Rec_Image = nullptr;
    FrameImageView* lv_TempStatus_Image = nullptr;
    FrameImageView* lv_WBStatus_Image = nullptr;
    // A pair of labels and a pair of microphone images that stay hidden.
    platform::ui::Label* stableLineLable_L = nullptr;
    platform::ui::Label* stableLineLable_R = nullptr;
    FrameImageView* audioMic_Level_L = nullptr;
    FrameImageView* audioMic_Level_R = nullptr;
    // The movie microphone's level meter, shown in movie mode.
    LVMicLevelView* zQmicrophoneLevelView = nullptr;

    // Power zoom: the speed choice and the zoom-position bar.
    platform::ui::View* powerZoomPopUpView = nullptr;
    platform::ui::Label* powerZoomPopUpLabel = nullptr;
    platform::ui::PopUpButton* powerZoomTouchPopUpButton = nullptr;
    platform::ui::View* powerZoomProgressBarOuterView = nullptr;
    platform::ui::View* powerZoomProgressBarInnerView = nullptr;
    platform::ui::View* powerZoomW_View = nullptr;
    platform::ui::View* powerZoomT_View = nullptr;
    platform::ui::Label* powerZoom_W_Label = nullptr;
    platform::ui::Label* powerZoom_T_Label = nullptr;
    platform::ui::Label* powerZoom_Center_Label = nullptr;
    platform::ui::View* powerZoomProgressView = nullptr;
    platform::ui::View* innerPowerZoomProgressView = nullptr;

    // The overflow list panel, hidden at all times, and the overlay button.
    platform::ui::View* menuView = nullptr;
    // The toggles' twins in the menu list, in the overflow menu's order.
    std::array<NSButton_Hover*, kUpperBarToggleCount> menuListButtons {};
    QWidget* lvOverlayButton = nullptr;

    // The seven display toggles, in the overflow menu's order.
    std::array<NSButton_Hover*, kUpperBarToggleCount> toggles() const;
    // The button a menu shortcut stands for.
    NSButton_Hover* button(ShortcutButton which) const;
    // Each toggle's width now: 0 for a toggle that does not show.
    std::array<double, kUpperBarToggleCount> toggleWidths() const;
    // The images of every bar button that has a family of images.
    std::vector<BarButtonImages> buttonImages(bool view150) const;
    // Each bar button shows the image of its enabled and on state.
    void showButtonImages(bool view150) const;
    // Each menu-list button's title in the colour of its own enabled state.
    void colourMenuListTitles() const;
};

// The collapse button's image for the information bar's height: folded
// (height 0) or unfolded.
inline const char* collapseButtonImage(double infoBarHeight)
{
    return infoBarHeight == 0 ? "Disclosure Reveal" : "Disclosure On";
}

// A button's image, ground, on state or title colour, set only where it
// differs from what the button shows.
void showImage(NSButton_Hover& button, const std::string& name);
template <class Widget> void showGround(Widget& widget, const platform::ui::Color& ground)
{
    if (widget.backgroundColor() != ground)
        widget.setBackgroundColor(ground);
}
void showOn(NSButton_Hover& button, bool on);
void showTitleColour(NSButton_Hover& button, const platform::ui::Color& colour);

// Builds the bars inside `parent` at the display size.
LiveViewControls buildLiveViewControls(QWidget* parent, double scale);

// The narrowest window whose upper bar holds its controls apart with every
// display toggle folded into the overflow menu, at the given scale.
double upperBarMinimumWidth(double scale);
// How far the auto-rotation check box's left edge lies from the upper bar's
// right edge, in points at 100 %.
double upperBarCheckBoxInset();

// Places every bar button in its slot; the display toggles that show close up
// behind the live-view switch, the overflow button right after them.
// `zoomGroupWidth`: the power-zoom group's width when the width pass has
// given one, its buttons then placed folded at 0 when it is 0 (none: at their
// own width). `arrowLeading`: the overflow button's
// place that the width pass gave it, kept clear of the check box (none: right
// after the toggles).
void placeBarButtons(const LiveViewControls& c, double scale, std::optional<double> zoomGroupWidth = std::nullopt,
    std::optional<double> arrowLeading = std::nullopt);

// Places the bars: the upper bar at the top, the lower bar at the bottom and
// the information bar above it, for the window size and heights given.
// Returns what is left for the picture.
// The power-zoom group is placed at `zoomGroupWidth` straight away: 0 folds it
// whole, so nothing of it shows; otherwise its section keeps its right end, by
// the zoom buttons, at that width.
platform::ui::Rect layoutLiveViewBars(const LiveViewControls& c, double width, double height, double scale,
    const BarHeights& bars, double infoBarHeight, std::optional<double> zoomGroupWidth = std::nullopt,
    std::optional<double> arrowLeading = std::nullopt);

// The movie time's panel in the information bar, moved `offset` points of the display
// size's own layout from its usual place (negative: to the left).
void placeRemainingTimeView(const LiveViewControls& c, double width, double scale, double offset);
// The information line and the remaining count after it, in the bar's upper
// row: where the width pass hid the battery image the count moves into its
// place, as wide as its title needs, so a narrow window keeps the line's room.
// The line ends before the movie time's panel, wherever that stands: again
// whenever the count's title changes or the panel moves.
void placeInfoLine(const LiveViewControls& c, double scale);
// The line's type at its own size where its text fits, else as much smaller
// as it needs, down to a least size that still reads. Again whenever its text
// changes.
void fitInfoLineType(platform::ui::Label& line, double scale);
// How many times a line's text has been measured for its type so far (tests).
int infoLineTypeMeasures();

} // namespace solvane::liveview
