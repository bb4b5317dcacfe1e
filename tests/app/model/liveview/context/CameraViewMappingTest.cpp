#include "app/model/liveview/context/CameraViewMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace solvane::liveview;

namespace {

LiveViewHeaderSnapshot header6000x4000()
{
    LiveViewHeaderSnapshot h;
    h.total = h.displayArea = {6000, 4000};
    h.displayCentreX = 3000;
    h.displayCentreY = 2000;
    return h;
}

void expectRect(const Rect& r, double x, double y, double w, double h)
{
    EXPECT_DOUBLE_EQ(r.minX(), x);
    EXPECT_DOUBLE_EQ(r.minY(), y);
    EXPECT_DOUBLE_EQ(r.width(), w);
    EXPECT_DOUBLE_EQ(r.height(), h);
}

} // namespace

TEST(CameraViewMapping, PlacesFramesOnThePictureWithTheCamerasTopAtTheTop)
{
    LiveViewHeaderSnapshot h;
    h.total = h.displayArea = {800, 600};
    const Rect picture {10.5, 20.25, 400, 300};
    const auto m = CameraViewMapping::make(displayedArea(h, false), {421, 341}, picture, 0);
    ASSERT_TRUE(m);
    // A 100 x 60 frame centred at (400, 300); with the frames' whole-point
    // placement its corner lands on (186, 156).
    const Rect f = m->cameraToPicture(cameraRect({{100, 60}, 400, 300}));
    expectRect(f, 185.5, 155.25, 50, 30);
    EXPECT_EQ(std::ceil(f.minX()), 186);
    EXPECT_EQ(std::ceil(f.minY()), 156);
    // A frame in the camera's top-left corner sits in the picture's top-left corner.
    expectRect(m->cameraToPicture(cameraRect({{100, 60}, 50, 30})), 10.5, 320.25 - 30, 50, 30);
}

TEST(CameraViewMapping, ZoomedFramesAreMeasuredFromTheDisplayedAreaAndFlippedAlike)
{
    LiveViewHeaderSnapshot h = header6000x4000();
    h.displayArea = {1500, 1000};
    h.displayCentreX = 2000;
    h.displayCentreY = 1000;
    const Rect shown = displayedArea(h, true);
    expectRect(shown, 1250, 500, 1500, 1000);
    const auto m = CameraViewMapping::make(shown, {600, 400}, {0, 0, 600, 400}, 0);
    ASSERT_TRUE(m);
    // The displayed area's top-left corner is the picture's top-left corner;
    // its centre the picture's centre.
    expectRect(m->cameraToPicture(Rect {1250, 500, 150, 100}), 0, 360, 60, 40);
    expectRect(m->cameraToPicture(cameraRect({{150, 100}, 2000, 1000})), 270, 180, 60, 40);
    // Unzoomed the displayed area is counted from the camera's corner, not
    // around its centre.
    const auto unzoomed = CameraViewMapping::make(displayedArea(h, false), {600, 400}, {0, 0, 600, 400}, 0);
    ASSERT_TRUE(unzoomed);
    expectRect(unzoomed->cameraToPicture(cameraRect({{150, 100}, 2000, 1000})), 770, -20, 60, 40);
}

// A square view holds the 3:2 picture alike at every quarter turn, so the
// view points can be worked out by hand: the camera point a quarter in from
// the top left, and the view point it shows at, turned with the picture.
TEST(CameraViewMapping, MapsBothWaysAtEveryRotationZoomedOrNot)
{
    struct Case {
        int angle;
        Rect footprint; // what the turned picture covers in the view
        Point view;
    };
    const Case cases[] = {
        {0, {0, 100, 600, 400}, {150, 400}},   // upper left
        {90, {100, 0, 400, 600}, {200, 150}},  // turned left: lower left
        {180, {0, 100, 600, 400}, {450, 200}}, // lower right
        {270, {100, 0, 400, 600}, {400, 450}}, // turned right: upper right
    };
    LiveViewHeaderSnapshot h = header6000x4000();
    for (const bool zoomed : {false, true}) {
        if (zoomed)
            h.displayArea = {1500, 1000};
        // Unzoomed a quarter of the whole area; zoomed a quarter of the displayed area.
        const HvPoint camera = zoomed ? HvPoint {2625, 1750} : HvPoint {1500, 1000};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "angle " << c.angle << (zoomed ? " zoomed" : ""));
            const auto m = CameraViewMapping::make(displayedArea(h, zoomed), {600, 600}, c.footprint, c.angle);
            ASSERT_TRUE(m);
            expectRect(m->picture(), 0, 100, 600, 400);
            const Rect spot = m->cameraToView(Rect {double(camera.point_x), double(camera.point_y), 0, 0});
            EXPECT_DOUBLE_EQ(spot.minX(), c.view.x);
            EXPECT_DOUBLE_EQ(spot.minY(), c.view.y);
            EXPECT_EQ(m->viewToCamera(c.view), camera);
            // The view's centre is the displayed area's centre whatever the turn.
            EXPECT_EQ(m->viewToCamera({300, 300}), (HvPoint {3000, 2000}));
        }
    }
}

TEST(CameraViewMapping, AQuarterTurnedFrameSwapsItsSides)
{
    const LiveViewHeaderSnapshot h = header6000x4000();
    const auto m = CameraViewMapping::make(wholeArea(h), {600, 600}, {100, 0, 400, 600}, 90);
    ASSERT_TRUE(m);
    // 600 wide and 400 high on the camera: 60 x 40 in the picture, 40 x 60 in the view.
    const Rect r = m->cameraToView(cameraRect({{600, 400}, 3000, 2000}));
    expectRect(r, 280, 270, 40, 60);

    // A wide view turned left holds the picture upright-tall in its middle;
    // the camera's top-left corner shows at that footprint's bottom-left.
    const Rect footprint {600 / 2.0 - 400 / 3.0, 0, 800 / 3.0, 400};
    const auto wide = CameraViewMapping::make(wholeArea(h), {600, 400}, footprint, 90);
    ASSERT_TRUE(wide);
    const Rect corner = wide->cameraToView(Rect {0, 0, 0, 0});
    EXPECT_NEAR(corner.minX(), footprint.minX(), 1e-9);
    EXPECT_NEAR(corner.minY(), 0, 1e-9);
    EXPECT_EQ(wide->viewToCamera({300, 200}), (HvPoint {3000, 2000}));
    // 15 camera units a point: a point and a half in from that corner, the
    // camera's x counted in whole points (2).
    EXPECT_EQ(wide->viewToCamera({footprint.minX() + 1.5, 1.5}), (HvPoint {30, 22}));
}

TEST(CameraViewMapping, APressCountsOnlyStrictlyInsideThePicture)
{
    const LiveViewHeaderSnapshot h = header6000x4000();
    const auto m = CameraViewMapping::make(wholeArea(h), {600, 600}, {0, 100, 600, 400}, 0);
    ASSERT_TRUE(m);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Point p : {Point {0, 300}, Point {600, 300}, Point {300, 100}, Point {300, 500}, Point {-5, 300},
                          Point {300, 50}, Point {nan, 300}, Point {inf, 300}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_FALSE(m->viewToCamera(p));
    }
    // Just inside the corners: the first whole point across and the first
    // camera row (0.1 of a unit down: taken, counted as 0); at the far
    // corner the point as computed, the camera judges it.
    EXPECT_EQ(m->viewToCamera({0.01, 499.99}), (HvPoint {10, 0}));
    EXPECT_EQ(m->viewToCamera({599.999999, 100.000001}), (HvPoint {6000, 3999}));
}

// A point that works out at 0 or less on either axis is not sent, nor one
// that an unsigned coordinate cannot hold.
TEST(CameraViewMapping, APointAtOrBeforeTheCamerasCornerIsNotSent)
{
    LiveViewHeaderSnapshot h = header6000x4000();
    h.displayArea = {1500, 1000};
    struct Case {
        const char* what;
        Rect shown;
        Point view;
        std::optional<HvPoint> sent;
    };
    const Case cases[] = {
        {"a displayed area reaching past the camera's left edge", {-300, 0, 1500, 1000}, {50, 300}, std::nullopt},
        {"the last column that works out at 0", {-300, 0, 1500, 1000}, {119.5, 300}, std::nullopt},
        {"the first column after it", {-300, 0, 1500, 1000}, {120.5, 300}, HvPoint {2, 250}},
        {"past the top edge", {0, -500, 1500, 1000}, {300, 300}, std::nullopt},
        {"inside", {100, 100, 1500, 1000}, {300, 300}, HvPoint {850, 350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto m = CameraViewMapping::make(c.shown, {600, 400}, {0, 0, 600, 400}, 0);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->viewToCamera(c.view), c.sent);
    }
}

// X counts whole points: the press's x and the picture's width are each taken
// up to the next whole point first; y is used as it comes.
TEST(CameraViewMapping, APressCountsWholePointsAcross)
{
    const LiveViewHeaderSnapshot h = header6000x4000();
    const auto m = CameraViewMapping::make(wholeArea(h), {1000, 700}, {0, 0, 1000, 700}, 0);
    ASSERT_TRUE(m);
    // 6 camera units a point: 100.3 counts as 101.
    EXPECT_EQ(m->viewToCamera({100.3, 350}), (HvPoint {606, 2000}));
    EXPECT_EQ(m->viewToCamera({100, 699.5}), (HvPoint {600, 2}));
    // A picture 499.5 wide counts as 500: 12 units a point.
    const auto narrow = CameraViewMapping::make(wholeArea(h), {600, 400}, {0, 0, 499.5, 400}, 0);
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->viewToCamera({49.2, 200}), (HvPoint {600, 2000}));
}

TEST(CameraViewMapping, RefusesWhatCannotMap)
{
    const LiveViewHeaderSnapshot h = header6000x4000();
    const Rect shown = wholeArea(h);
    EXPECT_TRUE(CameraViewMapping::make(shown, {600, 600}, {0, 100, 600, 400}, 270));
    // No picture in the view, no displayed area, a turn that is not a quarter.
    EXPECT_FALSE(CameraViewMapping::make(shown, {600, 600}, {}, 0));
    EXPECT_FALSE(CameraViewMapping::make({}, {600, 600}, {0, 100, 600, 400}, 0));
    EXPECT_FALSE(CameraViewMapping::make(shown, {0, 0}, {0, 100, 600, 400}, 0));
    EXPECT_FALSE(CameraViewMapping::make(shown, {600, 600}, {0, 100, 600, 400}, 45));
    EXPECT_FALSE(CameraViewMapping::make(shown, {600, 600}, {0, 100, std::nan(""), 400}, 0));
}

// A header with a displayed area but no whole area: the main picture maps
// by its displayed area all the same; the navigator, scaled by the whole
// area, has nothing to map.
TEST(CameraViewMapping, TheMainPictureMapsWithoutAWholeArea)
{
    LiveViewHeaderSnapshot h = header6000x4000();
    h.total = {};
    const auto m = CameraViewMapping::make(displayedArea(h, false), {600, 400}, {0, 0, 600, 400}, 0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->viewToCamera({300, 200}), (HvPoint {3000, 2000}));
    expectRect(m->cameraToPicture(cameraRect({{600, 400}, 3000, 2000})), 270, 180, 60, 40);
    EXPECT_FALSE(CameraViewMapping::make(wholeArea(h), {600, 400}, {0, 0, 600, 400}, 0));
}

// Unturned, picture space is the view itself: the picture's rectangle and
// every point come through bit for bit, so a frame's whole-point corner is
// taken from the view's own numbers.
TEST(CameraViewMapping, UnturnedPictureSpaceIsTheViewExactly)
{
    const double width = 640 * (100.0 / 480);
    const Rect picture {(150 - width) / 2, 0.1, width, 99.7};
    const auto m = CameraViewMapping::make({0, 0, 640, 480}, {150, 100}, picture, 0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->picture(), picture);
    for (const Point p : {Point {8.333333333333329, 0.1}, Point {141.66666666666666, 99.8}, Point {-0.3, 1e-9}}) {
        EXPECT_EQ(m->viewToPicture(p), p);
        EXPECT_EQ(m->pictureToView(p), p);
    }
}

TEST(CameraPointClamp, KeyMovesStayInsideTheCamerasArea)
{
    struct Case {
        std::uint16_t x, y;
        int dx, dy;
        HvPoint expected;
    };
    const Case cases[] = {
        {3000, 2000, -50, -400, {2950, 1600}}, // up from the AF centre
        {3000, 2000, 1, 100, {3001, 2100}},    // zoomed down
        {1000, 800, 300, 50, {1300, 850}},     // right
        {30, 300, -50, -400, {0, 0}},          // up near the top left: held at 0, no wrap-around
        {200, 20, -300, -50, {0, 0}},          // left near the edge
        {5990, 3900, 50, 400, {6040, 4300}},   // past the bottom right: handed on as computed
        {65535, 65535, 0, 0, {65535, 65535}},  // a start beyond the area stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " by " << c.dx << "," << c.dy);
        EXPECT_EQ(stepCameraPoint(c.x, c.y, c.dx, c.dy), c.expected);
    }
    EXPECT_FALSE(cameraPoint(std::nan(""), 5));
    EXPECT_FALSE(cameraPoint(4294967296.0, 5));
    EXPECT_EQ(cameraPoint(4294967295.5, 0.5), (HvPoint {4294967295u, 0}));
}
