#pragma once

#include "app/panes/shutter/ShutterPaneRules.h"

#include "platform/uitypes/Color.h"

#include <optional>
#include <string>

// How the shutter pane's top strip looks: the live-view, photo and movie
// selection, release, movie, pause and stop buttons. Plain functions of the
// camera record and the pane's context; the view only applies the answers.
namespace solvane::panes {

using platform::ui::Color;

inline constexpr const char* kLiveViewTitleKey = "IDS_SHUTTERPANEVC_LV";
inline constexpr const char* kPhotoTitleKey = "IDS_SHUTTERPANEVC_PHOTO";
inline constexpr const char* kMovieTitleKey = "IDS_SHUTTERPANEVC_VIDEO";
inline constexpr const char* kPauseTitleKey = "IDS_PAUSE_TITLE";
inline constexpr const char* kStopTitleKey = "IDS_STOP_TITLE";
inline constexpr const char* kAutoFocusCaptionKey = "IDS_SHUTTERPANEVIEWCONTROLLER_AF";
// The selection buttons' titles start with room for their drawing.
inline constexpr const char* kSelectionTitleLead = "    ";
// The stop button's tag tells stop from pause in their shared action.
inline constexpr long long kStopButtonTag = 101;
// Title sizes as handed to the hover button, which adds its own 150 % step.
inline constexpr int kTopTitleSize = 16;
int stopTitleSize(bool view150);
inline constexpr double kLockedAlpha = 0.4;

Color clearColor();

// The live-view button by whether live view shows and whether the button is enabled.
struct LiveViewButtonLook {
    bool on = false;
    std::string image;
    Color titleColor;
    bool operator==(const LiveViewButtonLook&) const = default;
};
LiveViewButtonLook liveViewButtonLook(bool liveViewDisplayed, bool enabled);

// One selection button and the underline below it.
struct SelectionButtonLook {
    bool enabled = false;
    double alpha = 1;
    bool on = false;
    std::string image;
    Color titleColor;
    Color underline;
    bool operator==(const SelectionButtonLook&) const = default;
};
struct SelectionLooks {
    SelectionButtonLook photo;
    SelectionButtonLook movie;
    // Without a camera the live-view button is disabled here as well and the
    // hover looks are reset.
    bool noCamera = false;
};
// Switching between photo and movie is locked while a shooting runs, the
// camera is not in computer mode, spot white balance runs in live view or
// the live-view selector is not available.
bool selectionLocked(const DeviceDetails& d, const PaneContext& ctx);
SelectionLooks selectionLooks(const DeviceDetails* d, const PaneContext& ctx);

// Visibility, widths and leading spaces of the live-view, release and movie buttons.
struct TopButtonsLayout {
    double liveViewWidth = 0, movieWidth = 0, releaseWidth = 0;
    bool liveViewShown = true, movieShown = false, releaseShown = true;
    double liveViewLeftLeading = 0, liveViewLeadingSpace = 0;
    bool liveViewEnabled = false;
    bool operator==(const TopButtonsLayout&) const = default;
};
TopButtonsLayout topButtonsLayout(const DeviceDetails* d, const PaneContext& ctx);

// The movie button's images: shown, hover and pressed.
struct MovieButtonImages {
    std::string image;
    std::string hover;
    std::string pressed;
    bool operator==(const MovieButtonImages&) const = default;
};
struct MovieButtonLook {
    bool apply = false;                      // false: nothing changes (no camera)
    std::optional<MovieButtonImages> images; // absent: the images stay as they are
};
MovieButtonLook movieButtonLook(const DeviceDetails* d, bool movieMode);

// The AF button's images for its on/off state (normal, hover, pressed).
struct AutofocusImages {
    std::string normal;
    std::string hover;
    std::string pressed;
    bool operator==(const AutofocusImages&) const = default;
};
AutofocusImages autofocusImages(const DeviceDetails* d, bool on);

} // namespace solvane::panes
