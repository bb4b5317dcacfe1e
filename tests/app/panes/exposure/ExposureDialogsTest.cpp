#include "ExposureDialogs.h"
#include "ShadowBoost.h"
#include "SkinSoftening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace solvane::settingpane;
using solvane::bridge::DeviceDetails;
using solvane::bridge::HvTROVRange;

namespace {

HvTROVRange range(double lower, double upper, std::int32_t steps, std::int32_t index)
{
    HvTROVRange r;
    r.rangeLower = lower;
    r.rangeUpper = upper;
    r.ulSteps = steps;
    r.ulValueIndex = index;
    r.currValue = steps > 1 ? lower + index * (upper - lower) / (steps - 1) : lower;
    return r;
}

TEST(ExposureComp, TextsByRangeAndValue)
{
    struct Case {
        HvTROVRange r;
        ExposureCompTexts texts;
    };
    HvTROVRange tiny = range(-5, 5, 31, 15);
    tiny.currValue = 0.04;
    HvTROVRange nan = range(-5, 5, 31, 15);
    nan.currValue = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {range(-5, 5, 31, 15), {"0.0", "-5.0", "+5.0"}},
        {range(-5, 5, 31, 28), {"+4.3", "-5.0", "+5.0"}},
        {range(-5, 5, 31, 0), {"-5.0", "-5.0", "+5.0"}},
        {range(-5, -1, 5, 0), {"-5.0", "-5.0", "-1.0"}}, // never "+-1.0"
        {range(-5, 0, 6, 5), {"0.0", "-5.0", "+0.0"}},
        {tiny, {"+0.0", "-5.0", "+5.0"}},
        {nan, {"nan", "-5.0", "+5.0"}},
        {range(-5, 5, 0, 0), {"-", "-", "-"}}, // no compensation range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.value);
        const ExposureCompTexts t = exposureCompTexts(c.r);
        EXPECT_EQ(t.value, c.texts.value);
        EXPECT_EQ(t.lower, c.texts.lower);
        EXPECT_EQ(t.upper, c.texts.upper);
    }
}

TEST(ExposureComp, ZeroMarkAndTickPattern)
{
    struct Case {
        HvTROVRange r;
        ZeroMark zero;
        std::int32_t tickSteps;
    };
    const Case cases[] = {
        {range(-5, 5, 31, 15), {15, true}, 2},
        {range(-3, 3, 13, 0), {6, true}, 1},
        {range(-3, 3, 7, 0), {3, true}, 0},
        {range(-2, 2, 7, 0), {3, true}, 0}, // a step of 0.7
        {range(1, 5, 5, 0), {0, true}, 0}, // no step at zero: the first tick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r.ulSteps);
        EXPECT_EQ(exposureCompZeroMark(c.r), c.zero);
        EXPECT_EQ(tickStepsFor(c.r), c.tickSteps);
    }
}

TEST(ExposureComp, RangeAtIndexMovesTheValueOnly)
{
    const HvTROVRange r = rangeAtIndex(range(-5, 5, 31, 15), 18);
    EXPECT_EQ(r.ulValueIndex, 18);
    EXPECT_NEAR(r.currValue, 1.0, 1e-9);
    EXPECT_EQ(r.ulSteps, 31);
    EXPECT_EQ(r.rangeLower, -5);
}

TEST(MeteringMode, LooksByLabel)
{
    struct Case {
        const char* label;
        std::string_view key;
        std::string_view image;
    };
    const Case cases[] = {
        {"Matrix", "IDS_METERINGMODEVC_MATRIX", "matrix_MeteringMode"},
        {"CenterWeighted", "IDS_METERINGMODEVC_CENTER_WEIGHTED", "centerWeighted_MeteringMode"},
        {"Spot", "IDS_METERINGMODEVC_SPOT", "spot_MeteringMode"},
        {"AfSpot", "IDS_METERINGMODEVC_AFSPOT", "spot_MeteringMode"}, // spot's images, its own name
        {"HighLight", "IDS_METERINGMODEVC_HIGHLIGHT", "highLight_MeteringMode"},
        {"spot", "", ""}, // letter case counts
        {"Unknown", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const MeteringModeLook look = meteringModeLook(c.label);
        EXPECT_EQ(look.titleKey, c.key);
        EXPECT_EQ(look.image, c.image);
    }
    EXPECT_EQ(meteringModeLook("AfSpot").selectedImage, "black_spot_MeteringMode");
    EXPECT_EQ(meteringModeLook("Matrix").hoverImage, "hover_matrix_MeteringMode");
}

TEST(ShadowBoost, RowTitlesByWholeName)
{
    const auto text = [](std::string_view key) { return "T:" + std::string(key); };
    struct Case {
        const char* name;
        std::string title;
    };
    const Case cases[] = {
        {"H+_Extra high", "   T:IDS_SHADOW_BOOSTVC_H_PLUS_EXTRAHIGH"},
        {"H+_Extra high 1", "   T:IDS_SHADOW_BOOSTVC_EXTRAHIGH1"}, // not the extra-high row
        {"SPT_Same as photo", "   T:IDS_SHADOW_BOOSTVC_SPT_SAMEASPHOTO"},
        {"A_Auto", "   T:IDS_SHADOW_BOOSTVC_A_AUTO"},
        {"off", ""},
        {"Unknown", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shadowBoostRowTitle(c.name, text), c.title) << c.name;
    EXPECT_EQ(skinSofteningRowTitle("R_Reserved", text), "   T:IDS_SKINSOFTEINGVC_RESERVED");
    EXPECT_EQ(skinSofteningRowTitle("SPT_Same as photo", text), "   T:IDS_SKINSOFTEINGVC_SAMEASPHOTO");
    EXPECT_EQ(skinSofteningRowTitle("--", text), "");
    EXPECT_EQ(skinSofteningDialogTitleKey(true), "IDS_SKINSOFTEINGVC_TITLE_VIDEO");
    EXPECT_EQ(skinSofteningDialogTitleKey(false), "IDS_SKINSOFTEINGVC_TITLE");
}

} // namespace
