#pragma once

#include <array>
#include <cstdint>

// Which setting stands at which item of which section of the shooting-settings
// grid. Two facts decide it: the full or reduced layout (the restore record's
// full-support flag) and photo or movie mode. The places are the rows of
// GridCells.def; the codes are a value computed on each refresh, not
// process-wide state.
namespace solvane::shootingsettings {

enum class CellId : std::uint8_t {
#define GRID_CELL(cell, ...) cell,
#include "app/panes/settingpane/GridCells.def"
#undef GRID_CELL
    // An item no row claims: "nothing".
    NoCode,
};
inline constexpr int kCellCount = int(CellId::NoCode);

struct LayoutFacts {
    bool fullSupport = true;
    bool movieMode = false;
};

// Where a cell stands: section and item, -1 for both where the layout has no cell.
struct Slot {
    int section = -1;
    int item = -1;
    bool operator==(const Slot&) const = default;
};

// The slot of every cell in one layout.
struct PositionCodes {
    std::array<Slot, kCellCount> places {};
    Slot of(CellId cell) const { return cell == CellId::NoCode ? Slot {} : places[std::size_t(cell)]; }
};

PositionCodes positionCodes(const LayoutFacts& facts);
int sectionCount(const LayoutFacts& facts);
int itemCount(const LayoutFacts& facts, int section);
// The setting of an item, NoCode where no cell stands.
CellId cellAt(const PositionCodes& codes, int section, int item);

} // namespace solvane::shootingsettings
