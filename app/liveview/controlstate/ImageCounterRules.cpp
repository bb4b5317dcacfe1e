/*
 * Builds the look of the shot counter by testing one kind of capture after another: nothing
 * shooting, focus shift, interval, pixel shift, then bracketing alone. The first kind that matches
 * returns, so the order of the tests is their priority. The bracketing text is made up front
 * because several branches show it in place of their own count. Nothing is kept between calls; a
 * new expected count goes back to the caller in the result.
 */
#include "app/liveview/controlstate/ImageCounterRules.h"
#include "app/model/areas/BracketingDetails.h"

#include <cstdio>

namespace solvane::liveview::controlstate {
namespace {

std::string format(const char* f, long long a, long long b)
{
    // Two 64-bit numbers take at most 40 characters, so the patterns used here fit; snprintf would
    // cut a longer text. The `long long` parameters widen the callers' 32-bit counts to what %lld
    // reads.
    char text[64];
    std::snprintf(text, sizeof text, f, a, b);
    return text;
}

} // namespace

CounterLook imageCounter(const CounterFacts& f, std::string (*timeText)(double seconds))
{
    // Without a list of kinds the camera's own count is the position.
    std::int32_t position = f.bracketingCount;
    // With 5 shots, a count of 5 gives position 1 and a count of 1 gives position 5. White-balance
    // bracketing shows the total as its position, "BKT 5/5".
    if (f.bracketingKindsListed)
        position = f.whiteBalanceBracketing ? f.bracketingNumberofShots
                                            : f.bracketingNumberofShots - f.bracketingCount + 1;
    const std::string bracket = format("BKT %lld/%lld", position, f.bracketingNumberofShots);
    const bool bracketing = f.enableBracketing == 1;
    const auto& c = f.counters;
    CounterLook look;
    if (!f.shooting) {
        // Pixel shift wins over bracketing here. With 16 shots and 4 transferred the text is "
        // 12/16".
        if (f.pixelShiftOn) {
            look.highOffset = true;
            look.text = format(" %lld/%lld", f.pixelShiftShots - c.transferred, f.pixelShiftShots);
        } else if (bracketing) {
            look.highOffset = true;
            look.text = bracket;
        }
        return look;
    }
    look.captureBackground = true;
    if ((f.focusShiftStart == 1 || f.specialShootingMode == 2) && f.saveMedia != 0) {
        if (bracketing) {
            look.text = bracket;
            return look;
        }
        // A session without an expected count takes the focus-shift shots and reports them in
        // `look.expected`; otherwise that field stays unset.
        std::int64_t expected = c.expected;
        if (expected == 0)
            look.expected = expected = f.focusShiftShots;
        look.highOffset = true;
        look.text = format("%lld/%lld\n", c.transferred, expected);
        return look;
    }
    if (f.intervalStart == 1) {
        if (bracketing) {
            look.text = bracket;
            return look;
        }
        if (f.intervalUntilCancel == 1) {
            look.highOffset = true;
            look.text = std::to_string(c.transferred) + "\n";
            return look;
        }
        // An interval of 10 s with a 30 s bulb counts 30 s per shot. When the interval is too
        // short, the shutter time counts in whole seconds, 2.5 as 2. With 6 shots left at 30 s,
        // `timeText` gets 180.
        double perShot = c.intervalSeconds;
        if (c.bulb && c.intervalSeconds < c.bulbSeconds)
            perShot = c.bulbSeconds;
        else if (!f.intervalLongEnough)
            perShot = static_cast<double>(static_cast<long long>(f.shutterSeconds));
        const double toGo = perShot * static_cast<double>(c.expected - c.transferred);
        look.highOffset = false;
        look.text = format("%lld/%lld  \n ", c.transferred, c.expected) + timeText(toGo);
        return look;
    }
    if (f.pixelShiftStart == 1) {
        look.text = bracketing ? bracket : format("%lld/%lld\n", f.pixelShiftShots - c.transferred, c.expected);
        return look;
    }
    if (bracketing) {
        look.highOffset = true;
        look.text = bracket;
        return look;
    }
    // No multi-shot capture is running, so the background set for the branches above is taken back
    // and the text stays empty.
    look.captureBackground = false;
    return look;
}

} // namespace solvane::liveview::controlstate
