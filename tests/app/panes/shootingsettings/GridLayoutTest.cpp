// The grid's layouts: which setting stands where, written out independently
// for the four layouts, and the dialog each cell opens.
#include "app/panes/shootingsettings/GridLayout.h"
#include "app/panes/shootingsettings/DialogTable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace solvane::shootingsettings;

namespace {

using enum CellId;

struct Layout {
    const char* name;
    LayoutFacts facts;
    std::vector<std::vector<CellId>> sections;
};

const Layout kLayouts[] = {
    {"full photo", {true, false},
        {{ExposureMode, ShutterSpeed, Aperture, ISO, ExposureCompensation, Metering, WhiteBalance, LookProfile,
             ShadowBoost, AELock, FlashCompensation, Bracketing, SkinSoftening, SkinToneBalance},
            {ReleaseMode, FocusMode, AFAreaMode, SilentMode, ShakeDamping}, {IntervalTimer, PixelShift, FocusShift}}},
    {"full movie", {true, true},
        {{ExposureMode, ShutterSpeed, Aperture, ISO, ExposureCompensation, Metering, WhiteBalance, LookProfile,
             ShadowBoost, AELock, SkinSoftening, SkinToneBalance},
            {ReleaseMode, FocusMode, AFAreaMode, ShakeDamping, ElectronicQS, RecordingSettings}}},
    {"reduced photo", {false, false},
        {{ExposureMode, ShutterSpeed, Aperture, ISO, ExposureCompensation, WhiteBalance, AELock, ReleaseMode,
            FlashCompensation, IntervalTimer}}},
    {"reduced movie", {false, true},
        {{ExposureMode, ShutterSpeed, Aperture, ISO, ExposureCompensation, WhiteBalance, AELock, ReleaseMode}}},
};

} // namespace

TEST(GridLayout, EveryLayoutPlacesItsSettings)
{
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        const PositionCodes codes = positionCodes(l.facts);
        ASSERT_EQ(sectionCount(l.facts), int(l.sections.size()));
        for (int s = 0; s < int(l.sections.size()); ++s) {
            ASSERT_EQ(itemCount(l.facts, s), int(l.sections[s].size())) << "section " << s;
            for (int i = 0; i < int(l.sections[s].size()); ++i)
                EXPECT_EQ(cellAt(codes, s, i), l.sections[s][i]) << "section " << s << " item " << i;
        }
        EXPECT_EQ(itemCount(l.facts, 7), 0);
    }
}

TEST(GridLayout, UnclaimedItemsHaveNoSetting)
{
    const PositionCodes codes = positionCodes({true, false});
    EXPECT_EQ(cellAt(codes, 0, 14), NoCode);
    EXPECT_EQ(cellAt(codes, 0, -1), NoCode);
    EXPECT_EQ(cellAt(codes, 1, 5), NoCode);
    EXPECT_EQ(cellAt(codes, 2, 3), NoCode);
    EXPECT_EQ(cellAt(codes, 3, 0), NoCode);
}

TEST(DialogTable, CellsOpenTheirDialogsAndUnclaimedItemsNothing)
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
        EXPECT_EQ(dialogLayoutName(*row, true), std::string(c.layout100) + "150");
    }
    // An item no code claims opens nothing (it used to open the AE-lock dialog).
    EXPECT_FALSE(dialogFor(positionCodes({true, false}), 0, 14));
    EXPECT_FALSE(dialogFor(positionCodes({true, false}), 1, 6));
    EXPECT_FALSE(dialogFor(positionCodes({true, false}), 2, 3));
}
