// The focus-shift dialog's decisions: its three states, the closing rule and
// the texts it shows.
#include "app/panes/specialshooting/FocusShift.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::settingpane;

namespace {

// Stands in for the text lookup by returning the key itself, so the expectations compare keys and
// hold whatever the translations say.
std::string keyText(std::string_view k)
{
    return std::string(k);
}

TEST(FocusShiftLook, ByTheTwoFlags)
{
    // A running series wins over the switch: 0/1 counts as running although the switch is off. The
    // 7/3 row pins that flags other than 1 count as set. Hidden and refused are separate answers:
    // at 1/0 the close button stays visible, yet closing is not allowed.
    struct Case {
        std::int32_t on, running;
        FocusShiftState state;
        const char* button;
        bool closeHidden, closeAllowed, polls;
    } cases[] = {
        {0, 0, FocusShiftState::idle, "IDS_FOCUSSHFITSHOOTINGVC_STARTSHOOTING", false, true, true},
        {1, 0, FocusShiftState::switchedOn, "IDS_INTERVALSHOOTINGVC_STOP", false, false, false},
        {0, 1, FocusShiftState::running, "IDS_INTERVALSHOOTINGVC_STOP", true, false, false},
        {7, 3, FocusShiftState::running, "IDS_INTERVALSHOOTINGVC_STOP", true, false, false},
    };
    for (const Case& c : cases) {
        bridge::DeviceDetails d;
        d.specialShooting().isFocusShiftShootingON_OFFValue = c.on;
        d.specialShooting().isFocusShiftShootingStart = c.running;
        SCOPED_TRACE(std::to_string(c.on) + "/" + std::to_string(c.running));
        EXPECT_EQ(focusShiftState(d), c.state);
        const FocusShiftLook look = focusShiftLook(&d, keyText);
        EXPECT_EQ(look.buttonKey, c.button);
        EXPECT_EQ(look.closeHidden, c.closeHidden);
        EXPECT_EQ(look.closeAllowed, c.closeAllowed);
        EXPECT_EQ(look.pollsShots, c.polls);
    }
    // Without a camera: no number, close allowed, nothing read.
    const FocusShiftLook none = focusShiftLook(nullptr, keyText);
    // The caption and its colon stay; just the digits drop out.
    EXPECT_EQ(none.numberOfShots, "IDS_FOCUSSHFITSHOOTINGVC_NUMBEROFSHOTS :");
    EXPECT_TRUE(none.closeAllowed);
    EXPECT_FALSE(none.pollsShots);
}

TEST(FocusShiftLook, TextsAndTheSwitch)
{
    bridge::DeviceDetails d;
    d.specialShooting().specialShootingSettingInfo.ulNumShorts = 15;
    const FocusShiftLook look = focusShiftLook(&d, keyText);
    EXPECT_EQ(look.numberOfShots, "IDS_FOCUSSHFITSHOOTINGVC_NUMBEROFSHOTS :15");
    // Nothing here sets a step width, so the 2 is what otherwise default details give.
    EXPECT_EQ(look.focusWidth, "IDS_FOCUSSHFITSHOOTINGVC_FOCUSSTEPWIDTH :2");
    EXPECT_EQ(toggledFocusShiftSwitch(1), 0);
    EXPECT_EQ(toggledFocusShiftSwitch(0), 1);
    // The toggle is no plain zero test: -1 is nonzero and still goes to 1, not 0.
    EXPECT_EQ(toggledFocusShiftSwitch(-1), 1);
}

TEST(FocusShiftCloses, WhenTheCameraCannotTakeASeries)
{
    // Filled by position, so reordering the fields of FocusShiftFacts silently changes what these
    // values mean.
    const FocusShiftFacts able {false, true, false, false, false, false};
    EXPECT_FALSE(focusShiftCloses(able));
    // A shooting that runs does not close it.
    EXPECT_FALSE(focusShiftCloses({true, true, false, false, false, false}));
    // Each pass flips one flag in a fresh copy of the able facts, which proves that a single
    // obstacle is enough to close. A failure prints the flag's index in the array.
    for (int which = 0; which < 5; ++which) {
        FocusShiftFacts f = able;
        bool* flags[] = {&f.captureOffered, &f.movieMode, &f.bulbOrTime, &f.bracketingOn, &f.selfTimer};
        *flags[which] = !*flags[which];
        EXPECT_TRUE(focusShiftCloses(f)) << which;
    }
}

} // namespace
