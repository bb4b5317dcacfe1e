/*
 * Counts the length of a movie recording on a repeating schedule and turns it into the labels the
 * host shows. The start picks the interval and hands tick to the schedule; a tick that finds a
 * camera advances the count, writes it to the model and sends new labels; stop cancels the
 * schedule and clears the count.
 */
#include "app/panes/shutter/MovieRecordingTimer.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"

#include <utility>

namespace solvane::panes {
namespace {

bool liveMovieView(const PaneContext& ctx) { return ctx.liveViewDisplayed && ctx.movieMode; }

} // namespace

MovieRecordingTimer::MovieRecordingTimer(Schedule schedule, Host& host)
    : schedule_(std::move(schedule))
    , host_(host)
{
}

MovieRecordingTimer::~MovieRecordingTimer()
{
    // The scheduled callback holds this, so it has to be cancelled before the object goes.
    if (cancel_)
        cancel_();
}

void MovieRecordingTimer::start()
{
    // A second schedule would overwrite cancel_ and leave the first with no way to be stopped.
    if (running_)
        return;
    const auto d = host_.recordingCamera();
    const bool timeCode = liveMovieView(host_.recordingContext()) && d && d->liveView().m_LVTimeCodeStatus == 1;
    interval_ = timeCode ? std::chrono::milliseconds(10) : std::chrono::milliseconds(1000);
    cancel_ = schedule_(interval_, [this] { tick(); });
    running_ = true;
}

void MovieRecordingTimer::stop()
{
    if (cancel_)
        std::exchange(cancel_, nullptr)();
    running_ = false;
    seconds_ = 0;
}

void MovieRecordingTimer::tick()
{
    const auto d = host_.recordingCamera();
    if (!d)
        return;
    seconds_ += d->liveView().m_LVTimeCodeStatus == 1 ? 0.01 : 1.0;
    // The count keeps its fraction while the model gets whole seconds: 1.5 is written as 1.
    d->edit().movie().movieRecordingTimeOnMainControl = static_cast<std::int32_t>(seconds_);
    host_.showRecordingLabels(labelsFor(d.get(), host_.recordingContext(), timeString(d->movie().movieRecordingTimeOnMainControl)));
}

MovieRecordingTimer::Labels MovieRecordingTimer::labelsFor(const DeviceDetails* d, const PaneContext& ctx,
    const std::string& elapsed)
{
    Labels out;
    const bool live = liveMovieView(ctx);
    out.info = (live && d && d->liveView().m_LVTimeCodeStatus == 1) ? DeviceDetails::text(d->liveView().m_LVTimeCodeString) : elapsed;
    // Outside a running recording in movie mode, the slot icon and remaining time keep their
    // initial values.
    if (d && ctx.movieMode && d->movie().isMovieRecordingStart == 1) {
        out.slotIcon = slotIconName(d->image().selectedSlotValue);
        out.remaining = live ? DeviceDetails::text(d->liveView().m_LVMovieRemainTimeMSec) : std::string("[--]");
    }
    return out;
}

} // namespace solvane::panes
