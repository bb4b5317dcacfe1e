// The views' geometry, layer styling and hover tracking areas.
#include "app/liveview/LVImageLayers/ViewExtensions.h"
#include "app/liveview/window/LiveViewViews.h"

#include "../../../platform/ui/QtTestApp.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace solvane::liveview;
using platform::ui::Color;

namespace {

class ViewExtensions : public QtAppSuite { };

} // namespace

TEST_F(ViewExtensions, GeometryKeepsWhatItDoesNotSet)
{
    platform::ui::View parent;
    parent.resize(400, 300);
    platform::ui::View v(&parent);
    v.setFrame({10, 20, 100, 50});
    setOrigin(v, {30, 40});
    EXPECT_EQ(v.frame(), (Rect {30, 40, 100, 50}));
    setSize(v, {60, 70});
    EXPECT_EQ(v.frame(), (Rect {30, 40, 60, 70}));
    setWidth(v, 80);
    setHeight(v, 90);
    EXPECT_EQ(origin(v), (Point {30, 40}));
    EXPECT_EQ(size(v), (Size {80, 90}));
    EXPECT_EQ(width(v), 80);
    EXPECT_EQ(height(v), 90);
}

TEST_F(ViewExtensions, StylingReadsWithoutALayerAndWritesMakeOne)
{
    platform::ui::View v;
    v.resize(50, 40);
    EXPECT_FALSE(borderColor(v));
    EXPECT_EQ(borderWidth(v), 0);
    EXPECT_EQ(cornerRadius(v), 0);
    EXPECT_FALSE(shadowColor(v));
    EXPECT_EQ(shadowOffset(v), (Size {0, 0}));
    EXPECT_EQ(shadowOpacity(v), 0.0f);
    EXPECT_EQ(shadowRadius(v), 0);
    EXPECT_FALSE(hasLayer(v)); // reading gave it none

    setBorderWidth(v, 2.5);
    EXPECT_TRUE(hasLayer(v));
    EXPECT_EQ(borderWidth(v), 2.5);
    setBorderColor(v, Color::components(1, 0, 0));
    EXPECT_EQ(borderColor(v), Color::components(1, 0, 0));
    setBorderColor(v, std::nullopt);
    EXPECT_FALSE(borderColor(v));

    EXPECT_FALSE(masksToBounds(v));
    setCornerRadius(v, 2.567);
    EXPECT_TRUE(masksToBounds(v));
    EXPECT_EQ(cornerRadius(v), 2.56);
    EXPECT_FALSE(v.mask().isEmpty()); // the content is clipped

    setShadowColor(v, Color::components(0, 0, 0));
    setShadowOpacity(v, 0.5f);
    setShadowOffset(v, {2, -3});
    setShadowRadius(v, 4);
    EXPECT_EQ(shadowOffset(v), (Size {2, -3}));
    EXPECT_EQ(shadowOpacity(v), 0.5f);
    EXPECT_EQ(shadowRadius(v), 4);
    EXPECT_TRUE(v.graphicsEffect());
    setShadowColor(v, std::nullopt);
    EXPECT_FALSE(v.graphicsEffect());
}

TEST_F(ViewExtensions, CornerRadiusKeepsTwoDecimalsAndNoSign)
{
    const std::pair<double, double> cases[] {{4, 4}, {2.567, 2.56}, {-3.5, 3.5}, {0.004, 0}};
    for (const auto& [given, kept] : cases)
        EXPECT_DOUBLE_EQ(storedCornerRadius(given), kept) << given;
}

TEST_F(ViewExtensions, TrackingAreasAddUpUntilTheStandardOneReplacesThem)
{
    HoverTracking t;
    t.addTrackingRect({0, 0, 5, 5});
    t.addTrackingRect({5, 5, 5, 5});
    ASSERT_EQ(t.trackingAreas().size(), 2u);
    EXPECT_TRUE(t.tracks({7, 7}));
    EXPECT_TRUE(t.tracks({0, 5}));
    EXPECT_FALSE(t.tracks({5, 0})); // the right and bottom edges belong to no area
    t.updateTrackingAreas({0, 0, 40, 30});
    ASSERT_EQ(t.trackingAreas().size(), 1u);
    EXPECT_EQ(t.trackingAreas().front(), (Rect {0, 0, 40, 30}));
    EXPECT_TRUE(t.tracks({39, 30})); // the top edge: the pointer's top pixel row
    EXPECT_FALSE(t.tracks({40, 10}));
    EXPECT_FALSE(t.tracks({10, 0}));
}

// The clip keeps a rounded corner's very tip out and a square corner's in;
// the corners are named in the frame's bottom-left terms.
TEST_F(ViewExtensions, OnlyTheMaskedCornersAreRounded)
{
    platform::ui::View v;
    v.resize(40, 20);
    EXPECT_EQ(maskedCorners(v), unsigned(allCorners));
    setCornerRadius(v, 3);
    struct Case {
        unsigned corners;
        bool bottomLeft, topLeft, bottomRight, topRight; // tip kept
    };
    const Case cases[] {
        {allCorners, false, false, false, false},
        {minXMinYCorner | minXMaxYCorner, false, false, true, true},
        {maxXMaxYCorner, true, true, true, false},
        {0, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.corners);
        setMaskedCorners(v, c.corners);
        EXPECT_EQ(maskedCorners(v), c.corners);
        const QRegion mask = v.mask();
        EXPECT_EQ(mask.contains(QPoint(0, 19)), c.bottomLeft);
        EXPECT_EQ(mask.contains(QPoint(0, 0)), c.topLeft);
        EXPECT_EQ(mask.contains(QPoint(39, 19)), c.bottomRight);
        EXPECT_EQ(mask.contains(QPoint(39, 0)), c.topRight);
        EXPECT_TRUE(mask.contains(QPoint(20, 10)));
    }
    // A resize of the shown view keeps the chosen corners.
    setMaskedCorners(v, minXMinYCorner | minXMaxYCorner);
    v.show();
    v.resize(60, 30);
    EXPECT_TRUE(v.mask().contains(QPoint(59, 29)));
    EXPECT_FALSE(v.mask().contains(QPoint(0, 29)));
}

// The hover view is inside from an entry or a press until the pointer
// leaves; a release changes nothing, and a press still reaches the view below.
TEST_F(ViewExtensions, TheHoverViewKnowsWhetherThePointerIsOverIt)
{
    struct Below : platform::ui::View {
        int presses = 0;
        void mousePressEvent(QMouseEvent*) override { ++presses; }
    } below;
    below.setFrame({0, 0, 100, 100});
    below.show();
    auto* view = new TrackingAreaView(&below);
    view->setFrame({10, 10, 40, 30});
    view->show();
    EXPECT_FALSE(view->isMouseOverTheView);
    ASSERT_EQ(view->trackingAreas().size(), 1u);
    EXPECT_EQ(view->trackingAreas()[0], (Rect {0, 0, 40, 30}));
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QCoreApplication::sendEvent(view, &enter);
    EXPECT_TRUE(view->isMouseOverTheView);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(view, &leave);
    EXPECT_FALSE(view->isMouseOverTheView);
    const auto mouse = [&](QEvent::Type type) {
        QMouseEvent e(type, QPointF(5, 5), QPointF(15, 15), QPointF(15, 15), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    };
    mouse(QEvent::MouseButtonPress);
    EXPECT_TRUE(view->isMouseOverTheView);
    EXPECT_EQ(below.presses, 1);
    mouse(QEvent::MouseButtonRelease);
    EXPECT_TRUE(view->isMouseOverTheView);
    view->setFrame({0, 0, 20, 20});
    ASSERT_EQ(view->trackingAreas().size(), 1u);
    EXPECT_EQ(view->trackingAreas()[0], (Rect {0, 0, 20, 20}));
}

// Bringing a subview to the front puts it last among its siblings, drawn over
// them, and keeps the others' order; a view that is not a subview changes nothing.
TEST_F(ViewExtensions, ASubviewBroughtToTheFrontIsLastAndTheRestKeepTheirOrder)
{
    platform::ui::View parent;
    std::vector<QWidget*> kids;
    for (int i = 0; i < 4; ++i)
        kids.push_back(new platform::ui::View(&parent));
    const auto order = [&] {
        std::vector<QWidget*> out;
        for (QObject* o : parent.children())
            if (auto* w = qobject_cast<QWidget*>(o))
                out.push_back(w);
        return out;
    };
    bringSubviewToFront(parent, *kids[1]);
    EXPECT_EQ(order(), (std::vector<QWidget*> {kids[0], kids[2], kids[3], kids[1]}));
    platform::ui::View stranger;
    bringSubviewToFront(parent, stranger);
    EXPECT_EQ(order(), (std::vector<QWidget*> {kids[0], kids[2], kids[3], kids[1]}));
}

// The navigator's frame takes its 1-point B0 hover border on leaving too (a
// frame that appeared under the pointer got no entry), and leaving keeps the
// region the pointer last entered.
TEST_F(ViewExtensions, TheNavigatorFrameLeftTakesItsHoverBorderAndKeepsTheRegion)
{
    const Color hover = Color::components(0xB0 / 255.0, 0xB0 / 255.0, 0xB0 / 255.0);
    DraggableNSView frame;
    frame.setFrame({0, 0, 40, 30});
    frame.show();
    setBorderColor(frame, hover);
    setBorderWidth(frame, 2);
    trackAreaView() = TrackViewType::NoTrackView;
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&frame, &leave);
    EXPECT_EQ(borderWidth(frame), 1);
    EXPECT_EQ(borderColor(frame), hover);
    EXPECT_EQ(trackAreaView(), TrackViewType::NoTrackView);
    setBorderWidth(frame, 2);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&frame, &enter);
    EXPECT_EQ(borderWidth(frame), 1);
    EXPECT_EQ(trackAreaView(), TrackViewType::NavigatorView);
    QCoreApplication::sendEvent(&frame, &leave);
    EXPECT_EQ(trackAreaView(), TrackViewType::NavigatorView);
}

// The navigator's frame classifies a point against its edges, with an edge
// zone of 0: every point inside is no edge and shows the arrow; outside, the
// side it lies beyond picks the resize cursor. Moving the pointer over the
// frame asks it, so the arrow shows there.
TEST_F(ViewExtensions, TheNavigatorFrameShowsTheArrowInsideAndAResizeCursorBeyondAnEdge)
{
    using B = DraggableNSView::BorderPosition;
    DraggableNSView frame;
    frame.setFrame({0, 0, 40, 30});
    struct Case {
        Point p;
        B at;
        Qt::CursorShape cursor;
    };
    for (const Case& c : {Case {{5, 5}, B::none, Qt::ArrowCursor}, Case {{-1, 5}, B::left, Qt::SizeHorCursor},
             Case {{41, 5}, B::right, Qt::SizeHorCursor}, Case {{5, -1}, B::bottom, Qt::SizeVerCursor},
             Case {{5, 31}, B::top, Qt::SizeVerCursor}, Case {{0, 0}, B::none, Qt::ArrowCursor}}) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        EXPECT_EQ(frame.cursorBorderPosition(c.p), c.at);
        EXPECT_EQ(frame.cursor().shape(), c.cursor);
    }
    frame.cursorBorderPosition({-1, 5});
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &move);
    EXPECT_EQ(frame.cursor().shape(), Qt::ArrowCursor);
}
