// The bulb duration's entry: the undo entries each keystroke leaves, and the
// seconds box dimming while the pointer has its arrows.
#include "app/panes/shutteraperture/view/ShutterSpeedVC.h"
#include "../../shared/BulbHandOverDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/shared/Constants.h"

#include "DialogFixture.h"

#include <QTest>

#include <vector>

using namespace solvane;
using namespace solvane::shutteraperture;
using namespace solvane::settingpane;

namespace {

// Bulb current with the given duration: the entry is open.
class BulbEntry : public shutterapertest::DialogFixture {
protected:
    BulbEntry()
        : DialogFixture({{"IDS_SHUTTERSPEEDVC_TITLE", "Shutter speed"}})
    {
    }
    BulbHandOverDouble handed;
    std::unique_ptr<ShutterSpeedVC> open(std::int32_t minutes, std::int32_t seconds)
    {
        auto& e = model->edit().exposure();
        e.shutterSettingsArray = shutterapertest::shutterRows({"1/8000", "1/4000", "1", "30"});
        e.isBulbFound = true;
        e.shutterBulbIndex = e.shutterSettingCurrentIndex = 4;
        e.bulbMinuteCounter = minutes;
        e.bulbSecondCounter = seconds;
        auto d = makeSettingDialog<ShutterSpeedVC>(
            layoutName(shutterSpeedDialog(), false), context, handed, bridgeFlicker, clock);
        d->show();
        return d;
    }
};

} // namespace

// A keystroke in range registers its entry even when the count stays; a
// minute count of 0 that raises the seconds to 5 registers the seconds too.
TEST_F(BulbEntry, EachKeystrokeInRangeRegistersItsEntries)
{
    using Undo = BulbHandOverDouble::Undo;
    struct Case {
        std::int32_t minutes, seconds;
        bool inMinutes;
        bool selectAll; // otherwise typed in front of the count
        const char* typed;
        BulbDuration to;
        std::vector<Undo> undo;
    };
    const Case cases[] = {
        {2, 10, true, false, "0", {2, 10}, {{35, 130, "undoShutterNotif"}}}, // "02"
        {2, 5, false, false, "0", {2, 5}, {{36, 125, "undoShutterNotif"}}}, // "05"
        {1, 3, true, true, "0", {0, 5}, {{35, 63, "undoShutterNotif"}, {36, 3, "undoShutterNotif"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutes) + ":" + std::to_string(c.seconds));
        handed.undo.clear();
        auto d = open(c.minutes, c.seconds);
        auto& field = (c.inMinutes ? d->minuteBox() : d->secondBox()).field();
        field.setFocus();
        if (c.selectAll)
            field.selectAll();
        else
            field.setCursorPosition(0);
        QTest::keyClicks(&field, c.typed);
        EXPECT_EQ(d->duration(), c.to);
        EXPECT_EQ(handed.undo, c.undo);
    }
}

// A stepper click registers its entry also where it changes nothing, at its
// end; an arrow at its end does nothing.
TEST_F(BulbEntry, AStepperClickAtItsEndStillRegistersItsEntry)
{
    using Undo = BulbHandOverDouble::Undo;
    struct Case {
        const char* name;
        std::int32_t minutes, seconds;
        void (*click)(ShutterSpeedVC&);
        std::vector<Undo> undo;
    };
    const Case cases[] = {
        {"the minute stepper at 59", 59, 10, [](ShutterSpeedVC& d) { d.minuteBox().stepper().step(1); },
            {{35, 3550, "undoShutterNotif"}}},
        {"the second stepper at 0:05", 0, 5, [](ShutterSpeedVC& d) { d.secondBox().stepper().step(-1); },
            {{36, 5, "undoShutterNotif"}}},
        {"the minute arrow at 59", 59, 10,
            [](ShutterSpeedVC& d) {
                d.minuteBox().pointerInside(true);
                d.minuteBox().upArrow().sendAction();
            },
            {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handed.undo.clear();
        auto d = open(c.minutes, c.seconds);
        c.click(*d);
        EXPECT_EQ(d->duration(), (BulbDuration {c.minutes, c.seconds}));
        EXPECT_EQ(handed.undo, c.undo);
    }
}

// The pointer's own enter and leave events, as the window system sends them.
TEST_F(BulbEntry, TheSecondsBoxDimsWhileItsArrowsShowAndTheMinutesBoxDoesNot)
{
    auto d = open(1, 0);
    struct Case {
        const char* name;
        SpinBoxView& box;
        const QWidget& frame;
        double hovered;
    };
    const Case cases[] = {
        {"minutes", d->minuteBox(), d->stepperView(), 1.0},
        {"seconds", d->secondBox(), d->stepperSecondView(), 0.8},
    };
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QEvent leave(QEvent::Leave);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QCoreApplication::sendEvent(&c.box, &enter);
        ASSERT_TRUE(c.box.showsArrows());
        EXPECT_EQ(shutterapertest::opacityOf(c.frame), c.hovered);
        QCoreApplication::sendEvent(&c.box, &leave);
        ASSERT_FALSE(c.box.showsArrows());
        EXPECT_EQ(shutterapertest::opacityOf(c.frame), 1.0);
    }

    // Off bulb the boxes stand dimmed and the pointer changes nothing.
    model->edit().exposure().shutterSettingCurrentIndex = 1;
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(1);
    QCoreApplication::sendEvent(&d->secondBox(), &enter);
    EXPECT_FALSE(d->secondBox().showsArrows());
    QCoreApplication::sendEvent(&d->secondBox(), &leave);
    EXPECT_EQ(shutterapertest::opacityOf(d->stepperSecondView()), 0.4);
}

// A text its formatter refuses as a whole (set into a field from outside the
// keyboard) ends no entry: the fields show the duration again and it is
// handed over anew.
TEST_F(BulbEntry, AnEntryItsFormatterRefusesPutsTheDurationBack)
{
    auto d = open(2, 10);
    for (settingpane::SpinBoxView* box : {&d->minuteBox(), &d->secondBox()}) {
        const std::string shown = box->field().stringValue();
        handed.seconds = 0;
        box->field().setText("4a");
        QTest::keyClick(&box->field(), Qt::Key_Return);
        EXPECT_EQ(box->field().stringValue(), shown);
        EXPECT_EQ(handed.seconds, 130u);
    }
    EXPECT_TRUE(handed.undo.empty());
}
