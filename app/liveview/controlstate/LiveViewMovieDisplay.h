#pragma once

#include "app/liveview/component/LiveViewScreenComponent.h"
#include "app/liveview/component/LiveViewScreenParts.h"

#include <string>

// The live-view screen mirrors the shutter pane's movie recording: a red frame
// round the picture, the recording mark and the elapsed time with the
// camera's time code while it records, and the end of a recording reported.
namespace solvane::liveview {

class LiveViewScreenBase;
class LiveViewScreenContext;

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
