#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/ListDialogs.h"
#include "app/panes/settingpane/RangeStepper.h"

#include <optional>
#include <string>
#include <string_view>

// The exposure-compensation and metering-mode dialogs: their frame rows and
// the decisions their views show, without widgets.
namespace solvane::settingpane {

// Counted on every user write of the compensation (not on the opening write).
inline constexpr std::int32_t kExposureCompUsageEvent = 11508;

const FrameParameters& exposureCompDialog();

// The row of a compensation over a range setting: re-read after every
// write, every user write counted, its undo observed from load on.
FrameParameters compensationRow(std::string_view className, std::span<const camera::ModelRead> reads,
    std::string_view titleKey, std::string_view undoNotification, std::int32_t usageEvent);

// ---- Exposure compensation ----

struct ExposureCompTexts {
    std::string value;
    std::string lower;
    std::string upper;
};
// "-" in all three when the camera offers no range (fewer than one step).
ExposureCompTexts exposureCompTexts(const bridge::HvTROVRange& range);

// The zero mark under the slider: at the bridge's zero step of the range.
ZeroMark exposureCompZeroMark(const bridge::HvTROVRange& range);

// The record as the slider shows it at `index` while a gesture is still
// pending: the index and its value, the ends unchanged.
bridge::HvTROVRange rangeAtIndex(const bridge::HvTROVRange& range, std::int32_t index);

// ---- Metering mode ----

struct MeteringModeLook {
    std::string_view titleKey; // empty for a label outside the table
    std::string_view image; // normal image; empty: none
    std::string_view selectedImage;
    std::string_view hoverImage;
};
MeteringModeLook meteringModeLook(std::string_view label);

} // namespace solvane::settingpane
