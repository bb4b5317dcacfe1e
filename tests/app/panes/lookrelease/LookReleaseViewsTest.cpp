// The shake-damping dialog over a plain road to a logging camera: its rows
// by side, what a click writes, a refused write; drawn at 100 % and 150 %.
#include "LookProfileHostDouble.h"
#include "ReleaseModeLinksDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/panes/settingpane/OnOffDialogs.h"
#include "app/panes/lookrelease/view/ExposurDimVC.h"
#include "app/panes/lookrelease/view/LookProfileVC.h"
#include "app/panes/lookrelease/view/ReleaseModeVC.h"
#include "app/panes/lookrelease/view/ShakeDampingVC.h"
#include "app/panes/settingpane/view/OnOffDialogVC.h"

#include "app/bridge/AppController.h"
#include "app/shared/Constants.h"
#include "app/utilities/LookProfileLists.h"
#include "app/utilities/UndoRedoStacks.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/CapturedLog.h"
#include "../../shared/FakeAppDelegate.h"
#include "../../utilities/AppServicesDouble.h"
#include "../settingpane/DialogTestBench.h"
#include "../settingpane/LanguageTexts.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include "app/shared/Palette.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <any>
#include <QVBoxLayout>
#include <set>

using namespace std::chrono_literals;
using namespace solvane::settingpane;
using solvane::bridge::TitleList;

namespace {

class LookReleaseViews : public QtAppSuite, public settingpanetest::DialogTestBench {
protected:
    void setList(std::vector<std::string> names, std::int32_t current)
    {
        model->edit().focus().shakeDampingArray = std::make_shared<TitleList>(names);
        model->edit().focus().shakeDampingCurrentIndex = current;
        camera.lists[53] = std::move(names);
        camera.values[53] = current;
    }

    FakeAppDelegate appDelegateDouble;
};

TEST_F(LookReleaseViews, ShakeDampingRowsAClickAndARefusal)
{
    setList({"OFF", "ON_Normal", "SPT_Sports"}, 0);
    ShakeDampingVC d("ShakeDampingVC", context);
    d.load();
    d.show();
    EXPECT_EQ(d.titleLabel().text(), "IDS_SHAKE_DAMPINGVC_TITLE");
    EXPECT_TRUE(d.list().cell(0).radioButton->isOn());
    EXPECT_EQ(d.list().cell(2).radioButton->title(), "   IDS_SHAKE_DAMPINGVC_SPTSPORTS");

    d.list().cell(2).radioButton->sendAction();
    settleAfter(3);
    // Read back with the movie side's "same as photo" choice.
    EXPECT_EQ(camera.log(), (std::vector<std::string> {"enum 53=2", "getEnum 53", "getEnum 116"}));
    EXPECT_TRUE(d.list().cell(2).radioButton->isOn());
    EXPECT_EQ(takeUndoValue(), 0);

    // Refused: not read back, the camera's row stays on, the entry stays.
    camera.accept = false;
    d.list().cell(1).radioButton->sendAction();
    settleAfter(4);
    EXPECT_EQ(camera.log().back(), "enum 53=1");
    EXPECT_TRUE(d.list().cell(2).radioButton->isOn());
    EXPECT_FALSE(d.list().cell(1).radioButton->isOn());
    EXPECT_EQ(takeUndoValue(), 2);

    // A row from before the list shrank is written as it stands: the camera answers for it.
    model->edit().focus().shakeDampingArray = std::make_shared<TitleList>(std::vector<std::string> {"OFF"});
    d.buttonAction(CameraIndex {2});
    settleAfter(5);
    EXPECT_EQ(camera.log().back(), "enum 53=2");
    EXPECT_EQ(takeUndoValue(), 2);
}

TEST_F(LookReleaseViews, ShakeDampingAtBothSizesOnTheMovieSide)
{
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    movie = true;
    setList({"OFF", "ON_Normal", "SPT_Sports", "Same as still image (SPT)"}, 3);
    for (bool big : {false, true}) {
        auto d = makeShakeDampingDialog(shakeDampingDialog(), layoutName(shakeDampingDialog(), big), context);
        d->show();
        d->adjustSize();
        EXPECT_EQ(d->titleLabel().text(), context.text("IDS_SHAKE_DAMPINGVC_TITLE_VIDEO"));
        EXPECT_TRUE(static_cast<ShakeDampingVC&>(*d).list().cell(3).radioButton->isOn());
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
}

// A heading longer than the rows leaves itself 100 beside it, as the other
// radio-row dialogs' headings do.
TEST_F(LookReleaseViews, ALongShakeDampingHeadingLeavesItselfAHundredBeside)
{
    const auto file = settingpanetest::languageFileTexts();
    settingpanetest::fakeCamera(context).texts = [file](std::string_view k) {
        return k == "IDS_SHAKE_DAMPINGVC_TITLE" ? std::string("Vibration reduction of the lens and of the sensor") : file(k);
    };
    setList({"OFF", "ON_Normal"}, 0);
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        auto d = makeShakeDampingDialog(shakeDampingDialog(), layoutName(shakeDampingDialog(), big), context);
        d->show();
        d->adjustSize();
        EXPECT_GE(d->width(), d->titleLabel().sizeHint().width() + 100) << big;
    }
    appDelegateDouble.view150 = false;
}

TEST_F(LookReleaseViews, ElectronicQSSwitchesAtBothSizes)
{
    model->edit().focus().electronicQS = 0;
    settingpanetest::fakeCamera(context).texts = [](std::string_view key) {
        return key == "IDS_ELECTRONICQSVC_ON" ? "ON"
            : key == "IDS_ELECTRONICQSVC_OFF" ? "OFF"
            : key == "IDS_ELECTRONICQSVC_TITLE" ? "Electronic QS"
                                                : std::string(key);
    };
    for (bool big : {false, true}) {
        auto d = makeOnOffDialog(*onOffDialog("ElectronicIEVVC"), layoutName(*onOffDialog("ElectronicIEVVC"), big), context);
        d->show();
        d->adjustSize();
        EXPECT_TRUE(static_cast<OnOffDialogVC&>(*d).OFFButton().isOn());
        EXPECT_EQ(static_cast<OnOffDialogVC&>(*d).ONButton().title(), "ON");
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
    auto d = makeOnOffDialog(*onOffDialog("ElectronicIEVVC"), "ElectronicIEVVC", context);
    d->show();
    static_cast<OnOffDialogVC&>(*d).ONButton().sendAction();
    settleAfter(2);
    ASSERT_FALSE(camera.log().empty());
    EXPECT_EQ(camera.log().front(), "uint 54=1");
    EXPECT_EQ(model->focus().electronicQS, 1);
    EXPECT_EQ(takeUndoValue(), 0);
}

TEST_F(LookReleaseViews, FlashCompensationStepsTheFlashsRangeAndCountsItsOwnEvent)
{
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    std::vector<std::int32_t> usage;
    countUsageInto(usage);
    solvane::bridge::HvTROVRange r;
    r.rangeLower = -3;
    r.rangeUpper = 1;
    r.ulSteps = 13;
    r.ulValueIndex = 9;
    r.currValue = 0;
    model->edit().exposure().internalFlashComp = r;
    camera.ranges[15] = r;
    for (bool big : {false, true}) {
        auto d = makeFlashCompDialog(flashCompDialog(), layoutName(flashCompDialog(), big), context);
        d->show();
        d->adjustSize();
        auto& flash = static_cast<ExposurDimVC&>(*d);
        EXPECT_EQ(flash.valueLabel().text(), "0.0");
        EXPECT_EQ(flash.minValueLabel().text(), "-3.0");
        EXPECT_EQ(flash.maxValueLabel().text(), "+1.0");
        EXPECT_EQ(flash.stepper().slider().tickZeroSteps, 9);
        EXPECT_EQ(flash.stepper().slider().tickSteps, 2);
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
    ExposurDimVC d("ExposurDimVC", context);
    d.load();
    d.show();
    // Each of the three appearances wrote the index back, with no undo entry
    // and nothing counted (one still behind another reads the camera first).
    const auto writes = [this] {
        std::vector<std::string> w;
        for (const std::string& call : camera.log())
            if (call.starts_with("range 15="))
                w.push_back(call);
        return w;
    };
    for (int i = 0; i < 500 && (writes().size() < 3 || camera.log().back() != "getRange 15"); ++i)
        platform::RunLoop::main().runOnce(10ms);
    settleAfter(0);
    EXPECT_EQ(writes(), std::vector<std::string>(3, "range 15=9"));
    EXPECT_EQ(takeUndoValue(), -99);
    EXPECT_TRUE(usage.empty());
    const std::size_t opened = camera.log().size();
    d.stepper().arrow(StepperArrow::right).sendAction();
    settleAfter(opened + 2);
    ASSERT_EQ(camera.log().size(), opened + 2);
    EXPECT_EQ(camera.log()[opened], "range 15=10");
    EXPECT_EQ(model->exposure().internalFlashComp.ulValueIndex, 10);
    EXPECT_EQ(d.valueLabel().text(), "+0.3");
    EXPECT_EQ(takeUndoValue(), 9);
    EXPECT_EQ(usage, (std::vector<std::int32_t> {kFlashCompUsageEvent}));

    // A wheel step says so in the log; a step of the pointer held on the slider says nothing.
    const CapturedLog log;
    const auto lines = [&log] {
        std::vector<std::string> l;
        for (const auto& [level, text] : log.lines)
            if (text.find("--- Slider") != std::string::npos && level == solvane::applog::Level::output)
                l.push_back(text);
        return l;
    };
    d.stepper().sliderChanged(11);
    EXPECT_EQ(lines(), std::vector<std::string> {"ScrollWheel--- Slider"});
    auto& slider = d.stepper().slider();
    const QPointF middle(slider.width() / 2.0, slider.height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, middle, slider.mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(&slider, &press);
    d.stepper().sliderChanged(12);
    EXPECT_EQ(lines(), std::vector<std::string> {"ScrollWheel--- Slider"});
    // The press took the knob to the middle and the pointer's step wrote at
    // once (the wheel's pause is dropped); both land before the camera goes.
    settleAfter(opened + 6);
    for (int i = 0; i < 500 && usage.size() < 3; ++i)
        platform::RunLoop::main().runOnce(10ms);
    settleAfter(0);
    ASSERT_EQ(camera.log().size(), opened + 6);
    EXPECT_EQ(camera.log()[opened + 2], "range 15=6");
    EXPECT_EQ(camera.log()[opened + 4], "range 15=12");
    EXPECT_EQ(model->exposure().internalFlashComp.ulValueIndex, 12);
    EXPECT_EQ(usage.size(), 3u);
}

class ReleaseModeViews : public LookReleaseViews {
protected:
    ReleaseModeViews()
    {
        settingpanetest::fakeCamera(context).keepsUndo = [this](std::int32_t setting, std::any value, const std::string& notification) {
            stacks.clearRedoStack();
            stacks.registerUndoRedo(setting, std::move(value), notification);
        };
    }
    void setModes(std::int32_t current)
    {
        model->edit().release().releaseModeSettingsArray
            = std::make_shared<TitleList>(std::vector<std::string> {"S", "L", "H", "Mirror", "Self"});
        model->edit().release().releaseModeSettingCurrentIndex = current;
        camera.lists[11] = *model->release().releaseModeSettingsArray;
        camera.values[11] = current;
    }
    std::pair<std::int32_t, std::int32_t> takeUndo()
    {
        auto e = stacks.takeUndo();
        if (!e || !std::holds_alternative<solvane::utilities::ChangeRecord>(*e))
            return {-1, -99};
        const auto& r = std::get<solvane::utilities::ChangeRecord>(*e);
        return {r.Cap, std::any_cast<std::int32_t>(r.Value)};
    }
    void type(ReleaseModeVC& d, const std::string& text)
    {
        d.stepperMinuteValueLabel().setStringValue(text);
        d.controlTextDidChange();
    }

    std::shared_ptr<ReleaseModeLinksDouble> links = std::make_shared<ReleaseModeLinksDouble>();
    const std::pair<std::int32_t, std::int32_t>& restore = links->restore;
    // What the record held at each rewrite of the file.
    const std::vector<std::pair<std::int32_t, std::int32_t>>& saved = links->saved;
    // Pixel-shift shooting on or off in the model.
    void setPixelShift(bool on)
    {
        model->edit().pixelShift().pixelShiftShootingModeArray = std::make_shared<TitleList>(std::vector<std::string> {"Off", "On"});
        model->edit().pixelShift().pixelShiftShootingModeCurrentIndex = on ? 1 : 0;
    }
};

// The self-timer is the tile named "Self", here fifth in the camera's list.
TEST_F(ReleaseModeViews, TilesHideOtherModesAndATileWritesItsModeWithTheSelfTimerMark)
{
    setModes(1);
    model->edit().release().numberOfReleaseShoots = 150;
    setPixelShift(true);
    ReleaseModeVC d("ReleaseModeVC", context, links);
    d.load();
    d.show();
    ASSERT_EQ(d.grid().cellCount(), 5u);
    EXPECT_FALSE(d.grid().cellButton(3).parentWidget()->isVisible()) << "Mirror has no tile";
    EXPECT_TRUE(d.grid().cellButton(4).parentWidget()->isVisible());
    EXPECT_FALSE(d.grid().cellButton(4).isEnabled()) << "no self-timer during pixel shift";
    EXPECT_EQ(d.grid().cellButton(1).imageName(), "black_continuous_low");
    EXPECT_EQ(d.subTitleLabel().text(), "IDS_RELEASEMODEVC_CONTINUOUS_LOW_TITLE");
    // 150 shots show but are not written back.
    EXPECT_EQ(d.minuteCounter(), 150);
    EXPECT_EQ(model->release().numberOfReleaseShoots, 150);
    EXPECT_TRUE(d.stepperView().isVisible());
    EXPECT_EQ(d.topLabel().text(), "IDS_RELEASEMODEVC__SETPPER_TITLE__SHOTS");
    // Framed as the other spin boxes; its arrows take the hover colour.
    const auto& frame = dynamic_cast<const platform::ui::View&>(d.stepperView());
    EXPECT_DOUBLE_EQ(frame.borderWidth(), 1.5);
    EXPECT_EQ(frame.borderColor(), Palette::spinBoxBorderColor());
    EXPECT_TRUE(d.upButton().behaviour().ishoverColorChange);

    setPixelShift(false);
    model->edit().release().numberOfSelfTimerSec = 75;
    d.grid().cellButton(4).sendAction();
    settleAfter(2);
    EXPECT_EQ(camera.log().front(), "enum 11=4");
    EXPECT_EQ(model->release().releaseModeSettingCurrentIndex, 4);
    EXPECT_EQ(model->release().isSelfTimeOnOff, 1);
    EXPECT_EQ(takeUndo(), (std::pair<std::int32_t, std::int32_t> {11, 1}));
    // Seconds above 59 are lowered and written back.
    EXPECT_EQ(d.minuteCounter(), 59);
    EXPECT_EQ(model->release().numberOfSelfTimerSec, 59);
    EXPECT_EQ(d.topLabel().text(), "IDS_RELEASEMODEVC__SETPPER_TITLE_S");

    d.grid().cellButton(0).sendAction();
    settleAfter(4);
    EXPECT_EQ(model->release().isSelfTimeOnOff, 0);
    EXPECT_FALSE(d.stepperView().isVisible()) << "single shooting has no count";
}

// A tile drawn before the camera's list shrank is written as it stands (the
// camera answers for it), and names no self-timer.
TEST_F(ReleaseModeViews, ATileFromALongerListIsWrittenAsItStands)
{
    setModes(1);
    ReleaseModeVC d("ReleaseModeVC", context, links);
    d.load();
    d.show();
    ASSERT_EQ(d.grid().cellCount(), 5u);
    model->edit().release().releaseModeSettingsArray = std::make_shared<TitleList>(std::vector<std::string> {"S", "L"});
    d.grid().cellButton(4).sendAction();
    settleAfter(2);
    ASSERT_FALSE(camera.log().empty());
    EXPECT_EQ(camera.log().front(), "enum 11=4");
    EXPECT_EQ(takeUndo(), (std::pair<std::int32_t, std::int32_t> {11, 1}));
}

// The self-timer mark follows the write also when the dialog has gone before
// the camera answered: the shutter reads it when it releases.
TEST_F(ReleaseModeViews, TheSelfTimerMarkOutlivesTheDialog)
{
    setModes(1);
    auto d = std::make_unique<ReleaseModeVC>("ReleaseModeVC", context, links);
    d->load();
    d->show();
    d->grid().cellButton(4).sendAction();
    d.reset();
    settleAfter(2);
    ASSERT_FALSE(camera.log().empty());
    EXPECT_EQ(camera.log().front(), "enum 11=4");
    EXPECT_EQ(model->release().isSelfTimeOnOff, 1);
}

// A tile's write marks the self-timer before "UpdateUINotif", and the count's
// set-up follows the post.
TEST_F(ReleaseModeViews, ATilesWritePostsBeforeTheCountIsSetUp)
{
    setModes(1);
    ReleaseModeVC d("ReleaseModeVC", context, links);
    d.load();
    d.show();
    std::vector<std::pair<std::string, std::int32_t>> atPost;
    const auto watch = platform::NotificationCenter::defaultCenter().addObserver(std::string(Constants::updateUINotif),
        nullptr, [&](const platform::Notification&) {
            atPost.emplace_back(d.topLabel().text(), model->release().isSelfTimeOnOff);
        });
    d.grid().cellButton(4).sendAction();
    settleAfter(2);
    platform::NotificationCenter::defaultCenter().removeObserver(watch);
    ASSERT_FALSE(atPost.empty());
    EXPECT_EQ(atPost.front(), (std::pair<std::string, std::int32_t> {"IDS_RELEASEMODEVC__SETPPER_TITLE__SHOTS", 1}));
    EXPECT_EQ(d.topLabel().text(), "IDS_RELEASEMODEVC__SETPPER_TITLE_S");
}

TEST_F(ReleaseModeViews, TheSpinBoxStoresTheApplicationsValuesWithTheirUndoEntries)
{
    setModes(2);
    model->edit().release().numberOfReleaseShoots = 99;
    ReleaseModeVC d("ReleaseModeVC", context, links);
    d.load();
    d.show();
    d.UpButtonAction();
    EXPECT_EQ(model->release().numberOfReleaseShoots, 100);
    EXPECT_EQ(takeUndo(), (std::pair<std::int32_t, std::int32_t> {kReleaseShotsSetting, 99}));
    d.UpButtonAction(); // at the top: nothing
    EXPECT_EQ(stacks.undoCount(), 0u);
    EXPECT_EQ(model->release().numberOfReleaseShoots, 100);

    type(d, "1");
    EXPECT_EQ(model->release().numberOfReleaseShoots, 100) << "a lone 1 waits";
    EXPECT_EQ(stacks.undoCount(), 0u);
    // A click on the dialog's background ends the typing.
    QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(2, d.height() - 2));
    EXPECT_EQ(model->release().numberOfReleaseShoots, 2);
    EXPECT_EQ(takeUndo().second, 100);
    type(d, "150");
    EXPECT_EQ(d.stepperMinuteValueLabel().stringValue(), "100");
    EXPECT_EQ(model->release().numberOfReleaseShoots, 100);
    type(d, "15");
    EXPECT_EQ(model->release().numberOfReleaseShoots, 15);
    EXPECT_TRUE(camera.log().empty()) << "the count is never written to the camera";
    // A text its formatter refuses as a whole (set from outside the keyboard)
    // ends no entry: the count goes back into the field and is stored again.
    while (stacks.undoCount() > 0)
        takeUndo();
    d.stepperMinuteValueLabel().setText("4a");
    QTest::keyClick(&d.stepperMinuteValueLabel(), Qt::Key_Return);
    EXPECT_EQ(d.stepperMinuteValueLabel().stringValue(), "15");
    EXPECT_EQ(model->release().numberOfReleaseShoots, 15);
    EXPECT_EQ(takeUndo(), (std::pair<std::int32_t, std::int32_t> {kReleaseShotsSetting, 15}));

    // A bracketed burst: the field and arrows are off; leaving gives the stepper back.
    model->edit().bracketing().enableBracketing = 1;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(2ms);
    EXPECT_FALSE(d.stepperMinuteValueLabel().isEnabled());
    EXPECT_FALSE(d.upButton().isEnabled());
    d.pointerInside(true);
    d.pointerInside(false);
    EXPECT_TRUE(d.stepperButton().isEnabled());
    EXPECT_FALSE(d.stepperMinuteValueLabel().isEnabled());

    // Closing keeps the values in the restore record.
    d.hide();
    EXPECT_EQ(restore, (std::pair<std::int32_t, std::int32_t> {15, model->release().numberOfSelfTimerSec}));
}

TEST_F(ReleaseModeViews, SelfTimerSecondsAndNoCamera)
{
    setModes(4);
    model->edit().release().numberOfSelfTimerSec = 0;
    ReleaseModeVC d("ReleaseModeVC", context, links);
    d.load();
    d.show();
    d.DownButtonAction(); // at 0: nothing
    EXPECT_EQ(stacks.undoCount(), 0u);
    type(d, "75");
    EXPECT_EQ(model->release().numberOfSelfTimerSec, 59);
    EXPECT_EQ(takeUndo(), (std::pair<std::int32_t, std::int32_t> {kSelfTimerSecondsSetting, 0}));

    // Without a camera the box stands for the shots; only the entry is kept.
    model = nullptr;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(2ms);
    EXPECT_EQ(d.subTitleLabel().text(), "") << "no camera, no mode named";
    EXPECT_TRUE(d.isVisible()) << "the refresh closes only for a camera that refuses the setting";
    d.DownButtonAction();
    EXPECT_EQ(takeUndo(), (std::pair<std::int32_t, std::int32_t> {kReleaseShotsSetting, 2}));
    d.hide();
    EXPECT_EQ(restore, (std::pair<std::int32_t, std::int32_t> {2, 1}));
    EXPECT_EQ(saved, (std::vector<std::pair<std::int32_t, std::int32_t>> {{2, 1}})) << "the file is written on closing";
}

// The refreshes that come while the user types leave the field as typed: a
// lone 1 waits for its next digit, an emptied field stays empty (its stored 2
// shows when editing ends), a digit that reaches the range stays, and a field
// reading the count keeps its selection, so the next digit replaces it.
TEST_F(ReleaseModeViews, RefreshesWhileTypingLeaveTheFieldAsTyped)
{
    setModes(1);
    model->edit().release().numberOfReleaseShoots = 24;
    ReleaseModeVC d("ReleaseModeVC", context, links);
    d.load();
    d.show();
    auto& field = d.stepperMinuteValueLabel();
    const auto refresh = [&] {
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(2ms);
    };
    field.selectAll();
    refresh();
    EXPECT_TRUE(field.hasSelectedText()) << "the same count is not written over the selection";
    const struct {
        const char* typed;
        const char* shown;
        std::int32_t stored;
    } steps[] = {{"1", "1", 24}, {"", "", 2}, {"0", "0", 2}, {"4", "4", 4}, {"", "", 2}, {"150", "100", 100}};
    for (const auto& s : steps) {
        type(d, s.typed);
        refresh();
        EXPECT_EQ(field.stringValue(), s.shown) << "typed \"" << s.typed << "\"";
        EXPECT_EQ(model->release().numberOfReleaseShoots, s.stored) << "typed \"" << s.typed << "\"";
    }
    type(d, "");
    d.controlTextDidEndEditing();
    EXPECT_EQ(field.stringValue(), "2") << "editing's end shows the raised count";
    refresh();
    EXPECT_EQ(field.stringValue(), "2");
}

// The caret of the value field is drawn white over the field's grey text.
TEST_F(ReleaseModeViews, TheValueFieldsCaretIsWhite)
{
    setModes(1);
    auto dialog = makeReleaseModeDialog("ReleaseModeVC", context, links);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    auto& field = static_cast<ReleaseModeVC&>(*dialog).stepperMinuteValueLabel();
    field.setFocus();
    field.setCursorPosition(0);
    ASSERT_TRUE(field.hasFocus());
    // The caret is somewhere in the field's cursor rectangle, on its middle row.
    const QRect caret = field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const auto whiteInCaret = [&] {
        const QImage shot = field.grab().toImage();
        for (int x = caret.left(); x <= caret.right(); ++x)
            if (shot.pixelColor(QPoint(x, caret.center().y()) * shot.devicePixelRatio()) == QColor(Qt::white))
                return true;
        return false;
    };
    EXPECT_TRUE(whiteInCaret());
    field.clearFocus();
    EXPECT_FALSE(whiteInCaret()) << "no caret outside editing";
}

TEST_F(ReleaseModeViews, ReleaseModeAtBothSizes)
{
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    setModes(4);
    model->edit().release().numberOfSelfTimerSec = 10;
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        auto d = makeReleaseModeDialog(layoutName(releaseModeDialog(), big), context, links);
        d->show();
        d->adjustSize();
        auto& r = static_cast<ReleaseModeVC&>(*d);
        EXPECT_EQ(r.grid().cellButton(4).imageName(), big ? "black_self-timer_150" : "black_self-timer");
        EXPECT_EQ(r.grid().cellButton(0).parentWidget()->width(), big ? 96 : 64);
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
}

class LookProfileViews : public LookReleaseViews {
protected:
    void setLooks(std::vector<std::string> names, std::int32_t current)
    {
        model->edit().colour().lookProfileArray = std::make_shared<TitleList>(names);
        model->edit().colour().lookProfileCurrentIndex = current;
        model->edit().colour().lookProfileHlgArray
            = std::make_shared<TitleList>(std::vector<std::string> {"2SD_Standard", "2MC_Monochrome", "2FL_Flat"});
        model->edit().colour().lookProfileHlgCurrentIndex = 1;
        camera.lists[55] = std::move(names);
        camera.values[55] = current;
        camera.lists[56] = *model->colour().lookProfileHlgArray;
        camera.values[56] = 1;
    }

    std::shared_ptr<LookProfileHostDouble> links = std::make_shared<LookProfileHostDouble>();
    bool& hlg = links->hlg;
    const int& defaultDropdowns = links->defaultDropdowns;
    const int& groupsChosen = links->groupsChosen;
};

// The menu's undo has written and re-read by the time it posts: the dialog
// only posts the refresh, which redraws it once queued.
TEST_F(LookProfileViews, AnUndoOnlyPostsTheRefresh)
{
    setLooks({"0SD_Standard", "0VI_Vivid", "101_Dream"}, 1);
    LookProfileVC d("LookProfileVC", context, links);
    d.load();
    d.show();
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(2ms);
    int posts = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto counting = center.addObserver(
        std::string(Constants::updateUINotif), nullptr, [&posts](const platform::Notification&) { ++posts; });
    model->edit().colour().lookProfileCurrentIndex = 0;
    center.post(std::string(Constants::undoLookProfileNotif));
    EXPECT_TRUE(d.lookProfileTableView().cell(1).radioButton->isOn()) << "nothing redrawn before the queued refresh";
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(2ms);
    center.removeObserver(counting);
    EXPECT_TRUE(d.lookProfileTableView().cell(0).radioButton->isOn());
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(camera.log().empty());
}

TEST_F(LookProfileViews, GroupsShowTheirRowsAndARowWritesItsProfile)
{
    setLooks({"0SD_Standard", "0VI_Vivid", "101_Dream", "2C-1", "2C-2_Mine"}, 1);
    LookProfileVC d("LookProfileVC", context, links);
    d.load();
    d.show();
    EXPECT_EQ(d.defaultValueIndex(), 1);
    EXPECT_EQ(d.dropDownPopUp().numberOfItems(), 3) << "a named custom slot offers the custom group";
    EXPECT_TRUE(d.lookProfileTableView().cell(1).radioButton->isOn());
    EXPECT_TRUE(d.lookProfileTableView().cell(0).isVisible());
    EXPECT_FALSE(d.lookProfileTableView().cell(2).isVisible());
    EXPECT_GT(defaultDropdowns, 0);

    // The custom group: only the named slot, titled without its digit; nothing is written.
    d.dropDownPopUp().selectItem(2);
    d.popUpAction(101);
    EXPECT_EQ(model->colour().lookProfileDropDownIndex, 2);
    EXPECT_EQ(groupsChosen, 1);
    EXPECT_FALSE(d.lookProfileTableView().cell(3).isVisible());
    EXPECT_TRUE(d.lookProfileTableView().cell(4).isVisible());
    EXPECT_EQ(d.lookProfileTableView().cell(4).radioButton->title(), "    C-2_Mine");
    d.popUpAction(7); // another pop-up's tag
    EXPECT_EQ(groupsChosen, 1);
    EXPECT_TRUE(camera.log().empty());

    const int chosenBefore = groupsChosen;
    d.lookProfileTableView().cell(4).radioButton->sendAction();
    settleAfter(4);
    // Both profiles, the HLG one first, and the movie side's "same as photo" choice are read back.
    EXPECT_EQ(camera.log(), (std::vector<std::string> {"enum 55=4", "getEnum 56", "getEnum 55", "getEnum 118"}));
    EXPECT_EQ(model->colour().lookProfileCurrentIndex, 4);
    EXPECT_EQ(model->colour().lookProfilePerviousIndex, 4) << "the reads leave no change behind";
    EXPECT_EQ(groupsChosen, chosenBefore + 1) << "a changed profile marks the choice";
    EXPECT_EQ(takeUndoValue(), 1);

    // The revert writes the profile of the opening, not the one before the last change.
    d.lookProfileTableView().cell(2).radioButton->sendAction();
    settleAfter(8);
    d.revertToBefore();
    settleAfter(12);
    EXPECT_EQ(camera.log().at(8), "enum 55=1");
    EXPECT_EQ(model->colour().lookProfileCurrentIndex, 1);
    EXPECT_EQ(takeUndoValue(), 2);

    // A row drawn before the list shrank is written as it stands: the camera answers for it.
    model->edit().colour().lookProfileArray = std::make_shared<TitleList>(std::vector<std::string> {"0SD_Standard"});
    d.button_Action(CameraIndex {4});
    settleAfter(13);
    ASSERT_GE(camera.log().size(), 13u);
    EXPECT_EQ(camera.log().at(12), "enum 55=4");
}

// With the program's own group routine: a write chooses the group for the
// index read back from the list the row was clicked in (the camera's list
// has changed its order since), and the refresh after it keeps that group.
TEST_F(LookProfileViews, AWritesGroupComesFromTheListClickedInAndTheNextRefreshKeepsIt)
{
    struct RoutineHost : LookProfileHostDouble {
        void setDefaultDropdown() override
        {
            solvane::utilities::setLookProfileDefaultDropdown(app, false, *app.connectedDeviceDetails);
        }
        void groupChosen() override { app.isLookProfileChanged = true; }
        AppServicesDouble services;
        solvane::utilities::AppState app {services};
    };
    auto routine = std::make_shared<RoutineHost>();
    routine->app.connectedDeviceDetails = model;
    setLooks({"0SD_Standard", "0VI_Vivid", "101_Dream"}, 0);
    camera.lists[55] = {"0SD_Standard", "101_Dream", "0VI_Vivid"};
    LookProfileVC d("LookProfileVC", context, routine);
    d.load();
    d.show();
    settleAfter(0);
    ASSERT_EQ(d.dropDwonSlectedIndexPath(), 0);
    d.dropDownPopUp().selectItem(1);
    d.popUpAction(101);
    ASSERT_TRUE(d.lookProfileTableView().cell(2).isVisible());

    d.lookProfileTableView().cell(2).radioButton->sendAction();
    settleAfter(4);
    ASSERT_EQ(camera.log().front(), "enum 55=2");
    EXPECT_EQ(model->colour().lookProfilePerviousIndex, model->colour().lookProfileCurrentIndex);
    for (const char* when : {"after the write", "after the next refresh"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(model->colour().lookProfileDropDownIndex, 1);
        EXPECT_EQ(d.dropDwonSlectedIndexPath(), 1);
        EXPECT_EQ(d.dropDownPopUp().indexOfSelectedItem(), 1);
        EXPECT_EQ(d.dropDownPopUpLabel().text(), "IDS_LOOKPROFILEVC_TYPE_CREATIVE_LOOK_PROFILE");
        EXPECT_TRUE(d.lookProfileTableView().cell(1).isVisible()) << "the creative profile of the list read";
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
        settleAfter(0);
    }
}

TEST_F(LookProfileViews, HlgWritesItsOwnSettingAndARevertWithoutATargetWritesNothing)
{
    setLooks({"0SD_Standard", "101_Dream"}, 0);
    hlg = true;
    LookProfileVC d("LookProfileVC", context, links);
    d.load();
    d.show();
    EXPECT_EQ(d.dropDownPopUp().numberOfItems(), 1);
    EXPECT_EQ(d.tableScrollView().height(), 140);
    d.lookProfileTableView().cell(2).radioButton->sendAction();
    settleAfter(4);
    EXPECT_EQ(camera.log().front(), "enum 56=2");
    EXPECT_EQ(model->colour().lookProfileHlgCurrentIndex, 2);
    EXPECT_EQ(takeUndoValue(), 1);

    // Opened without a camera: no target, so the revert asks for nothing.
    auto keep = model;
    model = nullptr;
    LookProfileVC empty("LookProfileVC", context, links);
    empty.load();
    EXPECT_EQ(empty.defaultValueIndex(), -1);
    EXPECT_EQ(empty.lookProfileTableView().rowCount(), 0u);
    model = keep;
    empty.revertToBefore();
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(2ms);
    EXPECT_EQ(camera.log().size(), 4u);
}

// Whether the dialog stays is its active setting's: 56 alone in HLG mode, 55
// otherwise; a close decided by the opening's refresh closes the window the
// dialog is then put in, instead of leaving it empty.
TEST_F(LookProfileViews, TheActiveSettingDecidesTheCloseAndTheOpeningsCloseTakesTheWindow)
{
    setLooks({"0SD_Standard", "101_Dream"}, 0);
    std::set<std::int64_t> refused;
    settingpanetest::fakeCamera(context).settable = [&refused](std::int64_t cap) { return !refused.count(cap); };
    struct Case {
        bool hlg;
        std::int64_t refusedCap;
        bool closes;
    };
    const Case cases[] = {
        {true, kHvTROVCapability_LookProfile, false},
        {true, kHvTROVCapability_LookProfileHlg, true},
        {false, kHvTROVCapability_LookProfileHlg, false},
        {false, kHvTROVCapability_LookProfile, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hlg " << c.hlg << " refused " << c.refusedCap);
        hlg = c.hlg;
        refused.clear();
        LookProfileVC d("LookProfileVC", context, links);
        d.load();
        d.show();
        settleAfter(0);
        refused.insert(c.refusedCap);
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
        settleAfter(0);
        EXPECT_EQ(d.isVisible(), !c.closes);

        // Opened while it cannot stay: the window it is shown in closes.
        QWidget window;
        auto* inWindow = new LookProfileVC("LookProfileVC", context, links);
        inWindow->load();
        (new QVBoxLayout(&window))->addWidget(inWindow);
        window.show();
        settleAfter(0);
        EXPECT_EQ(window.isVisible(), !c.closes);
        EXPECT_TRUE(inWindow->isVisibleTo(&window));
    }
    EXPECT_TRUE(camera.log().empty());
}

// The label over the drop-down names the group; a title with no room beside
// the frame widens the dialog, a short one sets it back.
TEST_F(LookProfileViews, TheGroupLabelWidensTheDialogAndAHeightChangeRestsTheRevert)
{
    settingpanetest::fakeCamera(context).texts = [](std::string_view key) {
        return key == "IDS_LOOKPROFILEVC_TYPE_CUSTOM_LOOK_PROFILE" ? std::string("Custom look profiles kept on the camera")
            : key == "IDS_LOOKPROFILEVC_TYPE_CREATIVE_LOOK_PROFILE" ? std::string("Creative")
                                                                   : std::string("Look");
    };
    setLooks({"0SD_Standard", "0VI_Vivid", "101_Dream", "2C-1_Mine"}, 1);
    LookProfileVC d("LookProfileVC", context, links);
    d.load();
    d.show();
    EXPECT_FALSE(d.captureCameraButton().isVisible());
    EXPECT_EQ(d.dropDownPopUpLabel().text(), "Look");
    EXPECT_EQ(d.stackView().width(), 318);

    d.dropDownPopUp().selectItem(2);
    d.popUpAction(101);
    EXPECT_EQ(d.dropDownPopUpLabel().text(), "Custom look profiles kept on the camera");
    const int wide = d.stackView().width();
    EXPECT_GT(wide, 318);
    // The title's width, the frame's left edge and 60 points.
    EXPECT_EQ(wide, d.dropDownPopUpLabel().width() + d.dropDownView().mapTo(&d.stackView(), QPoint()).x() + 60);
    d.dropDownPopUp().selectItem(1);
    d.popUpAction(101);
    EXPECT_EQ(d.stackView().width(), 318);

    // A group index the drop-down does not offer keeps the label's text.
    model->edit().colour().lookProfileDropDownIndex = 5;
    const auto refresh = [] {
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(2ms);
    };
    refresh();
    EXPECT_EQ(d.dropDownPopUpLabel().text(), "Creative");

    // Hovered revert: a refresh that keeps the height keeps the look, one that changes it rests it.
    model->edit().colour().lookProfileDropDownIndex = 0;
    refresh();
    d.revertChangeButton().behaviour().mouseEntered();
    const std::string hovered = d.revertChangeButton().imageName();
    refresh();
    EXPECT_EQ(d.revertChangeButton().imageName(), hovered);
    model->edit().colour().lookProfileArray = std::make_shared<TitleList>(std::vector<std::string> {"0SD_Standard"});
    refresh();
    EXPECT_NE(d.revertChangeButton().imageName(), hovered);
    EXPECT_FALSE(d.revertChangeButton().isOn());
}

// The table keeps its heights at both sizes, rows 35 apart; a group taller
// than the cap scrolls inside it, by its scroll bar and by the wheel.
TEST_F(LookProfileViews, TheTableKeepsItsHeightsAndScrollsALongGroup)
{
    std::vector<std::string> creative;
    for (int i = 1; i <= 20; ++i)
        creative.push_back(std::to_string(100 + i) + "_Look");
    for (bool big : {false, true}) {
        SCOPED_TRACE(big);
        appDelegateDouble.view150 = big;
        setLooks({"0SD_Standard", "0VI_Vivid", "0PT_Portrait", "0NT_Neutral", "0FL_Flat", "101_Dream"}, 1);
        model->edit().colour().lookProfileDropDownIndex = 0;
        auto d = std::make_unique<LookProfileVC>(layoutName(lookProfileDialog(), big), context, links);
        d->load();
        d->show();
        EXPECT_EQ(d->tableScrollView().height(), 200); // five rows: 35 × 5 + 25
        setLooks(creative, 3);
        model->edit().colour().lookProfileDropDownIndex = 1;
        d->updateUI();
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(2ms);
        platform::ui::ScrollView& s = d->tableScrollView();
        EXPECT_EQ(s.height(), big ? 400 : 550);
        EXPECT_GT(s.verticalScrollBar()->maximum(), 0);
        EXPECT_TRUE(s.verticalScrollBar()->isVisible());
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(s.viewport(), &wheel);
        EXPECT_GT(s.verticalScrollBar()->value(), 0);
        s.verticalScrollBar()->setValue(s.verticalScrollBar()->maximum());
        RadioRowListView& shown = d->lookProfileTableView();
        const QWidget& last = shown.cell(shown.rowCount() - 1);
        EXPECT_LE(last.mapTo(s.viewport(), QPoint(0, last.height())).y(), s.viewport()->height());
        RadioRowListView& rows = d->lookProfileTableView();
        for (std::size_t i = 0; i + 1 < rows.rowCount(); ++i)
            EXPECT_EQ(rows.cell(i + 1).y() - rows.cell(i).y(), 35) << i;
    }
    appDelegateDouble.view150 = false;
}

// The drop-down's frame is drawn with rounded corners: its corner pixel is
// the dialog's background, its edge the frame's border.
TEST_F(LookProfileViews, TheDropDownFrameHasRoundCorners)
{
    setLooks({"0SD_Standard", "0VI_Vivid"}, 1);
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        auto d = std::make_unique<LookProfileVC>(layoutName(lookProfileDialog(), big), context, links);
        d->load();
        d->show();
        const QImage picture = d->grab().toImage();
        const QPoint corner = d->dropDownView().mapTo(d.get(), QPoint(0, 0));
        EXPECT_EQ(picture.pixelColor(corner), QColor(0x33, 0x33, 0x33)) << big;
        EXPECT_EQ(picture.pixelColor(corner + QPoint(0, d->dropDownView().height() / 2)), QColor(0x56, 0x56, 0x56)) << big;
    }
    appDelegateDouble.view150 = false;
}

TEST_F(LookProfileViews, LookProfileAtBothSizes)
{
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    links->titles = [this](std::string_view label) {
        return label == "0SD_Standard" ? context.text("IDS_LOOKPROFILEVC_SD_STANDARD")
            : label == "0VI_Vivid"     ? context.text("IDS_LOOKPROFILEVC_VI_VIVID")
                                       : context.text("IDS_LOOKPROFILEVC_PT_PORTRAIT");
    };
    setLooks({"0SD_Standard", "0VI_Vivid", "0PT_Portrait", "101_Dream"}, 1);
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        auto d = makeLookProfileDialog(layoutName(lookProfileDialog(), big), context, links);
        d->show();
        d->adjustSize();
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
}

} // namespace
