#pragma once

#include "app/bridge/CameraSyncState.h"
#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The shutter pane's decisions as plain functions of the connected camera's
// state (absent while no camera is connected). The pane's views only apply
// what these answer, so every rule is checked without a window.
namespace solvane::panes {

using bridge::DeviceDetails;

// What the pane reads besides the camera record.
struct PaneContext {
    bool movieMode = false;          // the facade is in movie mode (no facade: photo mode)
    bool liveViewDisplayed = false;
    bool view150 = false;
    bool liveViewSpotWBGoing = false; // the utilities' live-view spot white-balance check
    bool fullLayout = true;           // the full-size main-window layout is in use
    bool liveViewSelectorAvailable = true; // the photo/movie selector capability can be used now
};

bool shutterAtBulb(const DeviceDetails& d);
bool shutterAtTime(const DeviceDetails& d);

// The utilities' shooting check (any start flag, mirror-up status or a special mode).
bool anyShootingGoing(const DeviceDetails* d);
// The pane's checks: a camera holding its mirror up does not count as shooting.
bool shootingGoingOutsideMirrorUp(const DeviceDetails* d);
bool applicationShootingGoing(const DeviceDetails* d);
bool checkisTimerShootingGoing(const DeviceDetails* d);
bool checkisVideoFileTransferStart(const DeviceDetails* d);
bool checkPixelShiftON(const DeviceDetails* d);
bool checkiSOCurrentValueiSAuto(const DeviceDetails* d);

// The AF choice: the camera's iSAutoFoucsEnabled, cleared for a lens that cannot focus.
int getAutofocus(DeviceDetails* d);
// The same answer without clearing anything, for work off the main thread.
int autofocusChoice(const DeviceDetails* d);
int getIntervalAutofocus(const DeviceDetails* d);
// The AF button: the choice takes the state the click gave the button, unless
// a shooting runs or the lens cannot focus (a running shooting only clears
// the mirror-up mark). True when set.
bool setAutofocusFromButton(DeviceDetails* d, bool buttonOn);

// The release and AF shortcut entries (menu, hot keys, dialogs): what one
// press does in the pane's present state.
enum class ShortcutOutcome { Ignore, Beep, Stop, Release };
struct ShortcutState {
    bool modalWindowOpen = false;
    bool failedCaptureAlertShowing = false;
    bool movieMode = false;
    bool afButtonEnabled = false;
};
ShortcutOutcome decideShortcutRelease(bool autofocusShortcut, const DeviceDetails* d, const ShortcutState& s);

// Shutter values.
std::optional<double> fractionValue(const std::string& text);
// The display label of the shutter entry whose index key is `index`; empty when there is none.
std::string shutterLabel(const DeviceDetails& d, std::int32_t index);
double getshuttervalue(const DeviceDetails* d);
// The interval is long enough for the exposure (bulb time, time exposure or shutter speed).
bool intervalShutterValidation(const DeviceDetails* d, std::uint32_t bulbShootDuration,
    std::uint32_t intervalShootDuration);

// The save folder on the computer before a release: the message key of the
// first test it fails (missing, not writable, path too long), or absent when
// it is usable or nothing goes to the computer. The folder is read for each
// test, the next file's name only for the length test.
std::optional<std::string> transferDestinationProblem(const DeviceDetails* d,
    const std::function<std::string()>& folder, const std::function<std::string()>& nextFileName);
// Recorded movies also go to the computer: the option is on and no recording
// runs (so the folder checks guard a start, never a stop).
bool movieSavedToComputer(const DeviceDetails* d, bool videoDataPCTransfer);
// The same for the folder a movie start saves into; only the folder's own
// length counts, since the module names the movie file.
std::optional<std::string> videoTransferDestinationProblem(const DeviceDetails* d, bool videoDataPCTransfer,
    const std::string& folder);

// Enabling of the AF, release and movie buttons.
struct ButtonLook {
    bool enabled = false;
    std::string image; // empty: the image is left as it is
};
struct ControlsDecision {
    ButtonLook af;
    bool afKept = false; // the AF button's enabled flag and image stay as they are
    bool afOn = false; // the AF menu item and the AF button's on/off images
    ButtonLook release;
    ButtonLook movie;
    std::string windowTitle; // empty: the application's title
};
// `autofocus` is the pane's getAutofocus() answer. `cameraAtCall`: a camera
// was connected when the pass was asked for (the pass for a camera gone
// since tests the fields of none).
ControlsDecision decideControls(const DeviceDetails* d, const PaneContext& ctx, int autofocus, bool cameraAtCall);

// The status bar's page.
enum class StatusPage { Normal, Transfer, Error };
inline constexpr const char* kNormalStatusPage = "NormalStatus";
inline constexpr const char* kTransferStatusPage = "TansferStatus";
inline constexpr const char* kErrorStatusPage = "ErrorStatus";
const char* statusPageName(StatusPage page);
// The refresh's choice; absent without a camera (the page does not change).
std::optional<StatusPage> refreshStatusPage(const DeviceDetails* d, bool videoDataPCTransfer, bool cardSlotEmpty);
// The main window's close button during the refresh.
bool closeButtonEnabled(const DeviceDetails* d);

// Battery icon by level; `warn` is set for the levels that show the low-battery warning.
struct BatteryLook {
    std::string image;
    bool warn = false;
    bool outsideTable = false; // a camera's level past the table: its icon comes one task later
};
BatteryLook batteryLook(const DeviceDetails* d);

// Movie timer texts.
std::string timeString(double seconds);
std::string slotIconName(std::int32_t selectedSlotValue);

// The timed-shooting display.
struct IntervalStatus {
    enum class Controls { Unchanged, Progress, Buttons };
    enum class Icons { Unchanged, Interval, Connection };
    std::optional<std::string> shootingTitleKey; // intervalShootingLabel; absent: kept
    Controls controls = Controls::Unchanged;
    Icons icons = Icons::Unchanged;
    std::string specialTitleKey; // specicalShootingInfoLabel; empty: the empty text
};
IntervalStatus intervalStatus(const DeviceDetails* d);
// Its two tasks, each chosen from the flags when the display is asked for.
enum class TimedDisplayTask { TimedShooting, IntervalIcons, Idle };
enum class SpecialTitleTask { Interval, FocusShift, Empty };
TimedDisplayTask timedDisplayTask(const DeviceDetails* d);
SpecialTitleTask specialTitleTask(const DeviceDetails* d);
// What the chosen tasks show, from the flags as they run.
struct TimedShootingLook {
    std::optional<std::string> titleKey; // absent: the title is kept
    bool progress = false;               // the strip in place of the shooting buttons
    bool intervalIcons = false;
};
TimedShootingLook timedShootingLook(const DeviceDetails* d);
std::string specialTitleKey(SpecialTitleTask task, const DeviceDetails* d);

// The information line and the remaining-count label.
struct InfoLine {
    std::string info;               // a camera's line ends at its ISO column: the gap is the label's
    std::string remaining;          // after the slot icon (or the plain text without a camera)
    std::string slotIcon;
    bool rewriteValues = true;      // false: the exposure values and count keep the last pass's text
    std::optional<std::string> progress; // replaces the information text (bracketing, pixel shift)
    bool remainingHidden = false;
    bool callImageCounter = false;
    bool showErrorPage = false;
    bool showNormalPage = false;
    bool stopMovieTimer = false;
    bool startMovieTimer = false;
};
struct InfoContext {
    PaneContext pane;
    bool hasController = true;
    std::size_t deviceCount = 0;
    std::string flickerShutter = "1/0.0";
    std::int64_t numberofImagesTransfered = 0;
    std::string aperturePrefix = "F";
    std::string isoPrefix = "ISO";
};
InfoLine buildInfoLine(const DeviceDetails* d, const InfoContext& ctx);
// The camera's exposure mode, shutter, aperture and ISO in their columns,
// ending with the ISO column (the live-view screen shows the same values).
std::string exposureValuesLine(const DeviceDetails& d, const InfoContext& ctx);
// The columns' dashes without a camera, ending with a gap.
std::string placeholderValuesLine(const InfoContext& ctx);
std::string formatNumberTOThousandPoints(std::int64_t count);

// The image counter: the progress of the running burst or series, for the
// information line (the remaining-count label is emptied with it); absent
// when nothing it counts runs. A focus-shift series without a total takes
// the camera's shot count as its total. `transferred` and `remaining` are
// the texts around a burst's count.
std::optional<std::string> imageCounterText(const DeviceDetails& d, bridge::ShootingValues& counters,
    const std::string& transferred, const std::string& remaining);
std::string exposureModeText(const DeviceDetails& d);

} // namespace solvane::panes
