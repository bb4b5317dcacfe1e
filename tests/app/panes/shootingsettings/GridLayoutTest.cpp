// The grid's layouts: which setting stands where, read from the table's
// layout lists, and the dialog each cell opens.
#include "app/panes/shootingsettings/GridLayout.h"
#include "app/panes/shootingsettings/DialogTable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace solvane::shootingsettings;

namespace {

using enum CellId;

// Holds the grid's position functions against the layout lists in GridCells.def. Macros expand
// those lists into kLayouts, one row per layout with the facts that select it. The tests feed the
// facts to positionCodes, sectionCount and itemCount, compare the answers with the lists, then ask
// one step outside them. The dialog test follows the same codes on to the row that dialogFor
// yields and its names.
struct Layout {
    const char* name;
    LayoutFacts facts;
    std::vector<std::vector<CellId>> sections;
};

// The facts that choose each of the table's layouts.
constexpr LayoutFacts fullPhoto {true, false}, fullMovie {true, true}, reducedPhoto {false, false},
    reducedMovie {false, true};

// The layout argument is used both as text and as an identifier: an entry whose first argument is
// fullPhoto becomes a row named "fullPhoto" holding the constant fullPhoto. A layout added to the
// list therefore needs a constant of the same name above.
const Layout kLayouts[] = {
#define GRID_SECTION(...) std::vector<CellId> {__VA_ARGS__}
#define GRID_LAYOUT(layout, ...) {#layout, layout, {__VA_ARGS__}},
#include "app/panes/settingpane/GridCells.def"
#undef GRID_SECTION
};

} // namespace

TEST(GridLayout, EveryLayoutPlacesItsSettings)
{
    ASSERT_EQ(std::size(kLayouts), 4u);
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        const PositionCodes codes = positionCodes(l.facts);
        ASSERT_EQ(sectionCount(l.facts), int(l.sections.size()));
        for (int s = 0; s < int(l.sections.size()); ++s) {
            ASSERT_EQ(itemCount(l.facts, s), int(l.sections[s].size())) << "section " << s;
            for (int i = 0; i < int(l.sections[s].size()); ++i) {
                EXPECT_EQ(cellAt(codes, s, i), l.sections[s][i]) << "section " << s << " item " << i;
                // The reverse lookup must lead back to the same place, so a setting listed twice
                // in one layout fails here.
                EXPECT_EQ(codes.of(l.sections[s][i]), (Slot {s, i}));
            }
        }
        EXPECT_EQ(itemCount(l.facts, 7), 0);
    }
}

TEST(GridLayout, UnclaimedItemsHaveNoSetting)
{
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        const PositionCodes codes = positionCodes(l.facts);
        const int sections = sectionCount(l.facts);
        // Items count from 0, so the item count is itself the first index past the end: a section
        // of 12 items is asked for item 12.
        for (int s = 0; s < sections; ++s)
            EXPECT_EQ(cellAt(codes, s, itemCount(l.facts, s)), NoCode) << "section " << s;
        EXPECT_EQ(cellAt(codes, 0, -1), NoCode);
        EXPECT_EQ(cellAt(codes, sections, 0), NoCode);
    }
}

TEST(DialogTable, CellsOpenTheirDialogsAndUnclaimedItemsTheAELockOneInTheFirstSection)
{
    struct Case {
        LayoutFacts facts;
        int section, item;
        const char* layout100;
    };
    const Case cases[] = {
        {{true, false}, 0, 3, "ISOVC"},
        {{true, false}, 0, 9, "AELONVC"},
        {{true, false}, 1, 0, "ReleaseModeVC"},
        {{false, false}, 0, 7, "ReleaseModeVC"},
        {{false, false}, 0, 9, "IntervalTimerVC"},
        {{true, false}, 2, 0, "IntervalTimerVC"},
        {{true, false}, 2, 1, "PixelShiftShootingVC"},
        {{true, false}, 2, 2, "FocusShiftShootingVC"},
        {{true, true}, 1, 4, "ElectronicIEVVC"},
    };
    for (const Case& c : cases) {
        const auto row = dialogFor(positionCodes(c.facts), c.section, c.item);
        ASSERT_TRUE(row) << c.layout100;
        EXPECT_EQ(dialogClassName(row->dialog), c.layout100);
        EXPECT_EQ(dialogLayoutName(*row, false), c.layout100);
        // The flag asks for the 150 % layout, whose name is the class name with a suffix: "ISOVC"
        // becomes "ISOVC150".
        EXPECT_EQ(dialogLayoutName(*row, true), std::string(c.layout100) + "150");
    }
    // An item no code claims opens the AE-lock dialog in the first section
    // and nothing in the others.
    for (const Layout& l : kLayouts)
        for (int s = 0; s < sectionCount(l.facts); ++s) {
            const auto row = dialogFor(positionCodes(l.facts), s, itemCount(l.facts, s));
            // Later sections must leave here, since the ASSERT below would end the whole test at
            // their empty row.
            if (s != 0) {
                EXPECT_FALSE(row) << l.name << " " << s;
                continue;
            }
            ASSERT_TRUE(row) << l.name;
            EXPECT_EQ(dialogClassName(row->dialog), "AELONVC") << l.name;
        }
}
