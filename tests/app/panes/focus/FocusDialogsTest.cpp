/*
 * Checks the lookup functions behind the focus-mode and AF-area dialogs without opening a window
 * or a camera. Tables of labels are run through the title, caption and picture functions, covering
 * matches, fallbacks and a change of letter case. The two write descriptions are then compared
 * with each other, and one is turned into a concrete write. Last, the name constants are held
 * against the bridge's texts value by value, because the dialogs' lookups work on exact text and a
 * one-letter difference would end in a fallback.
 */
#include "app/panes/focus/FocusDialogs.h"

#include <gtest/gtest.h>

using namespace solvane::settingpane;
using namespace solvane::camera;

namespace {

TEST(FocusMode, NameKeysAndTitleBySide)
{
    struct Case {
        const char* name;
        std::string_view key;
    };
    // A name without a match gives an empty key, not an error. "af-s" is such a name although
    // "AF-S" has a key, so the match is case-sensitive.
    const Case cases[] = {
        {"AF-A", "IDS_FOCUSMODEVC_A_"}, // the one key with a trailing underscore
        {"AF-S", "IDS_FOCUSMODEVC_S"},
        {"MF-F", "IDS_FOCUSMODEVC_TITLE_MF_F"},
        {"Unknown", ""},
        {"--", ""},
        {"af-s", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(focusModeTitleKey(c.name), c.key) << c.name;
    EXPECT_EQ(focusModeDialogTitleKey(false), "IDS_FOCUSMODEVC_TITLE_STILL");
    EXPECT_EQ(focusModeDialogTitleKey(true), "IDS_FOCUSMODEVC_TITLE_MOVIE");
}

} // namespace

#include "app/bridge/HvManager.h"
#include "app/panes/focus/AFAreaMode.h"
#include "app/shared/ValueLabels.h"

#include "HvTROVSdk.h"

#include <algorithm>
#include <optional>

namespace {

TEST(AFAreaMode, CaptionsAndPictogramsByLabel)
{
    struct Case {
        const char* label;
        std::string_view caption;
        const char* image; // normal, 100 %
    };
    // Labels may share a picture: "Dynamic_S" and "Dynamic_105p" differ only in their captions,
    // "S" and "105". A label without a match, including a lower-case one, falls back to the Single
    // picture with no caption.
    const Case cases[] = {
        {"Dynamic", "", "af_AreaMode_Dynamic"},
        {"Dynamic_S", "S", "af_AreaMode_Dynamic"},
        {"Dynamic_105p", "105", "af_AreaMode_Dynamic"},
        {"Group", "", "af_AreaMode_ Group"}, // the stem has a blank before "Group"
        {"Group_C2", "C2", "af_AreaMode_ Group"},
        {"WideArea_C1", "", "af_AreaMode_Wide_C1"},
        {"C1", "", "af_AreaMode_Wide_C1"},
        {"Wide(S)", "", "af_AreaMode_Wide_S"},
        {"WideArea_S", "", "af_AreaMode_Wide_S"},
        {"DepthTracking", "", "af_AreaMode_Depth"},
        {"Auto_Animals", "", "af_AreaMode_Auto_Animal"},
        {"FaceDetection", "", "af_AreaMode_Face_ID"},
        {"NomalArea", "", "af_AreaMode_NormalArea"},
        {"Unknown", "", "af_AreaMode_Single"},
        {"--", "", "af_AreaMode_Single"},
        {"dynamic_s", "", "af_AreaMode_Single"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(afAreaModeCaption(c.label), c.caption);
        // The six file names come from one stem: a state prefix in front, the size suffix behind.
        // "Group_C2" selected at 150 % is "black_af_AreaMode_ Group_150", blank included.
        const AFAreaImages small = afAreaModeImages(c.label, false);
        EXPECT_EQ(small.normal, c.image);
        EXPECT_EQ(small.selected, "black_" + std::string(c.image));
        EXPECT_EQ(small.hover, "hover_" + std::string(c.image));
        const AFAreaImages big = afAreaModeImages(c.label, true);
        EXPECT_EQ(big.normal, std::string(c.image) + "_150");
        EXPECT_EQ(big.selected, "black_" + std::string(c.image) + "_150");
        EXPECT_EQ(big.hover, "hover_" + std::string(c.image) + "_150");
        const CaptionLook look = afAreaModeCaptionLook(c.label);
        EXPECT_EQ(look.caption, c.caption);
        // The layout depends on the caption alone: with "S" the picture sits above the text with 5
        // of top padding, without a caption both are off.
        EXPECT_EQ(look.imageAbove, !c.caption.empty());
        EXPECT_EQ(look.textPaddingTop, c.caption.empty() ? 0 : 5);
    }
}

TEST(AFAreaMode, BothWritesShareTheUndoNotificationAndTheTargetsReReadTheModesToo)
{
    const FrameParameters& modes = afAreaModeDialog();
    const FrameParameters& targets = subjectDetectionWrite();
    EXPECT_EQ(modes.setting, 51);
    EXPECT_EQ(targets.setting, 52);
    // Sharing the name lets one observer in the dialog serve the undo of either setting.
    EXPECT_EQ(targets.undoNotification, modes.undoNotification);
    // Stops here on a wrong count, since the next lines index both entries.
    ASSERT_EQ(targets.reads.size(), 2u);
    EXPECT_EQ(targets.reads[0].setting, 52); // its model value is the entry's
    EXPECT_EQ(targets.reads[1].setting, 51);
    const SettingWrite w = userWrite(targets, 3, {});
    EXPECT_EQ(w.setting, 52);
    EXPECT_EQ(w.value, 3);
    EXPECT_EQ(w.reRead, ReReadWhen::afterAcceptedWrite);
    EXPECT_EQ(w.usageEvent, std::nullopt);
    EXPECT_EQ(targets.photoCapability, kHvTROVCapability_AFSubjectDetection);
    EXPECT_EQ(targets.movieCapability, kHvTROVCapability_MovieAFSubjectDetection);
}

// Each member is the bridge's name of its camera value on the side(s) that
// have it; no camera value yields "Wide(S)" or "Wide(L)".
TEST(AFAreaModeNames, MembersAreTheBridgesNamesOnEachSide)
{
    using T = AFAreaModeDynamicType;
    struct Case {
        std::string_view member;
        std::optional<std::uint32_t> photo;
        std::optional<std::uint32_t> movie;
    };
    const std::nullopt_t none = std::nullopt;
    // The photo numbers cover 0 to 28 and the movie numbers 0 to 13, each once, so a pass accounts
    // for every text in both lists.
    const Case cases[] = {
        {T::dynamic, 0, none}, {T::single, 1, 0}, {T::auto_, 2, 1}, {T::pinpoint, 3, none},
        {T::wideArea_S, 4, 2}, {T::wideArea_L, 5, 3}, {T::wide_S, none, none}, {T::wide_L, none, none},
        {T::dynamic_9p, 6, none}, {T::TrackingDepth, 7, none}, {T::dynamic_21p, 8, none},
        {T::dynamic_51p, 9, none}, {T::group, 10, none}, {T::dynamic_25p, 11, none}, {T::dynamic_49p, 12, none},
        {T::dynamic_105p, 13, none}, {T::group_C1, 14, none}, {T::group_C2, 15, none},
        {T::wideArea_L_People, 16, 8}, {T::wideArea_L_Animals, 17, 9}, {T::auto_People, 18, 10},
        {T::auto_Animals, 19, 11}, {T::wideArea_C1, 20, none}, {T::wideArea_C2, 21, none},
        {T::faceDetection, 22, 4}, {T::wideArea, 23, 5}, {T::nomalArea, 24, 6}, {T::targetTracking, 25, 7},
        {T::c1, none, 12}, {T::c2, none, 13}, {T::dynamic_s, 26, none}, {T::dynamic_m, 27, none},
        {T::dynamic_l, 28, none},
    };
    // The bound is inclusive, and a text's position in the result is its camera value.
    const auto textsOf = [](std::uint32_t cap, std::uint32_t last) {
        std::vector<std::string> texts;
        for (std::uint32_t v = 0; v <= last; ++v)
            texts.push_back(*solvane::bridge::enumValueText(cap, v));
        return texts;
    };
    const auto photo = textsOf(kHvTROVCapability_FocusAreaMode, 28);
    const auto movie = textsOf(kHvTROVCapability_MovieAfAreaMode, 13);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member));
        // The search returns the first match, so a name repeated at a lower value fails too.
        // "WideArea_S" style members are checked per side, for example 4 for photo and 2 for
        // movie. A missing name gives the list's length as its position, which equals no expected
        // value.
        for (const auto& [value, texts] : {std::pair {c.photo, &photo}, std::pair {c.movie, &movie}}) {
            const auto at = std::find(texts->begin(), texts->end(), c.member);
            if (value)
                EXPECT_EQ(at - texts->begin(), static_cast<std::ptrdiff_t>(*value));
            else
                EXPECT_EQ(at, texts->end());
        }
    }
    // A value the bridge does not know is "Unknown", which no member equals.
    EXPECT_EQ(solvane::bridge::enumValueText(kHvTROVCapability_FocusAreaMode, 99), "Unknown");

    using S = AFAreaModeSubjectDetectionType;
    // The order matters: the array position is the camera value, the same for photo and movie.
    const std::string_view targets[] = {S::subjectDetection_None, S::subjectDetection_Auto,
        S::subjectDetection_Person, S::subjectDetection_Animal, S::subjectDetection_Vehicle,
        S::subjectDetection_Bird, S::subjectDetection_Airplane};
    for (std::uint32_t v = 0; v < std::size(targets); ++v) {
        EXPECT_EQ(solvane::bridge::enumValueText(kHvTROVCapability_AFSubjectDetection, v), targets[v]);
        EXPECT_EQ(solvane::bridge::enumValueText(kHvTROVCapability_MovieAFSubjectDetection, v), targets[v]);
    }
}

} // namespace
