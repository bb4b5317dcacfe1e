// Cells that read a missing camera bridge as movie mode.
#include "app/panes/shootingsettings/CellBuilder.h"
#include "GridFixture.h"

#include <gtest/gtest.h>

using namespace solvane::shootingsettings;
using namespace solvane::shootingsettings::test;

// Without a bridge the ISO cell takes its movie title and its movie rule:
// outside manual exposure it shows AUTO, with the camera's auto control off.
TEST(BridgelessCells, TheIsoCellReadsAMissingBridgeAsMovieMode)
{
    Grid g;
    GridContext ctx = g.context();
    ctx.hasController = false;
    const Slot iso = ctx.codes.of(CellId::ISO);
    const CellLook look = buildCell(ctx, iso.section, iso.item);
    EXPECT_EQ(look.toolTip.substr(0, look.toolTip.find('\n')), "IDS_ISOVC_VIDEO_TITLE");
    EXPECT_EQ(look.title(), "IDS_SHOOTINGSETTINGSPANEVC_ISO \nAUTO");
    // With its bridge in photo mode the same camera shows its ISO value.
    ctx.hasController = true;
    EXPECT_EQ(buildCell(ctx, iso.section, iso.item).title(), "IDS_SHOOTINGSETTINGSPANEVC_ISO \n400");
}
