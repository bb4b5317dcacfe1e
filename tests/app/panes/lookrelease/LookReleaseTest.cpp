/*
 * Checks the decisions behind the shake-damping, release-mode and look-profile dialogs as plain
 * functions, without opening a dialog or talking to a camera. Names as a camera lists them go in,
 * and text keys, tile images, spin-box limits, row visibility and sizes come out. Where a function
 * needs a translator, the tests pass one that puts "T:" before its key, which shows whether a text
 * went through translation. The tests share no state, so their order does not matter.
 */
#include "app/model/SettingNumbers.h"
#include "app/panes/lookrelease/ShakeDamping.h"

#include <gtest/gtest.h>

using namespace solvane::settingpane;

namespace {

// Names must match exactly, including case, and a name without a match gives an empty title rather
// than the name itself.
TEST(ShakeDamping, RowTitlesByExactName)
{
    const auto text = [](std::string_view key) { return "T:" + std::string(key); };
    struct Case {
        const char* name;
        std::string title;
    };
    // The three leading spaces belong to a matched title. "SPT" alone stays empty although two
    // known names contain it, so a search for part of a name would fail here.
    const Case cases[] = {
        {"OFF", "   T:IDS_SHAKE_DAMPINGVC_OFF"},
        {"SPT_Sports", "   T:IDS_SHAKE_DAMPINGVC_SPTSPORTS"},
        // Both carry the SPT mark; neither matches the other.
        {"Same as still image (SPT)", "   T:IDS_SHAKE_DAMPINGVC_SPT"},
        {"SPT", ""},
        {"off", ""},
        {"Unknown", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shakeDampingRowTitle(c.name, text), c.title) << c.name;
    EXPECT_EQ(shakeDampingDialogTitleKey(true), "IDS_SHAKE_DAMPINGVC_TITLE_VIDEO");
    EXPECT_EQ(shakeDampingDialogTitleKey(false), "IDS_SHAKE_DAMPINGVC_TITLE");
}

} // namespace

#include "app/panes/lookrelease/ReleaseMode.h"

namespace {

using solvane::bridge::TitleList;

// Tiles are chosen by mode name, not by position in the camera's list, which can differ between
// cameras.
TEST(ReleaseMode, TilesSubTitlesAndSizesByModeName)
{
    struct Case {
        const char* label;
        const char* image150;
        const char* selected100;
        const char* hover100;
        const char* subTitle;
    };
    const Case cases[] = {
        {"S", "continuous_single_150", "black_continuous_single", "hover_continuous_single",
            "IDS_RELEASEMODEVC_SINGLE_TITLE"},
        {"L", "continuous_low_150", "black_continuous_low", "hover_continuous_low",
            "IDS_RELEASEMODEVC_CONTINUOUS_LOW_TITLE"},
        {"H", "continuous_high_150", "black_continuous_high", "hover_continuous_high",
            "IDS_RELEASEMODEVC_CONTINUOUS_HIGH_TITLE"},
        {"Self", "self-timer_150", "black_self-timer", "hover_self-timer", "IDS_RELEASEMODEVC_SELFTIMER_TITLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Stops the test before the dereferences below if the name has no tile.
        ASSERT_TRUE(releaseTileFace(c.label, true));
        EXPECT_EQ(releaseTileFace(c.label, true)->image, c.image150);
        EXPECT_EQ(releaseTileFace(c.label, false)->selectedImage, c.selected100);
        EXPECT_EQ(releaseTileFace(c.label, false)->hoverImage, c.hover100);
        EXPECT_EQ(releaseSubTitleKey(c.label), c.subTitle);
        EXPECT_EQ(releaseTileSide(c.label, false), 64);
        EXPECT_EQ(releaseTileSide(c.label, true), 96);
    }
    // Modes without a tile get no face, side 0 and an empty subtitle. "self" is among them because
    // the match respects case.
    for (const char* other : {"Mirror", "Quiet", "QuietC", "CHPriorityFrame", "self", ""}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(releaseTileFace(other, false));
        EXPECT_EQ(releaseTileSide(other, true), 0);
        EXPECT_EQ(releaseSubTitleKey(other), "");
    }
    EXPECT_EQ(releaseTileSpacing(false), 9);
    EXPECT_EQ(releaseTileSpacing(true), 15);
}

// The self-timer is found by its name, wherever the camera lists it.
TEST(ReleaseMode, TheSpinBoxFollowsTheModesName)
{
    // The mode name decides which value the box edits: seconds for "Self", a shot count for "L".
    // Setting, range, field length and caption come together in one record, so they cannot
    // disagree.
    const SpinMode self = spinModeFor("Self");
    EXPECT_TRUE(self.selfTimer);
    EXPECT_EQ(self.setting, kSelfTimerSecondsSetting);
    EXPECT_EQ(self.maximum, 59);
    EXPECT_EQ(self.maxLength, 2);
    EXPECT_EQ(self.captionKey, "IDS_RELEASEMODEVC__SETPPER_TITLE_S");
    const SpinMode shots = spinModeFor("L");
    EXPECT_FALSE(shots.selfTimer);
    EXPECT_EQ(shots.setting, kReleaseShotsSetting);
    EXPECT_EQ(shots.minimum, 2);
    EXPECT_EQ(shots.maximum, 100);
    EXPECT_EQ(shots.maxLength, 3);

    // Opening: 75 seconds show and store 59; 150 or 1 shots show and store nothing.
    EXPECT_EQ(spinStart(self, 5, 75, 1, false).counter, 59);
    // The arguments after the mode are the stored shots, the stored seconds, the count now in the
    // box and whether the user is typing. Here 75 seconds exceed the maximum of 59, so 59 is both
    // shown and stored.
    EXPECT_EQ(spinStart(self, 5, 75, 1, false).writeBack, 59);
    EXPECT_EQ(spinStart(shots, 150, 0, 1, false).counter, 150);
    EXPECT_EQ(spinStart(shots, 150, 0, 1, false).writeBack, std::nullopt);
    // A stored 1 lies below the minimum of 2 and is not corrected on opening.
    EXPECT_EQ(spinStart(shots, 1, 0, 9, false).writeBack, std::nullopt);
    // While typing, the typed count stays; the seconds are read whatever the flag.
    EXPECT_EQ(spinStart(shots, 40, 0, 15, true).counter, 15);
    // Typing is under way, so the typed 15 wins over the stored 40 and is stored.
    EXPECT_EQ(spinStart(shots, 40, 0, 15, true).writeBack, 15);
    // For the self-timer the stored 12 seconds win over the typed 15.
    EXPECT_EQ(spinStart(self, 40, 12, 15, true).counter, 12);
}

// Showing and enabling are decided separately: bracketing disables the box for a burst but does
// not hide it, and leaves the self-timer's box usable.
TEST(ReleaseMode, SpinBoxShownForBurstsAndTheSelfTimerOnly)
{
    const TitleList list {"S", "L", "H", "Self", "Mirror"};
    struct Case {
        std::int32_t index;
        bool bracketing;
        bool shown;
        bool enabled;
    };
    // Traced through the list: index 2 is "H", a burst, so with bracketing it is shown but
    // disabled; index 3 is "Self", so with bracketing it stays enabled. Indexes 5 and -1 name no
    // mode and hide the box.
    const Case cases[] = {
        {0, false, false, true},
        {1, false, true, true},
        {2, true, true, false}, // a bracketed burst
        {3, true, true, true},
        {4, false, false, true},
        {5, false, false, true}, // past the end of the list
        {-1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const auto s = spinShown(&list, c.index, c.bracketing);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->shown, c.shown);
        EXPECT_EQ(s->enabled, c.enabled);
    }
    // An empty or null list gives no answer at all, unlike a bad index into a filled list, which
    // answers hidden.
    const TitleList empty;
    EXPECT_FALSE(spinShown(&empty, 0, false));
    EXPECT_FALSE(spinShown(nullptr, 0, false));
}

// Three ways to change the count, each with its own treatment of the limits: arrows refuse to
// leave the range, typing may wait or clamp, and the end of editing repairs what is left.
TEST(ReleaseMode, ArrowsTypingAndTheEndOfEditing)
{
    const SpinMode self = spinModeFor("Self");
    const SpinMode shots = spinModeFor("H");
    // A step beyond either end yields nothing instead of the limit, so a caller can tell it from a
    // real change.
    EXPECT_EQ(spinArrowStep(shots, 100, 1), std::nullopt);
    EXPECT_EQ(spinArrowStep(shots, 2, -1), std::nullopt);
    EXPECT_EQ(spinArrowStep(shots, 99, 1), 100);
    EXPECT_EQ(spinArrowStep(self, 59, 1), std::nullopt);
    EXPECT_EQ(spinArrowStep(self, 0, -1), std::nullopt);
    EXPECT_EQ(spinArrowStep(self, 1, -1), 0);

    struct Typed {
        const SpinMode* mode;
        std::int32_t v;
        bool store;
        bool refresh;
        std::int32_t counter;
    };
    const Typed cases[] = {
        {&shots, 1, false, false, 7}, // a first "1" waits for more digits
        {&shots, 15, true, true, 15},
        {&shots, 150, true, true, 100},
        {&shots, 0, true, true, 2}, // an emptied field
        {&self, 75, true, true, 75}, // lowered to 59 by the refresh
        {&self, 0, true, true, 0},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.v);
        // The 7 is the count before typing. It survives only the lone "1" of a shot count, where
        // nothing is stored; 150 becomes 100 and 0 becomes 2.
        const TypedValue t = typedValue(*c.mode, c.v, 7);
        EXPECT_EQ(t.store, c.store);
        EXPECT_EQ(t.refresh, c.refresh);
        EXPECT_EQ(t.counter, c.counter);
    }
    // The lone 1 that typing left waiting is raised to the minimum here. A value already in range
    // gives nothing to store, and 0 is in range for the self-timer.
    EXPECT_EQ(endOfEditing(shots, 1), 2);
    EXPECT_EQ(endOfEditing(shots, 5), std::nullopt);
    EXPECT_EQ(endOfEditing(self, 0), std::nullopt);
    EXPECT_EQ(spinUndoDefault(shots), 2);
    EXPECT_EQ(spinUndoDefault(self), 1);
}

} // namespace

#include "app/panes/lookrelease/LookProfile.h"

namespace {

// The leading digit of a label is its group, and a label without one falls to group 7, which none
// of the three groups shows. In HLG mode the digit does not filter rows.
TEST(LookProfile, GroupsAndWhichRowsTheyShow)
{
    struct Case {
        const char* label;
        std::int32_t group;
        bool inDefault, inCreative, inCustom;
    };
    const Case cases[] = {
        {"0SD_Standard", 0, true, false, false},
        {"000_Same as photo", 0, true, false, false},
        {"101_Dream", 1, false, true, false},
        {"2C-1", 2, false, false, false}, // an unnamed custom slot shows nowhere
        {"2C-1_Mine", 2, false, false, true},
        {"3C-9_Night", 2, false, false, true},
        {"5X", 5, false, false, false},
        {"--", 7, false, false, false},
        {"", 7, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(lookProfileGroup(c.label), c.group);
        EXPECT_EQ(lookProfileRowShown(c.label, 0, false), c.inDefault);
        EXPECT_EQ(lookProfileRowShown(c.label, 1, false), c.inCreative);
        EXPECT_EQ(lookProfileRowShown(c.label, 2, false), c.inCustom);
        EXPECT_TRUE(lookProfileRowShown(c.label, 0, true)) << "every HLG row shows";
    }
    const auto title = [](std::string_view l) { return "T:" + std::string(l); };
    // A custom row loses its leading group digit and is not translated, as its name is the user's
    // own.
    EXPECT_EQ(lookProfileRowTitle("2C-1_Mine", 2, false, title), "C-1_Mine");
    EXPECT_EQ(lookProfileRowTitle("", 2, false, title), "");
    EXPECT_EQ(lookProfileRowTitle("0SD_Standard", 0, false, title), "T:0SD_Standard");
    // This label also starts with 2, but in HLG mode it is a standard profile, so it goes whole to
    // the translator.
    EXPECT_EQ(lookProfileRowTitle("2SD_Standard", 2, true, title), "T:2SD_Standard");
}

TEST(LookProfile, GroupTitlesTableHeightsAndTheRevert)
{
    // The unnamed slot "2C-1" alone does not bring up the custom group; the named slot in the next
    // list does.
    const TitleList plain {"0SD_Standard", "101_Dream", "2C-1"};
    const TitleList custom {"0SD_Standard", "101_Dream", "2C-1_Mine"};
    const TitleList placeholder {"--"};
    using Keys = std::vector<std::string_view>;
    EXPECT_EQ(lookProfileGroupKeys(&plain, false),
        (Keys {"IDS_LOOKPROFILEVC_TYPE_LOOK_PROFILE", "IDS_LOOKPROFILEVC_TYPE_CREATIVE_LOOK_PROFILE"}));
    EXPECT_EQ(lookProfileGroupKeys(&custom, false).size(), 3u);
    EXPECT_EQ(lookProfileGroupKeys(&placeholder, false).size(), 2u);
    EXPECT_EQ(lookProfileGroupKeys(&plain, true), (Keys {"IDS_LOOKPROFILEVC_TYPE_LOOK_PROFILE_HLG"}));
    EXPECT_TRUE(lookProfileGroupKeys(nullptr, false).empty());

    const auto defaults = [](int n) { return TitleList(static_cast<std::size_t>(n), "0SD_Standard"); };
    struct Height {
        int rows;
        bool hlg;
        bool view150;
        double height;
    };
    // Five default rows give 35 × 5 + 25 = 200 and twelve give 445. Twenty would give 725, so the
    // height is capped at 550, or at 400 in the 150 % view. Three and four rows have fixed heights
    // outside this formula, and three HLG rows have their own.
    for (const Height h : {Height {3, false, false, 290}, Height {4, false, false, 380}, Height {5, false, false, 200},
             Height {12, false, false, 445}, Height {20, false, false, 550}, Height {20, false, true, 400},
             Height {3, true, false, 140}, Height {4, true, false, 380}}) {
        SCOPED_TRACE(h.rows);
        const TitleList list = defaults(h.rows);
        EXPECT_EQ(lookProfileTableHeight(&list, 0, h.hlg, h.view150), h.height);
    }
    EXPECT_EQ(lookProfileTableHeight(&placeholder, 0, false, false), 20);
    EXPECT_EQ(lookProfileTableHeight(nullptr, 0, false, false), 10);

    EXPECT_EQ(lookProfileRevertTarget(4), 4);
    // -1 stands for no profile at opening, so there is nothing to revert to.
    EXPECT_EQ(lookProfileRevertTarget(-1), std::nullopt);
    EXPECT_EQ(lookProfileRow(true).setting, solvane::bridge::setting::LookProfileHlg);
    EXPECT_EQ(lookProfileRow(false).setting, solvane::bridge::setting::LookProfile);
}

// The room beside a frame at x is the plain width less x and 40.
TEST(LookProfile, TheStackWidensForAWideGroupTitleAndNeverNarrowsThen)
{
    struct Width {
        double text;
        double frameX;
        double current;
        bool view150;
        double width;
    };
    // At x = 80 the room is 318 - 80 - 40 = 198. A text of 198 still fits and gives the plain 318,
    // even from a current 400. At 199 the stack needs 199 + 80 + 60 = 339, and a current width of
    // 500 is kept because it is already larger.
    for (const Width w : {Width {100, 80, 400, false, 318}, Width {198, 80, 400, false, 318},
             Width {199, 80, 300, false, 339}, Width {199, 80, 500, false, 500}, Width {300, 120, 520, true, 520},
             Width {400, 120, 520, true, 612}}) {
        SCOPED_TRACE(w.text);
        EXPECT_EQ(lookProfileStackWidth(w.text, w.frameX, w.current, w.view150), w.width);
    }
}

} // namespace
