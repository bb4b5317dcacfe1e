/*
 * Decides what the shutter pane may do and show: whether a shortcut releases, stops, beeps or is
 * ignored, which controls are enabled, where transfers may go and which texts fill the info line.
 * The record's flags pass through small tests such as one, anyOne and shootingGoingOutsideMirrorUp
 * into decision functions, which return values for the caller to apply. A null pointer means no
 * camera, while functions taking a reference rely on the caller having checked. The record is
 * changed only by getAutofocus and setAutofocusFromButton, through edit(). imageCounterText may
 * also fill in a total in the counters passed to it, and buildInfoLine signals through
 * callImageCounter when that text is wanted.
 */
#include "app/panes/shutter/ShutterPaneRules.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include "app/panes/common/ViewUtilities.h"
#include "app/shared/ValueLabels.h"
#include "app/utilities/StateChecks.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace solvane::panes {
namespace {

using Flag = bridge::IntMember;

// Only the exact value 1 counts as set; a null record reads as not set, which lets callers skip
// their own check.
bool one(const DeviceDetails* d, Flag f)
{
    return d && f(*d) == 1;
}

bool anyOne(const DeviceDetails* d, std::initializer_list<Flag> flags)
{
    for (Flag f : flags)
        if (one(d, f))
            return true;
    return false;
}

// A list that was never delivered and one without entries are treated alike, so callers can test
// once before taking a title.
bool listEmpty(const std::shared_ptr<bridge::TitleList>& list) { return !list || list->empty(); }

// The whole text reads as a decimal number.
std::optional<double> decimal(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text, so "30s" is refused. The finite test refuses
    // "inf", "nan" and overflowing input such as "1e999".
    if (end != text.c_str() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string pad(const std::string& text, int width) { return utilities::addWhiteSpace(width, text); }

// The format must take exactly two ints. A result longer than the buffer is cut off, not written
// past it.
std::string format(const char* fmt, int a, int b)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

constexpr const char* kGap = "    ";
// Compared with the bracketing list's title letter for letter, so it must match that title
// exactly.
constexpr std::string_view kWhiteBalanceBracketing = "White Balance";

} // namespace

// The index comparison counts only with isBulbFound set; otherwise a stored bulb index that
// happens to equal the current one would pass for bulb.
bool shutterAtBulb(const DeviceDetails& d)
{
    return d.exposure().isBulbFound && d.exposure().shutterSettingCurrentIndex == d.exposure().shutterBulbIndex;
}

bool shutterAtTime(const DeviceDetails& d)
{
    return d.exposure().isTimeFound && d.exposure().shutterSettingCurrentIndex == d.exposure().shutterTimeIndex;
}

bool anyShootingGoing(const DeviceDetails* d) { return utilities::anyShootingGoing(d); }

bool shootingGoingOutsideMirrorUp(const DeviceDetails* d)
{
    // Either mirror flag makes the answer false, even while other shooting flags are set.
    if (one(d, bridge::fields::isMirrorUp) || one(d, bridge::fields::mirrorUpStatus))
        return false;
    return anyShootingGoing(d);
}

// Looks only at the listed start flags and at isMirrorUp. Unlike shootingGoingOutsideMirrorUp it
// disregards mirrorUpStatus, and a shot known only by isShootStartOnCamera does not count.
bool applicationShootingGoing(const DeviceDetails* d)
{
    if (one(d, bridge::fields::isMirrorUp))
        return false;
    return anyOne(d,
        {bridge::fields::isIntervalShootingStart, bridge::fields::isSelfTimeShootStart,
            bridge::fields::isMovieRecordingStart, bridge::fields::isBlubShootStart,
            bridge::fields::isContinousShootingStart, bridge::fields::isSingleShootStart,
            bridge::fields::isFocusShiftShootingStart, bridge::fields::isPixelShiftShootingStart});
}

// The subset that a shortcut press may stop; single, continuous and movie shooting are left out.
bool checkisTimerShootingGoing(const DeviceDetails* d)
{
    return anyOne(d,
        {bridge::fields::isIntervalShootingStart, bridge::fields::isSelfTimeShootStart,
            bridge::fields::isBlubShootStart, bridge::fields::isFocusShiftShootingStart,
            bridge::fields::isPixelShiftShootingStart});
}

bool checkisVideoFileTransferStart(const DeviceDetails* d)
{
    return one(d, bridge::fields::isMovieRecordingVideoTransferStart);
}

// Index 0 means off, and without a mode list the index is disregarded, so a leftover value cannot
// switch pixel shift on.
bool checkPixelShiftON(const DeviceDetails* d)
{
    return d && !listEmpty(d->pixelShift().pixelShiftShootingModeArray)
        && d->pixelShift().pixelShiftShootingModeCurrentIndex != 0;
}

bool checkiSOCurrentValueiSAuto(const DeviceDetails* d)
{
    return d && !listEmpty(d->exposure().isoSettingsArray)
        && DeviceDetails::titleAt(d->exposure().isoSettingsArray, d->exposure().isoSettingCurrentIndex) == "Auto";
}

// The first matching test wins, so their order is part of the rule. In movie mode without a
// camera, for example, the AF shortcut beeps while the plain one is ignored.
ShortcutOutcome decideShortcutRelease(bool autofocusShortcut, const DeviceDetails* d, const ShortcutState& s)
{
    // The failed-capture alert blocks only the plain release; the AF entry
    // looks at movie mode before the camera, the plain one after it.
    if (s.modalWindowOpen || (!autofocusShortcut && s.failedCaptureAlertShowing))
        return ShortcutOutcome::Beep;
    if (autofocusShortcut && s.movieMode)
        return ShortcutOutcome::Beep;
    if (!d)
        return ShortcutOutcome::Ignore;
    if (!autofocusShortcut && s.movieMode)
        return ShortcutOutcome::Beep;
    if (autofocusShortcut && !s.afButtonEnabled)
        return ShortcutOutcome::Ignore;
    // A timed shooting left running with the interval switch off is stopped by a press.
    if (checkisTimerShootingGoing(d) && d->interval().intervalShootOnOffValue == 0)
        return ShortcutOutcome::Stop;
    // This has to follow the stop test, because a running timed shooting that should be stopped
    // could otherwise be ignored here.
    if (shootingGoingOutsideMirrorUp(d) || (autofocusShortcut && d->focus().lensType == 0))
        return ShortcutOutcome::Ignore;
    // Time blocks both shortcuts, but bulb blocks only the AF one; a plain release at bulb goes
    // through.
    if (shutterAtTime(*d) || (autofocusShortcut && shutterAtBulb(*d)))
        return ShortcutOutcome::Ignore;
    return ShortcutOutcome::Release;
}

// Besides reading the choice, this clears the stored one when lensType is 0, so a later change of
// lensType does not bring the old choice back. Use autofocusChoice where the record must stay
// untouched.
int getAutofocus(DeviceDetails* d)
{
    if (d && d->focus().lensType == 0)
        d->edit().focus().iSAutoFoucsEnabled = 0;
    return autofocusChoice(d);
}

int autofocusChoice(const DeviceDetails* d)
{
    return d && d->focus().lensType != 0 ? d->focus().iSAutoFoucsEnabled : 0;
}

// Returns true only when the choice was stored. A running shooting or lensType 0 refuses it, and
// the caller can tell from false that the button and the record may differ.
bool setAutofocusFromButton(DeviceDetails* d, bool buttonOn)
{
    if (shootingGoingOutsideMirrorUp(d)) {
        d->edit().release().isMirrorUp = 0;
        return false;
    }
    if (!d || d->focus().lensType == 0)
        return false;
    d->edit().focus().iSAutoFoucsEnabled = buttonOn ? 1 : 0;
    return true;
}

int getIntervalAutofocus(const DeviceDetails* d)
{
    return d ? d->interval().iSIntervalAutoFoucsEnabled : 0;
}

// Needs exactly one slash with a full number on each side: "1/250" gives 0.004, "1/2/3" gives
// nothing. A zero denominator is not refused and yields infinity or NaN, so callers have to bound
// the result.
std::optional<double> fractionValue(const std::string& text)
{
    const auto slash = text.find('/');
    if (slash == std::string::npos || text.find('/', slash + 1) != std::string::npos)
        return std::nullopt;
    const auto num = decimal(text.substr(0, slash));
    const auto den = decimal(text.substr(slash + 1));
    if (!num || !den)
        return std::nullopt;
    return *num / *den;
}

// The index is matched as text against each entry's shutterIndexKey, not used as a position in the
// list. The first match wins; no match, or a match without a value, gives an empty label.
std::string shutterLabel(const DeviceDetails& d, std::int32_t index)
{
    if (!d.exposure().shutterSettingsArray)
        return {};
    const std::string key = std::to_string(index);
    for (const auto& entry : *d.exposure().shutterSettingsArray) {
        const auto i = entry.find("shutterIndexKey");
        if (i != entry.end() && i->second == key) {
            const auto v = entry.find("shuttervalueKey");
            return v == entry.end() ? std::string() : v->second;
        }
    }
    return {};
}

double getshuttervalue(const DeviceDetails* d)
{
    if (!d)
        return 0;
    // Dropping 'x' and spaces lets a label such as "x 1/250" parse as the fraction 0.004. A label
    // that is neither a fraction nor a number, such as "Bulb", leaves the value at 0.
    std::string label;
    for (char c : shutterLabel(*d, d->exposure().shutterSettingCurrentIndex))
        if (c != 'x' && c != ' ')
            label += c;
    double value = 0;
    if (const auto f = fractionValue(label))
        value = *f;
    else if (const auto v = decimal(label))
        value = *v;
    return roundToDecimal(value, 3);
}

// Tells whether the interval is long enough for one exposure. At bulb the planned bulb duration is
// the measure; at time there is no length to compare, so each interval passes.
bool intervalShutterValidation(const DeviceDetails* d, std::uint32_t bulbShootDuration,
    std::uint32_t intervalShootDuration)
{
    if (!d)
        return false;
    if (shutterAtBulb(*d))
        return intervalShootDuration >= bulbShootDuration;
    if (shutterAtTime(*d))
        return true;
    const double exposure = getshuttervalue(d);
    // Values beyond what the camera reports can never be waited out.
    if (!(exposure >= 0) || exposure >= 4294967296.0)
        return false;
    // The cast drops the fraction, so an exposure of 2.5 passes with an interval of 2, and
    // exposures under one second pass even with 0.
    return intervalShootDuration >= static_cast<std::uint32_t>(exposure);
}

namespace {

// Compared with string sizes, so it counts bytes; a non-ASCII letter in UTF-8 takes two or more of
// them.
constexpr std::size_t kMaxPathBytes = 1023;
constexpr const char* kLocationNotFound = "IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC";
constexpr const char* kPathTooLong = "IDS_WARNING_FILE_TRANSFER_PATH_TOO_LONG_MAC";

bool folderUnusable(const std::string& folder)
{
    // A file standing where the folder should be takes no pictures either.
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    // The write test comes last, once the path is known to be a directory.
    return folder.empty() || !std::filesystem::is_directory(folder, ec) || ::access(folder.c_str(), W_OK) != 0;
}

} // namespace

// An empty result means no problem was found. The callbacks run only when saveMediaCurrentIndex is
// not 0, and the file name is asked for only once the folder has proved usable.
std::optional<std::string> transferDestinationProblem(const DeviceDetails* d,
    const std::function<std::string()>& folder, const std::function<std::string()>& nextFileName)
{
    if (!d || d->image().saveMediaCurrentIndex == 0)
        return std::nullopt;
    if (folderUnusable(folder()))
        return kLocationNotFound;
    // The second test limits the folder whatever the file is called: 960 bytes plus 64 is 1024 and
    // fails. With a folder of 959 bytes the first test leaves room for a name of up to 55.
    if ((folder() + "/" + nextFileName()).size() + 8 > kMaxPathBytes || folder().size() + 64 > kMaxPathBytes)
        return kPathTooLong;
    return std::nullopt;
}

// True only while no recording runs, so videoTransferDestinationProblem reports nothing during
// one.
bool movieSavedToComputer(const DeviceDetails* d, bool videoDataPCTransfer)
{
    return videoDataPCTransfer && d && d->movie().isMovieRecordingStart == 0;
}

std::optional<std::string> videoTransferDestinationProblem(const DeviceDetails* d, bool videoDataPCTransfer,
    const std::string& folder)
{
    if (!movieSavedToComputer(d, videoDataPCTransfer))
        return std::nullopt;
    if (folderUnusable(folder))
        return kLocationNotFound;
    // The slash counts too, so the longest accepted folder has 958 bytes: 958 + 1 + 64 = 1023.
    if ((folder + "/").size() + 64 > kMaxPathBytes)
        return kPathTooLong;
    return std::nullopt;
}

// Tells two cases without a record apart. With cameraAtCall false everything is disabled. With it
// true but d null, the AF button is marked as kept, and release and movie stay enabled unless spot
// white balance runs. Neither case sets a window title.
ControlsDecision decideControls(const DeviceDetails* d, const PaneContext& ctx, int autofocus, bool cameraAtCall)
{
    ControlsDecision out;
    if (!cameraAtCall) {
        out.af = {false, "icon-shoot_area-AF-ON_Disable"};
        out.release = {false, "Icon_Single_disable"};
        out.movie = {false, {}};
        return out;
    }
    if (!d) {
        out.afKept = true;
        out.afOn = autofocus != 0;
        out.release = ctx.liveViewSpotWBGoing ? ButtonLook {false, "Icon_Single_disable"} : ButtonLook {true, "Icon_Single_Shoot"};
        // Without its record the movie button gets no image.
        out.movie = {!ctx.liveViewSpotWBGoing, {}};
        return out;
    }
    out.windowTitle = DeviceDetails::text(d->Name);
    // Index 2 blocks AF and release just as a running focus shift does, even before that shooting
    // has started.
    const bool special = d->specialShooting().specialShootingModeCurrentIndex == 2;
    // Bulb blocks AF but not release; for time it is the other way round, as the release test
    // below shows.
    const bool afOff = shutterAtBulb(*d) || shootingGoingOutsideMirrorUp(d) || one(d, bridge::fields::isMovieRecordingStart)
        || d->focus().lensType == 0 || one(d, bridge::fields::isIntervalShootingStart) || ctx.liveViewSpotWBGoing
        || one(d, bridge::fields::isFocusShiftShootingStart) || special;
    out.af = afOff ? ButtonLook{false, "icon-shoot_area-AF-ON_Disable"} : ButtonLook{true, {}};
    out.afOn = autofocus != 0;
    // With mirrorUpStatus at 1 a running shooting does not block release, so the button can still
    // be pressed while the mirror is up. The other reasons block it regardless.
    const bool releaseOff = shutterAtTime(*d) || one(d, bridge::fields::isMovieRecordingStart)
        || ctx.liveViewSpotWBGoing || one(d, bridge::fields::isIntervalShootingStart)
        || one(d, bridge::fields::isFocusShiftShootingStart) || special
        || (anyShootingGoing(d) && d->release().mirrorUpStatus != 1);
    out.release = releaseOff ? ButtonLook{false, "Icon_Single_disable"} : ButtonLook{true, "Icon_Single_Shoot"};
    // The disabled image still follows the recording state; an enabled button carries no image
    // name here.
    if (ctx.liveViewSpotWBGoing || checkisVideoFileTransferStart(d))
        out.movie = {false, d->movie().isMovieRecordingStart == 1 ? "movieshutter_disable" : "Icon_Video_Rec_disable"};
    else
        out.movie = {true, {}};
    return out;
}

const char* statusPageName(StatusPage page)
{
    switch (page) {
    case StatusPage::Transfer:
        return kTransferStatusPage;
    case StatusPage::Error:
        return kErrorStatusPage;
    case StatusPage::Normal:
        break;
    }
    // Normal and values outside the enumeration both end here, so a name is returned in each case.
    return kNormalStatusPage;
}

// Chooses between Normal and Transfer only, never Error. Pictures count as transferring when a
// shooting runs, the save target is not index 0 and no movie records. A movie needs its transfer
// flag during recording, the transfer option, full device support and a card slot that is not
// empty.
std::optional<StatusPage> refreshStatusPage(const DeviceDetails* d, bool videoDataPCTransfer, bool cardSlotEmpty)
{
    if (!d)
        return std::nullopt;
    if (anyShootingGoing(d) && d->image().saveMediaCurrentIndex != 0 && d->movie().isMovieRecordingStart == 0)
        return StatusPage::Transfer;
    if (d->movie().isMovieRecordingStart == 1 && d->movie().isMovieRecordingVideoTransferStart == 1
        && videoDataPCTransfer && d->isDeviceFullSupported && !cardSlotEmpty)
        return StatusPage::Transfer;
    return StatusPage::Normal;
}

bool closeButtonEnabled(const DeviceDetails* d)
{
    // Here mirror-up gets no exemption of its own, unlike in selectionLocked.
    return !(anyShootingGoing(d) || (d && d->colour().isSpotWBON));
}

BatteryLook batteryLook(const DeviceDetails* d)
{
    if (!d)
        return {"icon_Battery_0", false};
    const std::int32_t level = d->release().batteryLevelValue;
    // -1 is a valid reading apart from the percentages and gets the fullest icon; it must be
    // caught before the range test, which would treat it as out of range.
    if (level == -1)
        return {"icon_Battery_5", false};
    if (level < 0 || level > 100)
        return {"icon_Battery_0", false, true};
    static constexpr std::array<std::int32_t, 5> upper {20, 40, 60, 80, 100};
    std::size_t row = 0;
    // The range test above guarantees that the loop stops within the table. Each bound belongs to
    // the lower icon: 20 gives icon_Battery_1, 21 gives icon_Battery_2 and 100 gives
    // icon_Battery_5.
    while (level > upper[row])
        ++row;
    return {"icon_Battery_" + std::to_string(row + 1), level <= 10};
}

// Fractions are cut off and hours do not wrap at 24: 3725.9 gives "01h02m05s", and 360000 gives
// "100h00m00s".
std::string timeString(double seconds)
{
    const auto n = static_cast<std::int64_t>(std::trunc(seconds));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lldh%02lldm%02llds", static_cast<long long>(n / 3600),
        static_cast<long long>((n / 60) % 60), static_cast<long long>(n % 60));
    return buf;
}

// Values 0 and 2 are also the ones for which buildInfoLine writes "[-E-]" in place of a count.
std::string slotIconName(std::int32_t selectedSlotValue)
{
    switch (selectedSlotValue) {
    case 0:
    case 2:
        return "LV_Still_Info_Count_0";
    case 3:
    case 7:
        return "LV_Still_Info_Count_I";
    case 4:
    case 8:
        return "LV_Still_Info_Count_2";
    default:
        return "LV_Still_Info_Count_Blank";
    }
}

namespace {
// Having the mode selected is enough; the shooting need not have started.
bool focusShiftShown(const DeviceDetails* d)
{
    return one(d, bridge::fields::isFocusShiftShootingStart)
        || (d && d->specialShooting().specialShootingModeCurrentIndex == 2);
}
} // namespace

// Timed shooting outranks focus shift. A running focus shift is not in the list, so it gets the
// interval icons without the timed look.
TimedDisplayTask timedDisplayTask(const DeviceDetails* d)
{
    if (anyOne(d,
            {bridge::fields::isIntervalShootingStart, bridge::fields::isSelfTimeShootStart,
                bridge::fields::isBlubShootStart, bridge::fields::isPixelShiftShootingStart}))
        return TimedDisplayTask::TimedShooting;
    return focusShiftShown(d) ? TimedDisplayTask::IntervalIcons : TimedDisplayTask::Idle;
}

// A running interval outranks focus shift, so only one special title can be wanted at a time.
SpecialTitleTask specialTitleTask(const DeviceDetails* d)
{
    if (one(d, bridge::fields::isIntervalShootingStart))
        return SpecialTitleTask::Interval;
    return focusShiftShown(d) ? SpecialTitleTask::FocusShift : SpecialTitleTask::Empty;
}

TimedShootingLook timedShootingLook(const DeviceDetails* d)
{
    TimedShootingLook look;
    // The first set flag names the title, so bulb wins over self-timer and pixel shift. An
    // interval alone sets none here; its title comes from specialTitleKey.
    if (one(d, bridge::fields::isBlubShootStart))
        look.titleKey = "IDS_BULB_SHOOTING_TITLE";
    else if (one(d, bridge::fields::isSelfTimeShootStart))
        look.titleKey = "IDS_SELF_TIMER_SHOOTING_TITLE";
    else if (one(d, bridge::fields::isPixelShiftShootingStart))
        look.titleKey = "IDS_PIXEL_SHIFT_SHOOTING_TITLE";
    // The interval timer itself keeps the shooting buttons in view.
    look.progress = d && d->interval().isIntervalShootingStart == 0;
    // A bulb shooting leaves the icons as they were.
    look.intervalIcons = !one(d, bridge::fields::isBlubShootStart);
    return look;
}

// The flag is tested again because the FocusShift task is also given when the mode is merely
// selected; the title then stays empty until the shooting starts.
std::string specialTitleKey(SpecialTitleTask task, const DeviceDetails* d)
{
    if (task == SpecialTitleTask::Interval && one(d, bridge::fields::isIntervalShootingStart))
        return "IDS_INTERVAL_TIMER_SHOOTING_TITLE";
    if (task == SpecialTitleTask::FocusShift && one(d, bridge::fields::isFocusShiftShootingStart))
        return "IDS_FOCUS_SHIFT_SHOOTING_TITLE";
    return {};
}

// Combines the two tasks into one status; whatever a branch does not set keeps its default. A
// running bulb shooting without an interval, for example, sets its title and the progress controls
// but leaves the icons alone.
IntervalStatus intervalStatus(const DeviceDetails* d)
{
    IntervalStatus s;
    switch (timedDisplayTask(d)) {
    case TimedDisplayTask::TimedShooting: {
        const auto look = timedShootingLook(d);
        s.shootingTitleKey = look.titleKey;
        if (look.progress)
            s.controls = IntervalStatus::Controls::Progress;
        if (look.intervalIcons)
            s.icons = IntervalStatus::Icons::Interval;
        break;
    }
    case TimedDisplayTask::IntervalIcons: s.icons = IntervalStatus::Icons::Interval; break;
    case TimedDisplayTask::Idle:
        s.controls = IntervalStatus::Controls::Buttons;
        s.icons = IntervalStatus::Icons::Connection;
        break;
    }
    s.specialTitleKey = specialTitleKey(specialTitleTask(d), d);
    return s;
}

std::string formatNumberTOThousandPoints(std::int64_t count)
{
    if (count < 1000)
        return "[" + std::to_string(count) + "]";
    // Integer division cuts instead of rounding, so the count is never overstated: 12345 gives 123
    // tenths and "[12.3k]", 1999 gives "[1.9k]".
    const std::int64_t tenths = count / 100;
    return "[" + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "k]";
}

// A known userModeValue wins over the title at the list's current index, which serves only the
// remaining values. Without a list the text is empty even if the mode is known.
std::string exposureModeText(const DeviceDetails& d)
{
    if (listEmpty(d.exposure().exposureSettingsArray))
        return {};
    switch (d.exposure().userModeValue) {
    case int(eHvUserMode::UserMode_Program):
        return std::string(ExposureModeType::Program);
    case int(eHvUserMode::UserMode_SpeedPriority):
        return std::string(ExposureModeType::SpeedPriority);
    case int(eHvUserMode::UserMode_AperturePriority):
        return std::string(ExposureModeType::AperturePriority);
    case int(eHvUserMode::UserMode_Manual):
        return std::string(ExposureModeType::Manual);
    case int(eHvUserMode::UserMode_Auto):
        return std::string(ExposureModeType::Auto);
    default:
        return DeviceDetails::titleAt(d.exposure().exposureSettingsArray, d.exposure().exposureSettingCurrentIndex);
    }
}

namespace {

std::string shutterText(const DeviceDetails& d, const InfoContext& ctx)
{
    const bool noList = !d.exposure().shutterSettingsArray || d.exposure().shutterSettingsArray->empty();
    if (noList && !d.exposure().isBulbFound && !d.exposure().isTimeFound)
        return "-";
    if (shutterAtBulb(d))
        return "Bulb";
    if (shutterAtTime(d))
        return "Time";
    // "1/0.0" stands for no flicker value, in which case the label from the list is used. Without
    // a controller it is kept as the text.
    std::string text = ctx.hasController ? ctx.flickerShutter : std::string("1/0.0");
    if (ctx.hasController && text == "1/0.0")
        text = shutterLabel(d, d.exposure().shutterSettingCurrentIndex);
    // Only plain numbers from 1 up get the seconds mark: "2.5" becomes 2.5", while "0.5" and
    // "1/250" stay as they are.
    if (const auto v = decimal(text); v && *v >= 1.0)
        text += '"';
    return text;
}

std::string isoText(const DeviceDetails& d, const InfoContext& ctx)
{
    const bool manual = exposureModeText(d) == ExposureModeType::Manual;
    // This one flag picks both the list and the index below, which must come from the same pair or
    // the title would belong to another setting. Manual in movie mode uses the plain list unless
    // ISO is on auto.
    const bool control
        = (ctx.pane.movieMode && !manual) || d.exposure().iSOAutoValue == 1 || checkiSOCurrentValueiSAuto(&d);
    const auto& list = control ? d.exposure().iSOControlSensitivityCurrentValueArray : d.exposure().isoSettingsArray;
    const std::int32_t index
        = control ? d.exposure().iSOControlSensitivityCurrentIndex : d.exposure().isoSettingCurrentIndex;
    if (listEmpty(list))
        return ctx.isoPrefix + " -";
    return ctx.isoPrefix + " " + DeviceDetails::titleAt(list, index);
}

// "    BKT n/total": the shot of the bracketing burst the camera stands at.
std::string bracketText(const DeviceDetails& d)
{
    std::int32_t shown = d.bracketing().bracketingCount;
    if (!listEmpty(d.bracketing().bracketingVaryArray)) {
        const bool wb
            = DeviceDetails::titleAt(d.bracketing().bracketingVaryArray, d.bracketing().bracketingVaryCurrentIndex)
            == kWhiteBalanceBracketing;
        // bracketingCount runs down, so the shot number is worked out backwards: of 5 shots, a
        // count of 5 shows 1 and a count of 1 shows 5. White balance bracketing shows the total,
        // and without a vary list the raw count stays.
        shown = wb ? d.bracketing().bracketingNumberofShots
                   : d.bracketing().bracketingNumberofShots - (d.bracketing().bracketingCount - 1);
    }
    return format("    BKT %d/%d", shown, d.bracketing().bracketingNumberofShots);
}

std::string countOf(std::int64_t done, std::int64_t total)
{
    return "    " + std::to_string(done) + "/" + std::to_string(total);
}

// Bracketing comes first and hides the other progress texts, but writes nothing while a movie
// records in movie mode. The pixel shift count appears only when idle, 8 shots with 3 transferred
// giving "5/8"; a running shooting is left to imageCounterText.
void fillProgress(const DeviceDetails& d, const InfoContext& ctx, InfoLine& line)
{
    if (d.bracketing().enableBracketing == 1) {
        if (!(ctx.pane.movieMode && d.movie().isMovieRecordingStart == 1))
            line.progress = bracketText(d);
    } else if (!shootingGoingOutsideMirrorUp(&d)) {
        if (checkPixelShiftON(&d))
            line.progress = format("    %d/%d",
                d.pixelShift().numberOfPixelShiftShoots - static_cast<int>(ctx.numberofImagesTransfered),
                d.pixelShift().numberOfPixelShiftShoots);
    } else {
        line.callImageCounter = true;
    }
}

} // namespace

// The first matching shooting decides the text, and no match returns nothing. Continuous and focus
// shift shooting count only when saving goes beyond the card, so with index 0 they fall through to
// the later tests.
std::optional<std::string> imageCounterText(const DeviceDetails& d, bridge::ShootingValues& c,
    const std::string& transferred, const std::string& remaining)
{
    const bool bracketing = d.bracketing().enableBracketing == 1;
    const bool card = d.image().saveMediaCurrentIndex == 0;
    std::string text;
    if (d.release().isContinousShootingStart == 1 && !card) {
        text = "   " + transferred + std::to_string(c.remaningContinousImageTransfer) + remaining;
    } else if ((d.specialShooting().isFocusShiftShootingStart == 1
                   || d.specialShooting().specialShootingModeCurrentIndex == 2)
        && !card) {
        // Filled only while it is still 0, so a total set earlier is kept. It is stored in c, and
        // later calls therefore find it already there.
        if (!bracketing && c.totalImageShouldTransfer == 0)
            c.totalImageShouldTransfer = d.specialShooting().specialShootingSettingInfo.ulNumShorts;
        text = countOf(c.numberofImagesTransfered, c.totalImageShouldTransfer);
    } else if (d.pixelShift().isPixelShiftShootingStart == 1) {
        text = countOf(d.pixelShift().numberOfPixelShiftShoots - c.numberofImagesTransfered, c.totalImageShouldTransfer);
    } else if (d.interval().isIntervalShootingStart == 1 && d.interval().isIntervalShootingUntilCancel == 1) {
        text = "    " + std::to_string(c.numberofImagesTransfered);
    } else if (d.interval().isIntervalShootingStart == 1) {
        std::int64_t perShot = c.intervalShootDuration;
        // Each shot takes at least its exposure: an interval of 2 with a bulb time of 5 counts as
        // 5. Otherwise the interval is replaced only when intervalShutterValidation finds it too
        // short.
        if (c.isBulbShoot && c.intervalShootDuration < c.bulbShootDuration) {
            perShot = c.bulbShootDuration;
        } else if (!intervalShutterValidation(&d, c.bulbShootDuration, c.intervalShootDuration)) {
            const double exposure = getshuttervalue(&d);
            // A shutter time past what a count of seconds holds keeps the interval's own.
            if (exposure >= 0 && exposure < 9.2e18)
                perShot = static_cast<std::int64_t>(exposure);
        }
        // Time left for the shots still to come: at 5 per shot, with 4 of 10 done, this is 30.
        const std::int64_t toGo = perShot * (c.totalImageShouldTransfer - c.numberofImagesTransfered);
        text = countOf(c.numberofImagesTransfered, c.totalImageShouldTransfer) + "    "
            + utilities::convertMiliSecToTime(static_cast<double>(toGo));
    } else {
        return std::nullopt;
    }
    // Bracketing replaces the text only here, because the branches above also settle whether there
    // is a counter at all and may fill in the total.
    return bracketing ? bracketText(d) : text;
}

std::string exposureValuesLine(const DeviceDetails& d, const InfoContext& ctx)
{
    const std::string mode = listEmpty(d.exposure().exposureSettingsArray) ? "-" : exposureModeText(d);
    const std::string aperture = listEmpty(d.exposure().apertureSettingsArray) ? ctx.aperturePrefix + " -"
                                                                               : ctx.aperturePrefix
            + DeviceDetails::titleAt(d.exposure().apertureSettingsArray, d.exposure().apertureSettingCurrentIndex);
    return mode + kGap + pad(shutterText(d, ctx), 9) + kGap + pad(aperture, 5) + kGap + pad(isoText(d, ctx), 10);
}

// Uses the same widths, 9, 5 and 10, as exposureValuesLine; change them together so the columns do
// not shift when a camera connects.
std::string placeholderValuesLine(const InfoContext& ctx)
{
    return pad("--", 9) + kGap + pad(ctx.aperturePrefix + " --", 5) + kGap + pad(ctx.isoPrefix + ": --", 10) + kGap;
}

InfoLine buildInfoLine(const DeviceDetails* d, const InfoContext& ctx)
{
    InfoLine line;
    if (!d) {
        // Without a controller the device count says nothing, so neither the wider indent nor the
        // error page applies.
        const bool noCameras = ctx.hasController && ctx.deviceCount == 0;
        line.showErrorPage = ctx.hasController;
        line.info = std::string(noCameras ? 9 : 8, ' ') + placeholderValuesLine(ctx);
        line.remaining = std::string(kGap) + "[--]";
        line.slotIcon = slotIconName(0); // the line's first icon, until a camera's slot chooses one
        line.remainingHidden = true;
        return line;
    }
    line.slotIcon = slotIconName(d->image().selectedSlotValue);
    line.info = exposureValuesLine(*d, ctx);
    line.startMovieTimer = d->movie().isMovieRecordingStart == 1 && d->movie().isMovieRecordingVideoTransferStart == 0;
    // This list is wider than the one for rewriteValues: self-timer, single and on-camera shots
    // leave the normal page but still let the values be rewritten.
    line.showNormalPage = !anyOne(d,
        {bridge::fields::isIntervalShootingStart, bridge::fields::isContinousShootingStart,
            bridge::fields::isBlubShootStart, bridge::fields::isSelfTimeShootStart, bridge::fields::isSingleShootStart,
            bridge::fields::isFocusShiftShootingStart, bridge::fields::isPixelShiftShootingStart,
            bridge::fields::isMovieRecordingStart, bridge::fields::isShootStartOnCamera});
    line.stopMovieTimer = d->movie().isMovieRecordingStart == 0 || d->movie().isMovieRecordingVideoTransferStart == 1;
    // A running video transfer forces the rewrite even though the recording flag may still be set.
    line.rewriteValues = d->movie().isMovieRecordingVideoTransferStart == 1
        || !anyOne(d,
            {bridge::fields::isIntervalShootingStart, bridge::fields::isContinousShootingStart,
                bridge::fields::isBlubShootStart, bridge::fields::isMovieRecordingStart,
                bridge::fields::isFocusShiftShootingStart, bridge::fields::isPixelShiftShootingStart});
    std::string count;
    // In movie mode the remaining time is read only while live view is displayed; otherwise the
    // dashes stand in for it.
    if (ctx.pane.movieMode)
        count = ctx.pane.liveViewDisplayed ? DeviceDetails::text(d->liveView().m_LVMovieRemainTimeMSec) : "[--]";
    else
        count = formatNumberTOThousandPoints(d->image().noOfRemainCountInMedia);
    line.remaining
        = (d->image().selectedSlotValue == 0 || d->image().selectedSlotValue == 2) ? std::string("[-E-]") : count;
    fillProgress(*d, ctx, line);
    // Hiding does not depend on a running shooting alone: bracketing or pixel shift being switched
    // on is enough. The remaining text is filled in regardless.
    line.remainingHidden = d->bracketing().enableBracketing == 1 || d->interval().isIntervalShootingStart == 1
        || d->pixelShift().isPixelShiftShootingStart == 1 || checkPixelShiftON(d);
    return line;
}

} // namespace solvane::panes
