// The movie-sound dialog over a plain road to a logging camera: choices and
// the manual value written with their undo, a choice the camera's list lacks
// written for the camera to refuse, the dialog closing outside movie mode, the meter following
// the live view; drawn at 100 % and 150 % into build/screens/.
#include "app/panes/audio/view/RecordingSettingVC.h"
#include "../settingpane/DialogCameraDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"

#include "app/model/SettingNumbers.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"
#include "../settingpane/DialogTestBench.h"
#include "../settingpane/LanguageTexts.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace audio;
using solvane::bridge::TitleList;
using solvane::settingpane::StepperArrow;
namespace s = solvane::bridge::setting;

namespace {

// Groups in the dialog's order, and the buttons in the order shown.
enum Group : std::size_t { sensitivity, attenuator, band, windNoise, input };

class RecordingSettingView : public QtAppSuite, public settingpanetest::DialogTestBench {
protected:
    RecordingSettingView()
    {
        movie = true;
        auto& d = model->edit();
        d.movie().movieRecMicrophone_Sensitivity = 0;
        d.movie().movieRecMicrophoneValue = {6, 1, 20, 20, 5, 14};
        camera.ranges[s::MovieRecMicrophoneValue] = d.movie().movieRecMicrophoneValue;
        d.movie().movieAttenuatorArray = std::make_shared<TitleList>(TitleList {"Off", "On"});
        camera.lists[s::MovieAttenuator] = {"Off", "On"};
        camera.values[s::MovieAttenuator] = 0;
        d.movie().audioInputSelectionArray = std::make_shared<TitleList>(TitleList {"Mic"});
        settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    }
    std::unique_ptr<RecordingSettingVC> open(bool big = false)
    {
        appDelegateDouble.view150 = big;
        auto d = solvane::settingpane::makeSettingDialog<RecordingSettingVC>(
            big ? "RecordingSettingVC150" : "RecordingSettingVC", context, [this] { return liveViewDisplayed; });
        d->show();
        return d;
    }
    static void post(std::string_view name)
    {
        platform::NotificationCenter::defaultCenter().post(std::string(name));
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(1ms);
    }

    // The levels the live view stores in the model: peaks, then current, left first.
    void storeLevels(MicLevels l)
    {
        auto& m = model->edit();
        m.liveView().audioMic_Level_PeakLValue = l.peakLeft;
        m.liveView().audioMic_Level_PeakRValue = l.peakRight;
        m.liveView().audioMic_Level_LValue = l.currentLeft;
        m.liveView().audioMic_Level_RValue = l.currentRight;
    }

    FakeAppDelegate appDelegateDouble;
    // The shell's mark, as the dialog's host answers it.
    bool liveViewDisplayed = false;
};

} // namespace

TEST_F(RecordingSettingView, ChoicesAndTheManualValueWriteWithTheirUndo)
{
    auto d = open();
    EXPECT_TRUE(d->choiceButton(sensitivity, 0).isOn());
    EXPECT_EQ(d->microphoneValueLabel().text(), "AUTO");
    EXPECT_FALSE(d->arrow(StepperArrow::right).isEnabled()) << "automatic: no manual value";

    // Manual, its camera value 5; the undo entry keeps automatic (0).
    d->choiceButton(sensitivity, 1).sendAction();
    settleAfter(2);
    ASSERT_FALSE(camera.log().empty());
    EXPECT_EQ(camera.log().front(), "uint 67=5");
    EXPECT_EQ(takeUndoValue(), 0);
    model->edit().movie().movieRecMicrophone_Sensitivity = 5;
    post(Constants::updateUINotif);
    EXPECT_EQ(d->microphoneValueLabel().text(), "6");
    ASSERT_TRUE(d->arrow(StepperArrow::right).isEnabled());

    // The right arrow at index 5 asks for 6; undo keeps the index before.
    d->arrow(StepperArrow::right).sendAction();
    settleAfter(4);
    EXPECT_EQ(camera.log().at(2), "range 68=6");
    EXPECT_EQ(model->movie().movieRecMicrophoneValue.ulValueIndex, 6);
    EXPECT_EQ(d->microphoneValueLabel().text(), "7");
    EXPECT_EQ(takeUndoValue(), 5);

    d->choiceButton(attenuator, 1).sendAction();
    settleAfter(6);
    EXPECT_EQ(camera.log().at(4), "enum 69=1");
    EXPECT_TRUE(d->choiceButton(attenuator, 1).isOn());

    // The camera offers one input: line is written all the same, and the
    // camera that refuses it leaves the microphone shown.
    camera.accept = false;
    const std::size_t calls = camera.log().size();
    d->choiceButton(input, 1).sendAction();
    settleAfter(calls + 1);
    EXPECT_EQ(camera.log().at(calls), "enum " + std::to_string(s::AudioInputSelection) + "=1");
    EXPECT_TRUE(d->choiceButton(input, 0).isOn());
}

TEST_F(RecordingSettingView, UnsettableGroupsDimAndPhotoModeCloses)
{
    settingpanetest::fakeCamera(context).settable = [this](std::int64_t cap) {
        return cap != solvane::bridge::AppController::mapCapValueFor(s::MovieRecordingZone, movie);
    };
    model->edit().movie().movieRecordingZone = 1;
    auto d = open();
    EXPECT_FALSE(d->choiceButton(band, 0).isEnabled());
    EXPECT_TRUE(d->choiceButton(band, 1).isOn()) << "a dimmed group still shows the camera's value";
    EXPECT_TRUE(d->choiceButton(windNoise, 0).isEnabled());
    model->edit().movie().movieRecMicrophone_Sensitivity = 4;
    post(Constants::updateUINotif);
    EXPECT_FALSE(d->doNotRecordView().isVisible());

    movie = false;
    post(Constants::updateUINotif);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(RecordingSettingView, TheMeterTakesEachLiveViewNotice)
{
    liveViewDisplayed = true;
    auto d = open();
    auto& m = model->edit();
    storeLevels({7, 9, 3, 5});
    post(Constants::live_View_DataToMainUINotif);
    EXPECT_EQ(d->levelMeter().levels(), (MicLevels {7, 9, 3, 5}));
    m.liveView().audioMic_Level_LValue = 1;
    post(Constants::live_View_DataToMainUINotif);
    EXPECT_EQ(d->levelMeter().levels().currentLeft, 1);

    // Hidden it hears nothing; shown again it follows the live view again.
    d->hide();
    m.liveView().audioMic_Level_LValue = 2;
    post(Constants::live_View_DataToMainUINotif);
    EXPECT_EQ(d->levelMeter().levels().currentLeft, 1);
    d->show();
    post(Constants::live_View_DataToMainUINotif);
    EXPECT_EQ(d->levelMeter().levels().currentLeft, 2);
}

// The meter follows the live-view screen being shown, not the camera's own
// live-view state: the screen can be gone while the camera still streams,
// and shown before the camera reports its state.
TEST_F(RecordingSettingView, TheMeterFollowsTheShownLiveViewScreen)
{
    auto d = open();
    auto& m = model->edit();
    storeLevels({7, 9, 3, 5});

    m.liveView().iSLiveViewStatusON = true;
    liveViewDisplayed = false;
    post(Constants::live_View_DataToMainUINotif);
    EXPECT_EQ(d->levelMeter().levels(), MicLevels {}) << "no screen: the meter keeps what it shows";
    EXPECT_EQ(d->channelImage(true).imageName(), "audioMic0");
    EXPECT_EQ(d->channelImage(false).imageName(), "audioMic0");

    m.liveView().iSLiveViewStatusON = false;
    liveViewDisplayed = true;
    post(Constants::live_View_DataToMainUINotif);
    EXPECT_EQ(d->levelMeter().levels(), (MicLevels {7, 9, 3, 5}));

    // The screen gone again: the meter stands where it was.
    liveViewDisplayed = false;
    m.liveView().audioMic_Level_LValue = 11;
    post(Constants::live_View_DataToMainUINotif);
    EXPECT_EQ(d->levelMeter().levels(), (MicLevels {7, 9, 3, 5}));
}

// The scale under the meter: only its numbers underlined, with the thick
// line; the microphone arrows above it rounded by 2 pt.
TEST_F(RecordingSettingView, TheMeterScaleUnderlinesItsNumbersThickAndTheArrowsAreRounded)
{
    using platform::ui::TextRun;
    using platform::ui::Underline;
    const std::vector<std::vector<TextRun>> marks {
        {{"-dB ", Underline::none}, {"40", Underline::thick}},
        {{"12", Underline::thick}},
        {{"0", Underline::thick}},
    };
    auto d = open();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d->scaleLabel(i).runs(), marks[i]);
        EXPECT_EQ(d->scaleLabel(i).textColor(), platform::ui::toQColor(Palette::textColor194()));
    }
    for (StepperArrow a : solvane::settingpane::kStepperArrows)
        EXPECT_DOUBLE_EQ(d->arrow(a).cornerRadius(), 2);
}

TEST_F(RecordingSettingView, AtBothSizes)
{
    liveViewDisplayed = true;
    auto& m = model->edit();
    m.movie().movieRecMicrophone_Sensitivity = 5;
    storeLevels({10, 7, 8, 5});
    for (bool big : {false, true}) {
        auto d = open(big);
        d->resize(d->sizeHint());
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
}
