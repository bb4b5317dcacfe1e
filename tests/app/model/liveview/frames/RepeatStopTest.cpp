/*
 * Feeds one RepeatStop a scripted run of frames and checks each verdict, then checks that the
 * shared count of stopped repeats grew by the same number. The object carries state from step to
 * step, so the order of the rows matters.
 */
#include "app/model/liveview/frames/RepeatStop.h"

#include <gtest/gtest.h>

#include <vector>

using namespace solvane::liveview;
using namespace std::chrono_literals;

// Frames one after another, each with its time from the first: which ones a
// refresh bound of 30 ms lets through.
TEST(RepeatStop, StopsOnlyAWholeRepeatWithinTheBound)
{
    const std::vector<std::uint8_t> header {1, 2, 3}, otherHeader {1, 2, 4}, picture {9, 8, 7, 6},
        otherPicture {9, 8, 7, 5}, none;
    struct Step {
        const char* what;
        std::chrono::milliseconds at;
        const std::vector<std::uint8_t>& record;
        const std::vector<std::uint8_t>& jpeg;
        bool stopped;
    };
    // The bound runs from the last frame let through and excludes its end: the new picture passes
    // at 31 ms, is stopped at 32, and passes again at 61 because 61 - 31 is 30, not less.
    const Step steps[] = {
        {"the first frame", 0ms, header, picture, false},
        {"the same frame again", 1ms, header, picture, true},
        {"and again, just inside the bound", 29ms, header, picture, true},
        {"the same picture with a new header", 29ms, otherHeader, picture, false},
        {"the frame before the new header", 30ms, header, picture, false},
        {"a new picture, same header", 31ms, header, otherPicture, false},
        {"the new picture again", 32ms, header, otherPicture, true},
        {"the new picture, the bound after it went through", 61ms, header, otherPicture, false},
        {"again, within the bound of that one", 90ms, header, otherPicture, true},
        {"a frame without a picture", 91ms, header, none, false},
        {"the same without a picture", 92ms, header, none, false},
    };
    RepeatStop stop(30ms);
    // One clock reading serves all steps, so the gaps are exact without sleeping.
    const auto start = RepeatStop::Clock::now();
    // Only the growth is compared, so stops counted earlier in the process do not matter; the
    // table expects 4.
    const auto before = repeatsStopped();
    int stoppedHere = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(stop.stops(s.record, s.jpeg, start + s.at), s.stopped) << s.what;
        stoppedHere += s.stopped;
    }
    EXPECT_EQ(repeatsStopped() - before, std::uint64_t(stoppedHere));
}
