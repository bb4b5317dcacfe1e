// The movie-sound dialog through the real module against the simulated
// camera in movie mode, on the camera's road: the sensitivity, the manual
// value's arrow, the recording band, the attenuator and the audio input reach
// the camera and the model, and the menu's Undo restores each.
#include "../app-imagequality/UndoOneEntry.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/MovieDetails.h"

#include "app/panes/audio/view/RecordingSettingVC.h"

#include "app/model/SettingNumbers.h"

using namespace solvane;
using namespace appe2e;
using audio::RecordingSettingVC;
using solvane::settingpane::StepperArrow;
namespace s = solvane::bridge::setting;

namespace {

constexpr std::int32_t kLockCamera = 5, kLiveViewSelector = 21;

class MovieSoundEndToEnd : public UndoOneEntry {
protected:
    // Movie mode is reached with the camera locked for the computer and live view on.
    void toMovieMode()
    {
        ASSERT_TRUE(controller->setBoolCapability(kLockCamera, true)) << log();
        ASSERT_TRUE(controller->startLiveView()) << log();
        ASSERT_TRUE(pumpUntil([&] { return controller->setEnumCapability(kLiveViewSelector, 1); }, 10s)) << log();
        // As the shutter pane does after its mode switch.
        ASSERT_TRUE(pumpUntil([&] { return controller->isMovieMode = controller->checkCameraMode(); }, 10s)) << log();
    }
    void load()
    {
        auto& m = camera->edit();
        std::vector<std::string> texts;
        m.movie().movieAttenuatorCurrentIndex = controller->getEnumCapability(s::MovieAttenuator, &texts);
        m.movie().movieAttenuatorArray = std::make_shared<bridge::TitleList>(texts);
        // As the capability sync reads it: the module names no texts for the input.
        std::vector<std::string> inputs;
        m.movie().audioInputSelectionCurrentIndex = controller->getEnumCapability(s::AudioInputSelection, &inputs);
        m.movie().audioInputSelectionArray = std::make_shared<bridge::TitleList>(inputs);
        m.movie().movieRecMicrophone_Sensitivity = controller->getUnsignedIntCapability(s::MovieRecMicrophone);
        m.movie().movieRecordingZone = controller->getUnsignedIntCapability(s::MovieRecordingZone);
        m.movie().movieRecMicrophoneValue = controller->getRangeCapability(s::MovieRecMicrophoneValue);
    }
};

} // namespace

TEST_F(MovieSoundEndToEnd, ChoicesAndTheManualValueReachTheCameraAndUndoRestoresThem)
{
    ASSERT_NO_FATAL_FAILURE(toMovieMode());
    load();
    // No live view is displayed.
    auto dialog = audio::makeRecordingSettingDialog("RecordingSettingVC", context, [] { return false; });
    auto& d = static_cast<RecordingSettingVC&>(*dialog);
    d.show();

    struct Case {
        std::int32_t setting;
        std::function<std::int32_t(std::int32_t before)> press;
        std::function<std::int32_t()> cameraValue;
        std::function<std::int32_t()> model;
    } cases[] = {
        {s::MovieRecMicrophone,
            [&](std::int32_t before) {
                // Manual (shown second), or automatic when it is manual already.
                d.choiceButton(0, before == 5 ? 0 : 1).sendAction();
                return before == 5 ? 0 : 5;
            },
            [&] { return controller->getUnsignedIntCapability(s::MovieRecMicrophone); },
            [&] { return camera->movie().movieRecMicrophone_Sensitivity; }},
        {s::MovieRecMicrophoneValue,
            [&](std::int32_t before) {
                const bool atTop = before + 1 >= camera->movie().movieRecMicrophoneValue.ulSteps;
                d.arrow(atTop ? StepperArrow::left : StepperArrow::right).sendAction();
                return before + (atTop ? -1 : 1);
            },
            [&] { return controller->getRangeCapability(s::MovieRecMicrophoneValue).ulValueIndex; },
            [&] { return camera->movie().movieRecMicrophoneValue.ulValueIndex; }},
        {s::MovieRecordingZone,
            [&](std::int32_t before) {
                d.choiceButton(2, before == 1 ? 0 : 1).sendAction();
                return before == 1 ? 0 : 1;
            },
            [&] { return controller->getUnsignedIntCapability(s::MovieRecordingZone); },
            [&] { return camera->movie().movieRecordingZone; }},
        {s::MovieAttenuator,
            [&](std::int32_t before) {
                d.choiceButton(1, before == 1 ? 0 : 1).sendAction();
                return before == 1 ? 0 : 1;
            },
            [&] {
                std::vector<std::string> texts;
                return controller->getEnumCapability(s::MovieAttenuator, &texts);
            },
            [&] { return camera->movie().movieAttenuatorCurrentIndex; }},
        {s::AudioInputSelection,
            [&](std::int32_t before) {
                d.choiceButton(4, before == 1 ? 0 : 1).sendAction();
                return before == 1 ? 0 : 1;
            },
            [&] {
                std::vector<std::string> texts;
                return controller->getEnumCapability(s::AudioInputSelection, &texts);
            },
            [&] { return camera->movie().audioInputSelectionCurrentIndex; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        stacks.clearAll();
        const std::int32_t before = c.cameraValue();
        ASSERT_GE(before, 0) << log();
        ASSERT_EQ(c.model(), before);
        posted = 0;
        const std::int32_t chosen = c.press(before);
        ASSERT_TRUE(waitForPosts(1)) << log();
        EXPECT_EQ(c.cameraValue(), chosen) << log();
        EXPECT_EQ(c.model(), chosen);
        EXPECT_TRUE(d.isVisible());
        ASSERT_NO_FATAL_FAILURE(undoAndWait(c.setting, "undoRecordingSettingsNotif"));
        pumpUntil([&] { return c.model() == before; }, 5s);
        EXPECT_EQ(c.cameraValue(), before) << log();
        EXPECT_EQ(c.model(), before);
        // The manual value's arrow needs manual sensitivity: keep it for the next case.
        if (c.setting == s::MovieRecMicrophone && before != 5) {
            posted = 0;
            d.choiceButton(0, 1).sendAction();
            ASSERT_TRUE(waitForPosts(1)) << log();
        }
    }
}
