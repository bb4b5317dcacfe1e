// The two fine controls of the white-balance pane without a range: a camera
// without the setting shows placeholders, a disabled slider and leaves the
// arrows' looks; a failed read (one step between two zero ends) shows its
// zero values on a slider from 0 to 0, the arrows disabled at 0.4.
#include "app/panes/whitebalance/view/WhiteBalanceVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"

#include "../shutteraperture/DialogFixture.h"

#include <QTest>

#include <cmath>
#include <tuple>

using namespace solvane;
using namespace solvane::whitebalance;
using namespace solvane::settingpane;

namespace {

class FineControlsWithoutRange : public shutterapertest::DialogFixture {
protected:
    FineControlsWithoutRange()
        : DialogFixture({})
    {
        auto& c = model->edit().colour();
        c.wBSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"Sunny", "Color Temperature"});
        c.wBSettingCurrentIndex = 1;
        c.wBColorTemp = {5000, 2500, 10000, 751, 250, 250};
        c.wBColorAdjust = {24, 0, 48, 49, 24, 24};
    }
};

} // namespace

TEST_F(FineControlsWithoutRange, PlaceholdersKeepTheArrowsLooksAndAFailedReadShowsZeros)
{
    struct Case {
        std::int32_t steps;
        const char* kelvin;
        const char* greenMagenta;
        double disabledOpacity;
    };
    const Case cases[] = {{0, "-", "-", 1.0}, {1, "0K", "G6.0", 0.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        model->edit().colour().wBColorTemp = {5000, 2500, 10000, 751, 250, 250};
        model->edit().colour().wBColorAdjust = {24, 0, 48, 49, 24, 24};
        auto d = makeSettingDialog<WhiteBalanceVC>(layoutName(whiteBalanceDialog(), false), context, clock);
        d->show();
        model->edit().colour().wBColorTemp = {0, 0, 0, c.steps, 0, 0};
        model->edit().colour().wBColorAdjust = {0, 0, 0, c.steps, 0, 0};
        const int before = posted;
        center().post(std::string(Constants::updateUINotif));
        runUntilPosted(before + 1);
        for (const auto* r : {&d->colourTemperature(), &d->greenMagenta()}) {
            const std::string text = r == &d->colourTemperature() ? c.kelvin : c.greenMagenta;
            EXPECT_EQ(r->display.value->text(), text);
            EXPECT_EQ(r->display.minimum->text(), text);
            EXPECT_EQ(r->display.maximum->text(), text);
            const CustomSlider& slider = r->display.stepper->slider();
            EXPECT_EQ(slider.isEnabled(), c.steps >= 1);
            EXPECT_EQ(std::tuple(slider.minValue(), slider.maxValue(), slider.value()), std::tuple(0.0, 0.0, 0.0));
            for (StepperArrow a : kStepperArrows) {
                EXPECT_FALSE(r->display.stepper->arrow(a).isEnabled());
                EXPECT_EQ(shutterapertest::opacityOf(r->display.stepper->arrow(a)), c.disabledOpacity);
            }
        }
    }
}

// A key on the fine tune's slider over a failed read: the bridge's value of
// the index would divide by zero; the model takes the range's upper end.
TEST_F(FineControlsWithoutRange, AKeyOverAFailedReadKeepsTheFineTuneANumber)
{
    model->edit().colour().wBColorAdjust = {0, 0, 0, 1, 0, 0};
    auto d = makeSettingDialog<WhiteBalanceVC>(layoutName(whiteBalanceDialog(), false), context, clock);
    d->show();
    QTest::keyClick(&d->greenMagenta().display.stepper->slider(), Qt::Key_Right);
    EXPECT_EQ(model->colour().wBColorAdjust.currValue, 0);
    EXPECT_EQ(d->greenMagenta().display.value->text(), "G6.0");
    EXPECT_EQ(d->greenMagenta().display.stepper->slider().value(), 0);
}
