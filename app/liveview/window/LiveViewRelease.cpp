/*
 * Turns a release on the live-view screen into a camera command: it resets the host's transfer
 * counters, checks the transfer folder, then hands the task queue a shot with a prepare and a
 * refused callback. The prepare callback chooses a release plan, writes the matching start flags
 * to the camera model and returns the request. What touches the host or posts notifications from
 * these callbacks goes through onMain. The interval flag set during preparation later decides
 * which icon notification is posted.
 */
#include "app/liveview/window/LiveViewRelease.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/utilities/AppState.h"

#include "platform/notify/NotificationCenter.h"

#include <filesystem>

namespace solvane::liveview {
namespace {

void post(std::string_view name) { platform::NotificationCenter::defaultCenter().post(std::string(name)); }

} // namespace

void shootOnLiveView(const LiveViewReleaseScreen& screen)
{
    LiveViewReleaseHost& host = screen.host;
    host.setTransferCounters(0, 0, 0);
    checkFileTransferDestination(screen);
    const auto settings = host.releaseSettings();
    camera::LiveViewShot shot;
    // The settings are captured by value, so the plan follows what they were when the release was
    // asked for, even if they change before this runs.
    shot.prepare = [&host, showInfo = screen.showInfo, settings, compactScreen = screen.compactScreen,
                       cx = screen.tasks.context().withModelNow()]() -> std::optional<camera::ShotRequest> {
        using K = compact::ReleasePlan::Kind;
        const auto d = cx.camera();
        if (compactScreen)
            applog::print("This is run on the background queue");
        // A focus-shift series is never started here: its flag is cleared first.
        else if (d)
            cx.onModel([](bridge::DeviceDetails& m) { m.specialShooting().isFocusShiftShootingStart = 0; });
        // Without a camera, d.get() is null and the plan rests on the settings alone; the model
        // writes below are skipped.
        const auto plan = compact::chooseRelease(settings, d.get());
        if (!plan)
            return std::nullopt;
        if (compactScreen && plan->kind == K::bulb)
            applog::print(std::to_string(settings.bulbShootDuration));
        // Interval and continuous exclude each other, so starting one clears the other's flag: an
        // interval plan leaves 1 and 0, a continuous one 0 and 1. Other kinds leave both flags as
        // they were.
        if (d && plan->kind == K::interval)
            cx.onModel([](bridge::DeviceDetails& m) {
                m.interval().isIntervalShootingStart = 1;
                m.release().isContinousShootingStart = 0;
            });
        else if (d && (plan->kind == K::continuousLow || plan->kind == K::continuousHigh))
            cx.onModel([](bridge::DeviceDetails& m) {
                m.interval().isIntervalShootingStart = 0;
                m.release().isContinousShootingStart = 1;
            });
        // Its observers redraw the panes, so it goes to the main thread.
        if (plan->kind == K::selfTimer)
            cx.onMain([] { post(Constants::timerShootingNotif); });
        const std::string text = plan->infoTextIsKey ? HvLocalizedString(plan->infoText) : plan->infoText;
        // The start is announced before the camera is asked; the hand-back
        // runs only while the screen, and so its host, lives.
        cx.onMain([&host, showInfo, camera = cx.camera, text, interval = plan->kind == K::interval,
                      total = plan->totalImageShouldTransfer, remaining = plan->remaningContinousImageTransfer,
                      transferred = plan->numberofImagesTransfered] {
            // A plan with all three counts at 0 keeps the reset made at the start; a single
            // non-zero count, such as 0, 3, 0, sets all three.
            if (total || remaining || transferred)
                host.setTransferCounters(total, remaining, transferred);
            showInfo(text);
            if (interval) {
                post(Constants::timerShootingNotif);
                checkIntervalTimeShooting(camera().get());
            }
        });
        return camera::ShotRequest {plan->request, plan->asynchronous};
    };
    shot.refused = [&host, cx = screen.tasks.context().withModelNow()] {
        cx.onMain([&host] { host.showWarning("IDS_ERROR_INVALID_SHOOTING"); });
    };
    screen.tasks.command(std::move(shot));
}

void checkFileTransferDestination(const LiveViewReleaseScreen& screen)
{
    const CameraContext& cx = screen.tasks.context();
    const auto d = cx.camera();
    if (!d || d->image().saveMediaCurrentIndex == 0)
        return;
    auto* c = cx.controller();
    const std::string folder = c ? c->transferLocation().value_or("") : "";
    // With an error code, exists() returns false on a failed lookup instead of throwing, so a
    // folder that cannot be queried is handled like a missing one.
    std::error_code ec;
    if (!folder.empty() && std::filesystem::exists(folder, ec))
        return;
    if (c && screen.app)
        c->setTransferLocation(screen.app->picturesFolder);
    screen.showInfo(HvLocalizedString("IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC"));
    post(Constants::iconConnectionNotif);
}

void checkIntervalTimeShooting(const bridge::DeviceDetails* camera)
{
    // A null camera, or any flag value other than 1, selects the connection icon.
    post(camera && camera->interval().isIntervalShootingStart == 1 ? Constants::iconIntervalNotif
                                                                   : Constants::iconConnectionNotif);
}

} // namespace solvane::liveview
