// The skin tone balance dialog on the frame: a mode row writes the mode and
// reads that mode's data set, an arrow sends the whole data set with its
// undo entry, the ends and off-scale values offer no arrow; drawn at 100 %
// and 150 %.
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/panes/specialshooting/view/SkinToneBalanceVC.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../shared/FakeAppDelegate.h"
#include "DrawBothSizes.h"
#include "../settingpane/ArrowLookCheck.h"
#include "../settingpane/DialogTestBench.h"
#include "../settingpane/LanguageTexts.h"
#include "../settingpane/TestClock.h"

#include "app/model/SettingNumbers.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/notify/NotificationCenter.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace solvane;
using namespace solvane::settingpane;
using bridge::HVSkinToneBalanceDataSet;

namespace {

class SkinToneView : public QtAppSuite {
protected:
    SkinToneView()
    {
        auto& d = bench.model->edit();
        d.colour().skinToneBalanceArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"Off", "Mode1", "Mode2", "Mode3"});
        d.colour().skinToneBalanceCurrentIndex = 1;
        d.colour().skinToneBalanceDataSet = {0, 0, 0, 4, 0}; // read back without its mode
        bench.camera.values[bridge::setting::SkinToneBalance] = 1;
        bench.camera.lists[bridge::setting::SkinToneBalance] = {"Off", "Mode1", "Mode2", "Mode3"};
        // The road's step, run at once: work, then what follows on the main thread.
        settingpanetest::fakeCamera(bench.context).steps = [this](solvane::camera::RoadItem item) {
            auto& step = std::get<solvane::camera::Step>(item);
            steps.push_back(step.setting);
            if (const auto done = step.run(bench.camera))
                done();
            return true;
        };
    }
    // The camera keeps what it is sent.
    struct Host : SkinToneHost {
        explicit Host(SkinToneView& t) : t(t) { }
        void registerUndo(const HVSkinToneBalanceDataSet& before) override { t.undo.push_back(before); }
        bool writeDataSet(solvane::camera::CameraWriter&, const HVSkinToneBalanceDataSet& s) override
        {
            t.written.push_back(s);
            t.cameraSet = s;
            return true;
        }
        HVSkinToneBalanceDataSet readDataSet(solvane::camera::CameraWriter&, std::uint32_t mode) override
        {
            t.readModes.push_back(mode);
            return t.cameraSet;
        }
        SkinToneView& t;
    };
    // The road's steps kept in `held` instead of run; gives back the runner.
    std::function<bool(solvane::camera::RoadItem)> holdRoad(std::vector<solvane::camera::RoadItem>& held)
    {
        auto& fake = settingpanetest::fakeCamera(bench.context);
        auto runAtOnce = fake.steps;
        fake.steps = [&held](solvane::camera::RoadItem item) {
            held.push_back(std::move(item));
            return true;
        };
        return runAtOnce;
    }
    std::unique_ptr<SkinToneBalanceVC> open(bool big = false)
    {
        return makeSettingDialog<SkinToneBalanceVC>(layoutName(skinToneBalanceDialog(), big), bench.context, host, clock);
    }
    FakeAppDelegate appDelegateDouble;
    settingpanetest::DialogTestBench bench;
    settingpanetest::TestClock clock;
    std::shared_ptr<Host> host = std::make_shared<Host>(*this);
    HVSkinToneBalanceDataSet cameraSet {0, 2, -2, 1, 0};
    // The camera keeps what it is sent.
    std::vector<std::int32_t> steps;
    std::vector<HVSkinToneBalanceDataSet> undo, written;
    std::vector<std::uint32_t> readModes;
};

TEST_F(SkinToneView, AnArrowSendsTheWholeDataSetWithItsUndo)
{
    auto d = open();
    EXPECT_EQ(d->modeRows().rowCount(), 4u);
    EXPECT_FALSE(d->skinToneView().isHidden());
    EXPECT_EQ(d->hueValueLabel().text(), "Y2.0");
    EXPECT_TRUE(d->hueStepper().slider().isDrawNOTickMark);
    EXPECT_TRUE(d->brightnessStepper().slider().isDrawNOTickMark);
    // Hue 2.0 is position 10: a double step right would leave the scale.
    EXPECT_FALSE(d->hueStepper().arrow(StepperArrow::rightDouble).isEnabled());
    EXPECT_TRUE(d->hueStepper().arrow(StepperArrow::right).isEnabled());

    d->hueStepper().arrowPressed(StepperArrow::right);
    ASSERT_EQ(written.size(), 1u);
    // Written for the current mode, whatever mode the set was read with.
    EXPECT_EQ(written[0], (HVSkinToneBalanceDataSet {0, 1, 0, 5, 0}));
    EXPECT_EQ(undo, (std::vector<HVSkinToneBalanceDataSet> {{0, 0, 0, 4, 0}}));
    EXPECT_EQ(steps, std::vector<std::int32_t> {bridge::setting::SkinToneBalanceDataSet});
    // What the camera read back is what the dialog shows.
    EXPECT_EQ(readModes, std::vector<std::uint32_t> {1});
    EXPECT_EQ(bench.model->colour().skinToneBalanceDataSet.lHue, 5);
    EXPECT_EQ(d->hueValueLabel().text(), "Y2.5");

    // A brightness at the lower end offers no left arrow and sends nothing.
    bench.model->edit().colour().skinToneBalanceDataSet.lBrightness = -6;
    d->updateUI();
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(2));
    EXPECT_FALSE(d->brightnessStepper().arrow(StepperArrow::left).isEnabled());
    d->brightnessStepper().arrowPressed(StepperArrow::left);
    EXPECT_EQ(written.size(), 1u);

    // An off-scale hue, shown as stored, puts the knob at the scale's start
    // and lies in none of the arrows' ranges: all four are off. The
    // brightness beside it keeps its arrows.
    bench.model->edit().colour().skinToneBalanceDataSet.lHue = 8;
    d->updateUI();
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(2));
    EXPECT_EQ(d->hueValueLabel().text(), "Y4.0");
    EXPECT_EQ(d->hueStepper().sliderPosition(), 0);
    for (StepperArrow a : kStepperArrows)
        EXPECT_FALSE(d->hueStepper().arrow(a).isEnabled());
    EXPECT_TRUE(d->brightnessStepper().arrow(StepperArrow::right).isEnabled());
}

// A camera with no current mode still shows the scales: a step is sent as
// the set stands, with its undo entry, and there is no mode to read back.
TEST_F(SkinToneView, WithoutACurrentModeAStepIsSentAsTheSetStands)
{
    bench.model->edit().colour().skinToneBalanceCurrentIndex = -1;
    auto d = open();
    ASSERT_FALSE(d->skinToneView().isHidden());
    d->hueStepper().arrowPressed(StepperArrow::right);
    EXPECT_EQ(written, (std::vector<HVSkinToneBalanceDataSet> {{0, 0, 0, 5, 0}}));
    EXPECT_EQ(undo.size(), 1u);
    EXPECT_TRUE(readModes.empty());
}

// Undo of hue or brightness comes with its own notification: the dialog
// redraws from the record the menu read back and tells the others.
TEST_F(SkinToneView, UndoOfTheDataSetRedrawsAndPosts)
{
    auto d = open();
    d->show();
    int posted = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto id = center.addObserver(std::string(Constants::updateUINotif), nullptr,
        [&](const platform::Notification&) { ++posted; });
    bench.model->edit().colour().skinToneBalanceDataSet.lHue = 6;
    center.post(std::string(Constants::undoSkinToneBlanceDataSetNotif));
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(2));
    center.removeObserver(id);
    EXPECT_EQ(d->hueValueLabel().text(), "Y3.0");
    EXPECT_EQ(posted, 1);
}

// The sliders wait for no pause: each move sends the data set with its own undo entry.
TEST_F(SkinToneView, EachSliderMoveSendsTheDataSetAtOnce)
{
    auto d = open();
    // The values shown wait for the camera's answer, the knob alone moves.
    std::vector<solvane::camera::RoadItem> held;
    auto& fake = settingpanetest::fakeCamera(bench.context);
    const auto runAtOnce = holdRoad(held);
    const std::string hue = d->hueValueLabel().text(), brightness = d->brightnessValueLabel().text();
    d->hueStepper().sliderChanged(11);
    d->brightnessStepper().sliderChanged(4);
    EXPECT_EQ(d->hueValueLabel().text(), hue);
    EXPECT_EQ(d->brightnessValueLabel().text(), brightness);
    ASSERT_EQ(held.size(), 2u);
    fake.steps = runAtOnce;
    d->hueStepper().sliderChanged(11);
    ASSERT_EQ(written.size(), 1u) << "written before any pause";
    EXPECT_EQ(written[0].lHue, 5);
    d->brightnessStepper().sliderChanged(4);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1].lBrightness, -2);
    EXPECT_EQ(undo.size(), 2u);
    clock.advanceTo(std::chrono::seconds(2));
    EXPECT_EQ(written.size(), 2u) << "the pause writes nothing more";
}

// Until the refresh after the camera's answer the arrows stay as the last
// refresh showed them: neither an arrow's press nor a drag moves them.
TEST_F(SkinToneView, TheArrowsWaitForTheRefreshAfterTheCamerasAnswer)
{
    auto d = open();
    std::vector<solvane::camera::RoadItem> held;
    auto& fake = settingpanetest::fakeCamera(bench.context);
    const auto runAtOnce = holdRoad(held);
    // Hue 2.0, position 10: no double step right, a single one.
    const auto expectArrowsAtTen = [&](const char* after) {
        EXPECT_FALSE(d->hueStepper().arrow(StepperArrow::rightDouble).isEnabled()) << after;
        EXPECT_TRUE(d->hueStepper().arrow(StepperArrow::right).isEnabled()) << after;
    };
    expectArrowsAtTen("the opening");
    d->hueStepper().arrowPressed(StepperArrow::left);
    expectArrowsAtTen("a press on the left arrow");
    d->hueStepper().sliderChanged(12);
    expectArrowsAtTen("a drag to the end");
    // Brightness 0 at the middle: a drag to its start leaves its arrows on.
    d->brightnessStepper().sliderChanged(0);
    EXPECT_TRUE(d->brightnessStepper().arrow(StepperArrow::left).isEnabled());
    ASSERT_EQ(held.size(), 3u);
    fake.steps = runAtOnce;
    for (auto& item : held)
        fake.steps(std::move(item));
    bench.settleAfter(0);
    EXPECT_EQ(bench.model->colour().skinToneBalanceDataSet.lHue, 6);
    EXPECT_FALSE(d->hueStepper().arrow(StepperArrow::right).isEnabled()) << "the refresh after the answer";
    EXPECT_FALSE(d->brightnessStepper().arrow(StepperArrow::left).isEnabled());
}

TEST_F(SkinToneView, AModeRowWritesTheModeAndReadsItsDataSet)
{
    auto d = open();
    bench.camera.values[bridge::setting::SkinToneBalance] = 1;
    d->modeRows().cell(2).radioButton->sendAction();
    bench.settleAfter(2);
    EXPECT_EQ(bench.camera.log().at(0), "enum 96=2");
    EXPECT_EQ(bench.model->colour().skinToneBalanceCurrentIndex, 2);
    EXPECT_EQ(readModes, std::vector<std::uint32_t> {2});
    EXPECT_EQ(bench.model->colour().skinToneBalanceDataSet, cameraSet);
    EXPECT_EQ(bench.takeUndoValue(), 1);

    // Off hides the hue and brightness.
    d->modeRows().cell(0).radioButton->sendAction();
    bench.settleAfter(4);
    EXPECT_EQ(bench.model->colour().skinToneBalanceCurrentIndex, 0);
    EXPECT_TRUE(d->skinToneView().isHidden());
    EXPECT_EQ(readModes.size(), 1u); // Off has no data set
}

// The new mode's data set comes with the mode's write, only when the camera
// took it, and one refresh follows; a row drawn before the camera's list
// shrank is written as it stands.
TEST_F(SkinToneView, AModeAndItsDataSetEndInOneRefresh)
{
    auto d = open();
    // A step on the road posts after it, as the application's road does.
    settingpanetest::fakeCamera(bench.context).steps = [this](solvane::camera::RoadItem item) {
        auto& step = std::get<solvane::camera::Step>(item);
        steps.push_back(step.setting);
        if (const auto done = step.run(bench.camera))
            done();
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
        return true;
    };
    int posted = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto id = center.addObserver(std::string(Constants::updateUINotif), nullptr,
        [&](const platform::Notification&) { ++posted; });
    d->modeRows().cell(3).radioButton->sendAction();
    bench.settleAfter(2);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(readModes, std::vector<std::uint32_t> {3});
    EXPECT_EQ(bench.model->colour().skinToneBalanceDataSet, cameraSet);

    bench.camera.accept = false;
    d->modeRows().cell(2).radioButton->sendAction();
    bench.settleAfter(3);
    EXPECT_EQ(readModes.size(), 1u) << "a refused mode reads nothing back";

    bench.camera.accept = true;
    bench.model->edit().colour().skinToneBalanceArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"Off", "Mode1"});
    d->modeRows().cell(3).radioButton->sendAction();
    bench.settleAfter(5);
    center.removeObserver(id);
    const auto log = bench.camera.log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "enum 96=3"), 2);
}

// The hue slider runs over its colour image at the display size; the
// brightness slider keeps the plain bar.
TEST_F(SkinToneView, TheHueBarIsTheColourImageOfTheDisplaySize)
{
    for (bool big : {false, true}) {
        SCOPED_TRACE(big);
        appDelegateDouble.view150 = big;
        auto d = open(big);
        EXPECT_EQ(d->hueStepper().slider().barColor,
            big ? Palette::ColorSlider_PortaitImage_150() : Palette::ColorSlider_PortaitImage());
        EXPECT_EQ(d->brightnessStepper().slider().barColor, Palette::Normal_Slider());
    }
}

// Drawn with corners of radius 2.
TEST_F(SkinToneView, TheArrowsAreDrawnStyled)
{
    auto d = open();
    d->show();
    for (RangeStepperView* s : {&d->hueStepper(), &d->brightnessStepper()})
        settingpanetest::expectStyledArrows(*s, 2);
}

// The eight arrows look as the range dialogs' do: the cell's own
// background, a hover colour over it, the pressed image at the display size,
// and every refresh puts a pressed arrow back off.
TEST_F(SkinToneView, TheArrowsHoverShowTheirPressedImageAndEveryRefreshPutsThemOff)
{
    for (bool big : {false, true}) {
        SCOPED_TRACE(big);
        appDelegateDouble.view150 = big;
        auto d = open(big);
        d->show();
        for (RangeStepperView* s : {&d->hueStepper(), &d->brightnessStepper()}) {
            for (StepperArrow a : kStepperArrows) {
                NSButton_Hover& b = s->arrow(a);
                EXPECT_EQ(b.behaviour().pressedBackgroundImage, sizedImage(arrowImages(a).pressed, big));
                EXPECT_EQ(b.background(), Palette::buttonNormalColor());
                b.setOn(true);
            }
            NSButton_Hover& right = s->arrow(StepperArrow::right);
            ASSERT_TRUE(right.isEnabled());
            right.behaviour().mouseEntered();
            EXPECT_EQ(right.background(), Palette::buttonhoverColor());
            right.behaviour().mouseExited();
            EXPECT_EQ(right.background(), Palette::buttonNormalColor());
        }
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
        bench.settleAfter(0);
        for (RangeStepperView* s : {&d->hueStepper(), &d->brightnessStepper()})
            for (StepperArrow a : kStepperArrows)
                EXPECT_FALSE(s->arrow(a).isOn());
    }
}

TEST_F(SkinToneView, Screens)
{
    settingpanetest::fakeCamera(bench.context).texts = settingpanetest::languageFileTexts();
    drawBothSizes<SkinToneBalanceVC>([this](bool big) { return open(big); });
}

} // namespace
