// The live-view shot counter by a table of captures.
#include "app/liveview/controlstate/ImageCounterRules.h"
#include "app/model/areas/BracketingDetails.h"

#include <gtest/gtest.h>

using namespace solvane::liveview::controlstate;

namespace {

// Checks imageCounter, which turns the facts of a capture into the counter's text, a background
// flag and an optional height offset. Each table row changes a fresh CounterFacts through its own
// function, and one loop compares the three results with the row. The time to go is written by
// hms, handed to imageCounter as its formatter, so the interval texts depend on both. A second
// test covers a focus shift whose counters give no expected count.
std::string hms(double seconds)
{
    const long long s = static_cast<long long>(seconds);
    char t[32];
    std::snprintf(t, sizeof t, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return t;
}

TEST(ImageCounterRules, ByCapture)
{
    struct Case {
        const char* name;
        std::function<void(CounterFacts&)> set;
        std::string text;
        bool background;
        // Three outcomes: true, false, or nullopt where the look sets no offset, as when idle, in
        // a running pixel shift or for a single shot.
        std::optional<bool> high;
    };
    const Case cases[] = {
        {"idle", [](CounterFacts&) {}, "", false, std::nullopt},
        {"bracketing planned", [](CounterFacts& f) { f.enableBracketing = 1; }, "BKT 4/3", false, true},
        {"pixel shift planned",
            [](CounterFacts& f) {
                f.pixelShiftOn = true;
                f.pixelShiftShots = 4;
            },
            " 4/4", false, true},
        {"bracketing running",
            [](CounterFacts& f) {
                f.shooting = true;
                f.enableBracketing = 1;
                // The text fits shots - count + 1: here 3 - 2 + 1 gives 2/3.
                f.bracketingCount = 2;
            },
            "BKT 2/3", true, true},
        {"white-balance bracketing shows the burst",
            [](CounterFacts& f) {
                f.shooting = true;
                f.enableBracketing = 1;
                f.bracketingCount = 2;
                // The count is 2 as in the row before, but this flag makes the text show the whole
                // burst.
                f.whiteBalanceBracketing = true;
            },
            "BKT 3/3", true, true},
        {"without a list of kinds the camera's count stands",
            [](CounterFacts& f) {
                f.shooting = true;
                f.enableBracketing = f.bracketingCount = 1;
                f.bracketingKindsListed = false;
            },
            "BKT 1/3", true, true},
        {"focus shift to the computer",
            [](CounterFacts& f) {
                f.shooting = true;
                f.focusShiftStart = 1;
                f.saveMedia = 1;
                f.counters = {2, 5};
            },
            "2/5\n", true, true},
        {"interval with time to go",
            [](CounterFacts& f) {
                f.shooting = true;
                f.intervalStart = 1;
                // One of four shots is done, so three remain at the interval's 10 s each: 30 s.
                f.counters = {1, 4, false, 0, 10};
            },
            "1/4  \n 00:00:30", true, false},
        {"bulb interval counts the bulb time",
            [](CounterFacts& f) {
                f.shooting = true;
                f.intervalStart = 1;
                // Two shots remain at the 20 s bulb time, which replaces the 5 s interval: 40 s.
                f.counters = {0, 2, true, 20, 5};
            },
            "0/2  \n 00:00:40", true, false},
        {"interval until cancelled",
            [](CounterFacts& f) {
                f.shooting = true;
                f.intervalStart = 1;
                f.intervalUntilCancel = 1;
                // The 9999 must not reach the text: a series without an end shows neither total
                // nor time.
                f.counters = {7, 9999};
            },
            "7\n", true, true},
        {"pixel shift running",
            [](CounterFacts& f) {
                f.shooting = true;
                f.pixelShiftStart = 1;
                f.pixelShiftShots = 4;
                // The text counts down: 4 expected less 1 transferred gives 3/4.
                f.counters = {1, 4};
            },
            "3/4\n", true, std::nullopt},
        {"a single shot", [](CounterFacts& f) { f.shooting = true; }, "", false, std::nullopt},
    };
    for (const Case& c : cases) {
        CounterFacts f;
        // Set before the row's function runs, so a row may override it.
        f.bracketingNumberofShots = 3;
        c.set(f);
        const CounterLook look = imageCounter(f, hms);
        EXPECT_EQ(look.text, c.text) << c.name;
        EXPECT_EQ(look.captureBackground, c.background) << c.name;
        EXPECT_EQ(look.highOffset, c.high) << c.name;
    }
}

TEST(ImageCounterRules, AFocusShiftWithoutAnExpectedCountTakesTheCamerasShots)
{
    CounterFacts f;
    f.shooting = true;
    f.specialShootingMode = 2;
    f.saveMedia = 2;
    // The counters stay untouched, so this 6 has to supply the total.
    f.focusShiftShots = 6;
    const CounterLook look = imageCounter(f, hms);
    EXPECT_EQ(look.expected, 6);
    EXPECT_EQ(look.text, "0/6\n");
    f.saveMedia = 0; // to the card only: not counted here
    EXPECT_EQ(imageCounter(f, hms).text, "");
}

} // namespace
