// The bracketing dialog's decisions: titles by kind, which lists and
// settings each kind uses, the enable rules and the shot count.
#include "app/panes/bracketing/Bracketing.h"
#include "BracketingFactsDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include "app/model/SettingNumbers.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::settingpane;
using bridge::DeviceDetails;

namespace {

// Texts are their keys, so a title names the key it came from.
const std::function<std::string(std::string_view)> keyText = [](std::string_view k) { return std::string(k); };

// The model holds its lists by shared pointer. An empty argument gives a list without entries,
// which is not the same as a null pointer.
auto list(bridge::TitleList l)
{
    return std::make_shared<bridge::TitleList>(std::move(l));
}

// What an unknown value gives depends on the function: an empty title for kinds and exposure
// shots, the value itself for SHB shots and levels.
TEST(BracketingTitles, ByKind)
{
    // The three leading blanks are part of the title and are put in front of the looked-up text.
    EXPECT_EQ(bracketingKindTitle("White Balance", keyText), "   IDS_AUTOBRACKETINGVC_SET_WB");
    EXPECT_EQ(bracketingKindTitle("Unknown", keyText), "");
    EXPECT_EQ(bracketingShotsTitle("Minus_2", BracketingKind::exposure, keyText), "IDS_AUTOBRACKETINGVC_SHOTS_MINUS2");
    EXPECT_EQ(bracketingShotsTitle("Minus_2", BracketingKind::whiteBalance, keyText),
        "IDS_AUTOBRACKETINGVC_SHOTS_MINUS2_WB");
    // Unlike Minus_2 above, Both_5 has no separate white-balance key.
    EXPECT_EQ(bracketingShotsTitle("Both_5", BracketingKind::whiteBalance, keyText), "IDS_AUTOBRACKETINGVC_SHOTS_BOTH5");
    // A bare number is an SHB value; the exposure kind does not know it.
    EXPECT_EQ(bracketingShotsTitle("2", BracketingKind::exposure, keyText), "");
    EXPECT_EQ(bracketingShotsTitle("Minus_2", BracketingKind::shb, keyText), "Minus_2");
    EXPECT_EQ(bracketingShotsTitle("4", BracketingKind::shb, keyText), "IDS_SHBBRACKETINGVC_FRAMES_4");
    EXPECT_EQ(shbLevelTitle("Extra high +", keyText), "IDS_SHBBRACKETINGVC_STEPS_EXTRAHIGH");
    EXPECT_EQ(shbLevelTitle("Unknown", keyText), "Unknown");
    EXPECT_EQ(bracketingShotCount("Both_7"), 7);
    // The count is the 5 at the front; the 2 at the end plays no part.
    EXPECT_EQ(bracketingShotCount("5 Max ExHi2"), 5);
    EXPECT_EQ(bracketingShotCount("None_0"), 0);
    // Names are matched with their case, so this one counts as unknown and gives 0.
    EXPECT_EQ(bracketingShotCount("both_7"), 0);
}

// A camera with bracketing on and the lists of all three kinds filled, so that a test can switch
// kind by the index alone. Each kind has other current values, which shows whose list was read.
DeviceDetails camera(const char* kind)
{
    DeviceDetails d;
    d.bracketing().bracketingVaryArray = list({"AE & Flash", "White Balance", "SHB bracketing"});
    // The comparison's true or false becomes index 1 or 0, so a name other than the two tested
    // selects "AE & Flash".
    d.bracketing().bracketingVaryCurrentIndex
        = std::string(kind) == "SHB bracketing" ? 2 : std::string(kind) == "White Balance";
    d.bracketing().bracketingTypeArray = list({"Minus_2", "Both_3", "None_0"});
    // Selects Both_3. None_0 sits at index 2, the row that the look reports as hidden.
    d.bracketing().bracketingTypeCurrentIndex = 1;
    d.bracketing().sHBBracketingTypeArray = list({"2", "3", "0"});
    d.bracketing().sHBBracketingTypeCurrentIndex = 0;
    d.bracketing().aEBracketingStepArray = list({"0.3", "1.0"});
    // Selects "1.0"; the white-balance index below selects "2" and the SHB one "Low".
    d.bracketing().aEBracketingStepCurrentIndex = 1;
    d.bracketing().wBBracketingStepArray = list({"1", "2"});
    d.bracketing().wBBracketingStepCurrentIndex = 1;
    d.bracketing().sHBBracketingStepArray = list({"AUTO", "Low", "Normal"});
    d.bracketing().sHBBracketingStepCurrentIndex = 1;
    d.bracketing().enableBracketing = 1;
    return d;
}

TEST(BracketingLook, EachKindItsListsSettingsAndGraph)
{
    BracketingFactsDouble all;
    // Has to be set, because a double without this function answers no for every setting.
    all.settable = [](std::int32_t) { return true; };
    {
        DeviceDetails d = camera("AE & Flash");
        const BracketingLook look = bracketingLook(&d, all, keyText);
        EXPECT_EQ(look.shotsSetting, bridge::setting::BracketingType);
        EXPECT_EQ(look.stepSetting, bridge::setting::AEBracketingStep);
        EXPECT_EQ(look.steps.titles, (std::vector<std::string> {"0.3", "1.0"}));
        // The index of None_0 in the shots list, not a number of shots.
        EXPECT_EQ(look.hiddenShot, 2);
        // Asserted rather than expected, since the next line reads through the optional.
        ASSERT_TRUE(look.graph);
        // The values come from the current indexes, Both_3 and "1.0". The camera's shooting order
        // was never set here and acts as 0.
        EXPECT_EQ(*look.graph, exposureGraph("Both_3", "1.0", false, 0));
        EXPECT_TRUE(look.onOff.onSelected);
    }
    {
        DeviceDetails d = camera("White Balance");
        const BracketingLook look = bracketingLook(&d, all, keyText);
        EXPECT_EQ(look.stepSetting, bridge::setting::WBBracketingStep);
        ASSERT_TRUE(look.graph);
        // Position 3 is one step to the B side of the centre, and the current step is "2".
        EXPECT_EQ(look.graph->values[3], "B2");
        EXPECT_EQ(look.stepTitleKey, "IDS_AUTOBRACKETINGVC_WB_CORRECTIONWIDTH_TITLE");
    }
    {
        DeviceDetails d = camera("SHB bracketing");
        // Set by hand because the look takes the stored count and does not work it out from the
        // shots list: below, 3 greys the steps although the list still stands at "2".
        d.bracketing().bracketingNumberofShots = 2;
        const BracketingLook look = bracketingLook(&d, all, keyText);
        EXPECT_EQ(look.shotsSetting, bridge::setting::SHBBracketingType);
        EXPECT_EQ(look.stepSetting, bridge::setting::SHBBracketingStep);
        EXPECT_EQ(look.steps.titles[1], "IDS_SHBBRACKETINGVC_STEPS_LOW");
        EXPECT_EQ(look.stepsEnabled, true);
        ASSERT_TRUE(look.graph);
        EXPECT_EQ(*look.graph, shbGraph("2", "Low", d.bracketing().sHBBracketingStepArray.get(), keyText));
        // More than two SHB shots: the level is the camera's, not chosen here.
        d.bracketing().bracketingNumberofShots = 3;
        EXPECT_EQ(bracketingLook(&d, all, keyText).stepsEnabled, false);
        // An empty label is set explicitly, which differs from an optional without a value.
        EXPECT_EQ(bracketingLook(&d, all, keyText).steps.label, std::optional<std::string>(""));
    }
}

// The enable answers have three states: true, false, and no value for leaving the control as it
// is.
TEST(BracketingLook, EnableRules)
{
    DeviceDetails d = camera("AE & Flash");
    BracketingFactsDouble facts;
    // Refuses the exposure step alone, to show that the two pop-ups ask about their own settings.
    facts.settable = [](std::int32_t n) { return n != bridge::setting::AEBracketingStep; };
    BracketingLook look = bracketingLook(&d, facts, keyText);
    EXPECT_EQ(look.shotsEnabled, true);
    EXPECT_EQ(look.stepsEnabled, false);
    // ON does not depend on the step being settable.
    EXPECT_EQ(look.onEnabled, std::optional(true));
    facts.going = true;
    // Shooting in progress disables ON, although the settings' own answers have not changed.
    EXPECT_EQ(bracketingLook(&d, facts, keyText).onEnabled, std::optional(false));
    // Without a camera ON gets no answer at all, whereas the pop-ups get a definite false.
    EXPECT_EQ(bracketingLook(nullptr, facts, keyText).onEnabled, std::nullopt);
    // No camera: both pop-ups off; an empty kind list leaves them as they are.
    EXPECT_EQ(bracketingLook(nullptr, facts, keyText).shotsEnabled, false);
    // Empties the list but leaves its current index at 0, which then points at no kind.
    d.bracketing().bracketingVaryArray = list({});
    EXPECT_EQ(bracketingLook(&d, facts, keyText).shotsEnabled, std::nullopt);
    // -1 (unreadable) ends with ON selected (the OFF side's deferred look
    // marks ON for anything but 0), both titles grey.
    DeviceDetails u = camera("AE & Flash");
    u.bracketing().enableBracketing = -1;
    const OnOffLook l = bracketingLook(&u, facts, keyText).onOff;
    EXPECT_TRUE(l.onSelected);
    EXPECT_EQ(l.onTitle, PaletteColour::Colorsgrey_c8);
    EXPECT_EQ(l.offTitle, PaletteColour::Colorsgrey_c8);
}

// The stored count comes from the shots list of the current kind; the release count takes it over
// only while bracketing is on.
TEST(BracketingShotCount, FollowsTheKindsList)
{
    DeviceDetails d = camera("SHB bracketing");
    // Moves from "2" to "3" in the SHB list, so the count has to become 3.
    d.bracketing().sHBBracketingTypeCurrentIndex = 1;
    applyBracketingShotCount(d);
    EXPECT_EQ(d.bracketing().bracketingNumberofShots, 3);
    EXPECT_EQ(d.release().numberOfReleaseShoots, 3); // bracketing is on
    d.bracketing().bracketingVaryCurrentIndex = 0;
    d.bracketing().enableBracketing = 0;
    // A value other than 3, so that a copy made with bracketing off would show.
    d.release().numberOfReleaseShoots = 1;
    applyBracketingShotCount(d);
    EXPECT_EQ(d.bracketing().bracketingNumberofShots, 3); // Both_3
    EXPECT_EQ(d.release().numberOfReleaseShoots, 1);
    // Without a kind the count stays, and with bracketing on it is still the release's.
    d.bracketing().bracketingVaryArray = std::make_shared<bridge::TitleList>();
    // The release count is still 1 from the step before, so the 3 expected below can only come
    // from the kept bracketing count.
    d.bracketing().enableBracketing = 1;
    applyBracketingShotCount(d);
    EXPECT_EQ(d.bracketing().bracketingNumberofShots, 3);
    EXPECT_EQ(d.release().numberOfReleaseShoots, 3);
}

} // namespace
