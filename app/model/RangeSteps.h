#pragma once

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>

// Steps of a stepped range, worked out from its ends and step count alone.
namespace solvane::bridge {

// The value of step `index`.
double rangeStepValue(const HvTROVRange& range, double index);
// The first step that prints as "0.0" at one decimal; 0 when none does.
std::int32_t rangeZeroIndex(const HvTROVRange& range);

} // namespace solvane::bridge
