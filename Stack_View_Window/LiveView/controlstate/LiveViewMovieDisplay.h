#pragma once

#include "composition/LiveViewScreenComponent.h"

#include <string>

// The live-view screen mirrors the shutter pane's movie recording: a red frame
// round the picture, the recording mark and the elapsed time with the
// camera's time code while it records, and the end of a recording reported.
namespace solvane::liveview {

class LiveViewScreen;
class LiveViewScreenContext;

class LiveViewMovieDisplay : public LiveViewScreenComponent {
public:
    LiveViewMovieDisplay(LiveViewScreen& screen, LiveViewScreenContext& context);

    void updateVideoRecInfoUI();
    void updateVideoUI();
    // The time field's two lines; the time code from the shown frame's header.
    void setTimeCodeStatus(const std::string& recordingTime);

private:
    LiveViewScreen& screen_;
    LiveViewScreenContext& context_;
};

} // namespace solvane::liveview
