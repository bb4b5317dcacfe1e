// The live-view movie display's texts and looks.
#include "app/liveview/controlstate/MovieDisplayRules.h"

#include <gtest/gtest.h>

using namespace solvane::liveview::controlstate;

namespace {

TEST(MovieDisplayRules, RecordingTimeText)
{
    // Whole seconds, hours unbounded.
    const std::pair<double, const char*> cases[] = {
        {0, "00h00m00s"}, {3725, "01h02m05s"}, {59.9, "00h00m59s"}, {86399, "23h59m59s"}, {360000, "100h00m00s"}};
    // 3725 is 3600 + 120 + 5, hence 01h02m05s. 59.9 loses its fraction, as rounding would carry
    // into the minutes, and 360000 shows that two digits are the least width, not a limit.
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(recordingTimeText(seconds), text) << seconds;
}

TEST(MovieDisplayRules, LookWhileRecordingAndSending)
{
    EXPECT_TRUE(movieLook(1, 0).recordingFrame);
    EXPECT_TRUE(movieLook(1, 0).timeFromCamera);
    // Sending the movie: no frame, but the time still follows the camera.
    EXPECT_FALSE(movieLook(1, 1).recordingFrame);
    EXPECT_TRUE(movieLook(1, 1).timeFromCamera);
    EXPECT_FALSE(movieLook(0, 0).recordingFrame);
    EXPECT_FALSE(movieLook(0, 0).timeFromCamera);
}

TEST(MovieDisplayRules, TimeCode)
{
    const HvCTimeCode tc {1, 2, 3, 4};
    // The mark before the last field tells the drop-frame setting: a colon for "Off", a full stop
    // for "On".
    EXPECT_EQ(timeCodeText(1, tc, "Off"), "TC:01:02:03:04");
    EXPECT_EQ(timeCodeText(1, tc, "On"), "TC:01:02:03.04");
    EXPECT_EQ(timeCodeText(1, {0, 0, 10, 5}, ""), "TC:00:00:10.05"); // no drop-frame list: the full stop
    // Out-of-range fields are printed as they come, neither clamped nor wrapped.
    EXPECT_EQ(timeCodeText(1, {-1, 100, 0, 0}, "Off"), "TC:-1:100:00:00");
    // A status of 2 or -1 gives no text either, so being non-zero is not enough.
    for (int status : {0, 2, -1})
        EXPECT_EQ(timeCodeText(status, tc, "Off"), "");
    EXPECT_EQ(timeFieldText("00h00m05s", "TC:01:02:03:04"), "00h00m05s \n TC:01:02:03:04");
    // The line break and its spaces stay even without a time code.
    EXPECT_EQ(timeFieldText("00h00m05s", ""), "00h00m05s \n ");
}

} // namespace

TEST(MovieDisplayRules, TimeFieldTop)
{
    EXPECT_EQ(timeFieldTop(true, false), 6);
    EXPECT_EQ(timeFieldTop(true, true), 16);
    // The second flag adds 11.5 here but 10 above, so no single offset serves both.
    EXPECT_EQ(timeFieldTop(false, false), 15.5);
    EXPECT_EQ(timeFieldTop(false, true), 27);
}
