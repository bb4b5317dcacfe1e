#include "app/panes/shootingsettings/GridLayout.h"

#include <algorithm>

namespace solvane::shootingsettings {

namespace {

// The four layouts in the order of the table's slot columns.
enum Layout { fullPhoto, fullMovie, reducedPhoto, reducedMovie, kLayouts };

constexpr std::array<std::array<Slot, kLayouts>, kCellCount> kSlots {{
#define SLOT(section, item) Slot {section, item}
#define NO_SLOT Slot {}
#define GRID_CELL(cell, fp, fm, rp, rm, ...) {{fp, fm, rp, rm}},
#include "app/panes/shootingsettings/GridCells.def"
#undef GRID_CELL
#undef NO_SLOT
#undef SLOT
}};

constexpr int layoutOf(const LayoutFacts& f)
{
    return f.fullSupport ? (f.movieMode ? fullMovie : fullPhoto) : (f.movieMode ? reducedMovie : reducedPhoto);
}

constexpr int itemsIn(int layout, int section)
{
    int n = 0;
    for (const auto& cell : kSlots)
        n += cell[std::size_t(layout)].section == section;
    return n;
}

constexpr int sectionsOf(int layout)
{
    int n = 0;
    for (const auto& cell : kSlots)
        n = std::max(n, cell[std::size_t(layout)].section + 1);
    return n;
}

// Every layout fills its sections from item 0 without gaps or two cells in
// one slot, and leaves no section empty; so the counts below are the rows'.
constexpr bool slotsAreDense()
{
    for (int l = 0; l < kLayouts; ++l)
        for (int s = 0; s < sectionsOf(l); ++s) {
            const int n = itemsIn(l, s);
            if (n == 0)
                return false;
            for (int i = 0; i < n; ++i) {
                int at = 0;
                for (const auto& cell : kSlots)
                    at += cell[std::size_t(l)] == Slot {s, i};
                if (at != 1)
                    return false;
            }
        }
    return true;
}
static_assert(slotsAreDense(), "GridCells.def: each section's items are 0, 1, ... with one cell each");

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
    if (section < 0 || item < 0)
        return CellId::NoCode;
    for (std::size_t cell = 0; cell < c.places.size(); ++cell)
        if (c.places[cell] == Slot {section, item})
            return CellId(cell);
    return CellId::NoCode;
}

} // namespace solvane::shootingsettings
