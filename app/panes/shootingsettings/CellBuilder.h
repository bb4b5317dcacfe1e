#pragma once

#include "app/panes/shootingsettings/CellLook.h"
#include "app/panes/shootingsettings/GridContext.h"
#include "app/panes/shootingsettings/IconTables.h"

#include <optional>
#include <string>
#include <string_view>

// The builder of every grid cell: one row per setting (GridCells.def) over
// one frame of named steps (common set-up, title lookup and shortcut
// tooltip, icon layout and image set, enable rule, text finish, shortcut
// registration, section join and the tail). It reads the context and
// returns the look; it writes nothing.
namespace solvane::shootingsettings {

enum class ValueRule {
    iconOnly, shutterSpeed, aperture, iso, compensation, aeLock, whiteBalance, lookProfile, shadowBoost,
    bracketing, skinSoftening, skinToneBalance, releaseMode, intervalTimer, focusMode, afArea, shakeDamping,
    recordingSettings, pixelShift, focusShift,
    // "ON" or "OFF" over the icon, by the row's field (1 is on).
    onOff,
};
enum class TooltipLines { none, option, steps, aeLock };

struct CellRow {
    CellId cell;
    std::string_view titleKey;
    std::string_view movieTitleKey;
    ValueRule value;
    // The field an onOff cell shows, else null.
    bridge::IntMember onOffField;
    IconTable icon;
    ShortcutButton shortcut;
    TooltipLines tips;
    std::string_view letter;
};

const CellRow& cellRow(CellId cell);

CellLook buildCell(const GridContext& ctx, int section, int item);

// The cell's size in points at the display size (the grid's items are square).
double cellSide(bool view150);

// Value texts the cells show, for the tests of their odd cases.
std::string compensationText(double currValue);
// The shutter speed as the cell shows it, before the two-line split.
std::string shutterValueText(const GridContext& ctx);
struct LookProfileShown {
    std::string text;
    std::string family; // "Default", "Creative" or "HLG"
};
LookProfileShown lookProfileShown(const GridContext& ctx);

} // namespace solvane::shootingsettings
