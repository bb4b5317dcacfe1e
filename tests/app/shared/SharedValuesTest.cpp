/*
 * Checks the shared labels, titles, constants and number casts against values written out by hand
 * and against the tables in the .def files. A small language file is written and loaded before the
 * first fixture test, so a title comes from its text, or is the key itself where the file has
 * none. The table tests include the .def files under macros of their own, which turn the rows into
 * sets to compare. Every fixture test has its own fake delegate, through which the layout tests
 * change the view and restore state.
 */
#include "FakeAppDelegate.h"
#include "app/shared/Constants.h"
#include "app/shared/ErrorContants.h"
#include "app/shared/ValueLabels.h"
#include "app/shared/ValueTitles.h"
#include "app/shared/lang/QM5String.h"

#include "app/shared/NumberCasts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// A small language file: some keys have texts, the rest fall back to the key.
class SharedValues : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the tests share the loaded strings. A text added here
    // changes the result of a test that expects the bare key.
    static void SetUpTestSuite()
    {
        const char* tmp = std::getenv("SOLVANE_TEST_TMP");
        const fs::path folder = fs::path(tmp ? tmp : "/tmp") / "shared-values";
        fs::create_directories(folder);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before QM5LoadStrings reads it.
        std::ofstream(folder / "t.nlf") << "HVLANG=en\n"
                                           "IDS_IMAGESETTINGVC_IMAGEQUALITYMODE_RAW_JPEGFINE=\"RAW + fine\"\n"
                                           "IDS_IMAGESETTINGVC_IMAGEQUALITYMODE_JPEGFINE=\"Fine\"\n"
                                           "IDS_IMAGESETTINGVC_IMAGEQUALITYMODE_RAW=\"Raw only\"\n"
                                           "IDS_VIDEOSETTINGVC_MOVIEQUALITY_3984X2240_25p=\"3984 25\"\n"
                                           "IDS_VIDEOSETTINGVC_MOVIEQUALITY_1280X720_60P=\"720 60\"\n"
                                           "IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_CARD=\"Card full\"\n"
                                           "IDS_OPTIONWINDOW_DATE_FORMAT_yyyy_mm_dd_=\"yyyy-mm-dd\"\n";
        ASSERT_GT(QM5LoadStrings("EN", "t.nlf", &folder), 0);
    }
    // The framework builds a new fixture object for each test, so changes to these fields don't
    // carry over to the next one.
    FakeAppDelegate delegate;
};

} // namespace

TEST_F(SharedValues, LabelsAreTheBridgesStringsByteForByte)
{
    // Written out from the label tables, independently of the data file.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {ExposureModeType::Program, "P"},
        {ExposureModeType::UserMode3, "U3"},
        {ExposureModeType::Effects, "EFCT"},
        {CompressionLevelType::JEPG_BASIC_HQ, "JPEG Basic*"},
        {CompressionLevelType::RAW_JPEG_FINE_HQ, "RAW + JPEG Fine*"},
        {FocusModeType::ManualFocus, "MF"},
        {ReleaseModeType::Continous_Single, "S"},
        {ReleaseModeType::CHPriority_Frame, "CHPriorityFrame"},
        {MeteringModeType::AfSpot, "AfSpot"},
        {MeteringModeType::HighLight, "HighLight"},
        {WhiteBalanceType::auto_, "Auto"},
        {LookProfileType::lookProfile_Charcorl, "117_Charcoal"},
        {PixelShiftShootingType::Continue, "Continue"},
        {AFAreaModeDynamicType::nomalArea, "NomalArea"},
        {AFAreaModeSubjectDetectionType::subjectDetection_Airplane, "Airplane"},
        {CCDDataModeType::cCDDataMode_5_4, "5:4"},
        {Slot2ImageSaveModeType::slot2ImageSaveMode_Jpeg, "RAW primary - JPEG secondary"},
    };
    for (const auto& [label, expected] : cases)
        EXPECT_EQ(label, expected);
    // The comparison is by bytes, so a difference in letter case alone is enough to keep the two
    // apart.
    EXPECT_NE(MeteringModeType::CenterWeighted, "Centerweighted");
}

// The bracketing and skin-softening labels are the bridge's texts for the
// camera's values, read from the bridge's own tables (the kinds and the order
// come as the camera's strings and codes: written out).
TEST_F(SharedValues, BracketingAndSkinSofteningLabelsAreTheBridgesTexts)
{
    std::map<std::string, std::set<std::string>> bridgeTexts;
// Turns each table of the included file into a loop that collects its texts under the table's
// name. The pairs contain commas, which is why they arrive as variadic arguments. The codes and
// otherText are not used, and a text repeated within a table counts once.
#define TROV_VALUE_TABLE(capability, otherText, ...)                                                   \
    for (const auto& [code, text] : std::initializer_list<std::pair<std::uint32_t, std::string_view>> {__VA_ARGS__}) \
        bridgeTexts[#capability].insert(std::string(text));
#include "app/bridge/TrovValueTexts.def"
#undef TROV_VALUE_TABLE
    // Joins the texts of several tables into one set. The count check comes first because
    // operator[] would quietly add an empty entry for a misspelt table name.
    const auto texts = [&](const std::vector<const char*>& tables) {
        std::set<std::string> all;
        for (const char* t : tables) {
            EXPECT_TRUE(bridgeTexts.count(t)) << t;
            all.insert(bridgeTexts[t].begin(), bridgeTexts[t].end());
        }
        return all;
    };
    // The classes' labels as the label file declares them.
    std::map<std::string, std::set<std::string>> labels;
    // Carries the class name from BEGIN_LABELS to the LABEL rows after it, so the rows must follow
    // their class in the label file.
    std::string currentClass;
#define BEGIN_LABELS(cls) currentClass = #cls;
#define LABEL(member, text) labels[currentClass].insert(text);
#define END_LABELS()
#include "app/shared/ValueLabels.def"
#undef BEGIN_LABELS
#undef LABEL
#undef END_LABELS
    // Pairs a label class with the bridge tables it has to cover. BracketingStep, for example,
    // must equal the union of the AE, WB and SHB step tables, neither more nor less.
    const std::pair<const char*, std::vector<const char*>> classes[] = {
        {"BracketingNumberOfShotsType", {"kHvTROVCapability_BracketingType", "kHvTROVCapability_SHBBracketingType"}},
        {"BracketingStep",
            {"kHvTROVCapability_AEBracketingStep", "kHvTROVCapability_WBBracketingStep",
                "kHvTROVCapability_SHBBracketingStep"}},
        {"SkinSoftingVCType", {"kHvTROVCapability_MovieSkinSoftening"}},
    };
    for (const auto& [cls, tables] : classes) {
        SCOPED_TRACE(cls);
        // Each value the bridge names has its label, and no label names another.
        EXPECT_EQ(labels[cls], texts(tables));
    }
    EXPECT_EQ(BracketingNumberOfShotsType::total_5MaxShots, "5 Max ExHi2");
    EXPECT_EQ(BracketingStep::aSHBBracketingStep_Normal, "Normal");
    EXPECT_EQ(SkinSoftingVCType::skinSofting_SamePhoto, "SPT_Same as photo");
    const std::pair<std::string_view, std::string_view> kinds[] = {
        {BracketingVaryType::ae_Flash, "AE & Flash"},
        {BracketingVaryType::aE_Only, "AE Only"},
        {BracketingVaryType::flash_Only, "Flash Only"},
        {BracketingVaryType::wB_bracketing, "White Balance"},
        {BracketingVaryType::sHB_bracketing, "SHB bracketing"},
    };
    for (const auto& [label, expected] : kinds)
        EXPECT_EQ(label, expected);
    EXPECT_EQ(BracketingOrder::Metered_Under_Over, 0);
    EXPECT_EQ(BracketingOrder::Under_Metered_Over, 1);
}

TEST_F(SharedValues, EnumerationsRejectRawValuesOutsideTheirCases)
{
    EXPECT_EQ(enumFromRaw<eHvUserMode>(19), eHvUserMode::UserMode_Program);
    EXPECT_EQ(enumFromRaw<eHvUserMode>(32), eHvUserMode::UserMode_PhotoIllustration);
    // 32 is accepted just above and 33 is not, which pins the upper end from both sides. A
    // rejected value gives an empty result, not a nearby case.
    EXPECT_FALSE(enumFromRaw<eHvUserMode>(33));
    EXPECT_FALSE(enumFromRaw<eHvUserMode>(-1));
    EXPECT_EQ(enumFromRaw<HvTROVSelectedSlot>(8), HvTROVSelectedSlot::kHVTROVSelectedSlot_NoSpace_Slot2);
    EXPECT_FALSE(enumFromRaw<HvTROVSelectedSlot>(9));
}

TEST_F(SharedValues, TitlesAsATable)
{
    using T = HalvoUIManagerTitles;
    struct Case {
        // This pointer type picks the form that takes the label alone and uses the loaded language
        // file. The form with the caller's own lookup is called after the loop.
        std::string (*function)(std::string_view);
        const char* type;
        const char* title;
    };
    // Rows show three outcomes: the file's text, the bare key when the file lacks it, and the
    // function's fallback when no row matches. The fallback is either empty or the label itself:
    // "Unknown" gives "" as a compression level but "Unknown" as an image area. Matching is exact,
    // so "raw" is not "RAW", and "3840x2160 30p" with a letter x misses the row spelt with the
    // multiplication sign. That sign's bytes stand in a separate literal because a hex escape
    // would otherwise swallow the digits of 2160.
    const Case cases[] = {
        {T::setCompressionLevelTypeTitle, "RAW + JPEG Fine", "RAW + fine"},
        {T::setCompressionLevelTypeForMainControlTitle, "RAW + JPEG Fine", "Fine"},
        {T::setCompressionLevelTypeTitle, "RAW", "Raw only"},
        {T::setCompressionLevelTypeForMainControlTitle, "RAW", "Raw only"},
        {T::setCompressionLevelTypeTitle, "Unknown", ""},
        {T::setImageSettingsCompressedMethodTypeTitle, "Unknown", ""},
        {T::setImageSettingsRecordingMethodSlot2TypeTitle, "Unknown", ""},
        {T::setImageSettingsImageAreaCCDDataModeTypeTitle, "Unknown", "Unknown"},
        {T::setImageSettingsColorSpaceTypeTitle, "BT.2100", "BT.2100"},
        {T::setImageSettingsColorSpaceTypeTitle, "sRGB", "sRGB"},
        {T::setImageSettingsBitTypeTitle, "", ""},
        {T::setImageSettingsImageAreaCCDDataModeTypeTitle, "Full", "IDS_IMAGESETTINGVC_FULL"},
        {T::setCompressionLevelTypeTitle, "raw", ""},
        {T::setMovieQualityTypeTitle, "3984x2240 25pp", "3984 25"},
        {T::setMovieQualityTypeTitle, "3984x2240 25p", "3984x2240 25p"},
        {T::setMovieQualityTypeTitle, "720p 60p", "720 60"},
        {T::setMovieQualityTypeTitle, "820p 60p", "820p 60p"},
        {T::setMovieQualityTypeTitle, "3840x2160 30p", "3840x2160 30p"},
        {T::setMovieQualityTypeTitle, "3840\xC3\x97" "2160 30p", "IDS_VIDEOSETTINGVC_MOVIEQUALITY_3840X2160_30P"},
        {T::setMovieQualityTypeTitle, "3840\xC3\x97" "2160 120p", "3840\xC3\x97" "2160 120p"},
        {T::setMovieQualityTypeTitle, "8256x4644 60p", "IDS_VIDEOSETTINGVC_MOVIEQUALITY_8256X4644_60p"},
        {T::setMovieQualityTypeTitle, "", ""},
        {T::setVideoSettingsFilleTypeTitle, "H.265 10-bit (MOV)", "IDS_VIDEOSETTINGVC_MOVIEFILETYPE_H265_10MP4"},
        {T::setAFAreaModeDynamicTypeTile, "C1", "IDS_AFAREAMODEVC_WIDEAREAC1"},
        {T::setISubjectDetectionTypeTitle, "Auto", "IDS_AFAREAMODEVC_SUBJECTDETECTION_AUTO"},
        {T::setLookProfileTypeTitle, "102_Morning", "IDS_LOOKPROFILEVC_02_Morning"},
        {T::setLookProfileTypeTitle, "7UnKnow", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.function(c.type), c.title);
    }
    // The caller's lookup sees keys only: a label that is its own title, or
    // the fallback, never reaches it.
    const T::Localizer bracketed = [](std::string_view key) { return "<" + std::string(key) + ">"; };
    // The angle brackets show which results went through the lookup: the key for "Group" comes
    // back wrapped, while the empty fallback and the unchanged "820p 60p" do not.
    EXPECT_EQ(T::setAFAreaModeDynamicTypeTile("Group", bracketed), "<IDS_AFAREAMODEVC_GROUPC>");
    EXPECT_EQ(T::setAFAreaModeDynamicTypeTile("Unknown", bracketed), "");
    EXPECT_EQ(T::setMovieQualityTypeTitle("820p 60p", bracketed), "820p 60p");
    EXPECT_EQ(T::setMovieQualityTypeTitle("1x1 1p", bracketed), "1x1 1p");
}

TEST_F(SharedValues, EveryTitleRowNamesALabelOfItsClass)
{
    std::map<std::string, std::set<std::string>> classes;
    std::string currentClass;
// The three macros together form one loop: BEGIN_LABELS opens the list, each LABEL adds an
// element, and END_LABELS closes it and inserts. A class with no labels therefore gets no entry at
// all, and at() would throw for it below.
#define BEGIN_LABELS(cls) currentClass = #cls; for (std::string_view l : std::initializer_list<std::string_view> {
#define LABEL(member, text) text,
#define END_LABELS() }) classes[currentClass].insert(std::string(l));
#include "app/shared/ValueLabels.def"
#undef BEGIN_LABELS
#undef LABEL
#undef END_LABELS
    // Written by hand because the title rows name their function but not the label class. The two
    // compression functions share one class, so each must cover all of its labels.
    const std::map<std::string, std::string> classOf {
        {"setMovieQualityTypeTitle", "MovieScreenSize8Type"},
        {"setCompressionLevelTypeTitle", "CompressionLevelType"},
        {"setCompressionLevelTypeForMainControlTitle", "CompressionLevelType"},
        {"setImageSettingsCompressedMethodTypeTitle", "CompressRAWExModeType"},
        {"setImageSettingsRecordingMethodSlot2TypeTitle", "Slot2ImageSaveModeType"},
        {"setImageSettingsImageAreaCCDDataModeTypeTitle", "CCDDataModeType"},
        {"setImageSettingsColorSpaceTypeTitle", "ImageColorSpaceType"},
        {"setImageSettingsBitTypeTitle", "CompressRAWBitModeType"},
        {"setVideoSettingsFilleTypeTitle", "VideoSettingMovieFileType"},
        {"setAFAreaModeDynamicTypeTile", "AFAreaModeDynamicType"},
        {"setISubjectDetectionTypeTitle", "AFAreaModeSubjectDetectionType"},
        {"setLookProfileTypeTitle", "LookProfileType"},
    };
    std::map<std::string, std::set<std::string>> titled;
// Expands to nothing, so a function declared without a single row gets no entry in titled and the
// size check below fails.
#define TITLE_FUNCTION(function, fallback)
// Only the label is kept, since this test is about coverage; the keys and the titles are checked
// in the table test.
#define TITLE(function, label, key) titled[#function].insert(label);
#define TITLE_SAME(function, label) titled[#function].insert(label);
#include "app/shared/ValueTitles.def"
#undef TITLE_FUNCTION
#undef TITLE
#undef TITLE_SAME
    // Equal sizes, together with the lookup of each function in the loop, mean that both maps name
    // exactly the same functions.
    ASSERT_EQ(titled.size(), classOf.size());
    for (const auto& [function, labels] : titled) {
        SCOPED_TRACE(function);
        // Stops the test here for an unlisted function, before at() could throw.
        ASSERT_TRUE(classOf.count(function));
        // Every label of the class has a row, and every row a label.
        EXPECT_EQ(labels, classes.at(classOf.at(function)));
    }
    // Taking away a label and its title rows together would leave the sets equal, so the number of
    // distinct texts is pinned as well.
    EXPECT_EQ(classes.at("MovieScreenSize8Type").size(), 70u);
    EXPECT_EQ(classes.at("LookProfileType").size(), 35u);
}

TEST_F(SharedValues, ConstantsAndMessages)
{
    EXPECT_EQ(Constants::updateUINotif, "UpdateUINotif");
    EXPECT_EQ(Constants::undoShadow_Boost_Notif, "undoShadowBoostNotif");
    EXPECT_EQ(Constants::lVZFullScreenButtonAction_MenuShrotcutNotif, "lVZFullScreenButtonAction_MenuShrotcutNotif");
    // The number and the sound's name are joined by an underscore: 1 and connectSound give
    // "1_connection.mp3".
    EXPECT_EQ(Constants::soundName(1, Constants::connectSound), "1_connection.mp3");
    EXPECT_EQ(Constants::DateFormatArray().size(), 15u);
    EXPECT_EQ(Constants::IntervalFormatArray().size(), 6u);
    EXPECT_EQ(Constants::DateFormatArray()[1], "yyyy-mm-dd");
    EXPECT_EQ(Constants::toolTip_Shift(), "IDS_TOOLTIP_SHIFT"); // no text: the key itself
    EXPECT_EQ(ErrorContants::transferFileInsufficientInCardWarningMessage_MID31(), "Card full");
    // The language file holds "Card full" under a single key, so this message and the one above
    // share the same text.
    EXPECT_EQ(ErrorContants::noFreeSpaceInCardWarningMessage_MID31(), "Card full");
    // Neighbouring inputs on either side of the switch: 10 gives 100 and 11 gives 0.
    EXPECT_EQ(Constants::diffMinWidthRule(10), 100);
    EXPECT_EQ(Constants::diffMinWidthRule(11), 0);
    EXPECT_EQ(Constants::diff_MinWidth(), 0);
}

// The heights are kept for the life of the process, so this test relies on no earlier code having
// asked for them under another view150 setting.
TEST_F(SharedValues, FoldedHeightsKeepTheSizeOfTheirFirstUse)
{
    delegate.view150 = true;
    EXPECT_EQ(Constants::main_Window_Fold_Height(), 340);
    EXPECT_EQ(Constants::main_Window_Both_Fold_Height(), 438);
    delegate.view150 = false;
    // Still 340 with the flag off, because the call above has already fixed the height.
    EXPECT_EQ(Constants::main_Window_Fold_Height(), 340);
    EXPECT_EQ(Constants::main_Window_ConnectionPane_Fold_Height(), 465); // first used now
    EXPECT_EQ(Constants::main_Window_SettingPane_Fold_Height(), 478);
}

TEST_F(SharedValues, FullLayoutWithoutARestoreRecord)
{
    delegate.hasRestore = false;
    // With hasRestore off, restoreFlag answers nullopt, and a missing record counts as fully
    // supported.
    EXPECT_TRUE(HalvoUIManagerTitles::checkFullSupported());
    delegate.hasRestore = true;
    // The fake's map starts with this flag true, so it has to be turned off to show that an
    // existing record decides the answer.
    delegate.restore[AppDelegateState::RestoreFlag::isFullySupportedSize] = false;
    EXPECT_FALSE(HalvoUIManagerTitles::checkFullSupported());
}

TEST(NumberCasts, ValuesOutsideTheTypeAreHeldToItsEnds)
{
    // Converting a double that doesn't fit the integer type is undefined in C++, so the helper
    // holds it to the nearest end: -5.0 becomes 0 and 1e10 becomes 4294967295. A value in range
    // just loses its fraction, as 41.9 becomes 41.
    EXPECT_EQ(solvane::clampedCast<std::uint32_t>(-5.0), 0u);
    EXPECT_EQ(solvane::clampedCast<std::uint32_t>(1e10), 4294967295u);
    EXPECT_EQ(solvane::clampedCast<std::uint32_t>(41.9), 41u);
    EXPECT_EQ(solvane::clampedCast<std::int16_t>(40000.0), 32767);
    EXPECT_EQ(solvane::clampedCast<std::int16_t>(-40000.0), -32768);
    EXPECT_EQ(solvane::clampedCast<std::int16_t>(-std::numeric_limits<double>::infinity()), -32768);
    // Comparisons with NaN are false, so it lies beyond neither end and is expected to give zero.
    EXPECT_EQ(solvane::clampedCast<std::int16_t>(std::nan("")), 0);
}
