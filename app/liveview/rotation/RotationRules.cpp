/*
 * Two four-step cycles over the sides, each undoing the other; they keep no state, so the caller
 * passes the stored side and stores the result.
 */
#include "app/liveview/rotation/RotationRules.h"

namespace solvane::liveview {

using S = roateDirectionSide;

roateDirectionSide nextSideLeft(int v)
{
    switch (v) {
    case rawValue(S::defaultSide): return S::leftSide;
    case rawValue(S::leftSide): return S::upandDownSide;
    case rawValue(S::upandDownSide): return S::rightSide;
    // rightSide lands here too, so a fourth press from upright comes back to upright.
    default: return S::defaultSide;
    }
}

roateDirectionSide nextSideRight(int v)
{
    switch (v) {
    case rawValue(S::defaultSide): return S::rightSide;
    case rawValue(S::rightSide): return S::upandDownSide;
    case rawValue(S::upandDownSide): return S::leftSide;
    default: return S::defaultSide;
    }
}

} // namespace solvane::liveview
