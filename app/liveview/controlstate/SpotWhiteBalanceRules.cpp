/*
 * Decides the spot white-balance state from plain values, without keeping any itself; the caller
 * stores each result.
 */
#include "app/liveview/controlstate/SpotWhiteBalanceRules.h"

namespace solvane::liveview::controlstate {

bool spotWBStateAfterWrite(bool wasOn, bool written) { return !wasOn && written; }

bool spotWBResultAfterFrame(bool previous, long long measureState)
{
    constexpr long long kMeasured = 3, kMeasuringFailed = 4;
    if (measureState == kMeasuringFailed)
        return false;
    if (measureState == kMeasured)
        return true;
    // An undecided frame repeats the earlier outcome, so a failure stays until state 3 arrives or
    // the caller resets it.
    return previous;
}

} // namespace solvane::liveview::controlstate
