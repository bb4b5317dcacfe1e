#pragma once

#include "app/liveview/component/LiveViewScreenComponent.h"
#include "app/liveview/component/LiveViewScreenParts.h"

#include <functional>
#include <string>

// The live-view screen mirrors the shutter pane's movie recording: a red frame
// round the picture, the recording mark and the elapsed time with the
// camera's time code while it records, and the end of a recording reported.
namespace solvane::liveview {

class CameraTasks;
class LiveViewScreenBase;
class LiveViewScreenContext;

// The screen's movie control: asks the camera which side it is on, and does
// nothing with the answer; recording is the shutter pane's movie action's.
void MovingShootingAction(const CameraTasks& tasks);
// Whether the camera's still/movie selector is on the movie side, asked on
// the bridge's command queue behind every question asked before (so a press
// waits for the earlier presses' questions); `answer` hears it there.
void checkMovieMode(const CameraTasks& tasks, std::function<void(bool movie)> answer);

class LiveViewMovieDisplay : public LiveViewScreenComponent, public MovieDisplayPart {
public:
    LiveViewMovieDisplay(LiveViewScreenBase& screen, LiveViewScreenContext& context);
    // The notifications: each queues its update on the main queue.
    void updateVideoRecInfoUI(const platform::Notification&) override;
    void updateVideoUI(const platform::Notification&) override;

    void updateVideoRecInfoUI();
    void updateVideoUI();
    // The time field's two lines; the time code from the shown frame's header.
    void setTimeCodeStatus(const std::string& recordingTime);
    // The screen's own one-second recording count (nothing here starts it):
    // one timer at most, stopped by a display that finds no recording.
    void startMovieRecordingTimer();
    void updateMovieRecordingTimer();

private:
    void runMovieRecordingTimer();
    // The field's text below the top of its panel, higher for two lines.
    void placeTimeField(bool timeCodeShown);
    LiveViewScreenBase& screen_;
    LiveViewScreenContext& context_;
};

} // namespace solvane::liveview
