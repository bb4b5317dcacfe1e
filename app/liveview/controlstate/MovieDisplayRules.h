#pragma once

#include "HvTROVLiveView.h"

#include <string>

// The live-view screen's movie display, without Qt: the recording look, the
// elapsed-time text and the camera's time code from a frame's header.
namespace solvane::liveview::controlstate {

// Hours (unbounded), minutes and seconds of the whole seconds: "01h02m05s".
std::string recordingTimeText(double seconds);

// The red frame and the recording mark show while the camera records and is
// not yet sending the movie; the time follows the recording flag alone.
struct MovieLook {
    bool recordingFrame;
    bool timeFromCamera;
};
MovieLook movieLook(int recordingStart, int videoTransferStart);

// "TC:hh:mm:ss:ff" with drop frame "Off", "TC:hh:mm:ss.ff" otherwise; empty
// while the header has no time code (status other than 1).
std::string timeCodeText(int timeCodeStatus, const HvCTimeCode& tc, const std::string& dropFrameTitle);

// The two-line time field: the recording time, then the time code.
std::string timeFieldText(const std::string& recordingTime, const std::string& timeCode);

// How far the time field's text lies below the top of its panel, in points:
// two lines sit higher than the recording time alone. The 150 % layout has
// figures of its own.
double timeFieldTop(bool timeCodeShown, bool view150);

} // namespace solvane::liveview::controlstate
