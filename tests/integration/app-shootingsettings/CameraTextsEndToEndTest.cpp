// What the screens say of the simulated cameras' settings, read through the
// real module as the capability sync fills the camera's model: every choice a
// list offers has its text, in the order a photographer steps through it, and
// the status line's ISO agrees with the ISO set.
#include "GridOnTheCamera.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/PixelShiftDetails.h"

#include "app/panes/lookrelease/ShakeDamping.h"
#include "app/panes/shutter/ShutterPaneRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace solvane;
using namespace appe2e;

namespace {

using Texts = std::vector<std::string>;

Texts texts(const std::shared_ptr<bridge::TitleList>& list)
{
    return list ? Texts(list->begin(), list->end()) : Texts {};
}

class Y20Texts : public GridOnTheCamera {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openGrid());
    }
};

} // namespace

TEST_F(Y20Texts, PixelShiftChoicesAreTheCountsAndDelaysTheCameraShoots)
{
    EXPECT_EQ(texts(camera->pixelShift().pixelShiftShootingModeArray), (Texts {"Off", "ON", "Continious"})) << log();
    EXPECT_EQ(texts(camera->pixelShift().pixelShiftShootingNumberOfShotsArray), (Texts {"4", "8", "16", "32"}));
    EXPECT_EQ(texts(camera->pixelShift().pixelShiftShootingDelayArray), (Texts {"0", "1", "2", "3", "5", "10"}));
    EXPECT_EQ(camera->pixelShift().numberOfPixelShiftShoots, 16);
}

TEST_F(Y20Texts, EveryShakeDampingChoiceHasItsTitle)
{
    const Texts choices = texts(camera->focus().shakeDampingArray);
    EXPECT_EQ(choices, (Texts {"OFF", "ON_Normal", "SPT_Sports"})) << log();
    for (const std::string& c : choices)
        EXPECT_FALSE(settingpane::shakeDampingTitleKey(c).empty()) << c;
}

TEST_F(Y20Texts, ShadowBoostStepsFromOffToExtraHigh)
{
    EXPECT_EQ(
        texts(camera->colour().shadow_BoostArray), (Texts {"Off", "L_Low", "N_Normal", "H_High", "H+_Extra high"}))
        << log();
    EXPECT_EQ(
        bridge::DeviceDetails::titleAt(camera->colour().shadow_BoostArray, camera->colour().shadow_BoostCurrentIndex),
        "N_Normal");
}

// With automatic ISO on, the status line shows the ISO the camera shoots at,
// which is never below the ISO the dialog shows as set.
TEST_F(Y20Texts, TheStatusLineShowsTheIsoTheCameraShootsAt)
{
    ASSERT_EQ(camera->exposure().iSOAutoValue, 1) << log();
    const std::string set = bridge::DeviceDetails::titleAt(
        camera->exposure().isoSettingsArray, camera->exposure().isoSettingCurrentIndex);
    EXPECT_EQ(set, "400");
    const std::string line = panes::exposureValuesLine(*camera, panes::InfoContext {});
    EXPECT_NE(line.find("ISO " + set), std::string::npos) << line;
}
