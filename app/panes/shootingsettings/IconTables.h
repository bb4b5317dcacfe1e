#pragma once

#include "app/panes/shootingsettings/ImageNames.h"

#include <optional>
#include <span>
#include <string_view>

// The icon families of the grid's settings by value label (IconTables.def).
namespace solvane::shootingsettings {

enum class IconTable {
    exposure, metering, release, afArea, whiteBalance, sameAsPhotoWhiteBalance, lookProfile, bracketing,
    exposureCompensation, flashCompensation, skinSoftening, shadowBoost, skinToneBalance, silentMode,
    shakeDamping, electronicQS, recordingSettings,
    none, // a setting without an icon
};

struct IconRow {
    IconTable table;
    std::string_view label;
    ImageFamily family;
};

std::span<const IconRow> iconRows();
// The family of `label` in `table` (exact, case-sensitive, first match), or none.
std::optional<ImageFamily> iconFamily(IconTable table, std::string_view label);
// The family of `label`, or the table's first row when nothing matches.
ImageFamily iconFamilyOrDefault(IconTable table, std::string_view label);

} // namespace solvane::shootingsettings
