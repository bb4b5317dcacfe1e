/*
 * Turns the cell lists of GridCells.def into a compile-time table of each cell's slot in the four
 * layouts, and answers place questions from it. Two static_asserts check the lists, because the
 * lookups rely on the layout order and on a cell standing at most once per layout. At run time
 * LayoutFacts picks a layout, positionCodes copies its slots out, and cellAt searches such a copy
 * from place back to cell.
 */
#include "app/panes/shootingsettings/GridLayout.h"

#include <algorithm>
#include <span>

namespace solvane::shootingsettings {

namespace {

// The four layouts in the order of the table's GRID_LAYOUT rows.
enum Layout { fullPhoto, fullMovie, reducedPhoto, reducedMovie, kLayouts };

// Each layout's cells, section by section; NoCode ends a section.
using enum CellId;
// __VA_OPT__ drops the comma when a section has no cells, so it expands to a lone NoCode that
// layoutsAreWhole can reject.
#define GRID_SECTION(...) __VA_ARGS__ __VA_OPT__(, ) NoCode
#define GRID_LAYOUT(layout, ...) constexpr CellId k_##layout[] = {__VA_ARGS__};
#include "app/panes/settingpane/GridCells.def"

struct LayoutCells {
    Layout layout;
    std::span<const CellId> cells;
};
constexpr LayoutCells kLayoutCells[] = {
#define GRID_LAYOUT(layout, ...) {layout, k_##layout},
#include "app/panes/settingpane/GridCells.def"
};
#undef GRID_SECTION

// One row per layout, in the order of Layout.
constexpr bool layoutsInOrder()
{
    // sectionsOf indexes kLayoutCells by layout number, so a row out of order would count another
    // layout's sections.
    if (std::size(kLayoutCells) != std::size_t(kLayouts))
        return false;
    for (std::size_t l = 0; l < std::size(kLayoutCells); ++l)
        if (kLayoutCells[l].layout != Layout(l))
            return false;
    return true;
}
static_assert(layoutsInOrder(), "GridCells.def: one GRID_LAYOUT per layout, in the order of Layout");

// No section is empty, no cell stands twice in a layout, and every cell
// stands in one layout at least.
constexpr bool layoutsAreWhole()
{
    std::array<bool, kCellCount> placed {};
    for (const LayoutCells& l : kLayoutCells) {
        // Restarted for each layout while `placed` runs on: a cell may stand in several layouts,
        // but once in each.
        std::array<bool, kCellCount> here {};
        bool sectionEmpty = true;
        for (const CellId c : l.cells) {
            if (c == NoCode) {
                // A NoCode at the start or right after another closes a section without cells.
                if (sectionEmpty)
                    return false;
                sectionEmpty = true;
                continue;
            }
            if (here[std::size_t(c)])
                return false;
            here[std::size_t(c)] = placed[std::size_t(c)] = true;
            sectionEmpty = false;
        }
    }
    return std::all_of(placed.begin(), placed.end(), [](bool p) { return p; });
}
static_assert(layoutsAreWhole(), "GridCells.def: a layout's sections hold cells, each cell once, and every cell stands somewhere");

// A cell's slot in each layout: its section and its place in the section.
constexpr std::array<std::array<Slot, kLayouts>, kCellCount> kSlots = [] {
    // Slots start at -1, -1, which a cell missing from a layout keeps. A list A, B, NoCode, C,
    // NoCode gives A {0, 0}, B {0, 1} and C {1, 0}.
    std::array<std::array<Slot, kLayouts>, kCellCount> slots {};
    for (const LayoutCells& l : kLayoutCells) {
        int section = 0;
        int item = 0;
        for (const CellId c : l.cells) {
            if (c == NoCode) {
                ++section;
                item = 0;
            } else {
                slots[std::size_t(c)][std::size_t(l.layout)] = Slot {section, item++};
            }
        }
    }
    return slots;
}();

constexpr int layoutOf(const LayoutFacts& f)
{
    return f.fullSupport ? (f.movieMode ? fullMovie : fullPhoto) : (f.movieMode ? reducedMovie : reducedPhoto);
}

constexpr int itemsIn(int layout, int section)
{
    int n = 0;
    // Section -1 would count the cells the layout lacks, so itemCount filters the range first.
    for (const auto& cell : kSlots)
        n += cell[std::size_t(layout)].section == section;
    return n;
}

constexpr int sectionsOf(int layout)
{
    return int(std::count(kLayoutCells[layout].cells.begin(), kLayoutCells[layout].cells.end(), NoCode));
}

} // namespace

PositionCodes positionCodes(const LayoutFacts& f)
{
    PositionCodes c;
    const auto layout = std::size_t(layoutOf(f));
    for (std::size_t cell = 0; cell < kSlots.size(); ++cell)
        c.places[cell] = kSlots[cell][layout];
    return c;
}

int sectionCount(const LayoutFacts& f) { return sectionsOf(layoutOf(f)); }

int itemCount(const LayoutFacts& f, int section)
{
    return section < 0 || section >= sectionCount(f) ? 0 : itemsIn(layoutOf(f), section);
}

CellId cellAt(const PositionCodes& c, int section, int item)
{
    // Absent cells hold {-1, -1}; without this guard a question for that place would return the
    // first of them.
    if (section < 0 || item < 0)
        return CellId::NoCode;
    for (std::size_t cell = 0; cell < c.places.size(); ++cell)
        if (c.places[cell] == Slot {section, item})
            return CellId(cell);
    return CellId::NoCode;
}

} // namespace solvane::shootingsettings
