// The movable image view, dragged with the mouse as a person drags it.
#include "app/liveview/window/LiveViewViews.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../shared/CapturedLog.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace solvane::liveview;

namespace {

class MovableImage : public QtAppSuite {
protected:
    MovableImage()
    {
        parent.resize(400, 300);
        view.setFrame({100, 100, 50, 40});
    }
    // A mouse event at a point of the parent (bottom-left points), delivered
    // to the view where it stands now.
    void send(QEvent::Type type, platform::ui::Point inParent, Qt::MouseButtons held)
    {
        const QPointF parentQt(inParent.x, parent.height() - inParent.y);
        const QPointF local = parentQt - QPointF(view.pos());
        QMouseEvent e(type, local, view.mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            held, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &e);
    }
    platform::ui::View parent;
    MovableImageView view {&parent};
};

} // namespace

TEST_F(MovableImage, TheGrabbedPointStaysUnderThePointer)
{
    CapturedLog log;
    // Grabbed at its own point (10, 10), the parent's (110, 110).
    send(QEvent::MouseButtonPress, {110, 110}, Qt::LeftButton);
    EXPECT_EQ(view.firstMouseDownPoint, (Point {10, 10}));
    // Several steps, then 30 points right and 20 higher.
    for (const Point p : {Point {115, 112}, Point {128, 125}, Point {140, 130}})
        send(QEvent::MouseMove, p, Qt::LeftButton);
    EXPECT_EQ(view.frame(), (Rect {130, 120, 50, 40}));
    EXPECT_EQ(view.firstMouseDownPoint, (Point {10, 10}));
    // Back where the drag began: back to the starting frame.
    send(QEvent::MouseMove, {110, 110}, Qt::LeftButton);
    EXPECT_EQ(view.frame(), (Rect {100, 100, 50, 40}));
    // Nothing keeps it inside its parent.
    send(QEvent::MouseMove, {-200, 500}, Qt::LeftButton);
    EXPECT_EQ(view.frame(), (Rect {-210, 490, 50, 40}));
    send(QEvent::MouseButtonRelease, {-200, 500}, Qt::NoButton);

    // Moving without a button held drags nothing; every release is logged.
    send(QEvent::MouseMove, {0, 0}, Qt::NoButton);
    EXPECT_EQ(view.frame(), (Rect {-210, 490, 50, 40}));
    send(QEvent::MouseButtonPress, {-200, 500}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {-200, 500}, Qt::NoButton);
    EXPECT_EQ(log.text(), "mouseUp\nmouseUp\n");
}

// A view made for a parent starts with a zero frame, not the toolkit's
// default size for a child.
TEST_F(MovableImage, AMadeViewStartsWithAZeroFrame)
{
    const MovableImageView made {&parent};
    EXPECT_EQ(made.frame().size, (platform::ui::Size {0, 0}));
}
