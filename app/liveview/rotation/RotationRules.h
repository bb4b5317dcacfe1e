#pragma once

#include "app/liveview/window/LiveViewEnums.h"

// The rotation buttons step the picture round: left a quarter turn
// counter-clockwise each press, right clockwise; a side the state cannot
// hold starts again from upright.
namespace solvane::liveview {

roateDirectionSide nextSideLeft(int rotateDirectionValue);
roateDirectionSide nextSideRight(int rotateDirectionValue);

} // namespace solvane::liveview
