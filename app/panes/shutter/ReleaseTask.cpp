/*
 * Takes a press of the release button to the camera's start request. press() refuses the press or
 * resets the counters, copies the session with prepare() and queues run() in the background, which
 * picks at most one shooting kind. The background side works on the camera and its own copy of the
 * session, and hands changes to the model, the live session and the views back through the run's
 * toMain. The order of those posts matters: start flags before the start is asked for, recover()
 * after a refusal, and last the post that lets the next press in.
 */
#include "app/panes/shutter/ReleaseTask.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include "app/shared/ValueLabels.h"

#include <array>
#include <string_view>

namespace solvane::panes {
namespace {

// A release mode's title, the kind it starts and its usage number (0: none).
struct ReleaseModeRow {
    std::string_view title;
    bool continuous;
    bool burstMinimum; // continuous titles that raise a burst below 2 frames
    bool selfTimer;
    std::int32_t usage;
};

// A row is found by its title, not by its place, so the rows need not follow the camera's own
// order of modes.
constexpr std::array<ReleaseModeRow, 8> kReleaseModes {{
    {ReleaseModeType::Self_Timer, false, false, true, 13307},
    {ReleaseModeType::Continous_Single, false, false, false, 13301},
    {ReleaseModeType::Mirror_Up, false, false, false, 0},
    {ReleaseModeType::Quiet, false, false, false, 13306},
    {ReleaseModeType::Continous_Low, true, true, false, 13304},
    {ReleaseModeType::QuietC, true, true, false, 13306},
    {ReleaseModeType::CHPriority_Frame, true, true, false, 13303},
    {ReleaseModeType::Continous_High, true, false, false, 13302},
}};
// Taken when no title matches or the index is outside the list: neither self-timer nor continuous,
// so it ends as a single shot counted under 13308.
constexpr ReleaseModeRow kOtherReleaseMode {"", false, false, false, 13308};

// Counts and times the dialogs keep non-negative; a negative one is sent as 0.
std::uint32_t unsignedValue(std::int64_t v)
{
    // -3 becomes 0 and 5000000000 becomes 4294967295; a bare cast would wrap them to 4294967293
    // and 705032704.
    if (v < 0)
        return 0;
    return v > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<std::uint32_t>(v);
}

} // namespace

bool ReleaseTask::press()
{
    if (host_.modalWindowOpen())
        return false;
    host_.postClosePopUp();
    auto d = host_.connectedDeviceDetails();
    if (d && d->image().saveMediaCurrentIndex != 0) {
        const std::string folder = host_.transferLocation();
        const std::string pictures = host_.picturesDirectory();
        // Some room is kept beyond the path itself: against the limit of 1023, a full path of 1015
        // bytes passes and 1016 is refused, and a folder of 959 bytes passes and 960 is refused.
        const std::string next = folder + "/" + host_.nextFileName();
        // Only the Pictures folder has its length checked here; others are checked by the destination check.
        if (!pictures.empty() && folder == pictures
            && (next.size() + 8 > kMaxPathBytes || folder.size() + 64 > kMaxPathBytes)) {
            host_.showWarning("IDS_WARNING_FILE_FOLDER_PATH_TOO_LONG");
            d->edit().release().isMirrorUp = 0;
            return false;
        }
    }
    if (shootingGoingOutsideMirrorUp(d.get())) {
        d->edit().release().isMirrorUp = 0;
        return false;
    }
    // The start flags reach the model only once the queued run has posted
    // them, so until then this press itself is the running release.
    if (queued_)
        return false;
    if (d) {
        d->edit().release().isMirrorUp = 0;
        d->edit().release().numberOfCompelteShoot = 0;
    }
    // Zeroed before prepare() copies the session, so the run's copy and the live counters both
    // start at 0. The run posts the totals of the chosen kind later.
    auto& s = host_.session();
    s.totalImageShouldTransfer = 0;
    s.remaningContinousImageTransfer = 0;
    s.numberofImagesTransfered = 0;
    host_.checkFileTransferDestination();
    d = host_.connectedDeviceDetails();
    // Missing details count as computer side, so the free space is checked then too; only a known
    // index of 0 skips it.
    const bool computerSide = !(d && d->image().saveMediaCurrentIndex == 0);
    if (computerSide) {
        // Exactly 100000000 free bytes is still refused. The check comes before queued_ is set, so
        // a press refused here does not block the next one.
        if (host_.freeBytes() <= kMinFreeBytes) {
            host_.showWarning("IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_PC");
            return false;
        }
        host_.postToMain([this] { host_.showTransferStatus(); });
    }
    queued_ = true;
    host_.markReleaseQueued(true);
    // The pane may end while the camera answers: the task keeps `this` only
    // for its posts, which the hand-off drops once the pane is gone.
    host_.postToBackground([this, r = prepare()] {
        run(r);
        // After every post of the run, so the start flags are in the model first.
        r.toMain([this] {
            queued_ = false;
            host_.markReleaseQueued(false);
        });
    });
    return true;
}

// Both callers evaluate this in a lambda's capture, while still on the main queue. Called inside
// the task's body, it would copy the live session from a background thread.
ReleaseTask::Run ReleaseTask::prepare() { return {host_.shootingCamera(), host_.mainHandOff(), host_.session()}; }

// Writes all seven flags, 1 for the chosen kind and 0 for the rest, so a flag left by an earlier
// shooting cannot stand beside the new one.
void ReleaseTask::setFlags(const Run& r, Kind kind)
{
    // Queued before the start is asked for, so a refused start's recover() comes after it.
    r.toMain([this, kind] {
        auto d = host_.connectedDeviceDetails();
        if (!d)
            return;
        auto& m = d->edit();
        m.release().isSingleShootStart = kind == Kind::Single;
        m.release().isContinousShootingStart = kind == Kind::Continuous;
        m.release().isSelfTimeShootStart = kind == Kind::SelfTimer;
        m.release().isBlubShootStart = kind == Kind::Bulb;
        m.interval().isIntervalShootingStart = kind == Kind::Interval;
        m.specialShooting().isFocusShiftShootingStart = kind == Kind::FocusShift;
        m.pixelShift().isPixelShiftShootingStart = kind == Kind::PixelShift;
        // A press refuses a running shooting at once: its button goes off in
        // this same task, not when the queued timer-shooting refresh comes
        // (an enabled button whose press is dropped tells the user nothing).
        host_.refreshControlsNow();
    });
}

// Undoes setFlags() for one kind after the camera refused the start. Only that kind's flag is
// cleared, and the views are put back even when the details are gone.
void ReleaseTask::recover(const Run& r, Kind kind)
{
    r.toMain([this, kind] {
        if (auto d = host_.connectedDeviceDetails()) {
            auto& m = d->edit();
            switch (kind) {
            case Kind::Single: m.release().isSingleShootStart = 0; break;
            case Kind::Continuous: m.release().isContinousShootingStart = 0; break;
            case Kind::SelfTimer: m.release().isSelfTimeShootStart = 0; break;
            case Kind::Bulb: m.release().isBlubShootStart = 0; break;
            case Kind::Interval: m.interval().isIntervalShootingStart = 0; break;
            case Kind::FocusShift: m.specialShooting().isFocusShiftShootingStart = 0; break;
            case Kind::PixelShift: m.pixelShift().isPixelShiftShootingStart = 0; break;
            }
        }
        // Single and continuous starts do not call checkIntervalTimeShooting(), so their undo
        // leaves it out too; the other kinds run it now that their flag is 0.
        if (kind == Kind::Single) {
            host_.showNormalStatus();
            host_.postTimerShooting();
            return;
        }
        host_.postTimerShooting();
        if (kind != Kind::Continuous)
            host_.checkIntervalTimeShooting();
        host_.showNormalStatus();
    });
}

// Changes the host's live session, not r.session: the run's own copy stays as it was when the task
// was queued.
void ReleaseTask::toSession(const Run& r, std::function<void(ShootingSession&)> change)
{
    r.toMain([this, change = std::move(change)] { change(host_.session()); });
}

// Because the run's copy of the session never changes, run() and blubIntervalShooting() can both
// call this in one release and get the same answer; a default is then simply posted twice.
std::uint32_t ReleaseTask::bulbTimeDefault(const Run& r)
{
    if (const auto set = r.session.bulbShootDuration; set != 0)
        return set;
    r.toMain([this] {
        if (auto d = host_.connectedDeviceDetails())
            d->edit().exposure().bulbSecondCounter = 5;
        host_.setRestoreBulbSecond(5);
        host_.session().bulbShootDuration = 5;
    });
    return 5;
}

// The first condition that holds wins. With bulb and interval both on, the combined branch is
// taken; a plain bulb branch placed above it would hide it.
void ReleaseTask::run(const Run& r)
{
    // Asked here because the camera may take time to answer; the post below carries just the
    // number. A camera without the capability gives -1, which passes the test for at most 1.
    const std::int32_t mirrorUpCount = r.camera->unsignedIntCapability(bridge::setting::MirrorUpReleaseShootingCount);
    auto d = r.camera->connectedDeviceDetails();
    const auto& s = r.session;
    if (checkPixelShiftON(d.get())) {
        pixelShiftShooting(r);
    } else if (s.isBulbShoot && d && d->interval().intervalShootOnOffValue == 1) {
        if (intervalShutterValidation(d.get(), bulbTimeDefault(r), s.intervalShootDuration))
            blubIntervalShooting(r);
        else
            warn(r, true);
    } else if (s.isBulbShoot) {
        // A bulb start is asked for even without details; only the flags, which live in the
        // details, are left out then.
        if (d)
            setFlags(r, Kind::Bulb);
        r.toMain([this, mirrorUpCount] {
            host_.postTimerShooting();
            if (mirrorUpCount <= 1)
                host_.checkIntervalTimeShooting();
        });
        bridge::ShootingInfo request;
        request.shootingType = 5;
        request.bulbTime = bulbTimeDefault(r);
        request.numberOfShots = 0;
        if (!r.camera->startShooting(request))
            recover(r, Kind::Bulb);
    } else if (d && d->interval().intervalShootOnOffValue == 1) {
        if (intervalShutterValidation(d.get(), s.bulbShootDuration, s.intervalShootDuration))
            intervalShooting(r);
        else
            warn(r, false);
    } else if (d && d->specialShooting().isFocusShiftShootingON_OFFValue == 1) {
        focusShotingShooting(r);
    } else if (d && d->release().releaseModeSettingsArray && !d->release().releaseModeSettingsArray->empty()) {
        releaseMode(r, *d);
    }
    // Without the camera's release modes no kind of shot is chosen: nothing is
    // asked, and the status bar keeps its look until the pane next redraws it.
}

// Turns the title of the current release mode into a table row, and the row into a self-timer,
// continuous or single request. `d` is only read here; a raised burst is written to the model on
// the main thread.
void ReleaseTask::releaseMode(const Run& r, const DeviceDetails& d)
{
    const auto& titles = *d.release().releaseModeSettingsArray;
    const auto index = d.release().releaseModeSettingCurrentIndex;
    // A negative index is out of the list as well and takes the last row.
    const std::string title = index >= 0 && static_cast<std::size_t>(index) < titles.size()
        ? titles[static_cast<std::size_t>(index)]
        : std::string();
    ReleaseModeRow row = kOtherReleaseMode;
    for (const auto& r : kReleaseModes)
        if (r.title == title) {
            row = r;
            break;
        }
    bridge::ShootingInfo request;
    request.numberOfShots = 0;
    request.flag = r.camera->autofocus() != 0;
    Kind kind = Kind::Single;
    if (row.selfTimer) {
        kind = Kind::SelfTimer;
        setFlags(r, kind);
        r.toMain([this] {
            host_.postTimerShooting();
            host_.checkIntervalTimeShooting();
        });
        request.shootingType = 4;
        request.delay = unsignedValue(d.release().numberOfSelfTimerSec);
    } else if (row.continuous) {
        kind = Kind::Continuous;
        const std::int32_t remaining = r.camera->unsignedIntCapability(bridge::setting::RemainContinuousShooting);
        setFlags(r, kind);
        // A burst of 1 in a mode marked burstMinimum goes out as 2, and the model gets the 2 as
        // well so that the setting agrees with the request. Continous_High has no such mark and
        // keeps its 1.
        const bool raise = row.burstMinimum && d.release().numberOfReleaseShoots < 2;
        const std::int32_t n = raise ? 2 : d.release().numberOfReleaseShoots;
        if (raise)
            r.toMain([this, n] {
                if (auto m = host_.connectedDeviceDetails())
                    m->edit().release().numberOfReleaseShoots = n;
            });
        request.shootingType = 2;
        request.numberOfShots = unsignedValue(n);
        toSession(r, [n, remaining](ShootingSession& s) {
            s.totalImageShouldTransfer = n;
            // With n = 10 and remaining = 6 this is 6; with remaining = 20 it is 10.
            s.remaningContinousImageTransfer = remaining < n ? remaining : n;
        });
        r.toMain([this] { host_.postTimerShooting(); });
    } else {
        toSession(r, [](ShootingSession& s) {
            s.totalImageShouldTransfer = 1;
            s.remaningContinousImageTransfer = 1;
            s.numberofImagesTransfered = 0;
        });
        setFlags(r, kind);
        request.shootingType = 1;
        r.toMain([this] { host_.postTimerShooting(); });
    }
    if (!r.camera->startShooting(request))
        recover(r, kind);
    // Counted whether or not the camera accepted the start. Mirror_Up carries 0 and is not
    // counted.
    if (row.usage != 0)
        r.camera->countUsage(row.usage);
}

// Ten intervals with a bracketing of 3 shots give 30. The product is formed in 64 bits and clamped
// afterwards, so it does not wrap at 32 bits. An until-cancel series asks for 9999 whatever the
// bracketing.
std::uint32_t ReleaseTask::intervalShots(const DeviceDetails& d) const
{
    if (d.interval().isIntervalShootingUntilCancel == 1)
        return kUntilCancelShots;
    std::int64_t shots = d.interval().numberOfIntervalShoots;
    if (d.bracketing().enableBracketing == 1)
        shots *= d.bracketing().bracketingNumberofShots;
    return unsignedValue(shots);
}

// The common course of the four series starters. `build` is called at once on this queue, so a
// starter's lambda may hold the Run by reference; the session changes it posts fall after the
// flags and before any recover().
void ReleaseTask::startSeries(
    const Run& r, Kind kind, const std::function<void(const DeviceDetails&, bridge::ShootingInfo&)>& build)
{
    auto d = r.camera->connectedDeviceDetails();
    if (!d)
        return;
    setFlags(r, kind);
    r.toMain([this] {
        host_.postTimerShooting();
        host_.checkIntervalTimeShooting();
    });
    bridge::ShootingInfo request;
    request.numberOfShots = 0;
    build(*d, request);
    if (!r.camera->startShooting(request))
        recover(r, kind);
}

void ReleaseTask::blubIntervalShooting(const Run& run)
{
    if (!run.camera->connectedDeviceDetails())
        return;
    // A bulb series runs under Kind::Interval too: the model shows an interval shooting with the
    // bulb flag at 0, and type 6 in the request marks the difference.
    startSeries(run, Kind::Interval, [this, &run](const DeviceDetails& d, bridge::ShootingInfo& r) {
        r.shootingType = 6;
        r.bulbTime = bulbTimeDefault(run);
        r.numberOfShots = intervalShots(d);
        r.interval = run.session.intervalShootDuration;
        // An until-cancel series posts no total, so its 9999 does not end up as a number of images
        // to transfer.
        if (d.interval().isIntervalShootingUntilCancel != 1)
            toSession(run, [n = r.numberOfShots](ShootingSession& s) { s.totalImageShouldTransfer = n; });
    });
}

void ReleaseTask::intervalShooting(const Run& run)
{
    startSeries(run, Kind::Interval, [this, &run](const DeviceDetails& d, bridge::ShootingInfo& r) {
        r.shootingType = 3;
        r.numberOfShots = intervalShots(d);
        r.interval = run.session.intervalShootDuration;
        r.flag = getIntervalAutofocus(&d) != 0;
        if (d.interval().isIntervalShootingUntilCancel != 1)
            toSession(run, [n = r.numberOfShots](ShootingSession& s) { s.totalImageShouldTransfer = n; });
    });
}

void ReleaseTask::pixelShiftShooting(const Run& run)
{
    startSeries(run, Kind::PixelShift, [this, &run](const DeviceDetails& d, bridge::ShootingInfo& r) {
        r.shootingType = 8;
        r.numberOfShots = unsignedValue(d.pixelShift().numberOfPixelShiftShoots);
        r.delay = unsignedValue(d.pixelShift().pixelShiftShootsDelayTimeSec);
        r.interval = unsignedValue(d.pixelShift().pixelShootinSecCounter);
        r.flag = getIntervalAutofocus(&d) != 0;
        toSession(run, [n = d.pixelShift().numberOfPixelShiftShoots](ShootingSession& s) { s.totalImageShouldTransfer = n; });
    });
}

void ReleaseTask::focusShotingShooting(const Run& run)
{
    startSeries(run, Kind::FocusShift, [this, &run](const DeviceDetails& d, bridge::ShootingInfo& r) {
        // The request keeps the 0 shots set by startSeries(); the number from the settings goes
        // only to the session's total.
        r.shootingType = 7;
        toSession(run, [n = d.specialShooting().specialShootingSettingInfo.ulNumShorts](ShootingSession& s) { s.totalImageShouldTransfer = n; });
    });
}

void ReleaseTask::warn(const Run& r, bool bulbInterval)
{
    r.toMain([this, bulbInterval] {
        host_.showIntervalWarning(bulbInterval, [this, bulbInterval] {
            // The warning may stand open for a while. If the pane is in movie mode when it is
            // accepted, no series starts and only the status is put back.
            if (host_.movieMode()) {
                host_.showNormalStatus();
                return;
            }
            // Like the press's task: the run keeps `this` only for its posts.
            host_.postToBackground([this, bulbInterval, r = prepare()] {
                // Goes straight to the starter: run() would validate again and could repeat the
                // warning just accepted. The new Run holds the session as it stands on acceptance.
                if (bulbInterval)
                    blubIntervalShooting(r);
                else
                    intervalShooting(r);
            });
        });
    });
}

} // namespace solvane::panes
