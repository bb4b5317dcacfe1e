#pragma once

#include "DialogFrame.h"

// Electronic QS: an on/off dialog over setting 54, which has no movie side,
// so the dialog closes in movie mode. Every write is counted.
namespace solvane::settingpane {

inline constexpr std::int32_t kElectronicQSUsageEvent = 11512;

const FrameParameters& electronicQSDialog();

} // namespace solvane::settingpane
