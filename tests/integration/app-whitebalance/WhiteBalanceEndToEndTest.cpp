// The white-balance dialog through the real module against the simulated
// camera, opened from the grid's cell on the camera's road as the
// application has it: a mode cell reaches the camera and the menu's Undo
// restores the mode before; on a model with a kelvin range its arrows
// reach the camera in the camera's values, Undo restores the kelvin value
// before, a kelvin drag between two steps leaves the step below it and the
// fine tune's slider reaches its end; the Y 5 offers the mode without a
// range and shows the control empty.
#include "../app-iso/GridDialogOnTheCamera.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"

#include "app/model/SettingNumbers.h"
#include "app/panes/whitebalance/view/WhiteBalanceVC.h"

#include <algorithm>

using namespace solvane;
using namespace solvane::whitebalance;
using namespace solvane::settingpane;
using namespace appe2e;
namespace setting = bridge::setting;

namespace {

// `full`: the model gives a colour-temperature range.
class WhiteBalanceEndToEnd : public GridDialogOnTheCamera<WhiteBalanceVC> {
protected:
    WhiteBalanceEndToEnd()
        : GridDialogOnTheCamera(shootingsettings::CellId::WhiteBalance, Constants::undoWBNotif)
    {
    }
    std::int32_t cameraMode()
    {
        std::vector<std::string> titles;
        return controller->getEnumCapability(setting::WBMode, &titles);
    }
    double cameraKelvin() { return controller->getRangeCapability(setting::WBTuneColorTempEx).currValue; }
};

} // namespace

TEST_P(WhiteBalanceEndToEnd, ModesAndTheColourTemperatureReachTheCameraAndUndoRestores)
{
    WhiteBalanceVC* dialog = openFromTheGrid();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->isVisible());
    const bridge::TitleList modes = *camera->colour().wBSettingsArray; // a write replaces the model's list
    ASSERT_GE(modes.size(), 2u) << log();
    ASSERT_EQ(dialog->grid().cellCount(), modes.size());
    const std::int32_t before = cameraMode();
    app.undoRedo.clearAll();

    // Another mode by its cell, then the menu's Undo.
    const std::int32_t other = before == 0 ? 1 : 0;
    dialog->grid().cellButton(std::size_t(other)).sendAction();
    ASSERT_TRUE(
        pumpUntil([&] { return cameraMode() == other && camera->colour().wBSettingCurrentIndex == other; }, 20s))
        << log();
    undoAndWait([&] { return cameraMode() == before; });
    EXPECT_EQ(dialog->selected(), ListPosition {before});

    const auto at = std::find(modes.begin(), modes.end(), "Color Temperature");
    ASSERT_NE(at, modes.end()) << ::testing::PrintToString(modes);
    dialog->grid().cellButton(std::size_t(at - modes.begin())).sendAction();
    ASSERT_TRUE(pumpUntil([&] { return dialog->kelvinView().isVisible(); }, 20s)) << log();
    if (!GetParam().full) {
        // No kelvin range to offer: the read's zeros, a slider from 0 to 0, and nothing to step.
        EXPECT_EQ(dialog->colourTemperature().display.value->text(), "0K");
        EXPECT_FALSE(dialog->colourTemperature().display.stepper->arrow(StepperArrow::right).isEnabled());
        const CustomSlider& slider = dialog->colourTemperature().display.stepper->slider();
        EXPECT_EQ(slider.minValue(), 0);
        EXPECT_EQ(slider.maxValue(), 0);
        return;
    }
    const double kelvin = camera->colour().wBColorTemp.currValue;
    ASSERT_GT(camera->colour().wBColorTemp.ulSteps, 3) << log();
    const double step = (camera->colour().wBColorTemp.rangeUpper - camera->colour().wBColorTemp.rangeLower)
        / (camera->colour().wBColorTemp.ulSteps - 1);
    dialog->colourTemperature().display.stepper->arrow(StepperArrow::rightDouble).sendAction();
    ASSERT_TRUE(pumpUntil([&] { return cameraKelvin() == kelvin + 3 * step; }, 20s)) << cameraKelvin() << log();
    EXPECT_TRUE(pumpUntil([&] { return camera->colour().wBColorTemp.currValue == kelvin + 3 * step; }, 5s));
    undoAndWait([&] { return cameraKelvin() == kelvin; });
    EXPECT_EQ(camera->colour().wBColorTemp.currValue, kelvin);

    // A drag between two camera steps: after the pause the camera takes the
    // step at or below the slider's whole kelvin, and the text follows it.
    CustomSlider& kelvinSlider = dialog->colourTemperature().display.stepper->slider();
    kelvinSlider.setValue(kelvin + 1.5 * step + 0.6);
    kelvinSlider.sendAction();
    ASSERT_TRUE(pumpUntil([&] { return cameraKelvin() == kelvin + step; }, 20s)) << cameraKelvin() << log();
    EXPECT_TRUE(pumpUntil([&] { return camera->colour().wBColorTemp.currValue == kelvin + step; }, 5s));

    // The fine tune's slider at its magenta end (its far left).
    CustomSlider& fine = dialog->greenMagenta().display.stepper->slider();
    fine.setValue(fine.minValue());
    fine.sendAction();
    ASSERT_TRUE(pumpUntil(
        [&] {
            return controller->getRangeCapability(setting::WBTuneColorAdjust).currValue
                == camera->colour().wBColorAdjust.rangeUpper;
        },
        20s))
        << log();
    EXPECT_EQ(dialog->greenMagenta().display.value->text(), "M6.0");
}

INSTANTIATE_TEST_SUITE_P(
    Models, WhiteBalanceEndToEnd, ::testing::Values(ModelCase {"Y20", true}, ModelCase {"Y5", false}), modelName);
