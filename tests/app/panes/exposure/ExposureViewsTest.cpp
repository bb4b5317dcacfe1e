// The exposure-compensation and metering-mode dialogs over a plain road to a
// logging camera: what each shows, what each press writes, and both drawn at
// 100 % and 150 % into build/screens/.
#include "../settingpane/ArrowLookCheck.h"
#include "../settingpane/DialogCameraDouble.h"
#include "../settingpane/WriteRoadHostDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/panes/exposure/view/ExposureAdjVC.h"
#include "app/panes/exposure/view/ExposureModeVC.h"
#include "app/panes/exposure/view/MeteringModeVC.h"
#include "app/panes/exposure/view/ShadowBoostVC.h"

#include "app/bridge/AppController.h"
#include "app/model/RangeSteps.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"
#include "app/utilities/UndoRedoStacks.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/CapturedLog.h"
#include "../../shared/FakeAppDelegate.h"
#include "../settingpane/FakeSettingCamera.h"
#include "../settingpane/LanguageTexts.h"
#include "../settingpane/TestClock.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <future>

using namespace std::chrono_literals;
using namespace solvane::settingpane;
using namespace solvane::camera;
using solvane::bridge::DeviceDetails;
using solvane::bridge::HvTROVRange;
using solvane::utilities::ChangeRecord;
using solvane::utilities::UndoRedoStacks;

namespace {

std::size_t outputLines(const CapturedLog& log, std::string_view text)
{
    return std::size_t(std::count(log.lines.begin(), log.lines.end(),
        std::pair(solvane::applog::Level::output, std::string(text))));
}

HvTROVRange compRange(std::int32_t index)
{
    HvTROVRange r;
    r.rangeLower = -5;
    r.rangeUpper = 5;
    r.ulSteps = 31;
    r.ulValueIndex = index;
    r.currValue = solvane::bridge::rangeStepValue(r, index);
    return r;
}

class ExposureViews : public QtAppSuite {
protected:
    ExposureViews()
    {
        settingpanetest::fakeCamera(context).modelOf = [this] { return model; };
        settingpanetest::fakeCamera(context).capabilityOf = [](std::int32_t n) { return solvane::bridge::AppController::mapCapValueFor(n, false); };
        settingpanetest::fakeCamera(context).settable = [](std::int64_t) { return true; };
        settingpanetest::fakeCamera(context).inMovie = [] { return false; };
        settingpanetest::fakeCamera(context).submits = [this](SettingWrite w) { road.submit(std::move(w)); };
        settingpanetest::fakeCamera(context).keepsUndo = [this](std::int32_t s, std::any v, const std::string& n) {
            stacks.clearRedoStack();
            stacks.registerUndoRedo(s, std::move(v), n);
        };
        updates = center().addObserver(
            std::string(Constants::updateUINotif), nullptr, [this](const platform::Notification&) { ++posted; });
    }
    // The road's items and hand-backs read this fixture: they run before it goes.
    ~ExposureViews() override
    {
        settingpanetest::settleRoad(road);
        center().removeObserver(updates);
    }

    std::shared_ptr<RoadHost> hostOfThis()
    {
        return settingpanetest::roadHost([this] { return model; }, [this](std::int32_t e) {
            usage.push_back(e);
            countedAt.push_back(camera.log().size());
        });
    }
    static platform::NotificationCenter& center() { return platform::NotificationCenter::defaultCenter(); }
    void runUntilPosted(int n)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (posted < n && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(10ms);
        ASSERT_EQ(posted, n);
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(1ms);
    }
    void setComp(std::int32_t index)
    {
        model->edit().exposure().exposureComp = compRange(index);
        camera.ranges[14] = compRange(index);
    }
    // The compensation dialog shown at `index`, its opening write-back done.
    std::unique_ptr<ExposureAdjVC> openCompensationAt(std::int32_t index)
    {
        setComp(index);
        auto d = std::make_unique<ExposureAdjVC>("ExposureAdjVC", context, clock);
        d->load();
        d->show();
        runUntilPosted(1);
        posted = 0;
        return d;
    }
    ChangeRecord takeUndo()
    {
        auto e = stacks.takeUndo();
        return e && std::holds_alternative<ChangeRecord>(*e) ? std::get<ChangeRecord>(*e) : ChangeRecord {-1, {}, ""};
    }

    FakeAppDelegate appDelegateDouble;
    settingpanetest::FakeCamera camera;
    settingpanetest::TestClock clock;
    UndoRedoStacks stacks;
    UndoListsOf<UndoRedoStacks> undoLists {stacks};
    std::vector<std::int32_t> usage;
    // The camera calls made before each count.
    std::vector<std::size_t> countedAt;
    std::shared_ptr<DeviceDetails> model = std::make_shared<DeviceDetails>();
    CameraRoad road {&camera, &undoLists, hostOfThis(), "test camera"};
    DialogContext context = settingpanetest::fakeContext();
    int posted = 0;
    platform::NotificationCenter::ObserverId updates {};
};

// Two quick clicks before the camera's first answer both aim from the
// model's index (the flash compensation's dialog is this one): the camera is
// written the same step twice, and the knob waits for its answer.
TEST_F(ExposureViews, TwoQuickCompensationClicksBothAimFromTheModelsIndex)
{
    auto d = openCompensationAt(15);
    camera.holdNextWrite();
    d->stepper().arrow(StepperArrow::right).sendAction();
    ASSERT_TRUE(camera.heldWriteStarted());
    d->stepper().arrow(StepperArrow::right).sendAction();
    EXPECT_EQ(d->stepper().slider().value(), 15);
    camera.releaseWrite();
    runUntilPosted(2);
    const auto log = camera.log();
    EXPECT_EQ(std::vector<std::string>(log.begin() + 2, log.end()),
        (std::vector<std::string> {"range 14=16", "getRange 14", "range 14=16", "getRange 14"}));
    EXPECT_EQ(model->exposure().exposureComp.ulValueIndex, 16);
    EXPECT_EQ(d->stepper().slider().value(), 16);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 16);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 15);
}

TEST_F(ExposureViews, CompensationShowsTheRangeAndArrowsWriteOneStepEach)
{
    setComp(15);
    ExposureAdjVC d("ExposureAdjVC", context, clock);
    d.load();
    d.show();
    EXPECT_EQ(d.valueLabel().text(), "0.0");
    EXPECT_EQ(d.minValueLabel().text(), "-5.0");
    EXPECT_EQ(d.maxValueLabel().text(), "+5.0");
    EXPECT_EQ(d.stepper().slider().maxValue(), 30);
    EXPECT_EQ(d.stepper().slider().value(), 15);
    EXPECT_EQ(d.stepper().slider().tickZeroSteps, 15);
    EXPECT_EQ(d.stepper().slider().tickSteps, 2);
    EXPECT_FALSE(d.zeroValueLabel().isHidden());
    // The appearance writes the camera's index back: no undo entry, nothing counted.
    runUntilPosted(1);
    ASSERT_EQ(camera.log().size(), 2u);
    EXPECT_EQ(camera.log()[0], "range 14=15");
    EXPECT_EQ(stacks.undoCount(), 0u);
    EXPECT_TRUE(usage.empty());
    posted = 0;

    d.stepper().arrow(StepperArrow::right).sendAction();
    runUntilPosted(1);
    ASSERT_EQ(camera.log().size(), 4u);
    EXPECT_EQ(camera.log()[2], "range 14=16");
    EXPECT_EQ(model->exposure().exposureComp.ulValueIndex, 16);
    EXPECT_EQ(d.valueLabel().text(), "+0.3");
    EXPECT_EQ(usage, (std::vector<std::int32_t> {kExposureCompUsageEvent}));
    const ChangeRecord entry = takeUndo();
    EXPECT_EQ(entry.Cap, 14);
    EXPECT_EQ(std::any_cast<std::int32_t>(entry.Value), 15);
    EXPECT_EQ(entry.notificationName, Constants::undoExAdjNotif);

    // Near the lower end three steps down would leave the range: the double
    // arrow is off and a click on it writes nothing.
    setComp(1);
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(2);
    EXPECT_FALSE(d.stepper().arrow(StepperArrow::leftDouble).isEnabled());
    EXPECT_TRUE(d.stepper().arrow(StepperArrow::left).isEnabled());
    d.stepper().arrowPressed(StepperArrow::leftDouble);
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(5ms);
    EXPECT_EQ(camera.log().size(), 4u);

    // No range: dashes, a disabled slider with eleven ticks, no arrow; the
    // arrows keep the alpha they had (the left one was usable).
    ASSERT_EQ(d.stepper().arrow(StepperArrow::left).graphicsEffect(), nullptr);
    model->edit().exposure().exposureComp = HvTROVRange {};
    model->edit().exposure().exposureComp.ulSteps = 0;
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(3);
    EXPECT_EQ(d.valueLabel().text(), "-");
    EXPECT_EQ(d.stepper().slider().numberOfTickMarks(), 11);
    EXPECT_FALSE(d.stepper().slider().isEnabled());
    for (StepperArrow a : kStepperArrows)
        EXPECT_FALSE(d.stepper().arrow(a).isEnabled());
    EXPECT_EQ(d.stepper().arrow(StepperArrow::left).graphicsEffect(), nullptr) << "alpha 1.0 kept";
}

// "+E" and then the dialog at once, the step still on the road: the opening
// write-back writes what the camera holds in its own turn, so the step stays.
// The arrows are styled (the flash compensation dialog is this one with its
// own setting), and a refresh puts a pressed arrow back off.
TEST_F(ExposureViews, TheArrowsAreStyledAndARefreshPutsThemOff)
{
    setComp(15);
    ExposureAdjVC d("ExposureAdjVC", context, clock);
    d.load();
    d.show();
    runUntilPosted(1);
    d.stepper().arrow(StepperArrow::left).setOn(true);
    d.updateUI();
    runUntilPosted(1);
    settingpanetest::expectStyledArrows(d.stepper(), 2);
}

TEST_F(ExposureViews, OpeningRightAfterAStepKeepsTheStep)
{
    setComp(15);
    std::promise<void> release;
    road.submit(Work {-1, [held = release.get_future().share()] { held.wait(); }});
    SettingWrite step;
    step.setting = 14;
    step.kind = ValueKind::rangeIndex;
    step.value = 16;
    step.undoNotification = std::string(Constants::undoExAdjNotif);
    step.reads = {exposureCompDialog().reads.front()};
    road.submit(std::move(step));
    ExposureAdjVC d("ExposureAdjVC", context, clock);
    d.load();
    d.show(); // the model still holds 15
    release.set_value();
    runUntilPosted(2);
    EXPECT_EQ(camera.ranges[14].ulValueIndex, 16);
    EXPECT_EQ(model->exposure().exposureComp.ulValueIndex, 16);
    EXPECT_EQ(d.stepper().slider().value(), 16);
    ASSERT_EQ(stacks.undoCount(), 1u);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 15);
}

// Shown again after the model changed while it was hidden, the dialog shows
// the model's value at once, before its write-back is answered.
TEST_F(ExposureViews, EachAppearanceShowsTheModelsValueAtOnce)
{
    auto d = openCompensationAt(15);
    d->hide();
    setComp(20);
    d->show();
    EXPECT_EQ(d->valueLabel().text(), "+1.7");
    EXPECT_EQ(d->stepper().slider().value(), 20);
    runUntilPosted(1);
    EXPECT_EQ(camera.log().at(camera.log().size() - 2), "range 14=20");
}

// The pointer held on the slider writes every step at once, each with its
// undo entry; the model and the texts wait for the camera's answer, and no
// write waits for the pause.
TEST_F(ExposureViews, APointerDragWritesEachStepAtOnce)
{
    setComp(15);
    ExposureAdjVC d("ExposureAdjVC", context, clock);
    d.load();
    d.show();
    runUntilPosted(1);
    posted = 0;
    const std::size_t opened = camera.log().size();
    auto& slider = d.stepper().slider();
    const QPointF middle(slider.width() / 2.0, slider.height() / 2.0);
    const auto button = [&](QEvent::Type type) {
        QMouseEvent e(type, middle, slider.mapToGlobal(middle), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&slider, &e);
    };
    const CapturedLog log;
    const std::string shown = d.valueLabel().text();
    button(QEvent::MouseButtonPress); // the press itself moves nothing: the knob stands there
    for (std::int32_t p : {16, 17})
        d.stepper().sliderChanged(p);
    button(QEvent::MouseButtonRelease);
    EXPECT_EQ(model->exposure().exposureComp.ulValueIndex, 15);
    EXPECT_EQ(d.valueLabel().text(), shown);
    EXPECT_EQ(outputLines(log, "Normal--- Slider"), 2u);
    EXPECT_EQ(outputLines(log, "ScrollWheel--- Slider"), 0u);
    runUntilPosted(2);
    ASSERT_GE(camera.log().size(), opened + 4);
    EXPECT_EQ(camera.log()[camera.log().size() - 2], "range 14=17");
    EXPECT_EQ(stacks.undoCount(), 2u);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 16);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 15);
    EXPECT_EQ(model->exposure().exposureComp.ulValueIndex, 17);
    EXPECT_NE(d.valueLabel().text(), shown);
    const std::size_t written = camera.log().size();
    clock.advanceTo(clock.now() + 2s);
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(5ms);
    EXPECT_EQ(camera.log().size(), written) << "a pointer write also waited for the pause";
}

// The compensation slider stops only on its ticks: a pointer dragged pixel
// by pixel across part of a stop leaves the knob on a tick, and only the
// stop it reaches is written, with one undo entry.
TEST_F(ExposureViews, APointerDragStopsOnTicksAndWritesEachStopOnce)
{
    setComp(15);
    ExposureAdjVC d("ExposureAdjVC", context, clock);
    d.load();
    d.show();
    runUntilPosted(1);
    stacks.clearAll();
    const std::size_t opened = camera.log().size();
    auto& slider = d.stepper().slider();
    EXPECT_TRUE(slider.allowsTickMarkValuesOnly());
    const double knob = slider.knobRectForValue().origin.x + slider.knobThickness() / 2;
    const auto mouse = [&](QEvent::Type type, double x) {
        const QPointF at(x, slider.height() / 2.0);
        QMouseEvent e(type, at, slider.mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&slider, &e);
    };
    // A stop is about 6.8 px wide here: 10 px go one and a half stops on.
    mouse(QEvent::MouseButtonPress, knob);
    for (int px = 1; px <= 10; ++px) {
        mouse(QEvent::MouseMove, knob + px);
        EXPECT_EQ(slider.value(), std::round(slider.value())) << px;
    }
    mouse(QEvent::MouseButtonRelease, knob + 10);
    EXPECT_EQ(slider.value(), 16);
    runUntilPosted(2);
    std::vector<std::string> written;
    for (std::size_t i = opened; i < camera.log().size(); ++i)
        if (camera.log()[i].rfind("range 14=", 0) == 0)
            written.push_back(camera.log()[i]);
    EXPECT_EQ(written, std::vector<std::string> {"range 14=16"});
    ASSERT_EQ(stacks.undoCount(), 1u);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 15);
}

// The menu's undo has written and re-read the camera before it notifies: the
// dialogs show the model and tell the others, writing nothing.
TEST_F(ExposureViews, UndoNotificationsRefreshFromTheModelAndWriteNothing)
{
    setComp(15);
    model->edit().colour().shadow_BoostArray
        = std::make_shared<solvane::bridge::TitleList>(std::vector<std::string> {"Off", "L_Low", "N_Normal"});
    model->edit().colour().shadow_BoostCurrentIndex = 0;
    ExposureAdjVC comp("ExposureAdjVC", context, clock);
    comp.load();
    comp.show();
    ShadowBoostVC boost("ShadowBoostVC", context);
    boost.load();
    boost.show();
    runUntilPosted(1); // the compensation's appearance wrote its index back
    posted = 0;
    const std::size_t opened = camera.log().size();
    setComp(20);
    model->edit().colour().shadow_BoostCurrentIndex = 2;
    center().post(std::string(Constants::undoExAdjNotif));
    runUntilPosted(1);
    EXPECT_EQ(comp.valueLabel().text(), "+1.7");
    center().post(std::string(Constants::undoShadow_Boost_Notif));
    runUntilPosted(2);
    EXPECT_TRUE(boost.list().cell(2).radioButton->isOn());
    EXPECT_EQ(camera.log().size(), opened);
}

// The menu posts the undo and then "UpdateUINotif" in one turn on the main
// thread: the dialog's undo handler waits for the next turn, after both.
TEST_F(ExposureViews, TheUndoHandlerRunsAfterTheMenusUpdateEvenOnTheMainThread)
{
    auto comp = openCompensationAt(15);
    const std::string before = comp->valueLabel().text();
    posted = 0;
    setComp(20);
    center().post(std::string(Constants::undoExAdjNotif));
    EXPECT_EQ(posted, 0) << "the handler posted in the undo's own turn";
    EXPECT_EQ(comp->valueLabel().text(), before);
    runUntilPosted(1);
    EXPECT_EQ(comp->valueLabel().text(), "+1.7");
}

// A wheel or key gesture: each step shows at once and leaves its own undo
// entry with the index before it; the camera gets the last step once, after
// the pause, with no entry of its own.
TEST_F(ExposureViews, ASliderGestureShowsEachStepUndoesStepByStepAndWritesItsLastOnce)
{
    auto dialog = openCompensationAt(15);
    ExposureAdjVC& d = *dialog;
    const std::size_t opened = camera.log().size();
    const CapturedLog log;
    for (std::int32_t p : {16, 17, 18}) {
        d.stepper().sliderChanged(p);
        clock.advanceTo(clock.now() + 300ms);
    }
    EXPECT_EQ(outputLines(log, "ScrollWheel--- Slider"), 3u);
    EXPECT_EQ(outputLines(log, "Normal--- Slider"), 0u);
    EXPECT_EQ(d.valueLabel().text(), "+1.0");
    EXPECT_EQ(camera.log().size(), opened);
    clock.advanceTo(clock.now() + 800ms);
    runUntilPosted(1);
    EXPECT_EQ(camera.log().at(opened), "range 14=18");
    ASSERT_EQ(stacks.undoCount(), 3u);
    for (std::int32_t before : {17, 16, 15}) {
        const ChangeRecord r = takeUndo();
        EXPECT_EQ(r.Cap, 14);
        EXPECT_EQ(std::any_cast<std::int32_t>(r.Value), before);
        EXPECT_EQ(r.notificationName, Constants::undoExAdjNotif);
    }
    EXPECT_EQ(usage.size(), 1u);
}

// A user's compensation step is counted before the camera is written,
// whatever it answers: the arrows' write and the wheel's after its pause.
TEST_F(ExposureViews, ACompensationStepIsCountedBeforeItsWrite)
{
    auto d = openCompensationAt(15);
    const std::size_t before = camera.log().size();
    d->stepper().arrow(StepperArrow::right).sendAction();
    runUntilPosted(1);
    ASSERT_EQ(countedAt.size(), 1u);
    EXPECT_EQ(countedAt[0], before);
    EXPECT_EQ(camera.log().at(before), "range 14=16");
}

// An arrow enabled by the value steps the index as it stands, also past the
// range's top (a record whose value and index disagree): the camera is
// asked and answers for it. A step down from an index that is not above 0
// sends nothing.
TEST_F(ExposureViews, AnArrowStepsTheIndexAsItStandsAlsoPastTheEnds)
{
    const struct {
        double value;
        std::int32_t index;
        StepperArrow arrow;
        const char* write;
    } cases[] = {
        {4.0, 31, StepperArrow::right, "range 14=32"},
        {-4.0, -1, StepperArrow::left, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto d = openCompensationAt(15);
        auto& r = model->edit().exposure().exposureComp;
        r = compRange(15);
        r.ulValueIndex = c.index;
        r.currValue = c.value;
        center().post(std::string(Constants::updateUINotif));
        runUntilPosted(1);
        ASSERT_TRUE(d->stepper().arrow(c.arrow).isEnabled());
        const std::size_t before = camera.log().size();
        posted = 0;
        d->stepper().arrow(c.arrow).sendAction();
        if (!c.write) {
            for (int i = 0; i < 5; ++i)
                platform::RunLoop::main().runOnce(2ms);
            EXPECT_EQ(camera.log().size(), before);
            continue;
        }
        runUntilPosted(1);
        ASSERT_GT(camera.log().size(), before);
        EXPECT_EQ(camera.log().at(before), c.write);
    }
}

// The single arrows go by the value, the double ones by the index; the knob
// stands at the index, one past the range at the slider's right end; a value
// past the range's top leaves the slider doing nothing.
TEST_F(ExposureViews, SingleArrowsByValueAndASliderPastTheTopDoesNothing)
{
    setComp(15);
    ExposureAdjVC d("ExposureAdjVC", context, clock);
    d.load();
    d.show();
    runUntilPosted(1);
    struct Case {
        const char* name;
        double value;
        std::int32_t index;
        ArrowStates states;
        std::int32_t knob;
    };
    const Case cases[] = {
        // The value at the top while the index says one step more is left.
        {"value at the top", 5.0, 29, {.left = true, .leftDouble = true, .right = false, .rightDouble = false}, 29},
        {"value at the bottom", -5.0, 1, {.left = false, .leftDouble = false, .right = true, .rightDouble = true}, 1},
        {"unknown value", std::nan(""), 15, {.left = false, .leftDouble = true, .right = false, .rightDouble = true}, 15},
        // An index past the range: each arrow is still judged.
        {"index past the range", 4.0, 31, {.left = true, .leftDouble = true, .right = true, .rightDouble = false}, 30},
    };
    for (const Case& c : cases) {
        auto& r = model->edit().exposure().exposureComp;
        r = compRange(c.index);
        r.currValue = c.value;
        posted = 0;
        center().post(std::string(Constants::updateUINotif));
        runUntilPosted(1);
        for (StepperArrow a : kStepperArrows)
            EXPECT_EQ(d.stepper().arrow(a).isEnabled(), c.states.enabled(a)) << c.name;
        EXPECT_EQ(d.stepper().slider().value(), c.knob) << c.name;
    }
    // From there the left arrow steps back into the range.
    const std::size_t pressed = camera.log().size();
    posted = 0;
    d.stepper().arrowPressed(StepperArrow::left);
    runUntilPosted(1);
    ASSERT_GT(camera.log().size(), pressed);
    EXPECT_EQ(camera.log().at(pressed), "range 14=30");
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 31);
    auto& r = model->edit().exposure().exposureComp;
    r = compRange(15);
    r.currValue = 6.0;
    const std::size_t before = camera.log().size();
    d.stepper().sliderChanged(20);
    clock.advanceTo(clock.now() + 1s);
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(5ms);
    EXPECT_EQ(camera.log().size(), before);
    EXPECT_EQ(model->exposure().exposureComp.ulValueIndex, 15);
    EXPECT_EQ(stacks.undoCount(), 0u);
}

TEST_F(ExposureViews, MeteringMarksTheCurrentModeAndWritesTheClickedOne)
{
    model->edit().exposure().meteringModeArray
        = std::make_shared<solvane::bridge::TitleList>(std::vector<std::string> {"Matrix", "CenterWeighted", "Spot", "HighLight"});
    model->edit().exposure().meteringModeCurrentIndex = 2;
    camera.lists[49] = *model->exposure().meteringModeArray;
    settingpanetest::fakeCamera(context).texts = [](std::string_view key) { return key == "IDS_METERINGMODEVC_SPOT" ? "Spot" : std::string(key); };
    MeteringModeVC d("MeteringModeVC", context);
    d.load();
    d.show();
    ASSERT_EQ(d.grid().cellCount(), 4u);
    EXPECT_EQ(d.selected(), ListPosition {2});
    EXPECT_TRUE(d.grid().cellButton(2).isOn());
    EXPECT_EQ(d.grid().cellButton(2).imageName(), "black_spot_MeteringMode");
    EXPECT_EQ(d.grid().cellButton(0).imageName(), "matrix_MeteringMode");
    EXPECT_EQ(d.meteringModeTitleLabel().text(), "Spot");

    d.grid().cellButton(0).sendAction();
    runUntilPosted(1);
    EXPECT_EQ(camera.log().front(), "enum 49=0");
    EXPECT_EQ(d.selected(), ListPosition {0});
    EXPECT_TRUE(d.grid().cellButton(0).isOn());
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 2);
    EXPECT_TRUE(usage.empty());

    // A cell drawn before the list shrank is written as it stands: the camera answers for it.
    model->edit().exposure().meteringModeArray = std::make_shared<solvane::bridge::TitleList>(std::vector<std::string> {"Matrix"});
    d.cellAction(ListPosition {3});
    runUntilPosted(2);
    ASSERT_GE(camera.log().size(), 3u);
    EXPECT_EQ(camera.log().at(2), "enum 49=3");

    // An index past the end of the camera's list selects and names nothing.
    model->edit().exposure().meteringModeArray = std::make_shared<solvane::bridge::TitleList>(camera.lists[49]);
    model->edit().exposure().meteringModeCurrentIndex = 9;
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(3);
    EXPECT_EQ(d.selected(), std::nullopt);
    EXPECT_EQ(d.meteringModeTitleLabel().text(), "");

    // An empty list names the dialog.
    model->edit().exposure().meteringModeArray = std::make_shared<solvane::bridge::TitleList>();
    model->edit().exposure().meteringModeCurrentIndex = -1;
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(4);
    EXPECT_EQ(d.grid().cellCount(), 0u);
    EXPECT_EQ(d.meteringModeTitleLabel().text(), "IDS_METERINGMODEVC_TITLE");

    // A mode the table has no images for: a blank cell that still writes its index.
    model->edit().exposure().meteringModeArray
        = std::make_shared<solvane::bridge::TitleList>(std::vector<std::string> {"Matrix", "Unknown"});
    model->edit().exposure().meteringModeCurrentIndex = 1;
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(5);
    ASSERT_EQ(d.grid().cellCount(), 2u);
    EXPECT_FALSE(d.grid().cellButton(1).isHidden());
    EXPECT_EQ(d.grid().cellButton(1).title(), "");
    EXPECT_TRUE(d.grid().cellButton(1).isOn());
    EXPECT_EQ(d.meteringModeTitleLabel().text(), "");
    d.grid().cellButton(1).sendAction();
    runUntilPosted(6);
    EXPECT_EQ(camera.log().end()[-2], "enum 49=1");
}

TEST_F(ExposureViews, ShadowBoostRowsOfTheCamerasListAndAClick)
{
    model->edit().colour().shadow_BoostArray = std::make_shared<solvane::bridge::TitleList>(
        std::vector<std::string> {"Off", "L_Low", "N_Normal", "H_High", "H+_Extra high 1", "SPT_Same as photo"});
    model->edit().colour().shadow_BoostCurrentIndex = 5;
    camera.lists[72] = *model->colour().shadow_BoostArray;
    ShadowBoostVC d("ShadowBoostVC", context);
    d.load();
    d.show();
    EXPECT_TRUE(d.list().cell(5).radioButton->isOn());
    EXPECT_EQ(d.list().cell(4).radioButton->title(), "   IDS_SHADOW_BOOSTVC_EXTRAHIGH1");
    d.list().cell(1).radioButton->sendAction();
    runUntilPosted(1);
    EXPECT_EQ(camera.log().front(), "enum 72=1");
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 5);
    EXPECT_TRUE(d.list().cell(1).radioButton->isOn());
    EXPECT_TRUE(usage.empty());
}

// The radio-row dialogs are as wide as their title's natural width and 100
// more, at both sizes, though their rows alone would make them narrower: the
// window they show in draws the same title in its own bar. A longer title
// by side widens the dialog, a shorter one leaves it.
TEST_F(ExposureViews, RadioRowDialogsLeaveTheirTitleARoomOfAHundredBeside)
{
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    model->edit().colour().shadow_BoostArray
        = std::make_shared<solvane::bridge::TitleList>(std::vector<std::string> {"Off", "L_Low"});
    model->edit().colour().shadow_BoostCurrentIndex = 0;
    model->edit().colour().skinSofteningArray
        = std::make_shared<solvane::bridge::TitleList>(std::vector<std::string> {"Off", "L_Low"});
    model->edit().colour().skinSofteningCurrentIndex = 0;
    bool movie = false;
    settingpanetest::fakeCamera(context).inMovie = [&movie] { return movie; };
    using Make = std::unique_ptr<SettingDialogVC> (*)(const FrameParameters&, const std::string&, DialogContext);
    const std::pair<const FrameParameters&, Make> dialogs[] = {
        {shadowBoostDialog(), makeShadowBoostDialog}, {skinSofteningDialog(), makeSkinSofteningDialog}};
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        for (const auto& [row, make] : dialogs) {
            movie = false;
            auto d = make(row, layoutName(row, big), context);
            SCOPED_TRACE(d->nibName());
            d->adjustSize();
            d->show();
            const int title = d->titleLabel().sizeHint().width();
            ASSERT_GT(title, 0);
            EXPECT_GE(d->width(), title + 100);
            EXPECT_GE(d->titleLabel().width(), title);
            // The skin-softening heading names the side at each refresh.
            const int before = d->box().minimumWidth();
            d->titleLabel().setText("IDS");
            d->updateUI();
            for (int i = 0; i < 5; ++i)
                platform::RunLoop::main().runOnce(1ms);
            EXPECT_EQ(d->box().minimumWidth(), before) << "a shorter title narrowed the dialog";
        }
    }
}

// A Shadow Boost row whose title leaves less than 40 beside it widens the
// dialog to the row's origin, its width and 70; the rows never narrow it.
TEST_F(ExposureViews, ALongShadowBoostRowWidensTheDialogByItsRule)
{
    const std::string longText(60, 'W');
    settingpanetest::fakeCamera(context).texts = [&](std::string_view key) {
        return key == "IDS_SHADOW_BOOSTVC_H_HIGH" ? longText : std::string(key.substr(0, 3));
    };
    model->edit().colour().shadow_BoostArray
        = std::make_shared<solvane::bridge::TitleList>(std::vector<std::string> {"Off", "H_High"});
    model->edit().colour().shadow_BoostCurrentIndex = 0;
    ShadowBoostVC d("ShadowBoostVC", context);
    d.load();
    d.adjustSize();
    d.show();
    const NSButton_Hover& row = *d.list().cell(1).radioButton;
    const int x = row.mapTo(&d.box(), QPoint()).x();
    EXPECT_GE(d.box().minimumWidth(), x + row.sizeHint().width() + 70);
    const int wide = d.box().minimumWidth();
    model->edit().colour().shadow_BoostArray
        = std::make_shared<solvane::bridge::TitleList>(std::vector<std::string> {"Off"});
    d.updateUI();
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(1ms);
    EXPECT_EQ(d.list().rowCount(), 1u);
    EXPECT_EQ(d.box().minimumWidth(), wide);
}

// Shadow Boost and skin softening title every row alike, the marked one
// included: the normal button colour at 13 points (the button adds 5 at 150 %).
TEST_F(ExposureViews, RadioRowsTitleEveryRowInTheButtonColour)
{
    model->edit().colour().shadow_BoostArray
        = std::make_shared<solvane::bridge::TitleList>(std::vector<std::string> {"Off", "L_Low", "N_Normal"});
    model->edit().colour().shadow_BoostCurrentIndex = 1;
    model->edit().colour().skinSofteningArray
        = std::make_shared<solvane::bridge::TitleList>(std::vector<std::string> {"Off", "L_Low", "N_Normal", "H_High"});
    model->edit().colour().skinSofteningCurrentIndex = 2;
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        const std::pair<std::unique_ptr<SettingDialogVC>, std::size_t> dialogs[] = {
            {makeShadowBoostDialog(shadowBoostDialog(), layoutName(shadowBoostDialog(), big), context), 3},
            {makeSkinSofteningDialog(skinSofteningDialog(), layoutName(skinSofteningDialog(), big), context), 4}};
        for (const auto& [dialog, rows] : dialogs) {
            SCOPED_TRACE(dialog->nibName());
            const auto& list = static_cast<RadioListDialogVC&>(*dialog).list();
            ASSERT_EQ(list.rowCount(), rows);
            EXPECT_TRUE(list.cell(rows == 3 ? 1 : 2).radioButton->isOn());
            for (std::size_t i = 0; i < rows; ++i) {
                const NSButton_Hover& b = *list.cell(i).radioButton;
                EXPECT_EQ(b.titleColor(), Palette::buttonTextNormalColor()) << i;
                EXPECT_EQ(b.titleFontSize(), big ? 18 : 13) << i;
                EXPECT_EQ(b.imageName(), b.isOn() ? "radioOn" : "radioOff") << i;
            }
        }
        // The refresh the skin-softening loading queued runs while its dialog is there.
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(1ms);
    }
}

void setModes(DeviceDetails& m, settingpanetest::FakeCamera& camera, std::int32_t current)
{
    m.edit().exposure().exposureSettingsArray
        = std::make_shared<solvane::bridge::TitleList>(std::vector<std::string> {"P", "A", "S", "M", "U1", "Portrait"});
    m.edit().exposure().exposureSettingCurrentIndex = current;
    camera.lists[0] = *m.exposure().exposureSettingsArray;
    camera.values[0] = current;
}

// The menu's undo posts its entry with the setting's notification: the grid
// marks the entry's "Value" and posts one more refresh, also when the
// menu's read-back left the camera's index unreadable (the refresh then
// keeps the mark); without an entry the mark follows the model.
TEST_F(ExposureViews, TheModeGridsMarkTheUndoEntrysValue)
{
    model->edit().exposure().meteringModeArray = std::make_shared<solvane::bridge::TitleList>(
        std::vector<std::string> {"Matrix", "CenterWeighted", "Spot", "HighLight"});
    model->edit().exposure().meteringModeCurrentIndex = 0;
    setModes(*model, camera, 0);
    MeteringModeVC metering("MeteringModeVC", context);
    ExposureModeVC exposure("ExposureModeVC", context);
    struct Case {
        ListGridDialogVC* dialog;
        std::string_view notification;
        void (*unreadable)(DeviceDetails&);
    };
    const Case cases[] = {
        {&metering, Constants::undoMeteringNotif, [](DeviceDetails& d) { d.edit().exposure().meteringModeCurrentIndex = -1; }},
        {&exposure, Constants::undoEXNotif, [](DeviceDetails& d) { d.edit().exposure().exposureSettingCurrentIndex = -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notification);
        c.dialog->load();
        c.dialog->show();
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(1ms);
        ASSERT_EQ(c.dialog->selected(), ListPosition {0});
        c.unreadable(*model);
        posted = 0;
        {
            const ChangeRecord entry {49, std::int32_t {2}, std::string(c.notification)};
            center().post(std::string(c.notification), &entry);
        }
        runUntilPosted(1);
        EXPECT_EQ(c.dialog->selected(), ListPosition {2});
        EXPECT_TRUE(c.dialog->grid().cellButton(2).isOn());
        EXPECT_FALSE(c.dialog->grid().cellButton(0).isOn());
        EXPECT_EQ(posted, 1);
        c.dialog->hide();
    }
}

// The grid area takes the height of the rows the list fills as the dialog
// loads; a list that grows or shrinks while it is open leaves the grid and
// the dialog as high as they were.
TEST_F(ExposureViews, TheModeGridsKeepTheirLoadingHeightWhenTheListChanges)
{
    const auto titles = [](std::size_t n) {
        const std::vector<std::string> all {"Matrix", "CenterWeighted", "Spot", "HighLight", "AfSpot", "Matrix", "Spot",
            "Spot", "Spot", "Spot", "Spot"};
        return std::make_shared<solvane::bridge::TitleList>(std::vector<std::string>(all.begin(), all.begin() + std::ptrdiff_t(n)));
    };
    const auto check = [&](ListGridDialogVC& d, auto setList, std::size_t grown) {
        d.load();
        d.show();
        d.layout()->activate();
        const int grid = d.grid().height();
        const int dialog = d.sizeHint().height();
        ASSERT_GT(grid, 0);
        for (std::size_t n : {grown, std::size_t {1}}) {
            SCOPED_TRACE(n);
            setList(n);
            posted = 0;
            center().post(std::string(Constants::updateUINotif));
            runUntilPosted(1);
            ASSERT_EQ(d.grid().cellCount(), n);
            // Cells added to a shown grid show once the events are handled.
            QCoreApplication::processEvents();
            d.layout()->activate();
            EXPECT_EQ(d.grid().height(), grid);
            EXPECT_EQ(d.sizeHint().height(), dialog);
        }
    };
    model->edit().exposure().meteringModeArray = titles(4);
    model->edit().exposure().meteringModeCurrentIndex = 0;
    {
        SCOPED_TRACE("metering");
        MeteringModeVC d("MeteringModeVC", context);
        check(d, [&](std::size_t n) { model->edit().exposure().meteringModeArray = titles(n); }, 11);
    }
    setModes(*model, camera, 0);
    {
        SCOPED_TRACE("exposure mode");
        ExposureModeVC d("ExposureModeVC", context);
        check(d,
            [&](std::size_t n) {
                std::vector<std::string> modes {"P", "A", "S", "M", "U1", "Portrait", "P", "A", "S", "M", "U1", "P"};
                modes.resize(n);
                model->edit().exposure().exposureSettingsArray = std::make_shared<solvane::bridge::TitleList>(modes);
            },
            12);
    }
}

// A click arms the write for the next pass of the main loop: a burst writes
// its last mode once, the grid stays disabled at 40 % until the camera has
// answered, and every click of it keeps an undo entry with the mode before
// the burst and counts its mode.
TEST_F(ExposureViews, ExposureModeClicksWriteTheLastModeOnceWithTheGridDisabledMeanwhile)
{
    setModes(*model, camera, 0);
    camera.values[solvane::bridge::setting::UserMode1] = 22;
    model->edit().exposure().userModeValue = 9;
    ExposureModeVC d("ExposureModeVC", context);
    d.load();
    d.show();
    ASSERT_EQ(d.grid().cellCount(), 6u);
    // A mode without a row is a blank face, no name.
    EXPECT_EQ(d.grid().cellButton(5).title(), "");
    EXPECT_TRUE(d.grid().cellButton(0).isOn());
    EXPECT_EQ(d.grid().cellButton(0).imageName(), "black_icon_P");
    EXPECT_EQ(d.exposerModeSubTitle().text(), "IDS_EXPOSUREMODEVC_PROGRAM_TITLE");

    camera.holdNextWrite();
    const CapturedLog kept;
    d.grid().cellButton(2).sendAction();
    d.grid().cellButton(4).sendAction();
    EXPECT_TRUE(camera.log().empty()) << "nothing is written before the main loop turns";
    for (int i = 0; i < 3; ++i)
        platform::RunLoop::main().runOnce(5ms);
    EXPECT_EQ(outputLines(kept, "exposureModetimerAction Timer called"), 1u) << "one pass for the burst";
    ASSERT_TRUE(camera.heldWriteStarted());
    EXPECT_TRUE(d.exposureModeCalled());
    for (std::size_t i = 0; i < d.grid().cellCount(); ++i)
        EXPECT_FALSE(d.grid().cellButton(i).isEnabled()) << i;
    EXPECT_TRUE(d.grid().cellButton(4).isOn());
    camera.releaseWrite();
    runUntilPosted(1);
    const auto log = camera.log();
    EXPECT_EQ(log.front(), "enum 0=4");
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                  [](const std::string& l) { return l.rfind("enum 0=", 0) == 0; }),
        1);
    EXPECT_FALSE(d.exposureModeCalled());
    EXPECT_TRUE(d.grid().cellButton(4).isEnabled());
    EXPECT_TRUE(d.grid().cellButton(4).isOn());
    EXPECT_EQ(d.exposerModeSubTitle().text(), "IDS_EXPOSUREMODEVC_U1_TITLE");
    EXPECT_EQ(model->exposure().exposureSettingCurrentIndex, 4);
    EXPECT_EQ(model->exposure().userModeValue, 22);
    // Each click keeps its undo entry (the mode before, P) and its count, in click order.
    EXPECT_EQ(usage, (std::vector<std::int32_t> {13102, 13105}));
    EXPECT_EQ(stacks.undoCount(), 2u);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 0);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 0);
    EXPECT_EQ(stacks.undoCount(), 0u);

    // A mode without a row is written like any other; the user mode is then -1.
    d.grid().cellButton(5).sendAction();
    runUntilPosted(2);
    EXPECT_EQ(camera.log().back(), "getEnum 0");
    EXPECT_EQ(model->exposure().userModeValue, -1);
    EXPECT_EQ(d.exposerModeSubTitle().text(), "Portrait");
    EXPECT_EQ(usage.back(), 13108);
}

// Another screen's refresh while the write is on its way marks the camera's
// mode again; the grid stays disabled until the answer.
// The camera gone between a click and the main loop's next pass: nothing is
// written or posted, and the click keeps its undo entry (the mode before it)
// and its count.
TEST_F(ExposureViews, AClickWhoseWriteFindsNoCameraKeepsItsUndoEntryAndCount)
{
    setModes(*model, camera, 1);
    ExposureModeVC d("ExposureModeVC", context);
    d.load();
    d.show();
    d.grid().cellButton(2).sendAction();
    model.reset();
    for (int i = 0; i < 20; ++i)
        platform::RunLoop::main().runOnce(5ms);
    EXPECT_TRUE(camera.log().empty());
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(usage, (std::vector<std::int32_t> {13102}));
    ASSERT_EQ(stacks.undoCount(), 1u);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 1);
    EXPECT_FALSE(d.exposureModeCalled());
}

TEST_F(ExposureViews, ARefreshDuringTheWriteMarksTheCamerasMode)
{
    setModes(*model, camera, 0);
    ExposureModeVC d("ExposureModeVC", context);
    d.load();
    d.show();
    camera.holdNextWrite();
    d.grid().cellButton(4).sendAction();
    for (int i = 0; i < 3; ++i)
        platform::RunLoop::main().runOnce(5ms);
    ASSERT_TRUE(camera.heldWriteStarted());
    ASSERT_TRUE(d.grid().cellButton(4).isOn());
    center().post(std::string(Constants::updateUINotif));
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(2ms);
    EXPECT_TRUE(d.grid().cellButton(0).isOn());
    EXPECT_FALSE(d.grid().cellButton(4).isOn());
    EXPECT_FALSE(d.grid().cellButton(0).isEnabled());
    camera.releaseWrite();
    runUntilPosted(2);
    EXPECT_TRUE(d.grid().cellButton(4).isOn());
}

TEST_F(ExposureViews, ARefusedExposureModeLeavesNoUndoEntryAndTheMarkOnTheCamerasMode)
{
    setModes(*model, camera, 1);
    camera.accept = false;
    QWidget window;
    auto* dialog = new ExposureModeVC("ExposureModeVC", context, &window);
    ExposureModeVC& d = *dialog;
    d.load();
    window.show();
    d.grid().cellButton(3).sendAction();
    runUntilPosted(1);
    EXPECT_EQ(camera.log().front(), "enum 0=3");
    EXPECT_EQ(stacks.undoCount(), 0u);
    EXPECT_EQ(model->exposure().exposureSettingCurrentIndex, 1);
    EXPECT_TRUE(d.grid().cellButton(1).isOn());
    EXPECT_FALSE(d.grid().cellButton(3).isOn());
    EXPECT_TRUE(d.grid().cellButton(3).isEnabled());

    // In a refused burst only the written click's entry goes.
    d.grid().cellButton(2).sendAction();
    d.grid().cellButton(3).sendAction();
    runUntilPosted(2);
    EXPECT_EQ(camera.log().size(), 2u) << "the burst wrote once";
    EXPECT_EQ(camera.log().back(), "enum 0=3");
    EXPECT_EQ(stacks.undoCount(), 1u);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 1);

    // The refresh never closes it, settable or not; the PC-mode lock does.
    settingpanetest::fakeCamera(context).settable = [](std::int64_t) { return false; };
    center().post(std::string(Constants::updateUINotif));
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(2ms);
    EXPECT_TRUE(window.isVisible());
    center().post(std::string(Constants::expourseReleaseCloseNotif));
    EXPECT_FALSE(window.isVisible());
}

// A refresh that finds the mark on the camera's mode keeps the cells, so a
// cell under a press is not deleted; a moved mode or a changed list rebuilds.
TEST_F(ExposureViews, ARefreshRebuildsTheExposureGridOnlyWhenTheMarkOrTheListMoves)
{
    setModes(*model, camera, 2);
    ExposureModeVC d("ExposureModeVC", context);
    d.load();
    d.show();
    const auto refresh = [this] {
        posted = 0;
        center().post(std::string(Constants::updateUINotif));
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(2ms);
    };
    const NSButton_Hover* pressed = &d.grid().cellButton(2);
    refresh();
    EXPECT_EQ(&d.grid().cellButton(2), pressed) << "the same mode rebuilt the grid";
    EXPECT_TRUE(d.grid().cellButton(2).isOn());

    model->edit().exposure().exposureSettingCurrentIndex = 3;
    refresh();
    EXPECT_NE(&d.grid().cellButton(2), pressed);
    EXPECT_TRUE(d.grid().cellButton(3).isOn());
    EXPECT_FALSE(d.grid().cellButton(2).isOn());

    pressed = &d.grid().cellButton(3);
    model->edit().exposure().exposureSettingsArray
        = std::make_shared<solvane::bridge::TitleList>(std::vector<std::string> {"P", "A", "S", "M"});
    refresh();
    EXPECT_EQ(d.grid().cellCount(), 4u);
    EXPECT_NE(&d.grid().cellButton(3), pressed);
    EXPECT_TRUE(d.grid().cellButton(3).isOn());
}

// The list shrank between a click and the main loop's next pass: the click's
// cell is still written, the camera refuses it, its undo entry goes, its
// count stays and the refresh puts the mark back on the camera's mode.
TEST_F(ExposureViews, AClickPastAListThatShrankIsWrittenAndRefused)
{
    setModes(*model, camera, 1);
    ExposureModeVC d("ExposureModeVC", context);
    d.load();
    d.show();
    posted = 0;
    d.grid().cellButton(5).sendAction();
    model->edit().exposure().exposureSettingsArray
        = std::make_shared<solvane::bridge::TitleList>(std::vector<std::string> {"P", "A", "S", "M"});
    camera.lists[0] = *model->exposure().exposureSettingsArray;
    camera.accept = false;
    runUntilPosted(1);
    ASSERT_FALSE(camera.log().empty());
    EXPECT_EQ(camera.log().front(), "enum 0=5");
    EXPECT_EQ(usage, (std::vector<std::int32_t> {13108}));
    EXPECT_EQ(stacks.undoCount(), 0u);
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(2ms);
    EXPECT_EQ(d.grid().cellCount(), 4u);
    EXPECT_TRUE(d.grid().cellButton(1).isOn());
    EXPECT_FALSE(d.exposureModeCalled());
}

TEST_F(ExposureViews, WithoutACameraTheExposureGridIsEmptyAndAClickWritesNothing)
{
    setModes(*model, camera, 0);
    auto keep = model;
    ExposureModeVC d("ExposureModeVC", context);
    d.load();
    d.show();
    model = nullptr;
    center().post(std::string(Constants::updateUINotif));
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(2ms);
    EXPECT_EQ(d.grid().cellCount(), 0u);
    EXPECT_EQ(d.exposerModeSubTitle().text(), "");
    d.cellAction(ListPosition {0});
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(2ms);
    EXPECT_TRUE(camera.log().empty());
}

TEST_F(ExposureViews, BothDialogsAtBothSizes)
{
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    setComp(18);
    model->edit().exposure().meteringModeArray = std::make_shared<solvane::bridge::TitleList>(
        std::vector<std::string> {"Matrix", "CenterWeighted", "Spot", "AfSpot", "HighLight"});
    model->edit().exposure().meteringModeCurrentIndex = 1;
    model->edit().colour().shadow_BoostArray = std::make_shared<solvane::bridge::TitleList>(
        std::vector<std::string> {"H_High", "N_Normal", "L_Low", "Off", "On", "H+_Extra high", "A_Auto"});
    model->edit().colour().shadow_BoostCurrentIndex = 6;
    model->edit().colour().skinSofteningArray = std::make_shared<solvane::bridge::TitleList>(
        std::vector<std::string> {"Off", "L_Low", "N_Normal", "H_High", "Unknown"});
    model->edit().colour().skinSofteningCurrentIndex = 2;
    model->edit().exposure().exposureSettingsArray = std::make_shared<solvane::bridge::TitleList>(
        std::vector<std::string> {"P", "A", "S", "M", "Auto", "SCN", "EFCT", "U1", "U2", "U3", "Portrait"});
    model->edit().exposure().exposureSettingCurrentIndex = 1;
    for (bool big : {false, true}) {
        // The buttons add their 5 points by the application's display size.
        appDelegateDouble.view150 = big;
        std::vector<std::unique_ptr<SettingDialogVC>> dialogs;
        dialogs.push_back(makeExposureAdjDialog(exposureCompDialog(), layoutName(exposureCompDialog(), big), context));
        dialogs.push_back(makeMeteringModeDialog(meteringModeDialog(), layoutName(meteringModeDialog(), big), context));
        dialogs.push_back(makeShadowBoostDialog(shadowBoostDialog(), layoutName(shadowBoostDialog(), big), context));
        dialogs.push_back(
            makeSkinSofteningDialog(skinSofteningDialog(), layoutName(skinSofteningDialog(), big), context));
        dialogs.push_back(makeExposureModeDialog(exposureModeDialog(), layoutName(exposureModeDialog(), big), context));
        for (auto& d : dialogs) {
            d->show();
            d->adjustSize();
            EXPECT_TRUE(screens::save(*d, d->nibName()));
        }
        auto* metering = static_cast<MeteringModeVC*>(dialogs[1].get());
        EXPECT_EQ(metering->grid().cellButton(0).imageName(), big ? "matrix_MeteringMode_150" : "matrix_MeteringMode");
        EXPECT_EQ(metering->grid().cellButton(1).width(), big ? 98 : 66);
    }
}

} // namespace
