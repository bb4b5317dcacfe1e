/*
 * Holds the stateless decisions and text formats behind the movie display; `timeFieldTop` also
 * places the still-capture counter, so a changed offset moves both.
 */
#include "app/liveview/controlstate/MovieDisplayRules.h"

#include <cstdio>

namespace solvane::liveview::controlstate {

std::string recordingTimeText(double seconds)
{
    // Negative input and NaN fail the comparison and give 0. The fraction is cut, not rounded:
    // 3725.9 becomes 3725 and prints as "01h02m05s".
    const long long whole = seconds > 0 ? static_cast<long long>(seconds) : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%02lldh%02lldm%02llds", whole / 3600, (whole / 60) % 60, whole % 60);
    return text;
}

MovieLook movieLook(int recordingStart, int videoTransferStart)
{
    return {recordingStart == 1 && videoTransferStart == 0, recordingStart == 1};
}

std::string timeCodeText(int timeCodeStatus, const HvCTimeCode& tc, const std::string& dropFrameTitle)
{
    if (timeCodeStatus != 1)
        return {};
    char text[48];
    // Only the last separator differs: 1, 2, 3, 4 gives "TC:01:02:03:04" for "Off" and
    // "TC:01:02:03.04" for any other title.
    std::snprintf(text, sizeof text, dropFrameTitle == "Off" ? "TC:%02d:%02d:%02d:%02d" : "TC:%02d:%02d:%02d.%02d",
        int(tc.hours), int(tc.minutes), int(tc.seconds), int(tc.frame));
    return text;
}

std::string timeFieldText(const std::string& recordingTime, const std::string& timeCode)
{
    // The line break is there even with an empty time code.
    return recordingTime + " \n " + timeCode;
}

double timeFieldTop(bool timeCodeShown, bool view150)
{
    if (timeCodeShown)
        return view150 ? 16 : 6;
    return view150 ? 27 : 15.5;
}

} // namespace solvane::liveview::controlstate
