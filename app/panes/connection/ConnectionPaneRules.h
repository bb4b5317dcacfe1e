#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The connection settings pane's decisions as plain functions: what its five
// buttons look like, which save destination goes to a newly connected camera,
// what a device-information report and a disconnection lead to. No Qt: the
// view only asks and shows.
namespace solvane::connection {

// Save destinations as the camera and the restore record number them.
enum class SaveMediaTag : std::int32_t { Card = 0, PC = 1, PC_Card = 2 };
// Whether a number is one of the destinations above (the camera's range).
bool isSaveDestination(std::int64_t value);

// The destination written to a camera after its connection, from the saved
// choice, which goes as it is unless movies need the card. An absent choice is the card.
std::int32_t restoredSaveDestination(std::optional<std::int32_t> saved, bool movieMode, bool fullySupported);

// The language key of the destination button's title; empty for "--".
std::string_view destinationTitleKey(std::optional<std::int32_t> index);

// The pane's buttons, in the order the pane handles them.
enum class PaneButton { disconnect, change, browse, pc, device };
inline constexpr std::size_t kPaneButtons = 5;

enum class TitleColour { normal, disabled, selected };
inline constexpr std::string_view kCurrentButtonImage = "buttonbtn_bgsetting_btn-current";
struct ButtonLook {
    bool enabled = true;
    TitleColour title = TitleColour::normal;
    std::string_view image; // background image name
};

struct PaneState {
    bool connected = false;
    // A shooting, a movie or a live-view spot white-balance measurement runs.
    bool busy = false;
    // The button whose dialog shows in the pane's window, if any.
    std::optional<PaneButton> open;
};

// Every button's look: without a camera only the camera and folder buttons
// work; while the camera is busy none does. Of the buttons whose dialog is
// open, only the format button keeps its current image and, with the
// destination button, its dark title; the action that opened a dialog marks
// its own button after this.
std::array<ButtonLook, kPaneButtons> paneButtonLooks(const PaneState& state);
ButtonLook lookOf(const std::array<ButtonLook, kPaneButtons>& looks, PaneButton b);

// The format-settings section's heights, shown only for a fully supported camera.
struct SectionHeights {
    bool imageSettingShown;
    double imageSetting;
    double connectionView;
};
SectionHeights settingsSectionHeights(bool fullySupported, bool view150);

// A button's width constraint for its title, when it changes. A title wider
// than the button's frame (with the margins the button draws it within, so
// that it is never cut by them) takes the title and a margin. Otherwise only
// the frame would go back to the resting width, which the layout holds to a
// constraint widened before; the destination button alone goes back to its
// base when that holds the title.
std::optional<double> buttonWidthFor(PaneButton b, double titleWidth, double cellMargins, double frameWidth,
    bool view150);
double restingWidth(PaneButton b, bool view150);

// What a device-information report does. Every report lists the cameras
// again; after that listing, a camera the module could no longer find
// (event 3) is forgotten when `forgettable`: the connected camera is still
// listed, or no camera is. One gone from a list that still holds others is
// left to the application's own removal checks.
struct DeviceInfoAction {
    bool refreshList = true;
    bool forgetConnected = false;
};
inline constexpr int kDeviceInfoCameraLost = 3;
DeviceInfoAction deviceInfoAction(std::optional<std::int64_t> event, bool forgettable);

// The disconnect button's outcome: a camera locked to the computer is
// disconnected only once it was unlocked; a failed unlock leaves it connected
// with no disconnection sound and no "disconnected" notice.
struct DisconnectOutcome {
    bool disconnected;
    bool playSound;
    bool postDisconnected;
};
DisconnectOutcome disconnectOutcome(bool lockedToComputer, bool unlocked);

// The disconnect button's own click sound: silence while the restore record
// says the sounds are muted, otherwise the disconnection sound (also without
// a restore record).
std::string disconnectClickSound(std::optional<bool> isMute, const std::string& disconnectionSound);

} // namespace solvane::connection

namespace solvane::connection {

// The dialogs the pane's buttons open (PaneDialogs.def); a row whose dialog
// is not built yet opens nothing.
enum class PaneDialog {
#define PANE_DIALOG(className, button, movieMode) className,
#include "app/panes/connection/PaneDialogs.def"
#undef PANE_DIALOG
};
struct PaneDialogRow {
    PaneDialog dialog;
    PaneButton button;
    bool movieMode; // for the format button; ignored for the others
    std::string_view dialogClass; // also its layout name; "<class>150" at 150 %
};
inline constexpr PaneDialogRow kPaneDialogs[] = {
#define PANE_DIALOG(className, button, movieMode) {PaneDialog::className, PaneButton::button, movieMode, #className},
#include "app/panes/connection/PaneDialogs.def"
#undef PANE_DIALOG
};
const PaneDialogRow* dialogRowFor(PaneButton button, bool movieMode);
std::string dialogLayout(const PaneDialogRow& row, bool view150);
std::string_view dialogClassName(PaneDialog dialog);

// A press of a dialog button: with a modal window up or no camera it only
// turns the button off; a press on the dialog showing closes it; any other
// dialog in the window is replaced.
enum class DialogPress { buttonOff, close, open };
DialogPress decideDialogPress(bool modalWindowOpen, bool connected, std::string_view showingClass,
    std::string_view rowClass);

} // namespace solvane::connection
