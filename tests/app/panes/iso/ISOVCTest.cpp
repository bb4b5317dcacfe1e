// The ISO dialog on the frame against a logging camera: each group's arrows
// and slider write their own setting (by mode) on the road with its undo
// entry, each slider has its own debounce, automatic ISO flips at once and
// writes once, the limits' special choices write camera indexes, undo
// redraws at once; drawn at 100 % and 150 %, still and movie, into
// build/screens/.
#include "app/panes/iso/view/ISOVC.h"
#include "../settingpane/DialogCameraDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"

#include "app/model/SettingNumbers.h"

#include "KeyedLists.h"

#include "../settingpane/ArrowLookCheck.h"
#include "../settingpane/LanguageTexts.h"
#include "../../shared/CapturedLog.h"
#include "../shutteraperture/DialogFixture.h"

#include "../../../platform/ui/Screens.h"

#include <QGraphicsOpacityEffect>
#include <QScrollBar>

#include <algorithm>
#include <set>

using namespace std::chrono_literals;
using namespace solvane;
using namespace solvane::iso;
using namespace solvane::settingpane;
using utilities::ChangeRecord;
namespace setting = bridge::setting;

namespace {

class IsoDialogView : public shutterapertest::DialogFixture {
protected:
    IsoDialogView()
        : DialogFixture({})
    {
        settingpanetest::fakeCamera(context).inMovie = [this] { return movie; };
        settingpanetest::fakeCamera(context).capabilityOf = [this](std::int32_t n) { return bridge::AppController::mapCapValueFor(n, movie); };
        settingpanetest::fakeCamera(context).settable = [this](std::int64_t cap) {
            return std::none_of(refused.begin(), refused.end(),
                [&](std::int32_t s) { return bridge::AppController::mapCapValueFor(s, movie) == cap; });
        };
        const bridge::TitleList iso {"100", "200", "400", "800", "1600", "3200"};
        const bridge::TitleList upper {"1600", "3200", "6400", "12800", "25600"};
        auto& d = model->edit();
        d.exposure().isoSettingsArray = std::make_shared<bridge::TitleList>(iso);
        d.exposure().isoSettingCurrentIndex = 2;
        d.exposure().iSOUpperSensitivityAutoHiLimitArray = std::make_shared<bridge::TitleList>(upper);
        d.exposure().iSOUpperSensitivityAutoHiLimitCurrentIndex = 3;
        // The camera's flash list: NoneFlash, 800, 1600, 3200, 6400.
        d.exposure().iSOFlashUpperSensitivityAutoHiLimitArray = isotest::keyed(Constants::iSOnoFlashIndexIndexKey,
            Constants::iSOnoFlashvalueKey, {{"1", "800"}, {"2", "1600"}, {"3", "3200"}, {"4", "6400"}});
        d.exposure().isISOFlashUpperSensitivityNoFlashFound = true;
        d.exposure().iSOFlashUpperSensitivityNoFlashIndex = 0;
        d.exposure().iSOFlashUpperSensitivityAutoHiLimitCurrentIndex = 2;
        d.exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex = 2;
        // The lower limit: 1/250, 1/60, 1/30, 1/8, 1, Auto.
        d.exposure().iSOLowSpeedShutterLimitArray = isotest::keyed(Constants::iSOLowerAutoIndexKey,
            Constants::iSOLowerAutovalueKey, {{"0", "1/250"}, {"1", "1/60"}, {"2", "1/30"}, {"3", "1/8"}, {"4", "1"}});
        d.exposure().isISOLowSpeedShutterLimitAutoFound = true;
        d.exposure().iSOLowSpeedShutterLimitAutoIndex = 5;
        d.exposure().iSOLowSpeedShutterLimitCurrentIndex = 1;
        d.exposure().iSOAutoValue = 1;
        camera.lists[setting::Sensitivity] = iso;
        camera.lists[setting::ISOAutoHiLimit] = upper;
        camera.lists[setting::FlashISOAutoHighLimit] = {"NoneFlash", "800", "1600", "3200", "6400"};
        camera.lists[setting::ISOAutoShutterTime] = {"1/250", "1/60", "1/30", "1/8", "1", " Auto"};
        camera.values = {{setting::Sensitivity, 2}, {setting::ISOAutoHiLimit, 3},
            {setting::FlashISOAutoHighLimit, 2}, {setting::ISOAutoShutterTime, 1}, {setting::IsoControl, 1}};
    }
    // The four groups at ISO 2, upper limit 3, flash 2 and lower limit 1, in
    // the model and the camera alike.
    void startAtTheGroupsIndexes()
    {
        auto& e = model->edit().exposure();
        e.isoSettingCurrentIndex = camera.values[setting::Sensitivity] = 2;
        e.iSOUpperSensitivityAutoHiLimitCurrentIndex = camera.values[setting::ISOAutoHiLimit] = 3;
        e.iSOFlashUpperSensitivityAutoHiLimitCurrentIndex = camera.values[setting::FlashISOAutoHighLimit] = 2;
        e.iSOLowSpeedShutterLimitCurrentIndex = camera.values[setting::ISOAutoShutterTime] = 1;
    }
    std::unique_ptr<ISOVC> open(bool big = false)
    {
        auto d = makeSettingDialog<ISOVC>(layoutName(isoDialog(), big), context, clock);
        d->show();
        return d;
    }
    static std::string value(const ISOVC& d, IsoGroup g) { return d.group(g).range.value->text(); }
    static RangeStepperView& stepper(const ISOVC& d, IsoGroup g) { return *d.group(g).range.stepper; }

    bool movie = false;
    std::set<std::int32_t> refused;
};

double opacityOf(const QWidget& w)
{
    const auto* e = qobject_cast<const QGraphicsOpacityEffect*>(w.graphicsEffect());
    return e ? e->opacity() : 1.0;
}

// How many of the log's lines are this one at this level.
std::size_t linesOf(const CapturedLog& log, applog::Level level, std::string_view text)
{
    return std::size_t(std::count_if(log.lines.begin(), log.lines.end(),
        [&](const auto& l) { return l.first == level && l.second == text; }));
}

} // namespace

TEST_F(IsoDialogView, OpeningShowsEachGroupAndAutomaticIsoDecidesWhatShows)
{
    auto d = open();
    EXPECT_EQ(value(*d, IsoGroup::first), "400");
    EXPECT_EQ(value(*d, IsoGroup::second), "12800");
    EXPECT_EQ(value(*d, IsoGroup::flash), "1600");
    EXPECT_EQ(value(*d, IsoGroup::lower), "1/60");
    EXPECT_EQ(stepper(*d, IsoGroup::flash).slider().value(), 1); // camera index 2 is position 1
    EXPECT_EQ(stepper(*d, IsoGroup::lower).slider().value(), 3); // back to front
    for (IsoGroup g : {IsoGroup::first, IsoGroup::second, IsoGroup::flash, IsoGroup::lower})
        EXPECT_TRUE(stepper(*d, g).slider().isDrawNOTickMark);
    EXPECT_EQ(d->titleLabel().text(), "IDS_ISOVC_STILL_TITLE");
    EXPECT_TRUE(d->group(IsoGroup::lower).view->isVisible());
    EXPECT_EQ(d->checkBox().imageName(), "check_on_en");
    EXPECT_FALSE(d->movieCheckBox().isVisible());
    EXPECT_TRUE(d->lowerManualButton().isOn());
    EXPECT_TRUE(writes().empty());

    model->edit().exposure().iSOAutoValue = 0;
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(1);
    EXPECT_FALSE(d->group(IsoGroup::second).view->isVisible());
    EXPECT_FALSE(d->group(IsoGroup::flash).view->isVisible());
    EXPECT_EQ(d->checkBox().imageName(), "check_off");

    movie = true;
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(2);
    EXPECT_EQ(d->titleLabel().text(), "IDS_ISOVC_VIDEO_TITLE");
    EXPECT_EQ(value(*d, IsoGroup::first), "12800"); // the upper limit on top
    EXPECT_EQ(value(*d, IsoGroup::second), "400");
    EXPECT_TRUE(d->movieCheckBox().isVisible());
    EXPECT_FALSE(d->checkBox().isVisible());
    EXPECT_FALSE(d->group(IsoGroup::lower).view->isVisible());
}

TEST_F(IsoDialogView, ArrowsWriteTheirGroupsSettingWithItsUndoEntry)
{
    struct Case {
        bool movie;
        IsoGroup group;
        StepperArrow arrow;
        const char* write;
        std::int32_t setting;
        std::int32_t before;
    };
    const Case cases[] = {
        {false, IsoGroup::first, StepperArrow::right, "enum 3=3", setting::Sensitivity, 2},
        {false, IsoGroup::second, StepperArrow::leftDouble, "enum 87=0", setting::ISOAutoHiLimit, 3},
        {true, IsoGroup::first, StepperArrow::right, "enum 87=4", setting::ISOAutoHiLimit, 3},
        {true, IsoGroup::second, StepperArrow::left, "enum 3=1", setting::Sensitivity, 2},
        // Position 1 down is camera index 1, never the no-flash value at 0.
        {false, IsoGroup::flash, StepperArrow::left, "enum 88=1", setting::FlashISOAutoHighLimit, 2},
        // The lower limit's left arrow goes one entry down, though its slider runs back to front.
        {false, IsoGroup::lower, StepperArrow::left, "enum 89=0", setting::ISOAutoShutterTime, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        movie = c.movie;
        startAtTheGroupsIndexes();
        auto d = open();
        posted = 0;
        stepper(*d, c.group).arrow(c.arrow).sendAction();
        runUntilPosted(1);
        EXPECT_EQ(writes().back(), c.write);
        const ChangeRecord r = takeUndo();
        EXPECT_EQ(r.Cap, c.setting);
        EXPECT_EQ(std::any_cast<std::int32_t>(r.Value), c.before);
        EXPECT_EQ(r.notificationName, "undoNotif");
    }
    // What the camera took is read back for the whole group.
    EXPECT_EQ(model->exposure().iSOLowSpeedShutterLimitCurrentIndex, 0);
}

// Two presses before the camera has answered the first both aim from the
// model's index, in the keyed groups too, and the knob waits for the answer.
TEST_F(IsoDialogView, QuickArrowPressesAimFromTheModelsIndexAndLeaveTheKnob)
{
    struct Case {
        IsoGroup group;
        StepperArrow arrow;
        const char* write;
    };
    const Case cases[] = {
        {IsoGroup::first, StepperArrow::right, "enum 3=3"},
        {IsoGroup::second, StepperArrow::left, "enum 87=2"},
        {IsoGroup::flash, StepperArrow::left, "enum 88=1"},
        {IsoGroup::lower, StepperArrow::left, "enum 89=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        startAtTheGroupsIndexes();
        auto d = open();
        posted = 0;
        const std::size_t before = writes().size();
        const auto knob = stepper(*d, c.group).slider().value();
        stepper(*d, c.group).arrow(c.arrow).sendAction();
        stepper(*d, c.group).arrow(c.arrow).sendAction();
        EXPECT_EQ(stepper(*d, c.group).slider().value(), knob);
        runUntilPosted(2);
        const auto w = writes();
        EXPECT_EQ(std::vector<std::string>(w.begin() + std::ptrdiff_t(before), w.end()),
            (std::vector<std::string> {c.write, c.write}));
    }
}

// A write reads the four settings back with their lists, in the camera's
// order of the group: the keyed lists, their special values and the flash
// group's previous index follow a camera whose lists changed.
TEST_F(IsoDialogView, AWriteReadsTheFourSettingsBackWithTheirLists)
{
    auto d = open();
    camera.lists[setting::FlashISOAutoHighLimit] = {"400", "800", "NoneFlash"};
    camera.lists[setting::ISOAutoShutterTime] = {" Auto", "1/500", "1/125"};
    camera.values[setting::FlashISOAutoHighLimit] = 1;
    camera.values[setting::ISOAutoShutterTime] = 2;
    model->edit().exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex = 3; // past the new list
    const std::size_t before = camera.log().size();
    stepper(*d, IsoGroup::first).arrow(StepperArrow::right).sendAction();
    runUntilPosted(1);
    EXPECT_EQ(callsSince(before),
        (std::vector<std::string> {"enum 3=3", "getEnum 3", "getEnum 87", "getEnum 88", "getEnum 89"}));
    const auto& e = model->exposure();
    EXPECT_EQ(*e.iSOFlashUpperSensitivityAutoHiLimitArray.value(),
        *isotest::keyed(Constants::iSOnoFlashIndexIndexKey, Constants::iSOnoFlashvalueKey, {{"0", "400"}, {"1", "800"}}));
    EXPECT_TRUE(e.isISOFlashUpperSensitivityNoFlashFound);
    EXPECT_EQ(e.iSOFlashUpperSensitivityNoFlashIndex, 2);
    EXPECT_EQ(e.iSOFlashUpperSensitivityAutoHiLimitPreviousIndex, 0);
    EXPECT_EQ(*e.iSOLowSpeedShutterLimitArray.value(),
        *isotest::keyed(Constants::iSOLowerAutoIndexKey, Constants::iSOLowerAutovalueKey, {{"1", "1/500"}, {"2", "1/125"}}));
    EXPECT_EQ(e.iSOLowSpeedShutterLimitAutoIndex, 0);
    EXPECT_EQ(value(*d, IsoGroup::flash), "800");
    EXPECT_EQ(value(*d, IsoGroup::lower), "1/125");

    // A camera that no longer lists a special value has none.
    camera.lists[setting::FlashISOAutoHighLimit] = {"400", "800"};
    stepper(*d, IsoGroup::first).arrow(StepperArrow::right).sendAction();
    runUntilPosted(2);
    EXPECT_FALSE(model->exposure().isISOFlashUpperSensitivityNoFlashFound);
}

// A limit's write reads the group back in its own order, the ISO first; its
// undo entry keeps the limit's value from before.
TEST_F(IsoDialogView, ALimitsWriteReadsTheGroupInItsOrderAndUndoesItself)
{
    auto d = open();
    const std::size_t before = camera.log().size();
    d->noFlashCheckBox().sendAction();
    runUntilPosted(1);
    EXPECT_EQ(callsSince(before),
        (std::vector<std::string> {"enum 88=0", "getEnum 3", "getEnum 87", "getEnum 88", "getEnum 89"}));
    const ChangeRecord r = takeUndo();
    EXPECT_EQ(r.Cap, setting::FlashISOAutoHighLimit);
    EXPECT_EQ(std::any_cast<std::int32_t>(r.Value), 2);
}

// A limit's step past its last keyed entry (onto the special value that
// ends the lower limit's list, or past the flash list) writes nothing, yet
// leaves its undo entry, reads the group back and tells the others; its
// arrow is disabled there.
TEST_F(IsoDialogView, ALimitsStepPastItsLastEntryWritesNothingButReadsBack)
{
    const struct {
        IsoGroup group;
        StepperArrow arrow;
        std::int32_t setting;
    } cases[] = {
        {IsoGroup::lower, StepperArrow::right, setting::ISOAutoShutterTime},
        {IsoGroup::flash, StepperArrow::rightDouble, setting::FlashISOAutoHighLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        model->edit().exposure().iSOLowSpeedShutterLimitCurrentIndex = camera.values[setting::ISOAutoShutterTime] = 4;
        model->edit().exposure().iSOFlashUpperSensitivityAutoHiLimitCurrentIndex
            = camera.values[setting::FlashISOAutoHighLimit] = 4;
        auto d = open();
        ASSERT_FALSE(stepper(*d, c.group).arrow(c.arrow).isEnabled());
        const std::size_t before = camera.log().size();
        posted = 0;
        stepper(*d, c.group).arrowPressed(c.arrow);
        runUntilPosted(1);
        EXPECT_EQ(callsSince(before),
            (std::vector<std::string> {"getEnum 3", "getEnum 87", "getEnum 88", "getEnum 89"}));
        const ChangeRecord r = takeUndo();
        EXPECT_EQ(r.Cap, c.setting);
        EXPECT_EQ(std::any_cast<std::int32_t>(r.Value), 4);
    }
}

// A limit's step down below its first keyed entry, from a camera index above
// 0, writes the first keyed entry (the flash list's first is camera index 1,
// after NoneFlash); from camera index 0 it does nothing.
TEST_F(IsoDialogView, ALimitsStepBelowItsFirstEntryWritesTheFirstEntry)
{
    const struct {
        IsoGroup group;
        StepperArrow arrow;
        std::int32_t from;
        const char* write;
    } cases[] = {
        {IsoGroup::flash, StepperArrow::leftDouble, 2, "enum 88=1"},
        {IsoGroup::flash, StepperArrow::leftDouble, 1, "enum 88=1"},
        {IsoGroup::flash, StepperArrow::left, 1, "enum 88=1"},
        {IsoGroup::lower, StepperArrow::leftDouble, 1, "enum 89=0"},
        {IsoGroup::lower, StepperArrow::leftDouble, 2, "enum 89=0"},
        {IsoGroup::lower, StepperArrow::leftDouble, 0, nullptr},
        {IsoGroup::lower, StepperArrow::left, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.write ? c.write : " nothing"));
        model->edit().exposure().iSOLowSpeedShutterLimitCurrentIndex = camera.values[setting::ISOAutoShutterTime]
            = c.from;
        model->edit().exposure().iSOFlashUpperSensitivityAutoHiLimitCurrentIndex
            = camera.values[setting::FlashISOAutoHighLimit] = c.from;
        auto d = open();
        ASSERT_FALSE(stepper(*d, c.group).arrow(c.arrow).isEnabled());
        const std::size_t before = writes().size();
        posted = 0;
        stepper(*d, c.group).arrowPressed(c.arrow);
        if (!c.write) {
            QCoreApplication::processEvents();
            EXPECT_EQ(writes().size(), before);
            continue;
        }
        runUntilPosted(1);
        ASSERT_EQ(writes().size(), before + 1);
        EXPECT_EQ(writes().back(), c.write);
        EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), c.from);
    }
}

// The lower limit's knob runs back to front, its arrows by the list: a step
// down moves the knob right, the ends disable by camera index, and each
// arrow shows the other side's pressed image.
TEST_F(IsoDialogView, TheLowerLimitsArrowsStepTheListAgainstItsKnob)
{
    struct Case {
        StepperArrow arrow;
        std::int32_t from;
        const char* write;
        double knobAfter;
    };
    const Case cases[] = {
        {StepperArrow::left, 2, "enum 89=1", 3},
        {StepperArrow::right, 2, "enum 89=3", 1},
        {StepperArrow::leftDouble, 3, "enum 89=0", 4},
        {StepperArrow::rightDouble, 1, "enum 89=4", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        model->edit().exposure().iSOLowSpeedShutterLimitCurrentIndex = camera.values[setting::ISOAutoShutterTime]
            = c.from;
        auto d = open();
        RangeStepperView& s = stepper(*d, IsoGroup::lower);
        EXPECT_EQ(s.slider().value(), 4 - c.from);
        posted = 0;
        s.arrow(c.arrow).sendAction();
        EXPECT_EQ(s.slider().value(), 4 - c.from) << "the knob waits for the camera's answer";
        runUntilPosted(1);
        EXPECT_EQ(writes().back(), c.write);
        EXPECT_EQ(s.slider().value(), c.knobAfter);
    }
    const std::pair<std::int32_t, ArrowStates> ends[] = {
        {0, {.left = false, .leftDouble = false, .right = true, .rightDouble = true}},
        {2, {.left = true, .leftDouble = false, .right = true, .rightDouble = false}},
        {4, {.left = true, .leftDouble = true, .right = false, .rightDouble = false}},
    };
    for (const auto& [current, states] : ends) {
        SCOPED_TRACE(current);
        model->edit().exposure().iSOLowSpeedShutterLimitCurrentIndex = current;
        auto d = open();
        for (StepperArrow a : kStepperArrows)
            EXPECT_EQ(stepper(*d, IsoGroup::lower).arrow(a).isEnabled(), states.enabled(a));
    }
    for (bool big : {false, true}) {
        auto d = open(big);
        for (StepperArrow a : kStepperArrows) {
            EXPECT_EQ(stepper(*d, IsoGroup::lower).arrow(a).behaviour().pressedBackgroundImage,
                sizedImage(arrowImages(opposite(a)).pressed, big));
            EXPECT_EQ(stepper(*d, IsoGroup::flash).arrow(a).behaviour().pressedBackgroundImage,
                sizedImage(arrowImages(a).pressed, big));
        }
    }
}

// A current value the keyed list lacks counts as its first entry, which the
// lower group's back-to-front slider shows at its far end; the flash group's
// at its near end.
TEST_F(IsoDialogView, AValueTheKeyedListLacksSitsAtItsFirstEntry)
{
    model->edit().exposure().iSOLowSpeedShutterLimitCurrentIndex = 9;
    model->edit().exposure().iSOFlashUpperSensitivityAutoHiLimitCurrentIndex = 9;
    auto d = open();
    EXPECT_EQ(stepper(*d, IsoGroup::lower).slider().value(), 4);
    EXPECT_EQ(stepper(*d, IsoGroup::flash).slider().value(), 0);
}

TEST_F(IsoDialogView, ALockedGroupShowsItsValueButCannotBeMoved)
{
    refused = {setting::ISOAutoHiLimit};
    model->edit().exposure().iSOLowSpeedShutterLimitCurrentIndex = 5; // Auto
    auto d = open();
    for (IsoGroup g : {IsoGroup::second, IsoGroup::lower}) {
        EXPECT_FALSE(stepper(*d, g).slider().isEnabled());
        EXPECT_FALSE(stepper(*d, g).arrow(StepperArrow::left).isEnabled());
    }
    EXPECT_EQ(value(*d, IsoGroup::second), "12800");
    EXPECT_EQ(value(*d, IsoGroup::lower), "AUTO");
    EXPECT_TRUE(d->lowerAutoButton().isOn());
    EXPECT_TRUE(stepper(*d, IsoGroup::first).slider().isEnabled());
}

TEST_F(IsoDialogView, ALongValueIsDrawnSmallerOnlyAt150)
{
    (*model->edit().exposure().iSOUpperSensitivityAutoHiLimitArray)[3] = "Hi 0.3EV"; // more than six characters
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        auto d = open(big);
        const double second = d->group(IsoGroup::second).range.value->font().pointSizeF();
        const double first = d->group(IsoGroup::first).range.value->font().pointSizeF(); // "400"
        EXPECT_EQ(second, big ? 20.0 : 16.0) << big;
        EXPECT_EQ(first, big ? 24.0 : 16.0) << big;
    }
}

// A long text at 150 % keeps its smaller font: nothing sets it back.
TEST_F(IsoDialogView, ALongValuesFontStaysOnceShown)
{
    (*model->edit().exposure().iSOUpperSensitivityAutoHiLimitArray)[3] = "Hi 0.3EV";
    appDelegateDouble.view150 = true;
    auto d = open(true);
    model->edit().exposure().iSOUpperSensitivityAutoHiLimitCurrentIndex = 2; // "6400"
    d->updateUI();
    runUntilPosted(0);
    EXPECT_EQ(value(*d, IsoGroup::second), "6400");
    EXPECT_EQ(d->group(IsoGroup::second).range.value->font().pointSizeF(), 20.0);
    appDelegateDouble.view150 = false;
}

// An empty list shows "-" and disables its arrows and slider; the arrows
// keep the alpha they had, and the check boxes are the capability's.
TEST_F(IsoDialogView, AnEmptyListDisablesItsGroupKeepingTheArrowsLooks)
{
    auto d = open();
    RangeStepperView& first = stepper(*d, IsoGroup::first);
    ASSERT_EQ(opacityOf(first.arrow(StepperArrow::right)), 1.0);
    model->edit().exposure().isoSettingsArray = std::make_shared<bridge::TitleList>();
    d->updateUI();
    runUntilPosted(0);
    EXPECT_EQ(value(*d, IsoGroup::first), "-");
    EXPECT_EQ(d->group(IsoGroup::first).range.minimum->text(), "-");
    EXPECT_FALSE(first.slider().isEnabled());
    for (StepperArrow a : kStepperArrows) {
        EXPECT_FALSE(first.arrow(a).isEnabled());
        EXPECT_EQ(opacityOf(first.arrow(a)), a == StepperArrow::leftDouble ? 0.4 : 1.0); // as at position 2
    }
    EXPECT_TRUE(d->checkBox().isEnabled());
}

// A slider move redraws the values alone: the first group's redraw judges the
// check boxes again, but only over a list with entries, and an empty lower
// list leaves the manual value to come back to as it was.
TEST_F(IsoDialogView, ASliderMoveJudgesTheCheckBoxesOnlyOverAFirstListWithEntries)
{
    const struct {
        const char* name;
        bool emptyFirst;
        bool checkBoxesAfter;
    } cases[] = {{"a first list with entries", false, false}, {"an empty first list", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        refused.clear();
        model->edit().exposure().isoSettingsArray = std::make_shared<bridge::TitleList>(
            c.emptyFirst ? bridge::TitleList {} : bridge::TitleList {"100", "200", "400", "800", "1600", "3200"});
        auto d = open();
        ASSERT_TRUE(d->checkBox().isEnabled());
        refused = {setting::IsoControl};
        stepper(*d, IsoGroup::flash).sliderChanged(3);
        for (NSButton_Hover* b : {&d->checkBox(), &d->movieCheckBox()}) {
            EXPECT_EQ(b->isEnabled(), c.checkBoxesAfter);
            EXPECT_EQ(opacityOf(*b), c.checkBoxesAfter ? 1.0 : 0.5);
        }
    }

    refused.clear();
    auto& e = model->edit().exposure();
    e.iSOLowSpeedShutterLimitArray = std::make_shared<bridge::KeyedList>();
    e.iSOLowSpeedShutterLimitCurrentIndex = 3;
    e.iSOLowSpeedShutterLimitPreviousIndex = 1;
    auto d = open();
    EXPECT_EQ(value(*d, IsoGroup::lower), "-");
    EXPECT_EQ(model->exposure().iSOLowSpeedShutterLimitPreviousIndex, 1);
}

// A refresh asks whether ISO can be set twice: for its closing check, and
// again once the check boxes are shown; without a camera it asks nothing.
TEST_F(IsoDialogView, ARefreshAsksForTheIsoSettingTwice)
{
    auto d = open();
    int asked = 0;
    const std::int64_t iso = bridge::AppController::mapCapValueFor(setting::Sensitivity, false);
    settingpanetest::fakeCamera(context).settable = [&](std::int64_t cap) { return asked += cap == iso, true; };
    d->updateUI();
    runUntilPosted(0);
    EXPECT_EQ(asked, 2);
    model.reset();
    asked = 0;
    d->updateUI();
    runUntilPosted(0);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(IsoDialogView, EachSliderWaitsOnItsOwnAndEachMoveKeepsItsUndoEntry)
{
    auto d = open();
    const CapturedLog log;
    stepper(*d, IsoGroup::flash).sliderChanged(3);
    EXPECT_EQ(value(*d, IsoGroup::flash), "6400"); // follows at once
    stepper(*d, IsoGroup::flash).sliderChanged(2);
    clock.advanceTo(300ms);
    stepper(*d, IsoGroup::lower).sliderChanged(0); // does not drop the flash write
    EXPECT_EQ(value(*d, IsoGroup::lower), "1\"");
    clock.advanceTo(900ms);
    runUntilPosted(1);
    clock.advanceTo(1200ms);
    runUntilPosted(2);
    EXPECT_EQ(writes(), (std::vector<std::string> {"enum 88=3", "enum 89=4"}));
    const ChangeRecord lower = takeUndo();
    EXPECT_EQ(lower.Cap, setting::ISOAutoShutterTime);
    EXPECT_EQ(std::any_cast<std::int32_t>(lower.Value), 1);
    const ChangeRecord flash = takeUndo();
    EXPECT_EQ(flash.Cap, setting::FlashISOAutoHighLimit);
    EXPECT_EQ(std::any_cast<std::int32_t>(flash.Value), 4); // the camera index before the second move
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 2); // before the first
    EXPECT_EQ(stacks.undoCount(), 0u);
    // The flash pause says so once in the log; the lower limit's says nothing.
    EXPECT_EQ(linesOf(log, applog::Level::info, "iSO Flash UpperSensitivity slideraction called in timer --------------->"), 1u);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                  [](const auto& l) { return l.second.find("slideraction called in timer") != std::string::npos; }),
        1);
}

// Closing the dialog within the pause neither sends the waiting writes nor
// drops them: they reach the camera when their pause runs out.
TEST_F(IsoDialogView, WritesWaitingForTheirPauseGoWhenItRunsOutAfterTheDialogHasClosed)
{
    auto d = open();
    stepper(*d, IsoGroup::flash).sliderChanged(3);
    clock.advanceTo(200ms);
    d->checkBox().sendAction();
    d->hide();
    d.reset();
    const std::size_t before = camera.log().size();
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(2));
    EXPECT_TRUE(writes().empty());
    EXPECT_TRUE(writes("bool").empty());
    clock.advanceTo(799ms);
    EXPECT_EQ(camera.log().size(), before);
    clock.advanceTo(800ms);
    runUntilWrites("enum", 1);
    EXPECT_EQ(writes(), std::vector<std::string> {"enum 88=4"});
    EXPECT_TRUE(writes("bool").empty());
    clock.advanceTo(1000ms);
    runUntilWrites("bool", 1);
    EXPECT_EQ(writes("bool"), std::vector<std::string> {"bool 22=0"});
}

// A slider reporting the stop it already shows leaves its undo entry all the same.
TEST_F(IsoDialogView, TheSameStopReportedAgainLeavesItsUndoEntry)
{
    auto d = open();
    stepper(*d, IsoGroup::first).sliderChanged(2);
    ASSERT_EQ(stacks.undoCount(), 1u);
    const ChangeRecord r = takeUndo();
    EXPECT_EQ(r.Cap, setting::Sensitivity);
    EXPECT_EQ(std::any_cast<std::int32_t>(r.Value), 2);
}

// A knob dragged between two stops counts for the one below it.
TEST_F(IsoDialogView, ASlidersPositionDropsItsFraction)
{
    auto d = open();
    CustomSlider& s = stepper(*d, IsoGroup::first).slider();
    s.setValue(3.7);
    s.sendAction();
    EXPECT_EQ(model->exposure().isoSettingCurrentIndex, 3);
    EXPECT_EQ(value(*d, IsoGroup::first), "800");
}

// The first two sliders' pauses name the setting they write, which changes places in movie mode.
TEST_F(IsoDialogView, ASlidersPauseLogsTheSettingItWrites)
{
    const struct {
        bool movie;
        IsoGroup group;
        std::string_view line;
    } cases[] = {
        {false, IsoGroup::first, "iso slideraction called in timer --------------->"},
        {false, IsoGroup::second, "iSOUpperSensitivity slideraction called in timer --------------->"},
        {true, IsoGroup::first, "iSOUpperSensitivity slideraction called in timer --------------->"},
        {true, IsoGroup::second, "iso slideraction called in timer --------------->"},
    };
    for (const auto& c : cases) {
        movie = c.movie;
        auto d = open();
        // The system log's line, whatever the diagnostic log's threshold.
        const CapturedLog log(applog::Level::warning);
        stepper(*d, c.group).sliderChanged(1);
        clock.advanceTo(clock.now() + 900ms);
        posted = 0;
        runUntilPosted(1);
        EXPECT_EQ(linesOf(log, applog::Level::info, c.line), 1u) << c.movie << " " << int(c.group) << "\n" << log.text();
    }
}

// A read-back that empties a slider's list within its pause, or a camera
// gone by then, leaves the pause with nothing to write and no line.
TEST_F(IsoDialogView, APauseOverAnEmptiedListOrWithoutACameraWritesNothing)
{
    const struct {
        IsoGroup group;
        void (*empty)(bridge::DeviceDetails&);
    } cases[] = {
        {IsoGroup::first, [](bridge::DeviceDetails& d) { d.edit().exposure().isoSettingsArray = std::make_shared<bridge::TitleList>(); }},
        {IsoGroup::second,
            [](bridge::DeviceDetails& d) { d.edit().exposure().iSOUpperSensitivityAutoHiLimitArray = std::make_shared<bridge::TitleList>(); }},
        {IsoGroup::flash,
            [](bridge::DeviceDetails& d) { d.edit().exposure().iSOFlashUpperSensitivityAutoHiLimitArray = std::make_shared<bridge::KeyedList>(); }},
        {IsoGroup::lower,
            [](bridge::DeviceDetails& d) { d.edit().exposure().iSOLowSpeedShutterLimitArray = std::make_shared<bridge::KeyedList>(); }},
        {IsoGroup::first, nullptr}, // the camera gone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.group));
        auto d = open();
        const std::size_t before = writes().size();
        const CapturedLog log;
        stepper(*d, c.group).sliderChanged(1);
        if (c.empty)
            c.empty(*model);
        else
            model.reset();
        letThePauseRunOut();
        EXPECT_EQ(writes().size(), before);
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                      [](const auto& l) { return l.second.find("slideraction called in timer") != std::string::npos; }),
            0);
    }
}

TEST_F(IsoDialogView, AutomaticIsoFlipsAtOnceAndReachesTheCameraOnceTheClicksStop)
{
    auto d = open();
    posted = 0;
    const CapturedLog log;
    d->checkBox().sendAction();
    EXPECT_EQ(model->exposure().iSOAutoValue, 0);
    EXPECT_EQ(d->checkBox().imageName(), "check_off");
    EXPECT_FALSE(d->group(IsoGroup::flash).view->isVisible());
    clock.advanceTo(500ms);
    d->checkBox().sendAction();
    clock.advanceTo(1000ms);
    d->checkBox().sendAction();
    EXPECT_TRUE(writes("bool").empty());
    const std::size_t before = camera.log().size();
    clock.advanceTo(1800ms);
    runUntilPosted(4); // one for each click, one for the read-back
    EXPECT_EQ(writes("bool"), std::vector<std::string> {"bool 22=0"});
    // The write reads back only automatic ISO.
    const auto calls = camera.log();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + std::ptrdiff_t(before), calls.end()),
        (std::vector<std::string> {"bool 22=0", "getBool 22"}));
    EXPECT_EQ(linesOf(log, applog::Level::output, "isoAutotimerAction Timer called"), 1u);
    // Each click is undone on its own, to the value before it.
    ASSERT_EQ(stacks.undoCount(), 3u);
    for (std::int32_t before : {1, 0, 1}) {
        const ChangeRecord r = takeUndo();
        EXPECT_EQ(r.Cap, setting::IsoControl);
        EXPECT_EQ(std::any_cast<std::int32_t>(r.Value), before);
        EXPECT_EQ(r.notificationName, "undoNotif");
    }
}

TEST_F(IsoDialogView, TheLimitsSpecialChoicesWriteCameraIndexes)
{
    auto d = open();
    d->noFlashCheckBox().sendAction(); // ticked
    runUntilPosted(1);
    EXPECT_EQ(writes().back(), "enum 88=0");
    EXPECT_EQ(model->exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex, 2);
    EXPECT_TRUE(d->noFlashCheckBox().isOn());
    EXPECT_EQ(value(*d, IsoGroup::flash), "12800"); // as without flash
    EXPECT_FALSE(stepper(*d, IsoGroup::flash).slider().isEnabled());
    d->noFlashCheckBox().sendAction(); // cleared: back to camera index 2, not position 2
    runUntilPosted(2);
    EXPECT_EQ(writes().back(), "enum 88=2");

    d->lowerAutoButton().sendAction();
    runUntilPosted(3);
    EXPECT_EQ(writes().back(), "enum 89=5");
    EXPECT_TRUE(d->lowerAutoButton().isOn());
    EXPECT_EQ(model->exposure().iSOLowSpeedShutterLimitPreviousIndex, 1);
    d->lowerManualButton().sendAction();
    runUntilPosted(4);
    EXPECT_EQ(writes().back(), "enum 89=1");
    EXPECT_EQ(stacks.undoCount(), 4u);
}

// A camera whose lists lack no flash and Auto: ticking the box or choosing
// Auto writes nothing, keeps no undo entry and posts nothing. The arrow
// after them is the only change the camera and the stacks see.
TEST_F(IsoDialogView, ASpecialChoiceTheCameraLacksDoesNothing)
{
    model->edit().exposure().isISOFlashUpperSensitivityNoFlashFound = false;
    model->edit().exposure().isISOLowSpeedShutterLimitAutoFound = false;
    auto d = open();
    model->edit().exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex = 3;
    const std::size_t before = camera.log().size();
    d->noFlashCheckBox().sendAction(); // ticked
    d->lowerAutoButton().sendAction();
    stepper(*d, IsoGroup::first).arrow(StepperArrow::right).sendAction();
    runUntilPosted(1);
    EXPECT_EQ(callsSince(before),
        (std::vector<std::string> {"enum 3=3", "getEnum 3", "getEnum 87", "getEnum 88", "getEnum 89"}));
    EXPECT_EQ(stacks.undoCount(), 1u);
    EXPECT_EQ(takeUndo().Cap, setting::Sensitivity);
    EXPECT_EQ(model->exposure().iSOFlashUpperSensitivityAutoHiLimitPreviousIndex, 3);
}

// A list holding only its special value leaves nothing to go back to:
// clearing the choice writes nothing, yet it keeps its undo entry and reads
// the group back.
TEST_F(IsoDialogView, LeavingASpecialChoiceWithNothingElseInItsListStillUndoesAndReadsBack)
{
    struct Case {
        const char* name;
        std::int32_t setting;
        void (*leave)(ISOVC&);
    };
    const Case cases[] = {
        {"no flash cleared", setting::FlashISOAutoHighLimit, [](ISOVC& d) { d.noFlashCheckBox().sendAction(); }},
        {"manual lower limit", setting::ISOAutoShutterTime, [](ISOVC& d) { d.lowerManualButton().sendAction(); }},
    };
    auto& e = model->edit().exposure();
    e.iSOFlashUpperSensitivityAutoHiLimitArray = isotest::keyed(Constants::iSOnoFlashIndexIndexKey,
        Constants::iSOnoFlashvalueKey, {});
    e.iSOFlashUpperSensitivityAutoHiLimitCurrentIndex = 0;
    e.iSOFlashUpperSensitivityAutoHiLimitPreviousIndex = 0;
    e.iSOLowSpeedShutterLimitArray = isotest::keyed(Constants::iSOLowerAutoIndexKey, Constants::iSOLowerAutovalueKey, {});
    e.iSOLowSpeedShutterLimitAutoIndex = 0;
    e.iSOLowSpeedShutterLimitCurrentIndex = 0;
    e.iSOLowSpeedShutterLimitPreviousIndex = 0;
    camera.lists[setting::FlashISOAutoHighLimit] = {"NoneFlash"};
    camera.lists[setting::ISOAutoShutterTime] = {" Auto"};
    camera.values[setting::FlashISOAutoHighLimit] = 0;
    camera.values[setting::ISOAutoShutterTime] = 0;
    auto d = open();
    ASSERT_TRUE(d->noFlashCheckBox().isOn());
    ASSERT_TRUE(d->lowerAutoButton().isOn());
    int expectedPosts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = camera.log().size();
        c.leave(*d);
        runUntilPosted(++expectedPosts);
        EXPECT_EQ(callsSince(before),
            (std::vector<std::string> {"getEnum 3", "getEnum 87", "getEnum 88", "getEnum 89"}));
        const ChangeRecord r = takeUndo();
        EXPECT_EQ(r.Cap, c.setting);
        EXPECT_EQ(std::any_cast<std::int32_t>(r.Value), 0);
    }
    EXPECT_TRUE(d->noFlashCheckBox().isOn()) << "the camera still holds no flash";
}

// The lower limit set on the camera's body: each redraw while a manual value
// is current remembers it, so Manual after an Auto chosen on the body goes
// back to the last manual value, not to the first entry.
TEST_F(IsoDialogView, ManualGoesBackToTheLastManualLowerLimitTheDialogShowed)
{
    auto d = open();
    model->edit().exposure().iSOLowSpeedShutterLimitCurrentIndex = 3;
    d->updateUI();
    runUntilPosted(0);
    model->edit().exposure().iSOLowSpeedShutterLimitCurrentIndex = 5; // Auto, on the body
    d->updateUI();
    runUntilPosted(0);
    EXPECT_TRUE(d->lowerAutoButton().isOn());
    EXPECT_EQ(model->exposure().iSOLowSpeedShutterLimitPreviousIndex, 3);
    d->lowerManualButton().sendAction();
    runUntilPosted(1);
    EXPECT_EQ(writes().back(), "enum 89=3");
}

TEST_F(IsoDialogView, UndoRedrawsAtOnceAndLeavesTheUpdateToTheMenu)
{
    auto d = open();
    model->edit().exposure().isoSettingCurrentIndex = 5;
    model->edit().exposure().iSOAutoValue = 0;
    posted = 0;
    center().post(std::string(Constants::undoNotif));
    EXPECT_EQ(value(*d, IsoGroup::first), "3200");
    EXPECT_FALSE(stepper(*d, IsoGroup::first).arrow(StepperArrow::right).isEnabled());
    EXPECT_EQ(d->checkBox().imageName(), "check_off");
    EXPECT_EQ(posted, 0);
    EXPECT_TRUE(writes().empty());
}

// The check boxes take their own width at the left: the empty space beside
// them is not theirs, so a click there toggles nothing.
TEST_F(IsoDialogView, CheckBoxesTakeOnlyTheirOwnWidth)
{
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        auto d = open(big);
        for (NSButton_Hover* b : {&d->checkBox(), &d->noFlashCheckBox()}) {
            ASSERT_TRUE(b->isVisible());
            EXPECT_EQ(b->width(), b->sizeHint().width()) << big;
            const QPoint beside = b->mapTo(d.get(), QPoint(b->width() + 20, b->height() / 2));
            EXPECT_LT(beside.x(), d->width()) << big;
            EXPECT_NE(d->childAt(beside), b) << big;
        }
    }
    appDelegateDouble.view150 = false;
}

// The no-flash box takes the close button's clear and grey as its normal and
// hover colours, at both sizes.
TEST_F(IsoDialogView, TheNoFlashBoxTakesTheCloseButtonsHoverColours)
{
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        auto d = open(big);
        const HoverButtonLogic& close = d->closeButton().behaviour();
        const HoverButtonLogic& noFlash = d->noFlashCheckBox().behaviour();
        EXPECT_EQ(noFlash.originalBackgroundColor, close.originalBackgroundColor) << big;
        EXPECT_EQ(noFlash.hoverBackgroundColor, close.hoverBackgroundColor) << big;
        EXPECT_EQ(noFlash.originalBackgroundColor.alpha, 0) << big;
    }
    appDelegateDouble.view150 = false;
}

// The dialog's own 4-point border at both sizes, over the box's 3.
TEST_F(IsoDialogView, TheDialogHasItsOwnBorder)
{
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        auto d = open(big);
        const QImage picture = d->grab().toImage();
        const int y = picture.height() / 2;
        EXPECT_EQ(picture.pixelColor(3, y), QColor(0xC8, 0xC8, 0xC8)) << big;
        EXPECT_EQ(picture.pixelColor(picture.width() - 4, y), QColor(0xC8, 0xC8, 0xC8)) << big;
        EXPECT_NE(picture.pixelColor(4, y), QColor(0xC8, 0xC8, 0xC8)) << big;
    }
    appDelegateDouble.view150 = false;
}

// The body sits in a scroll view with its insets; with every group shown at
// 150 % it is taller than the view and scrolls, opening (and after automatic
// ISO is clicked) at its top; with fewer groups it neither scrolls nor wheels.
TEST_F(IsoDialogView, TheBodyScrollsWhenAllGroupsShow)
{
    appDelegateDouble.view150 = true;
    auto d = open(true);
    platform::ui::ScrollView& s = d->scrollView();
    ASSERT_NE(s.widget(), nullptr);
    EXPECT_EQ(s.widget()->layout()->contentsMargins(), QMargins(10, 20, 10, 20));
    EXPECT_EQ(d->height(), 720);
    EXPECT_LT(s.height(), s.widget()->sizeHint().height());
    QScrollBar& bar = *s.verticalScrollBar();
    EXPECT_GT(bar.maximum(), 0);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_FALSE(s.disableScroll);
    bar.setValue(bar.maximum());
    d->checkBox().sendAction();
    EXPECT_EQ(bar.value(), 0);
    runUntilPosted(1);
    EXPECT_TRUE(s.disableScroll); // automatic ISO off: the first group alone
    EXPECT_EQ(s.height(), s.widget()->sizeHint().height());
    appDelegateDouble.view150 = false;
}

// The first block (the first group and the check boxes), the second group
// and the movie title line take the mode's heights, in points as given for
// each display size.
TEST_F(IsoDialogView, TheBlocksTakeTheModesHeightsAtEachSize)
{
    struct Case {
        bool movie;
        bool big;
        int first;
        int upper;
        int title;
    };
    const Case cases[] = {
        {false, false, 195, 170, 0},
        {false, true, 220, 200, 0},
        {true, false, 145, 195, 20},
        {true, true, 195, 232, 22},
    };
    for (const Case& c : cases) {
        movie = c.movie;
        appDelegateDouble.view150 = c.big;
        auto d = open(c.big);
        const std::string what = std::string(c.movie ? "movie" : "still") + (c.big ? " 150" : " 100");
        EXPECT_EQ(d->firstBlock().height(), c.first) << what;
        EXPECT_EQ(d->group(IsoGroup::second).view->height(), c.upper) << what;
        // The title line never cuts its text (at 150 % its font needs more).
        if (c.movie)
            EXPECT_EQ(d->movieTitle().height(), std::max(c.title, d->movieTitle().sizeHint().height())) << what;
        else
            EXPECT_FALSE(d->movieTitle().isVisible()) << what;
    }
    appDelegateDouble.view150 = false;
}

// The dialog's height follows the mode and automatic ISO; where the body
// does not scroll and would not fit, the dialog grows to show it whole.
TEST_F(IsoDialogView, TheDialogsHeightFollowsTheModeAndAutomaticIso)
{
    struct Case {
        bool movie;
        bool autoOn;
        bool big;
        int height; // 0: the body's own, taller than the mode's
    };
    const Case cases[] = {
        {false, true, false, 720},
        {false, true, true, 720},
        // The mode's blocks are taller than 230 and 380 leave them.
        {false, false, false, 0},
        {false, false, true, 0},
        {true, true, false, 0},
        {true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "movie " << c.movie << " auto " << c.autoOn << " 150 % " << c.big);
        movie = c.movie;
        appDelegateDouble.view150 = c.big;
        model->edit().exposure().iSOAutoValue = c.autoOn ? 1 : 0;
        auto d = open(c.big);
        platform::ui::ScrollView& s = d->scrollView();
        if (c.height) {
            EXPECT_EQ(d->height(), c.height);
        } else {
            EXPECT_GT(d->height(), dialogHeight(c.movie, c.autoOn, c.big));
            EXPECT_EQ(s.height(), s.widget()->sizeHint().height());
        }
        EXPECT_EQ(s.disableScroll, c.movie || !c.autoOn);
        EXPECT_EQ(s.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, !s.disableScroll);
    }
    movie = false;
    appDelegateDouble.view150 = false;
}

// Every group's arrows are styled, the lower group's pressed images
// mirrored; a refresh puts a pressed arrow back off.
TEST_F(IsoDialogView, TheArrowsAreStyledAndARefreshPutsThemOff)
{
    for (bool big : {false, true}) {
        SCOPED_TRACE(big);
        appDelegateDouble.view150 = big;
        auto d = open(big);
        stepper(*d, IsoGroup::first).arrow(StepperArrow::left).setOn(true);
        d->updateUI();
        runUntilPosted(0);
        for (IsoGroup g : {IsoGroup::first, IsoGroup::second, IsoGroup::flash, IsoGroup::lower})
            settingpanetest::expectStyledArrows(stepper(*d, g), 2);
        for (StepperArrow a : kStepperArrows)
            EXPECT_EQ(stepper(*d, IsoGroup::lower).arrow(a).behaviour().pressedBackgroundImage,
                sizedImage(arrowImages(opposite(a)).pressed, big));
    }
    appDelegateDouble.view150 = false;
}

TEST_F(IsoDialogView, StillAndMovieAtBothSizes)
{
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    for (bool inMovie : {false, true})
        for (bool big : {false, true}) {
            movie = inMovie;
            appDelegateDouble.view150 = big;
            auto d = open(big);
            EXPECT_TRUE(screens::save(*d, d->nibName() + (inMovie ? "-movie" : "-still")));
        }
    movie = false;
    model->edit().exposure().iSOAutoValue = 0;
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        auto d = open(big);
        EXPECT_TRUE(screens::save(*d, d->nibName() + "-still-auto-off"));
    }
    appDelegateDouble.view150 = false;
}
