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
