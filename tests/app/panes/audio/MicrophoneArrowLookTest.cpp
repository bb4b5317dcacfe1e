// Each refresh of the movie-sound dialog puts its microphone arrows back to
// their normal background and off state, so a hover colour left from before
// the camera answered does not stay on a button.
#include "app/panes/audio/view/RecordingSettingVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/MovieDetails.h"

#include "app/model/SettingNumbers.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../shared/FakeAppDelegate.h"
#include "../settingpane/DialogTestBench.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using solvane::settingpane::StepperArrow;

namespace {

class MicrophoneArrowLook : public QtAppSuite, public settingpanetest::DialogTestBench {
protected:
    FakeAppDelegate appDelegateDouble;
};

} // namespace

TEST_F(MicrophoneArrowLook, ARefreshPutsEveryArrowBackToItsNormalLook)
{
    movie = true;
    auto& m = model->edit();
    m.movie().movieRecMicrophone_Sensitivity = 5;
    m.movie().movieRecMicrophoneValue = {6, 1, 20, 20, 5, 14};
    auto d = solvane::settingpane::makeSettingDialog<audio::RecordingSettingVC>(
        "RecordingSettingVC", context, [] { return false; });
    d->show();
    for (StepperArrow a : solvane::settingpane::kStepperArrows) {
        ASSERT_TRUE(d->arrow(a).isEnabled());
        d->arrow(a).setBackgroundColor(Palette::buttonhoverColor());
        d->arrow(a).setOn(true);
    }
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(1ms);
    for (StepperArrow a : solvane::settingpane::kStepperArrows) {
        EXPECT_EQ(d->arrow(a).backgroundColor(), Palette::buttonNormalColor()) << static_cast<int>(a);
        EXPECT_FALSE(d->arrow(a).isOn()) << static_cast<int>(a);
    }
}

// The manual value's write leaves the dialog's redraw to "UpdateUINotif":
// when the post goes out, the label still shows the value before the click.
TEST_F(MicrophoneArrowLook, TheValuesWriteLeavesItsRedrawToTheUpdate)
{
    movie = true;
    auto& m = model->edit();
    m.movie().movieRecMicrophone_Sensitivity = 5;
    m.movie().movieRecMicrophoneValue = {6, 1, 20, 20, 5, 14};
    camera.ranges[solvane::bridge::setting::MovieRecMicrophoneValue] = {7, 1, 20, 20, 6, 14};
    std::vector<std::string> shownAtPost;
    auto d = solvane::settingpane::makeSettingDialog<audio::RecordingSettingVC>(
        "RecordingSettingVC", context, [] { return false; });
    auto& centre = platform::NotificationCenter::defaultCenter();
    const auto id = centre.addObserver(std::string(Constants::updateUINotif), nullptr,
        [&](const platform::Notification&) { shownAtPost.push_back(d->microphoneValueLabel().text()); });
    d->show();
    ASSERT_EQ(d->microphoneValueLabel().text(), "6");
    d->arrow(StepperArrow::right).sendAction();
    settleAfter(2);
    centre.removeObserver(id);
    EXPECT_EQ(shownAtPost, std::vector<std::string> {"6"});
    EXPECT_EQ(d->microphoneValueLabel().text(), "7");
}
