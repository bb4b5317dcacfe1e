// The older application's value codes against the numbers its files carry,
// written here apart from the table: set sizes, the gaps, the twin sets that
// number one name differently, and the size classes.
#include "app/settingsfile/codes/OlderCodes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace solvane::settingsfile::codes;

// The size table and the program's table are checked against each other: each listed set must have
// its size, distinct values and an Unknown at 0. Adding or dropping a member means changing the
// number here too.
TEST(OlderCodesTest, ThirtyEightSetsOfTheirSizes)
{
    const std::map<std::string_view, std::size_t> sizes = {{"eHvTROVExposureMode", 19}, {"eSrcWBMode", 19},
        {"eSrcWBFluorescent", 8}, {"eSrcMetering", 5}, {"eSrcShadowboost", 9}, {"eSrcMovieShadowboost", 9},
        {"eSrcFocusAreaMode", 36}, {"eSrcMovieAFAreaMode", 15}, {"eSrcAFMode", 6}, {"eSrcAFModeAtLiveView", 6},
        {"eSrcMovieAFMode", 5}, {"eSrcAFSubjectDetection", 7}, {"eSrcMovieAFSubjectDetection", 7},
        {"eSrcShakeDamping", 4}, {"eSrcMovieShakeDamping", 5}, {"eSrcMovieFileType", 9},
        {"eSrcMovieScreenSizeAndFrameRate8", 45}, {"eSrcMovieH265ToneMode", 4}, {"eSrcMovieProResToneMode", 3},
        {"eSrcMovieHRaw12bitToneMode", 3}, {"eSrcMovieProResRawHq12bitToneMode", 3}, {"eSrcW2QCCDDataMode", 11},
        {"eSrcCompLevel", 15}, {"eSrcRawType", 6}, {"eSrcImageSize", 179}, {"eSrcRawImageSize", 93},
        {"eSrcImageSaveMode", 5}, {"eSrcLookProfile", 45}, {"eSrcMovieLookProfile", 46}, {"eSrcLookProfileHLG", 4},
        {"eSrcMovieRecMicrophone", 7}, {"eSrcMovieAttenuator", 3}, {"eSrcMovieRecordingZone", 3},
        {"eSrcMovieWindNoiseReduction", 3}, {"eSrcSkinSoftening", 5}, {"eSrcMovieSkinSoftening", 6},
        {"eSrcSkinToneBalance", 5}, {"eSrcMovieSkinToneBalance", 5}};
    // Set names repeat on every member, so collecting them in a set leaves one entry per code set.
    std::set<std::string_view> seen;
    for (const CodeMember& m : allCodes())
        seen.insert(m.set);
    // The list above also has 38 names, so a new set that was not added to it shows up here as a
    // 39th.
    EXPECT_EQ(seen.size(), 38u);
    for (const auto& [set, size] : sizes) {
        EXPECT_EQ(membersOf(set).size(), size) << set;
        // Duplicates collapse in this set, so its size falls below the member count as soon as two
        // members share a number. A lookup by value needs them distinct.
        std::set<std::int64_t> values;
        for (const CodeMember& m : membersOf(set))
            values.insert(m.value);
        EXPECT_EQ(values.size(), size) << set << ": two members share a value";
        // Only the last eight characters are compared, because what comes before "_Unknown"
        // differs from set to set.
        EXPECT_EQ(memberOf(set, 0)->name.substr(memberOf(set, 0)->name.size() - 8), "_Unknown") << set;
    }
    // The count includes Unknown.
    EXPECT_EQ(eSrcImageSize::memberCount, 179u);
}

TEST(OlderCodesTest, MembersCarryTheFilesNumbers)
{
    EXPECT_EQ(eSrcWBMode::kSrcWBMode_Auto, 1);
    EXPECT_EQ(eHvTROVExposureMode::kSrcExpMode_UserMode1, 15);
    // The set has 19 members yet reaches 19, because 18 is left out; a number cannot be worked out
    // from the member count.
    EXPECT_FALSE(memberOf("eSrcWBMode", 18));
    EXPECT_EQ(eSrcWBMode::kSrcWBMode_None, 19);
    EXPECT_EQ(eSrcImageSize::kSrcImageSize_Unknown, 0);
    // Unknown has value 0 but stands last, so the order of members is not the order of values.
    EXPECT_EQ(membersOf("eSrcImageSize").back().name, "kSrcImageSize_Unknown");
    EXPECT_EQ(eSrcImageSize::kSrcImageSize_L4928x3280, 60);
    EXPECT_EQ(eSrcImageSize::kSrcImageSize_S2688x1792, 178);
    EXPECT_EQ(eSrcLookProfile::kSrcLookProfile_Auto, 8);
    EXPECT_EQ(eSrcLookProfile::kSrcLookProfile_Carbon, 28);
    EXPECT_EQ(eSrcLookProfile::kSrcLookProfile_RichTonePortrait, 31);
    EXPECT_EQ(eSrcLookProfile::kSrcLookProfile_Custom9, 209);
    // 100 is a gap here but a member of the movie set below, so a value means something only
    // together with its set.
    for (std::int64_t gap : {32, 99, 100, 105, 200})
        EXPECT_FALSE(memberOf("eSrcLookProfile", gap)) << gap;
    EXPECT_EQ(eSrcMovieLookProfile::kSrcMovieLookProfile_SameAsPhotoSettings, 100);
    // One name, two numbers.
    EXPECT_EQ(eSrcAFMode::kSrcAFMode_Flexible, 5);
    // A number read through the wrong twin would pick another setting: Flexible is 5 for stills
    // and 3 for movies.
    EXPECT_EQ(eSrcMovieAFMode::kSrcMovieAFMode_Flexible, 3);
    EXPECT_EQ(eSrcShadowboost::kSrcShadowboost_High, 1);
    EXPECT_EQ(eSrcMovieShadowboost::kSrcMovieShadowboost_High, 4);
    EXPECT_EQ(eSrcShakeDamping::kSrcShakeDamping_Off, 1);
    EXPECT_EQ(eSrcMovieShakeDamping::kSrcMovieShakeDamping_Off, 2);
    EXPECT_EQ(eSrcSkinSoftening::kSrcSkinSoftening_Off, 4);
    EXPECT_EQ(eSrcMovieSkinSoftening::kSrcMovieSkinSoftening_Off, 5);
    // Spelt as the files' application spells them.
    EXPECT_EQ(eSrcShadowboost::kSrcShadowboost_ON, 5);
    EXPECT_EQ(eSrcMovieAttenuator::kSrcMovieAttenuator_enable, 2);
    EXPECT_EQ(eSrcRawType::kSrcRawType_HighEfficiencyQuality, 4);
    EXPECT_EQ(eSrcAFSubjectDetection::kSrcAFSubjectDetection_AirPlane, 6);
    // The member's prefix does not follow its set's name.
    EXPECT_EQ(eSrcW2QCCDDataMode::kSrcImageArea_AutoCA, 3);
    EXPECT_EQ(eSrcMovieScreenSizeAndFrameRate8::kSrcMovieScreenSizeAndFrameRate8_8256X4644_60p, 28);
    EXPECT_EQ(eSrcMovieScreenSizeAndFrameRate8::kSrcMovieScreenSizeAndFrameRate8_4128X2322_24p, 44);
}

TEST(OlderCodesTest, PositionalSetsAndSizeClasses)
{
    // Positions run from 0 to 92 for 93 members, so 93 is the first one refused.
    EXPECT_FALSE(caseOf<eSrcRawImageSize>(93));
    // The argument can be negative, so an upper bound alone would not be enough.
    EXPECT_FALSE(caseOf<eSrcRawImageSize>(-1));
    EXPECT_EQ(caseOf<eSrcRawImageSize>(92), eSrcRawImageSize::kSrcRawImageSize_S1856x1856);
    EXPECT_EQ(caseOf<eSrcRawImageSize>(0), eSrcRawImageSize::kSrcRawImageSize_Unknown);
    EXPECT_FALSE(caseOf<eSrcMovieScreenSizeAndFrameRate8>(45));

    // The class is read from the member's name, not its number, so each value passed must exist in
    // its set.
    auto classOf = [](std::string_view set, std::int64_t value) { return sizeClassOf(memberOf(set, value)->name); };
    EXPECT_EQ(classOf("eSrcImageSize", 115), 'S');
    EXPECT_EQ(classOf("eSrcImageSize", 174), 'L');
    EXPECT_EQ(classOf("eSrcImageSize", 175), 'M');
    // This is the zero character, meaning no class, not the digit '0'.
    EXPECT_EQ(classOf("eSrcImageSize", 42), 0);
    EXPECT_EQ(classOf("eSrcImageSize", 134), 0);
    EXPECT_EQ(classOf("eSrcImageSize", 8), 0); // a crop size without a letter
    EXPECT_EQ(classOf("eSrcRawImageSize", 77), 0);
    std::map<char, int> raw;
    // Names without a class are counted under key 0.
    for (const CodeMember& m : membersOf("eSrcRawImageSize"))
        ++raw[sizeClassOf(m.name)];
    // The three classes add up to 84 of the 93 members; the other nine carry none of these
    // letters.
    EXPECT_EQ(raw['L'], 32);
    EXPECT_EQ(raw['M'], 20);
    EXPECT_EQ(raw['S'], 32);
}
