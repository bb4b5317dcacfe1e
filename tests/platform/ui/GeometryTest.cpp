#include "platform/ui/GeometryQt.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

using namespace platform::ui;

TEST(Geometry, BottomLeftFramesTurnIntoTopLeftAndBack)
{
    struct Case {
        Rect frame;
        double parentHeight;
        QRectF qt;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, 100, {0, 90, 10, 10}},     // bottom-left corner
        {{5, 90, 20, 10}, 100, {5, 0, 20, 10}},     // touches the top
        {{0, 0, 40, 100}, 100, {0, 0, 40, 100}},    // full height
        {{3, -5, 4, 10}, 50, {3, 45, 4, 10}},       // reaches below the parent
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toQtRect(c.frame, c.parentHeight), c.qt);
        EXPECT_EQ(fromQtRect(c.qt, c.parentHeight), c.frame);
    }
    EXPECT_EQ(toQtPoint({2, 0}, 30), QPointF(2, 30));
    EXPECT_EQ(fromQtPoint(QPointF(2, 30), 30), (Point {2, 0}));
}

TEST(Geometry, RectEdgesAndHitTest)
{
    const Rect r {10, 20, 30, 40};
    EXPECT_EQ(r.maxX(), 40);
    EXPECT_EQ(r.maxY(), 60);
    EXPECT_EQ(r.midY(), 40);
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_FALSE(r.contains({40, 20}));
    EXPECT_EQ(r.insetBy(2, 3), (Rect {12, 23, 26, 34}));
    EXPECT_TRUE((Rect {0, 0, 0, 5}).isEmpty());
}

// An application and a parent 200 by 100 to place widgets in.
struct PlacingGround {
    PlacingGround() { parent.resize(200, 100); }
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QApplication app {argc, argv};
    QWidget parent;
};

TEST(Geometry, WidgetFramesAreMeasuredFromTheParentsBottom)
{
    PlacingGround ground;
    QWidget child(&ground.parent);
    setFrame(child, {10, 0, 50, 20});
    EXPECT_EQ(child.geometry(), QRect(10, 80, 50, 20));
    EXPECT_EQ(frameOf(child), (Rect {10, 0, 50, 20}));
    // A click near the child's top edge is high in bottom-left terms.
    EXPECT_EQ(pointInWidget(child, QPointF(5, 1)), (Point {5, 19}));
}

// A widget that counts the asks of its meta-object: every property lookup
// makes one.
struct MetaCounting : QWidget {
    using QWidget::QWidget;
    const QMetaObject* metaObject() const override
    {
        ++asked;
        return QWidget::metaObject();
    }
    mutable int asked = 0;
};

// Placing a widget inside its parent looks up no property (the layouts of
// big screens place hundreds a pass); only a window's placing marks it.
TEST(Geometry, AWidgetPlacedInItsParentLooksUpNoProperty)
{
    PlacingGround ground;
    MetaCounting child(&ground.parent);
    setFrame(child, {10, 0, 50, 20});
    EXPECT_EQ(child.geometry(), QRect(10, 80, 50, 20));
    EXPECT_EQ(child.asked, 0);
    EXPECT_FALSE(child.property(kKeepingOnScreen).isValid());
}

// A frame wholly above the visible frame (a fresh record's live-view frame
// sits on the screen's top edge) comes down to the screen's top where it
// is, as the window system drops it; one only partly off still goes beside
// the window it is given.
TEST(Geometry, AFrameAboveTheScreenComesDownToItsTopFirst)
{
    struct Case {
        Rect frame;
        Rect visible;
        Rect fitted;
    };
    const Rect main {0, 855, 530, 315};
    const Case cases[] = {
        {{5, 1200, 1518, 1080}, {0, 0, 1920, 1170}, {5, 90, 1518, 1080}},
        {{5, 1170, 1024, 700}, {0, 0, 1920, 1170}, {5, 470, 1024, 700}},   // bottom on the top edge
        {{300, 1140, 1024, 700}, {0, 40, 1920, 1100}, {300, 440, 1024, 700}}, // a bar below the screen's visible frame
        {{5, 80, 1518, 1100}, {0, 0, 1920, 1170}, {530, 70, 1390, 1100}},    // only partly off
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitWindowFrame(c.frame, c.visible, main, 512), c.fitted) << c.frame.minX() << "," << c.frame.minY();
}
