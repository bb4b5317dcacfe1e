// A slider moved, or automatic ISO clicked, less than the debounce's pause
// before its dialog goes (a second click on its cell, or another cell's
// dialog in its place) still reaches the camera, when its pause runs out:
// the dialog's going neither sends it early nor drops it.
#include "GridOnTheCamera.h"

#include "app/panes/exposure/view/ExposureAdjVC.h"
#include "app/panes/iso/view/ISOVC.h"
#include "app/panes/shutteraperture/view/ApertureVC.h"
#include "app/panes/shutteraperture/view/ShutterSpeedVC.h"
#include "app/panes/whitebalance/view/WhiteBalanceVC.h"

#include "HvTROVCapabilityIds.h"
#include "app/model/SettingNumbers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace solvane;
using namespace appe2e;
using shootingsettings::CellId;
using settingpane::RangeStepperView;
namespace setting = bridge::setting;

namespace {

enum class Read { enumIndex, rangeIndex, boolean };

struct Case {
    const char* what;
    CellId cell;
    std::int32_t setting;
    Read read;
    // The dialog's stepper; null: the ISO dialog's automatic-ISO box.
    std::function<RangeStepperView*(QWidget&)> stepper;
    // Above 0: the slider holds the camera's value, not a step index, and a
    // move of this much waits on the pane's own pause.
    double valueStep = 0;
};

RangeStepperView* isoGroup(QWidget& w, iso::IsoGroup g)
{
    auto* d = dynamic_cast<iso::ISOVC*>(&w);
    return d ? d->group(g).range.stepper : nullptr;
}

template <class Dialog> RangeStepperView* stepperOf(QWidget& w)
{
    auto* d = dynamic_cast<Dialog*>(&w);
    return d ? &d->stepper() : nullptr;
}

// Automatic ISO goes first: its write turns it on, so that its limits can be set.
const Case kCases[] = {
    {"automatic ISO", CellId::ISO, setting::IsoControl, Read::boolean, nullptr},
    {"ISO", CellId::ISO, setting::Sensitivity, Read::enumIndex,
        [](QWidget& w) { return isoGroup(w, iso::IsoGroup::first); }},
    {"ISO upper limit", CellId::ISO, setting::ISOAutoHiLimit, Read::enumIndex,
        [](QWidget& w) { return isoGroup(w, iso::IsoGroup::second); }},
    {"ISO upper limit with flash", CellId::ISO, setting::FlashISOAutoHighLimit, Read::enumIndex,
        [](QWidget& w) { return isoGroup(w, iso::IsoGroup::flash); }},
    {"ISO lower limit", CellId::ISO, setting::ISOAutoShutterTime, Read::enumIndex,
        [](QWidget& w) { return isoGroup(w, iso::IsoGroup::lower); }},
    {"aperture", CellId::Aperture, setting::Aperture, Read::enumIndex, stepperOf<shutteraperture::ApertureVC>},
    {"shutter speed", CellId::ShutterSpeed, setting::ShutterSpeed, Read::enumIndex,
        stepperOf<shutteraperture::ShutterSpeedVC>},
    {"colour temperature", CellId::WhiteBalance, setting::WBTuneColorTempEx, Read::rangeIndex,
        [](QWidget& w) {
            auto* d = dynamic_cast<whitebalance::WhiteBalanceVC*>(&w);
            return d ? d->colourTemperature().display.stepper : nullptr;
        },
        10},
    {"green-magenta", CellId::WhiteBalance, setting::WBTuneColorAdjust, Read::rangeIndex,
        [](QWidget& w) {
            auto* d = dynamic_cast<whitebalance::WhiteBalanceVC*>(&w);
            return d ? d->greenMagenta().display.stepper : nullptr;
        },
        1},
    {"exposure compensation", CellId::ExposureCompensation, setting::ExposureComp, Read::rangeIndex,
        stepperOf<settingpane::ExposureAdjVC>},
};

enum class Close { secondClick, anotherDialog };

class GridPendingWrites : public GridOnTheCamera, public ::testing::WithParamInterface<Close> {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openGrid());
        // The dialogs' refresh asks the camera's capabilities, as the program lets it.
        appServices.capabilityOf = [this](std::int32_t n) { return controller->mapCapValue(n); };
        appServices.capabilities
            = [this](std::int32_t cap, std::uint32_t bit) { return controller->CheckCapability(cap, bit); };
        // Automatic ISO off, for its box to turn on; the colour temperature's
        // white balance, so that its two sliders show.
        ASSERT_TRUE(controller->setBoolCapability(setting::IsoControl, false)) << log();
        std::vector<std::string> modes;
        controller->getEnumCapability(setting::WBMode, &modes);
        const auto kelvin = std::find(modes.begin(), modes.end(), "Color Temperature");
        ASSERT_NE(kelvin, modes.end());
        ASSERT_TRUE(controller->setEnumCapability(setting::WBMode, std::int32_t(kelvin - modes.begin()))) << log();
        ASSERT_TRUE(syncApplied([this](auto done) { halvo->getEnumCapabilityForCurrentDevice(camera, done); })) << log();
    }
    std::int64_t cameraValue(const Case& c)
    {
        switch (c.read) {
        case Read::enumIndex: {
            std::vector<std::string> titles;
            return controller->getEnumCapability(c.setting, &titles);
        }
        case Read::rangeIndex:
            return controller->getRangeCapability(c.setting).ulValueIndex;
        case Read::boolean:
            return controller->getBoolCapability(c.setting) == 1 ? 1 : 0;
        }
        return -1;
    }
    void press(CellId id)
    {
        auto* button = cell(id);
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->look().enabled);
        pane->controller().sectionAction(button->look().section, button->look().item);
    }
};

} // namespace

TEST_P(GridPendingWrites, AChangeWaitingForItsPauseReachesTheCameraWhenThePauseRunsOutAfterTheDialogWent)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(press(c.cell));
        ASSERT_TRUE(pane->controller().detachedWindowControllerLoaded());
        QWidget* dialog = pane->controller().detachedWindowController().content();
        ASSERT_TRUE(dialog);
        const std::int64_t before = cameraValue(c);
        if (c.stepper && c.valueStep > 0) {
            RangeStepperView* stepper = c.stepper(*dialog);
            ASSERT_TRUE(stepper);
            auto& slider = stepper->slider();
            ASSERT_LT(slider.minValue(), slider.maxValue()) << "the slider shows no range of the camera";
            const double v = slider.value();
            slider.setValue(v + c.valueStep <= slider.maxValue() ? v + c.valueStep : v - c.valueStep);
            slider.sendAction();
        } else if (c.stepper) {
            RangeStepperView* stepper = c.stepper(*dialog);
            ASSERT_TRUE(stepper);
            const auto at = stepper->sliderPosition();
            ASSERT_TRUE(at) << "the slider shows no value of the camera";
            const int count = int(stepper->slider().maxValue()) + 1;
            ASSERT_GT(count, 1);
            stepper->sliderChanged(*at + 1 < count ? *at + 1 : *at - 1);
            // The compensation dialog waits on its own pause (its pointer writes at once).
            auto* comp = dynamic_cast<settingpane::ExposureAdjVC*>(dialog);
            ASSERT_TRUE(comp ? comp->pause().pending() : stepper->debounce().pending());
        } else {
            auto* iso = dynamic_cast<iso::ISOVC*>(dialog);
            ASSERT_TRUE(iso);
            iso->checkBox().sendAction();
            ASSERT_TRUE(iso->autoDebounce().pending());
        }
        const auto moved = std::chrono::steady_clock::now();
        EXPECT_EQ(cameraValue(c), before) << "written before its pause";
        ASSERT_TRUE(dialog->isVisible()) << "the dialog went before it was closed";
        if (GetParam() == Close::secondClick) {
            ASSERT_NO_FATAL_FAILURE(press(c.cell));
            EXPECT_FALSE(pane->controller().detachedWindowController().hasContent());
        } else {
            ASSERT_NO_FATAL_FAILURE(press(CellId::AELock));
            EXPECT_NE(pane->controller().detachedWindowController().content(), dialog);
        }
        // Looked at while the pause still runs (on a slow run it may not).
        pumpUntil([] { return false; }, 300ms);
        if (std::chrono::steady_clock::now() - moved < 700ms) {
            EXPECT_EQ(cameraValue(c), before) << "written before its pause ran out";
        }
        EXPECT_TRUE(pumpUntil([&] { return cameraValue(c) != before; }, 10s)) << log();
        if (GetParam() == Close::anotherDialog) {
            ASSERT_NO_FATAL_FAILURE(press(CellId::AELock));
        }
        // Its read-back is in before the next case moves on.
        pumpUntil([] { return false; }, 300ms);
    }
}

INSTANTIATE_TEST_SUITE_P(Closes, GridPendingWrites, ::testing::Values(Close::secondClick, Close::anotherDialog));
