/*
 * Checks the save destination's rules without a window: the write made for a button's tag, the
 * look of the three buttons, the stack width for long titles and the values kept for restoring.
 * The functions take plain values and return plain results, so the tests need no camera model. A
 * tag is also the value written, which ties the buttons to the same 0, 1 and 2 that the restore
 * check accepts.
 */
#include "app/panes/savedestination/SaveDestination.h"
#include "app/model/SettingNumbers.h"

#include <gtest/gtest.h>

using namespace solvane::settingpane;
using namespace solvane::camera;

namespace {

TEST(SaveDestination, RowWritesEachButtonsTagAsTheSaveMediaValue)
{
    const FrameParameters& row = saveDestinationDialog();
    EXPECT_EQ(row.setting, solvane::bridge::setting::SaveMedia);
    EXPECT_EQ(row.kind, ValueKind::unsignedInt);
    EXPECT_EQ(valueForTag(row, 1), 1); // computer
    EXPECT_EQ(valueForTag(row, 2), 2); // computer and card
    EXPECT_EQ(valueForTag(row, 0), 0); // card
    EXPECT_EQ(valueForTag(row, 3), std::nullopt);
    // Stays open whatever the refresh finds; counted on every choice.
    EXPECT_FALSE(closesOnRefresh(row, {.hasModel = true, .canSet = false, .movieMode = true}));
    const SettingWrite w = userWrite(row, 2, {});
    EXPECT_EQ(w.usageEvent, kSaveDestinationUsageEvent);
    EXPECT_EQ(w.reRead, ReReadWhen::always);
    EXPECT_EQ(w.undoNotification, "undoPCNotif");
}

TEST(SaveDestination, ButtonLooksByValueSideAndSupport)
{
    struct Case {
        const char* what;
        // Empty means there is no camera, while -1 is a read that failed. Both mark nothing, but
        // with -1 the computer buttons still get an enabled state.
        std::optional<std::int32_t> current;
        bool movie;
        bool full;
        SaveButtonLook pc, pcCard, card;
    };
    const SaveButtonLook normal {false, SaveFace::normal, true};
    const SaveButtonLook marked {true, SaveFace::current, true};
    const SaveButtonLook off {false, SaveFace::disabled, false};
    // The card's look carries no enabled state, so it asks for no change there, whereas the
    // computer buttons are switched on or off by movie mode and support.
    const SaveButtonLook cardNormal {false, SaveFace::normal, std::nullopt};
    const SaveButtonLook cardMarked {true, SaveFace::current, std::nullopt};
    const Case cases[] = {
        {"both places while shooting stills", 2, false, false, normal, marked, cardNormal},
        {"movie, fully supported", 0, true, true, off, normal, cardMarked},
        // A disabled button keeps its mark but shows the disabled face.
        {"movie, computer only current", 1, true, true, {true, SaveFace::disabled, false}, normal, cardNormal},
        {"movie, not fully supported", 0, true, false, off, off, cardMarked},
        {"a failed read marks nothing", -1, false, true, normal, normal, cardNormal},
        {"no camera: nothing marked, no state changed", std::nullopt, true, false, {}, {}, {}},
    };
    const auto same = [](const SaveButtonLook& a, const SaveButtonLook& b) {
        return a.on == b.on && a.face == b.face && a.enabled == b.enabled;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(same(saveButtonLook(SaveButton::pc, c.current, c.movie, c.full), c.pc));
        EXPECT_TRUE(same(saveButtonLook(SaveButton::pcCard, c.current, c.movie, c.full), c.pcCard));
        EXPECT_TRUE(same(saveButtonLook(SaveButton::card, c.current, c.movie, c.full), c.card));
    }
}

TEST(SaveDestination, TheLastOverflowingTitleSetsTheStackWidth)
{
    // A title overflows when it is wider than its button, and the width is then that title plus
    // 45. So 99 against 100 gives nothing and 150 gives 195. With 180 and 120 both overflowing,
    // the later one wins: 120 + 45 = 165.
    const std::array<double, 3> buttons {100, 100, 100};
    EXPECT_EQ(saveStackWidth(std::array<double, 3> {90, 80, 99}, buttons), std::nullopt);
    EXPECT_EQ(saveStackWidth(std::array<double, 3> {150, 80, 99}, buttons), 195);
    // The first is wider, the third decides.
    EXPECT_EQ(saveStackWidth(std::array<double, 3> {180, 80, 120}, buttons), 165);
}

TEST(SaveDestination, OnlyAValueOfTheThreeGoesIntoTheRestoreRecord)
{
    for (std::int32_t v : {0, 1, 2})
        EXPECT_TRUE(keepsInRestoreRecord(v)) << v;
    // The failed read's -1 must stay out of the record, as must numbers past the last button.
    for (std::int32_t v : {-1, 3, 255})
        EXPECT_FALSE(keepsInRestoreRecord(v)) << v;
}

} // namespace
