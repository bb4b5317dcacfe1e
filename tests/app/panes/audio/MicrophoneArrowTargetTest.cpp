// The manual microphone arrows ask for the index their step gives, unclamped:
// a read-out older than the camera may ask past the range, and the camera's
// refusal (with its undo entry and re-read) is what answers it.
#include "app/panes/audio/MovieSound.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/MovieDetails.h"

#include <gtest/gtest.h>

using namespace audio;
using solvane::settingpane::StepperArrow;

TEST(MicrophoneArrowTarget, StepsFromTheModelsIndexWithoutClamping)
{
    struct Case {
        std::int32_t steps;
        std::int32_t index;
        StepperArrow arrow;
        std::optional<std::int32_t> target;
    } cases[] = {
        {20, 5, StepperArrow::right, 6},
        {20, 7, StepperArrow::leftDouble, 4},
        {20, 1, StepperArrow::leftDouble, -2},
        {20, 18, StepperArrow::rightDouble, 21},
        {20, 19, StepperArrow::right, 20},
        // The left arrows need an index above 0, every arrow a range.
        {20, 0, StepperArrow::left, std::nullopt},
        {20, 0, StepperArrow::leftDouble, std::nullopt},
        {0, 3, StepperArrow::right, std::nullopt},
        {0, 3, StepperArrow::left, std::nullopt},
    };
    for (const Case& c : cases) {
        DeviceDetails d;
        d.movie().movieRecMicrophone_Sensitivity = 5;
        d.movie().movieRecMicrophoneValue = {1.0 + c.index, 1, 20, c.steps, c.index, 14};
        EXPECT_EQ(microphoneArrowTarget(d, c.arrow), c.target) << c.steps << " " << c.index;
    }
}
