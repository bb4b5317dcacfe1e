// How the hover button draws with its paddings: once as it stands, then
// again inset, in one paint pass.
#include "FakeAppDelegate.h"
#include "app/controls/NSButton_Hover.h"
#include "app/shared/Palette.h"

#include "../../platform/ui/QtTestApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

class HoverButtonDrawing : public QtAppSuite {
protected:
    FakeAppDelegate delegate;

    // A left-aligned title on a filled face: the title moves with the inset,
    // the face's edge shows what the whole-bounds drawing painted.
    static void dress(NSButton_Hover& b)
    {
        b.setTitle("Release");
        b.setAlignment(Qt::AlignLeft);
        b.setBackgroundColor(Palette::buttonNormalColor());
        b.setTitleTextColor(Palette::buttonTextNormalColor());
        b.resize(90, 30);
    }
    static QImage picture(NSButton_Hover& b) { return b.grab().toImage(); }
};

} // namespace

TEST_F(HoverButtonDrawing, PaddedButtonDrawsItsWholeBoundsThenTheInsetOnes)
{
    NSButton_Hover plain;
    dress(plain);
    NSButton_Hover padded;
    dress(padded);
    padded.horizontalImagePadding = 8;
    padded.verticalImagePadding = 4;
    const QImage p = picture(plain);
    const QImage q = picture(padded);
    // The margin the paddings leave is the plain drawing's, from the first run.
    for (const QPoint at : {QPoint(4, 15), QPoint(45, 2), QPoint(85, 15), QPoint(45, 27)})
        EXPECT_EQ(q.pixel(at), p.pixel(at)) << at.x() << "," << at.y();
    // The second run draws the title again, moved in by the padding.
    EXPECT_NE(q, p);
    // With no paddings the second run paints the same picture over the first.
    padded.horizontalImagePadding = padded.verticalImagePadding = 0;
    EXPECT_EQ(picture(padded), p);
}

// Two drawings per pass schedule no further pass.
TEST_F(HoverButtonDrawing, APaddedButtonIsPaintedOnlyWhenAsked)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    NSButton_Hover button;
    button.installEventFilter(&counter);
    dress(button);
    button.horizontalImagePadding = 3;
    button.verticalImagePadding = 2;
    const auto turn = [] {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    button.show();
    turn();
    const int shown = counter.paints;
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, 2);
    // Changed paddings take effect at the next pass, whoever asks for it.
    button.horizontalImagePadding = 6;
    button.update();
    turn();
    EXPECT_EQ(counter.paints, shown + 1);
}

// The pointer enters the rectangle the button tracks: its bounds, followed
// through every resize, except once showToolTip is set, from when on the
// rectangle it had then stays.
TEST_F(HoverButtonDrawing, ShowToolTipKeepsTheTrackedRectangle)
{
    const auto enterAt = [](NSButton_Hover& b, QPointF at) {
        QEnterEvent enter(at, at, b.mapToGlobal(at));
        QCoreApplication::sendEvent(&b, &enter);
    };
    const auto moveTo = [](NSButton_Hover& b, QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, b.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&b, &move);
    };
    const auto leave = [](NSButton_Hover& b) {
        QEvent out(QEvent::Leave);
        QCoreApplication::sendEvent(&b, &out);
    };
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "showToolTip" : "plain");
        NSButton_Hover b;
        b.show(); // a shown button hears its resizes at once
        b.resize(100, 30);
        b.behaviour().showToolTip = keep;
        b.resize(200, 30);
        enterAt(b, {150, 15});
        EXPECT_EQ(b.behaviour().ismouseEntered, !keep);
        moveTo(b, {50, 15});
        EXPECT_TRUE(b.behaviour().ismouseEntered);
        moveTo(b, {150, 15});
        EXPECT_EQ(b.behaviour().ismouseEntered, !keep);
        leave(b);
        EXPECT_FALSE(b.behaviour().ismouseEntered);
    }
}
