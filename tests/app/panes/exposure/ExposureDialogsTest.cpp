/*
 * Feeds ranges, labels and mode names to the functions behind the exposure dialogs and compares
 * the texts, image names, keys and event numbers they return; no window is opened. Most tests walk
 * a table of cases, with ranges built by one helper so that value and index agree unless a case
 * overwrites the value. Text lookups are replaced by lambdas that mark the key, so a result shows
 * which key was chosen and that it went through the lookup. The last test runs a read step against
 * a fake camera and then applies its result to a new model.
 */
#include "app/panes/exposure/ExposureDialogs.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/panes/exposure/ShadowBoost.h"
#include "app/panes/exposure/SkinSoftening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace solvane::settingpane;
using namespace solvane::camera;
using solvane::bridge::DeviceDetails;
using solvane::bridge::HvTROVRange;

namespace {

// The value is derived from the index, so a case in which they disagree has to overwrite currValue
// afterwards. The index is not checked against the number of steps.
HvTROVRange range(double lower, double upper, std::int32_t steps, std::int32_t index)
{
    HvTROVRange r;
    r.rangeLower = lower;
    r.rangeUpper = upper;
    r.ulSteps = steps;
    r.ulValueIndex = index;
    // Both ends count as steps, so one step is the span over steps - 1: -5 to 5 in 31 steps gives
    // 10/30, and index 28 is -5 + 9.33 = 4.33, shown as "+4.3". With one step or none the lower
    // end is taken, which also avoids dividing by zero.
    r.currValue = steps > 1 ? lower + index * (upper - lower) / (steps - 1) : lower;
    return r;
}

TEST(ExposureComp, TextsByRangeAndValue)
{
    struct Case {
        HvTROVRange r;
        ExposureCompTexts texts;
    };
    // 0.04 rounds to 0.0 but lies above zero, so its text keeps the plus; the exact zero at index
    // 15 has none.
    HvTROVRange tiny = range(-5, 5, 31, 15);
    tiny.currValue = 0.04;
    // Only the value is not a number: the texts of the two ends must come out unchanged.
    HvTROVRange nan = range(-5, 5, 31, 15);
    nan.currValue = std::numeric_limits<double>::quiet_NaN();
    // The value has a plus only above zero, while the upper end has one at zero too: in the range
    // from -5 to 0 the value reads "0.0" and the end "+0.0". A negative upper end keeps just its
    // minus.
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
    // The mark is the index at which the value is zero: from -5 in steps of a third that is 15,
    // from -3 in halves it is 6. The tick pattern follows the step's size: 2 for thirds, 1 for
    // halves, 0 for whole steps and for 0.7.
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
    // Index 18 is three thirds above the zero at 15, so the value becomes 1.0.
    const HvTROVRange r = rangeAtIndex(range(-5, 5, 31, 15), 18);
    EXPECT_EQ(r.ulValueIndex, 18);
    // A third has no exact binary form, so this is compared with a tolerance; the lower end is
    // passed through untouched and can be compared exactly.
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
        // A label outside the table gives a look with empty strings and no error, so a caller has
        // to expect an empty key and image.
        const MeteringModeLook look = meteringModeLook(c.label);
        EXPECT_EQ(look.titleKey, c.key);
        EXPECT_EQ(look.image, c.image);
    }
    // The states differ by prefix, black_ for selected and hover_ for hovered, and AfSpot borrows
    // spot's pictures in the selected state too.
    EXPECT_EQ(meteringModeLook("AfSpot").selectedImage, "black_spot_MeteringMode");
    EXPECT_EQ(meteringModeLook("Matrix").hoverImage, "hover_matrix_MeteringMode");
}

TEST(ShadowBoost, RowTitlesByWholeName)
{
    // The "T:" shows that a title passed through the lookup. The three leading spaces in the
    // expected titles are added by the row function, and an unknown name gives a wholly empty
    // title without them.
    const auto text = [](std::string_view key) { return "T:" + std::string(key); };
    struct Case {
        const char* name;
        std::string title;
    };
    // Every value of the dialog's table with its key; then names that are none of them.
    const Case cases[] = {
        {"H_High", "   T:IDS_SHADOW_BOOSTVC_H_HIGH"},
        {"N_Normal", "   T:IDS_SHADOW_BOOSTVC_N_NORMAL"},
        {"L_Low", "   T:IDS_SHADOW_BOOSTVC_L_LOW"},
        {"Off", "   T:IDS_SHADOW_BOOSTVC_OFF"},
        {"On", "   T:IDS_SHADOW_BOOSTVC_ON"},
        {"H+_Extra high", "   T:IDS_SHADOW_BOOSTVC_H_PLUS_EXTRAHIGH"},
        {"H+_Extra high 1", "   T:IDS_SHADOW_BOOSTVC_EXTRAHIGH1"}, // not the extra-high row
        {"A_Auto", "   T:IDS_SHADOW_BOOSTVC_A_AUTO"},
        {"H+_Extra high 2", "   T:IDS_SHADOW_BOOSTVC_EXTRAHIGH2"},
        {"SPT_Same as photo", "   T:IDS_SHADOW_BOOSTVC_SPT_SAMEASPHOTO"},
        {"off", ""},
        {"H_High ", ""},
        {"Unknown", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shadowBoostRowTitle(c.name, text), c.title) << c.name;
    EXPECT_EQ(skinSofteningRowTitle("R_Reserved", text), "   T:IDS_SKINSOFTEINGVC_RESERVED");
    EXPECT_EQ(skinSofteningRowTitle("SPT_Same as photo", text), "   T:IDS_SKINSOFTEINGVC_SAMEASPHOTO");
    EXPECT_EQ(skinSofteningRowTitle("--", text), "");
    // The flag chooses between the two headings: true takes the video one.
    EXPECT_EQ(skinSofteningDialogTitleKey(true), "IDS_SKINSOFTEINGVC_TITLE_VIDEO");
    EXPECT_EQ(skinSofteningDialogTitleKey(false), "IDS_SKINSOFTEINGVC_TITLE");
}

} // namespace

#include "app/panes/exposure/ExposureMode.h"

#include "../settingpane/FakeSettingCamera.h"

namespace {

TEST(ExposureMode, FacesTitlesAndUsageByModeName)
{
    struct Case {
        const char* name;
        const char* image100;
        const char* image150;
        const char* selected150;
        const char* hover150;
        const char* titleKey;
        std::int32_t usage;
    };
    const Case cases[] = {
        {"P", "Icon_P", "Icon_P_150", "black_icon_P_150", "hover_icon_P_150", "IDS_EXPOSUREMODEVC_PROGRAM_TITLE", 13103},
        {"A", "Icon_A", "Icon_A_150", "black_icon_A_150", "hover_icon_A_150",
            "IDS_EXPOSUREMODEVC_APERTUREPRIORITY_TITLE", 13101},
        {"M", "Icon_M", "Icon_M_150", "black_icon_M_150", "hover_icon_M_150", "IDS_EXPOSUREMODEVC_MANUAL_TITLE", 13100},
        {"U3", "Icon_U3", "Icon_U3_150", "black_icon_U3_150", "hover_icon_U3_150", "IDS_EXPOSUREMODEVC_U3_TITLE",
            13107},
        {"Auto", "Icon_Auto_camera", "Icon_Auto_camera_150", "black_icon_Auto_camera_150", "hover_icon_AUTO_150",
            "IDS_EXPOSUREMODEVC_AUTO_TITLE", 13104},
        // Scene and effects keep one size and count the shared event.
        {"SCN", "icon_SCENE", "icon_SCENE", "icon_SCENE_black", "hover_icon_SCENE", "IDS_EXPOSUREMODEVC_SCENE_TITLE",
            13108},
        {"EFCT", "icon_Effect", "icon_Effect", "icon_Effect_black", "hover_icon_EFFECT",
            "IDS_EXPOSUREMODEVC_EFFECT_TITLE", 13108},
        // Names compare whole and case-sensitively; a mode without a row has no face.
        {"Portrait", "", "", "", "", "", 13108},
        {"p", "", "", "", "", "", 13108},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 100 % only the plain image is compared; the selected and hover names are checked at
        // 150 %.
        EXPECT_EQ(exposureModeFace(c.name, false).image, c.image100);
        const ExposureModeFace big = exposureModeFace(c.name, true);
        EXPECT_EQ(big.image, c.image150);
        EXPECT_EQ(big.selectedImage, c.selected150);
        // The hover names are listed in full because they do not follow from the image name:
        // "Icon_Auto_camera_150" goes with "hover_icon_AUTO_150".
        EXPECT_EQ(big.hoverImage, c.hover150);
        EXPECT_EQ(exposureModeTitleKey(c.name), c.titleKey);
        // 13108 is also the answer for a name without a row, so an unknown mode is still counted.
        EXPECT_EQ(exposureModeUsageEvent(c.name), c.usage);
    }
}

TEST(ExposureMode, SubTitleNamesTheCamerasModeOrNothing)
{
    // The brackets tell a looked-up title from a raw name: "Portrait" has no title key and comes
    // back bare, as the camera spells it.
    const auto text = [](std::string_view k) { return "<" + std::string(k) + ">"; };
    const solvane::bridge::TitleList list {"P", "Portrait", "U1"};
    EXPECT_EQ(exposureModeSubTitle(&list, 0, text), "<IDS_EXPOSUREMODEVC_PROGRAM_TITLE>");
    EXPECT_EQ(exposureModeSubTitle(&list, 1, text), "Portrait");
    // An unreadable or stale index names nothing and reads nothing past the end.
    EXPECT_EQ(exposureModeSubTitle(&list, -1, text), "");
    // The list has three entries, so 3 is the first index past the end.
    EXPECT_EQ(exposureModeSubTitle(&list, 3, text), "");
    EXPECT_EQ(exposureModeSubTitle(nullptr, 0, text), "");
}

TEST(ExposureMode, RowStaysOpenAndReadsTheUserSettingOfAUserMode)
{
    const FrameParameters& row = exposureModeDialog();
    EXPECT_EQ(row.setting, solvane::bridge::setting::ExposureMode);
    // Even with nothing settable and movie mode on, a refresh leaves this dialog open.
    EXPECT_FALSE(closesOnRefresh(row, {.hasModel = true, .canSet = false, .movieMode = true}));
    EXPECT_EQ(row.undoObserverAt, ObserverPlace::viewDidLoad);

    settingpanetest::FakeCamera camera;
    // Only the second user mode is given a value, so a 21 in the model shows that "U2" led to this
    // setting.
    camera.values[solvane::bridge::setting::UserMode2] = 21;
    const auto read = userModeReadAfter();
    const auto list = std::make_shared<solvane::bridge::TitleList>(solvane::bridge::TitleList {"P", "U1", "U2"});
    struct Case {
        std::int32_t index;
        std::int32_t userMode;
    };
    // Index 2 names "U2" and yields 21. Index 0 names "P", which is no user mode, 7 lies past the
    // three entries and -1 names none, so these three yield -1.
    for (const Case c : {Case {2, 21}, Case {0, -1}, Case {7, -1}, Case {-1, -1}}) {
        SCOPED_TRACE(c.index);
        DeviceDetails d;
        // 5 is neither 21 nor -1, so a step that left the field alone would fail in each case.
        d.exposure().userModeValue = 5;
        // Works in two stages: the first call reads from the camera and returns a function, and
        // that function alone changes the model it is given.
        read(camera, {ReadValue {c.index, list, std::nullopt}})(d);
        EXPECT_EQ(d.exposure().userModeValue, c.userMode);
    }
}

} // namespace
