/*
 * Drives the pop-up button, stepper, text field and opacity helper as a user or a caller would,
 * then checks the state they report. Most tests set an action that counts or records, so they can
 * tell a value set by the program from one the user chose. Tests that need painting, focus or
 * window delivery show the widget first, and wait for the window where the result depends on it.
 * The QApplication behind them comes from the suite in QtTestApp.h.
 */
#include "QtTestApp.h"

#include "platform/ui/Controls.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/TextField.h"

#include <QGraphicsOpacityEffect>
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

using InputControls = QtAppSuite;

TEST_F(InputControls, PopUpButtonSelectsByIndexAndReportsOnlyTheUsersChoice)
{
    platform::ui::PopUpButton popUp;
    int sent = 0;
    popUp.setAction([&](platform::ui::PopUpButton&) { ++sent; });
    popUp.addItems({"Off", "Low", "High"});
    ASSERT_EQ(popUp.numberOfItems(), 3);
    popUp.selectItem(2);
    EXPECT_EQ(popUp.titleOfSelectedItem(), "High");
    popUp.selectItem(7); // out of the items: nothing selected
    EXPECT_EQ(popUp.indexOfSelectedItem(), -1);
    EXPECT_EQ(popUp.titleOfSelectedItem(), "");
    EXPECT_EQ(sent, 0);
    // Emitting the signal reaches the action without opening the list. The three program-side
    // calls above left the count at 0, so the 1 comes from this alone.
    popUp.activated(1); // what a pick in the list emits
    EXPECT_EQ(sent, 1);
    popUp.removeAllItems();
    // With no items left, index 0 is out of range as well, and the answer is an empty title.
    EXPECT_EQ(popUp.itemTitle(0), "");
}

// A wheel turned over a closed pop-up changes nothing and sends nothing: it
// is left to the view the pop-up stands in, as over any other pop-up button.
TEST_F(InputControls, PopUpButtonPassesTheWheelOn)
{
    platform::ui::PopUpButton popUp;
    // The style the program runs in, whose combo boxes take the wheel.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    ASSERT_TRUE(fusion);
    // A widget does not own the style it is given, so `fusion` has to outlive its use here.
    popUp.setStyle(fusion.get());
    popUp.addItems({"Off", "Low", "High"});
    // The middle item leaves room both ways, so a wheel step in either direction would show as a
    // changed index.
    popUp.selectItem(1);
    int sent = 0;
    popUp.setAction([&](platform::ui::PopUpButton&) { ++sent; });
    popUp.resize(100, 20);
    popUp.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popUp));
    for (const int delta : {-120, 120}) {
        SCOPED_TRACE(delta);
        const QPointF at(10, 10);
        QWheelEvent wheel(at, popUp.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(&popUp, &wheel);
        EXPECT_FALSE(wheel.isAccepted()) << "passed on to the view behind";
        EXPECT_EQ(popUp.indexOfSelectedItem(), 1);
        EXPECT_EQ(sent, 0);
    }
    popUp.hide();
    // `fusion` is declared after `popUp` and so is destroyed first. Going back to the default
    // style keeps the pop-up from ending with a dead one.
    popUp.setStyle(nullptr);
}

TEST_F(InputControls, StepperStopsOrWrapsAtItsEnds)
{
    platform::ui::Stepper s;
    s.setMinValue(0);
    s.setMaxValue(59);
    s.setValue(80);
    EXPECT_EQ(s.value(), 59); // held inside the range
    int sent = 0;
    s.setAction([&](platform::ui::Stepper&) { ++sent; });
    s.step(1);
    EXPECT_EQ(s.value(), 59);
    s.setValueWraps(true);
    s.step(1);
    EXPECT_EQ(s.value(), 0);
    s.step(-1);
    EXPECT_EQ(s.value(), 59);
    s.resize(13, 22);
    QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(6, 18)); // lower half
    EXPECT_EQ(s.value(), 58);
    // Three step() calls and one click make four sends. The first step counts too, though it was
    // held at 59.
    EXPECT_EQ(sent, 4);
}

// Judges the text as it would stand after an edit: "47" passes, "4a" fails on the letter and "475"
// on its length. The empty string passes, so a field can be cleared.
class TwoDigits final : public platform::ui::NumberFormatter {
public:
    bool isPartialStringValid(const std::string& t) const override
    {
        return t.size() <= 2 && t.find_first_not_of("0123456789") == std::string::npos;
    }
};

TEST_F(InputControls, TextFieldDrawsItsCursorInTheInsertionColour)
{
    platform::ui::TextField field;
    field.setTextColor(Qt::red);
    field.setInsertionPointColor(Qt::green);
    QPalette back = field.palette();
    back.setColor(QPalette::Base, Qt::black);
    field.setPalette(back);
    field.resize(60, 24);
    field.show();
    field.activateWindow();
    field.setFocus();
    // A widget has the keyboard focus only while its window is active, and the cursor shown
    // depends on that focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    // Counts the pixels of exactly this colour. RGB32 makes each pixel opaque, as qRgb() values
    // are, so the comparison is not upset by alpha.
    auto count = [&field](QRgb colour) {
        const QImage img = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == colour;
        return n;
    };
    // The line's own cursor (light on the black base) is covered entirely.
    EXPECT_GT(count(qRgb(0, 255, 0)), 5);
    EXPECT_EQ(count(qRgb(255, 255, 255)), 0);
    field.setReadOnly(true);
    EXPECT_EQ(count(qRgb(0, 255, 0)), 0);
}

TEST_F(InputControls, TextFieldKeepsOnlyWhatItsFormatterAdmitsAndReportsTheEnd)
{
    platform::ui::TextField field;
    TwoDigits digits;
    field.setFormatter(&digits);
    std::string ended;
    field.setAction([&](platform::ui::TextField& f) { ended = f.stringValue(); });
    field.show();
    field.setFocus();
    // Each key is judged on its own: 4 is taken, a is refused, 7 gives "47", and 5 is refused
    // because "475" is too long.
    QTest::keyClicks(&field, "4a75");
    EXPECT_EQ(field.stringValue(), "47");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(ended, "47");
}

} // namespace

namespace {

TEST_F(InputControls, AnOpaqueWidgetKeepsNoOpacityEffect)
{
    QWidget w;
    platform::ui::setOpacity(w, 0.4);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w.graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.4);
    // The widget owns its effect, so `effect` must not be used after this call.
    platform::ui::setOpacity(w, 1.0); // drawn straight again, as a picture of it shows
    EXPECT_EQ(w.graphicsEffect(), nullptr);
}

} // namespace
