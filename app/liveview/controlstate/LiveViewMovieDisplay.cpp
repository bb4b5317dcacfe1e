/*
 * Draws the state of a movie recording: frame, recording mark, elapsed time and time code. The two
 * notification handlers only queue their overloads without arguments, which read the model and
 * draw. `updateVideoRecInfoUI` follows the model's recording flags, and `updateVideoUI` reports
 * the end and clears them. Elapsed time reaches the field through `setTimeCodeStatus`, whether it
 * comes from the camera, from a reset or from the one-second timer. The timer handle belongs to
 * the screen and its flag and count to the shared state, so the three must change together.
 */
#include "app/liveview/controlstate/LiveViewMovieDisplay.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"

#include "app/shared/AppLog.h"

#include "app/liveview/controlstate/MovieDisplayRules.h"

#include "app/liveview/component/LiveViewScreenBase.h"
#include "app/liveview/component/LiveViewScreenContext.h"
#include "app/liveview/window/LiveViewViews.h"
#include "app/liveview/window/LiveViewWindowController.h"

#include "app/shared/Constants.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "platform/uitypes/Color.h"

#include <cmath>

namespace solvane::liveview {
namespace {

// Red is given without an alpha value; the clear colour has alpha 0 and hides the border without
// changing its width.
const platform::ui::Color kRed = platform::ui::Color::components(1, 0, 0);
const platform::ui::Color kClear = platform::ui::Color::components(0, 0, 0, 0);

} // namespace

void MovingShootingAction(const CameraTasks& tasks)
{
    // The empty callback is there because the query takes one; the answer is dropped.
    checkMovieMode(tasks, [](bool) {});
}

void checkMovieMode(const CameraTasks& tasks, std::function<void(bool movie)> answer)
{
    tasks.command(camera::MovieRecording {std::nullopt, std::move(answer)});
}

LiveViewMovieDisplay::LiveViewMovieDisplay(LiveViewScreenBase& screen, LiveViewScreenContext& context)
    : screen_(screen)
    , context_(context)
{
    // The field starts in the one-line position. The window's controls must therefore exist before
    // this component is constructed.
    placeTimeField(false);
}

void LiveViewMovieDisplay::placeTimeField(bool timeCodeShown)
{
    // Margins are whole numbers, so the offset is rounded, halves away from zero: 15.5 becomes 16.
    const int top = int(std::lround(controlstate::timeFieldTop(timeCodeShown, context_.window().scale() > 1)));
    context_.window().controls().videoRemainingTimer->setContentsMargins(0, top, 0, 0);
}

void LiveViewMovieDisplay::updateVideoRecInfoUI(const platform::Notification&)
{
    // The notification's content is not used. The queued update reads the model when it runs, so
    // it shows the state of that moment and not the one at posting.
    context_.tasks().onMain([this] { updateVideoRecInfoUI(); });
}

void LiveViewMovieDisplay::updateVideoUI(const platform::Notification&)
{
    context_.tasks().onMain([this] { updateVideoUI(); });
}

void LiveViewMovieDisplay::updateVideoRecInfoUI()
{
    LiveViewWindowController& window = context_.window();
    const LiveViewControls& c = window.controls();
    const auto camera = context_.camera();
    // A missing camera counts as no recording, which leads to the reset at the end of this method.
    const controlstate::MovieLook look = camera ? controlstate::movieLook(camera->movie().isMovieRecordingStart,
                                             camera->movie().isMovieRecordingVideoTransferStart)
                                                : controlstate::MovieLook {false, false};
    const bool movieMode = context_.controller() && context_.controller()->movieMode();
    // The view laid over the picture frames it: a 3-point border, corners of 2.
    platform::ui::View& frame = window.mainTrack();
    frame.setCornerRadius(2);
    frame.setBorderWidth(3);
    frame.setBorderColor(look.recordingFrame ? kRed : kClear);
    // When nothing records outside movie mode, the panel's background is left alone, because the
    // shot counter colours the same view for still captures.
    if (look.recordingFrame)
        c.videoRemainingTimerView->setBackgroundColor(kRed);
    else if (movieMode)
        c.videoRemainingTimerView->setBackgroundColor(kClear);
    c.rec_Info->setVisible(look.recordingFrame);
    // `timeFromCamera` is true only when a camera was found, so the dereference below needs no
    // test of its own. With flags 1 and 1, recording while the transfer has started, the red frame
    // is gone but the time still runs.
    if (look.timeFromCamera) {
        setTimeCodeStatus(controlstate::recordingTimeText(camera->movie().movieRecordingTimeOnMainControl));
        return;
    }
    // No recording: the timer, its flag and its count are reset together. A flag left true would
    // keep `startMovieRecordingTimer` from starting again, and an old count would carry over into
    // the next recording.
    screen_.movieRecordingTimer.cancel();
    context_.state().isMovieRecordingTimer = false;
    context_.state().movieRecordingTimerSeconds = 0;
    // Zero time is written only in movie mode; otherwise it would overwrite the shot counter's
    // text in the same field.
    if (movieMode)
        setTimeCodeStatus(controlstate::recordingTimeText(0));
}

void LiveViewMovieDisplay::updateVideoUI()
{
    platform::ui::Label& line = *context_.window().controls().infoLabel;
    line.setText("Movie Recording Completed");
    fitInfoLineType(line, context_.window().scale());
    // The flags are cleared before the notification goes out, so an observer that reads them then
    // finds no recording.
    if (const auto camera = context_.camera()) {
        camera->edit().movie().isMovieRecordingStart = 0;
        camera->edit().movie().isMovieRecordingVideoTransferStart = 0;
    }
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::timerShootingNotif));
}

void LiveViewMovieDisplay::setTimeCodeStatus(const std::string& recordingTime)
{
    // Both camera and controller are required; without them the field and the model's two strings
    // stay unchanged.
    const auto camera = context_.camera();
    if (!camera || !context_.controller())
        return;
    // The camera's last live-view data, shown or not (zeros before the first).
    const std::optional<LiveViewHeaderSnapshot> header = context_.newestHeader();
    std::string timeCode;
    if (const LiveViewHeaderSnapshot* h = header ? &*header : nullptr) {
        // A null or empty list gives an empty title. That is not "Off", so `timeCodeText` then
        // writes the frame number after a full stop.
        const auto& drops = camera->movie().dropFrameArray;
        const std::string drop = drops && !drops->empty()
            ? bridge::DeviceDetails::titleAt(drops, camera->movie().dropFrameCurrentIndex)
            : std::string();
        timeCode = controlstate::timeCodeText(h->timeCodeStatus, h->timeCode, drop);
        if (!timeCode.empty())
            applog::info("tcfinalString " + timeCode); // the system log's line
    }
    // The model gets new string objects, also when the time code is empty, so a code from an
    // earlier frame does not remain there.
    camera->edit().liveView().m_LVTimeCodeString = std::make_shared<std::string>(timeCode);
    camera->edit().liveView().lv_videoRemainingTimer = std::make_shared<std::string>(recordingTime);
    placeTimeField(!timeCode.empty());
    context_.window().controls().videoRemainingTimer->setText(controlstate::timeFieldText(recordingTime, timeCode));
}

void LiveViewMovieDisplay::startMovieRecordingTimer()
{
    // The flag keeps a second start from replacing the running timer.
    if (!context_.state().isMovieRecordingTimer)
        runMovieRecordingTimer();
}

void LiveViewMovieDisplay::runMovieRecordingTimer()
{
    // The count goes on from where it stands; only a display without a recording resets it.
    screen_.movieRecordingTimer
        = platform::RunLoop::main().addRepeatingTimer(std::chrono::seconds(1), [this] { updateMovieRecordingTimer(); });
    context_.state().isMovieRecordingTimer = true;
}

void LiveViewMovieDisplay::updateMovieRecordingTimer()
{
    auto& state = context_.state();
    // Counted up before it is drawn, so the first tick after a reset shows "00h00m01s".
    ++state.movieRecordingTimerSeconds;
    setTimeCodeStatus(controlstate::recordingTimeText(state.movieRecordingTimerSeconds));
}

} // namespace solvane::liveview
