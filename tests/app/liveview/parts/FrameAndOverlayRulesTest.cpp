/*
 * Checks the rules that turn a live-view header and the options into things to draw: face and AF
 * frames, the navigator's zoom frame, level marks and their pictures, the spot white balance
 * frame, side stepping and the grid. For frames, a header gives a camera area, CameraViewMapping
 * ties that area to a picture inside a view, and the placing rule then yields view rectangles.
 * Vertical positions flip on the way: the camera counts down from the top, the view up from the
 * bottom. Each test builds its own header, so none depends on another having run.
 */
#include "app/liveview/focusframes/FocusFrameRules.h"
#include "app/liveview/overlays/OverlayRules.h"
#include "app/liveview/rotation/RotationRules.h"

#include "app/settings/OptionsModal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace solvane::liveview;

namespace {

// Builds a header whose faces are 400 x 400 and stand 1000 units apart from x = 500. The count is
// stored as given even beyond the array's size, since some tests need a count larger than the
// entries.
LiveViewHeaderSnapshot faces(std::size_t count, std::int8_t recognition, std::int8_t index)
{
    LiveViewHeaderSnapshot h;
    h.total = h.displayArea = {6000, 4000};
    h.faceRecognition = recognition;
    h.faceCount = count;
    // The bound keeps the writes inside the array. The centre is 16 bits wide, so entry 66 wraps
    // from 66500 to 964; tests that expect exact positions use the first entries only.
    for (std::size_t i = 0; i < std::min(count, h.faceFrames.size()); ++i)
        h.faceFrames[i] = {{400, 400}, std::uint16_t(500 + 1000 * i), 1000};
    h.faceIndexRaw = index;
    // The raw index is kept whatever it is, but a face counts as selected only when the index lies
    // in 0 to count - 1. With three faces, 3 and -1 both leave the selection empty.
    if (index >= 0 && std::size_t(index) < count)
        h.selectedFace = std::size_t(index);
    return h;
}

} // namespace

TEST(FocusFrameRules, ColoursByTheHeadersAFState)
{
    using C = FrameColour;
    struct Case {
        std::int8_t recognition, drive, focused, selected;
        bool wide;
        std::size_t index;
        C want;
    };
    // Columns follow the struct: recognition, drive, focused, selected, wide, index. Focused 2
    // usually gives green, but two rows show what overrides it: drive status 1 with recognition 1,
    // and index 0 in a wide-area mode with recognition 1. The same index 0 with recognition 0 is
    // green again.
    const Case cases[] = {
        {2, 0, 0, 0, false, 3, C::white},  {2, 0, 1, 0, false, 3, C::red},   {2, 0, 2, 0, false, 3, C::green},
        {1, 0, 0, 0, false, 3, C::yellow}, {1, 0, 7, 0, false, 3, C::red},   {1, 1, 2, 0, false, 3, C::red},
        {1, 0, 2, 1, true, 0, C::red},     {2, 0, 0, 1, true, 2, C::yellow}, {2, 0, 2, 1, true, 2, C::green},
        {1, 0, 0, 0, true, 2, C::red},     {1, 0, 2, 0, true, 2, C::green},  {0, 0, 2, 0, true, 0, C::green},
        {0, 0, 0, 0, false, 0, C::red},    {3, 0, 1, 0, false, 0, C::red},
    };
    for (const Case& c : cases) {
        LiveViewHeaderSnapshot h;
        h.faceRecognition = c.recognition;
        h.afDriveStatus = c.drive;
        h.focused = c.focused;
        h.faceIndexRaw = c.selected;
        EXPECT_EQ(faceFrameColour(h, c.index, c.wide, true), c.want)
            << int(c.recognition) << " " << int(c.drive) << " " << int(c.focused) << " " << int(c.selected) << " "
            << c.wide << " " << c.index;
    }
    LiveViewHeaderSnapshot h;
    h.afDriveStatus = 1;
    EXPECT_EQ(faceFrameColour(h, 0, false, false), C::green); // no camera's details: green whatever the header says
    EXPECT_EQ(afFrameColour(0), C::white);
    EXPECT_EQ(afFrameColour(2), C::green);
    // Zero and two have colours of their own; -3 shows that a value outside the expected ones
    // falls to red.
    EXPECT_EQ(afFrameColour(-3), C::red);
}

TEST(FocusFrameRules, TheSelectedFaceAloneOrEveryReportedOne)
{
    // One face stands alone only when recognition is 1, the flag is false and the selection is
    // valid. The lines below break one condition at a time, and each time the whole list comes
    // back.
    EXPECT_EQ(facesDrawn(faces(3, 1, 1), false), (std::vector<std::size_t> {1}));
    EXPECT_EQ(facesDrawn(faces(3, 1, 1), true), (std::vector<std::size_t> {0, 1, 2}));
    EXPECT_EQ(facesDrawn(faces(3, 1, 3), false), (std::vector<std::size_t> {0, 1, 2}));
    EXPECT_EQ(facesDrawn(faces(3, 1, -1), false), (std::vector<std::size_t> {0, 1, 2}));
    EXPECT_EQ(facesDrawn(faces(3, 2, 1), false), (std::vector<std::size_t> {0, 1, 2}));
    EXPECT_TRUE(facesDrawn(faces(0, 1, 0), false).empty());
    EXPECT_EQ(facesDrawn(faces(96, 0, 0), false).size(), 96u);
    // The camera's count beyond the header's 96 entries: every index is
    // drawn, and a selection among them stands alone.
    EXPECT_EQ(facesDrawn(faces(100, 0, 0), false).size(), 100u);
    EXPECT_EQ(facesDrawn(faces(100, 1, 97), false), (std::vector<std::size_t> {97}));
}

// An index past the header's 96 entries draws entry 0 once more, coloured by
// the index as passed (in a wide-area mode not the area's red of index 0).
TEST(FocusFrameRules, AnIndexPastTheEntriesDrawsTheFirstEntryAgain)
{
    // Index -1 selects no face, so all 98 are drawn, including 96 and 97, which have no entry of
    // their own.
    LiveViewHeaderSnapshot h = faces(98, 1, -1);
    // With focused 2, index 0 is red in the wide-area mode and other indices are green. That
    // difference shows that the colour uses the passed index although the position comes from
    // entry 0.
    h.focused = 2;
    const auto m = CameraViewMapping::make(displayedArea(h, false), {600, 400}, {0, 0, 600, 400}, 0);
    ASSERT_TRUE(m);
    const FocusFrames f = placeFocusFrames(h, *m, true, true, false, true);
    ASSERT_EQ(f.faces.size(), 98u);
    EXPECT_EQ(f.faces[96].picture, f.faces[0].picture);
    EXPECT_EQ(f.faces[97].picture, f.faces[0].picture);
    EXPECT_EQ(f.faces[0].colour, FrameColour::red);
    EXPECT_EQ(f.faces[97].colour, FrameColour::green);
}

TEST(FocusFrameRules, FramesArePlacedThroughTheMapping)
{
    const LiveViewHeaderSnapshot h = faces(2, 0, 0);
    // A 600 x 400 picture filling a 600 x 400 view: 10 camera units per point.
    const auto m = CameraViewMapping::make(displayedArea(h, false), {600, 400}, {0, 0, 600, 400}, 0);
    // The mapping is optional and is dereferenced below, so the test has to stop here if none was
    // made.
    ASSERT_TRUE(m);
    const FocusFrames f = placeFocusFrames(h, *m, false, true, true, true);
    ASSERT_EQ(f.faces.size(), 2u);
    // Face 1 is centred at (1500, 1000) and measures 400 x 400, which scales to (150, 100) and 40
    // x 40. Its left edge is 150 - 20 = 130, and its lower edge, counted from the bottom, is 400 -
    // 100 - 20 = 280.
    EXPECT_EQ(f.faces[1].picture, (Rect {130, 280, 40, 40}));
    EXPECT_FALSE(f.af); // the header reports no AF frame
}

// Unzoomed a frame's corner goes up to whole points, its size stays; zoomed
// it stays where the displayed area puts it.
TEST(FocusFrameRules, UnzoomedFramesStandOnWholePointsRoundedUp)
{
    LiveViewHeaderSnapshot h = faces(1, 0, 0);
    h.total = h.displayArea = {800, 600};
    h.faceFrames[0] = {{100, 60}, 400, 300};
    h.afFrame = {{100, 60}, 400, 300};
    const auto m = CameraViewMapping::make(displayedArea(h, false), {421, 341}, {10.5, 20.25, 400, 300}, 0);
    ASSERT_TRUE(m);
    for (const bool zoomed : {false, true}) {
        SCOPED_TRACE(zoomed);
        const FocusFrames f = placeFocusFrames(h, *m, false, true, true, !zoomed);
        ASSERT_EQ(f.faces.size(), 1u);
        ASSERT_TRUE(f.af);
        // The scale is 0.5, so the frame is 50 x 30 around (200, 150) in the picture. The corner
        // is 10.5 + 200 - 25 = 185.5 and 20.25 + 150 - 15 = 155.25, which go up to 186 and 156
        // when unzoomed.
        const Rect expected = zoomed ? Rect {185.5, 155.25, 50, 30} : Rect {186, 156, 50, 30};
        EXPECT_EQ(f.faces[0].picture, expected);
        EXPECT_EQ(f.af->picture, expected);
    }
}

// Unzoomed, a frame's corner is the scaled centre less half the scaled size,
// taken up to whole points: where that lies on or just past a whole point
// the frame stands there, not a point beside it.
TEST(FocusFrameRules, UnzoomedCornersComeFromTheScaledCentreAndSize)
{
    // A 640 x 480 picture fitted to a height of 100 is about 133.33 wide. The case below centres
    // it in a view 150 wide, leaving about 8.33 on either side.
    const double navigatorPicture = 640 * (100.0 / 480);
    struct Case {
        Size view;
        Rect picture;
        CameraSize area;
        CameraFrame frame;
        double x, y, width, height;
    };
    // The third case is sensitive to the order of the floating-point steps. On paper its corner is
    // 775 and 165, yet y is expected at 166, because a tiny excess over a whole point is rounded
    // up too. Rearranging the sums can therefore move a frame by a point.
    for (const Case& c : {
             Case {{421, 341}, {10.5, 20.25, 400, 300}, {800, 600}, {{100, 60}, 400, 300}, 186, 156, 50, 30},
             // Centred half its size from the top-left corner: the picture's top-left corner.
             Case {{421, 341}, {10.5, 20.25, 400, 300}, {800, 600}, {{100, 60}, 50, 30}, 11, 291, 50, 30},
             Case {{1280, 853}, {0, 66.5, 1280, 720}, {3840, 2160}, {{964, 379}, 2807, 1675}, 775, 166,
                 321.33333333333331, 126.33333333333333},
             Case {{150, 100}, {(150 - navigatorPicture) / 2, 0, navigatorPicture, 100}, {640, 480}, {{128, 96}, 288, 379},
                 55, 12, 26.666666666666668, 20},
         }) {
        SCOPED_TRACE(c.frame.centreX);
        LiveViewHeaderSnapshot h = faces(1, 0, 0);
        h.total = h.displayArea = c.area;
        h.faceFrames[0] = h.afFrame = c.frame;
        const auto m = CameraViewMapping::make(displayedArea(h, false), c.view, c.picture, 0);
        ASSERT_TRUE(m);
        const FocusFrames f = placeFocusFrames(h, *m, false, true, true, true);
        ASSERT_EQ(f.faces.size(), 1u);
        ASSERT_TRUE(f.af);
        for (const Rect& r : {f.faces[0].picture, f.af->picture}) {
            // Corners are whole numbers after rounding and are compared exactly. Sizes keep their
            // fractions, such as 964 / 3, and are allowed the last few bits of difference.
            EXPECT_EQ(r.minX(), c.x);
            EXPECT_EQ(r.minY(), c.y);
            EXPECT_DOUBLE_EQ(r.width(), c.width);
            EXPECT_DOUBLE_EQ(r.height(), c.height);
        }
    }
}

// Zoomed, a frame keeps the size the scale gives it, not the span between
// its placed edges.
TEST(FocusFrameRules, ZoomedFramesKeepTheirScaledSize)
{
    LiveViewHeaderSnapshot h = faces(1, 0, 0);
    // The face is 697 units high in a displayed area of only 217, so the frame is much taller than
    // the picture. The scaled height is 697 x 600.5 / 217, about 1928.79, and must not be cut to
    // the picture.
    h.displayArea = {3850, 217};
    h.displayCentreX = 5432;
    h.displayCentreY = 1253;
    h.faceFrames[0] = {{630, 697}, 5698, 668};
    const auto m = CameraViewMapping::make(displayedArea(h, true), {421, 641}, {10.5, 20.25, 400, 600.5}, 0);
    ASSERT_TRUE(m);
    const FocusFrames f = placeFocusFrames(h, *m, false, true, false, false);
    ASSERT_EQ(f.faces.size(), 1u);
    EXPECT_EQ(f.faces[0].picture.size, (Size {65.45454545454545, 1928.794930875576}));
}

// The navigator's zoom frame: the displayed area scaled by the whole area
// from its corner, the corner up to whole points, the size as scaled, never
// held inside the picture.
TEST(FocusFrameRules, ZoomAreaFromTheWholeAreasCorner)
{
    const double navigatorPicture = 640 * (100.0 / 480);
    struct Case {
        Size view;
        Rect picture;
        CameraSize total, area;
        std::uint16_t centreX, centreY;
        Rect expected;
    };
    const Rect r {10, 5, 300, 200};
    // The scale is 300 / 6000 = 0.05, so a 1500 x 1000 area becomes 75 x 50. Centred on x = 3000
    // its left edge is 10 + 150 - 37.5 = 122.5, taken up to 123. Centred on x = 500 it is -2.5,
    // and rounding up gives -2, not -3.
    for (const Case& c : {
             Case {{320, 210}, r, {6000, 4000}, {1500, 1000}, 3000, 2000, {123, 80, 75, 50}},
             Case {{320, 210}, r, {6000, 4000}, {1500, 1000}, 3001, 2001, {123, 80, 75, 50}},
             Case {{320, 210}, r, {6000, 4000}, {6000, 4000}, 3000, 2000, r},
             Case {{320, 210}, r, {6000, 4000}, {1500, 1000}, 500, 300, {-2, 165, 75, 50}},
             Case {{150, 100}, {(150 - navigatorPicture) / 2, 0, navigatorPicture, 100}, {640, 480}, {128, 96}, 288,
                 379, {55, 12, 26.666666666666668, 20}},
         }) {
        SCOPED_TRACE(c.centreX);
        LiveViewHeaderSnapshot h;
        h.total = c.total;
        h.displayArea = c.area;
        h.displayCentreX = c.centreX;
        h.displayCentreY = c.centreY;
        const auto m = CameraViewMapping::make(wholeArea(h), c.view, c.picture, 0);
        ASSERT_TRUE(m);
        // The mapping has to be made from the whole area, not the displayed one, since the result
        // shows where the displayed part lies within the whole.
        const Rect at = zoomAreaInView(h, *m);
        EXPECT_EQ(at.minX(), c.expected.minX());
        EXPECT_EQ(at.minY(), c.expected.minY());
        EXPECT_DOUBLE_EQ(at.width(), c.expected.width());
        EXPECT_DOUBLE_EQ(at.height(), c.expected.height());
    }
}

TEST(OverlayRules, LevelAnglesFollowTheTurnOfThePicture)
{
    LiveViewHeaderSnapshot h;
    h.pitch = {2, 0};
    h.roll = {359, 0};
    h.yaw = {10, 0};
    // 999 marks a missing angle, a value no signed angle takes, so an unexpected gap shows up as a
    // plain mismatch.
    const auto both = [&](bool autoRotate, int side) {
        const LevelAngles a = levelAngles(h, autoRotate, side);
        return std::pair {a.vertical.value_or(999), a.horizontal.value_or(999)};
    };
    // Upright, the vertical level takes the pitch of 2 and the horizontal one the roll, where 359
    // reads as -1. Side 1 swaps the two, side 3 negates both, and side 2 does both at once.
    EXPECT_EQ(both(false, 0), (std::pair {2.f, -1.f}));
    EXPECT_EQ(both(false, 1), (std::pair {-1.f, 2.f}));
    EXPECT_EQ(both(false, 2), (std::pair {1.f, -2.f}));
    EXPECT_EQ(both(false, 3), (std::pair {-2.f, 1.f}));
    h.roll = {89, 0};
    h.rotation = 1;
    // Following the camera with rotation 1, the vertical level reads the yaw of 10 and the roll is
    // measured from 90, so 89 gives -1.
    EXPECT_EQ(both(true, 0), (std::pair {10.f, -1.f}));
    h.pitch = {0xFFFFFFFFu, 0};
    h.rotation = 3;
    EXPECT_FALSE(levelAngles(h, true, 0).vertical); // unavailable stays unavailable through the rule
}

TEST(OverlayRules, LevelMarksByHalfDegrees)
{
    using K = LevelMark::Kind;
    struct Case {
        std::optional<float> angle;
        LevelMark vertical, horizontal;
    };
    // The step is the number of whole half degrees, held at 19: 5.2 holds ten of them, 4.8 nine,
    // and 10 would hold twenty. The centre is not symmetric, as 0.5 still belongs to it but -0.5
    // is already step 1. Angles up to 30 either way keep step 19; beyond that the mark is the
    // default one, as for no angle.
    const Case cases[] = {
        {-0.5f, {K::step, 1, false}, {K::step, 1, true}},
        {0.5f, {K::centre, 0, true}, {K::centre, 0, false}},
        {0.5001f, {K::step, 1, true}, {K::step, 1, false}},
        {-10.f, {K::step, 19, false}, {K::step, 19, true}},
        {-5.2f, {K::step, 10, false}, {K::step, 10, true}},
        {-4.8f, {K::step, 9, false}, {K::step, 9, true}},
        {-30.f, {K::step, 19, false}, {K::step, 19, true}},
        {30.f, {K::step, 19, true}, {K::step, 19, false}},
        {30.0001f, {}, {}},
        {-30.0001f, {}, {}},
        {std::nullopt, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(levelMark(c.angle, true), c.vertical) << c.angle.value_or(999);
        EXPECT_EQ(levelMark(c.angle, false), c.horizontal) << c.angle.value_or(999);
    }
    // Angles past the half turn become negative by taking off 360, so 359.5 is -0.5 and 350 is
    // -10.
    EXPECT_EQ(signedAngle(359.5f), -0.5f);
    EXPECT_EQ(signedAngle(HeaderAngle {350, 0}.degrees()), -10.f);
}

TEST(OverlayRules, LevelPicturesByNameAndTurn)
{
    struct Case {
        std::optional<float> angle;
        LevelPicture vertical, horizontal;
    };
    // The step number ends the picture's name, and the second value is the turn: 2 where the
    // mark's flag is set, 0 where it is not. One picture thus serves both directions, and the two
    // levels turn opposite ways for the same angle.
    const Case cases[] = {
        {-0.5f, {"LevelSideTop1", 0}, {"LevelBottomBarRight1", 2}},
        {0.5f, {"LevelSattusCenterV", 2}, {"LevelSattusCenter", 0}},
        {0.f, {"LevelSattusCenterV", 2}, {"LevelSattusCenter", 0}},
        {0.5001f, {"LevelSideTop1", 2}, {"LevelBottomBarRight1", 0}},
        {-5.2f, {"LevelSideTop10", 0}, {"LevelBottomBarRight10", 2}},
        {9.6f, {"LevelSideTop19", 2}, {"LevelBottomBarRight19", 0}},
        {-30.f, {"LevelSideTop19", 0}, {"LevelBottomBarRight19", 2}},
        {30.0001f, {"LevelSideTopStatusInvalid", 0}, {"LevelRightLeftStatusInvalid", 0}},
        {std::nullopt, {"LevelSideTopStatusInvalid", 0}, {"LevelRightLeftStatusInvalid", 0}},
    };
    for (const Case& c : cases) {
        // levelMark and levelPicture must be given the same axis flag, because the mark's
        // direction flag has the opposite sense on the two axes.
        EXPECT_EQ(levelPicture(levelMark(c.angle, true), true), c.vertical) << c.angle.value_or(999);
        EXPECT_EQ(levelPicture(levelMark(c.angle, false), false), c.horizontal) << c.angle.value_or(999);
    }
    EXPECT_EQ(spotWbFrameImage(true), "spotWBSuccess");
    EXPECT_EQ(spotWbFrameImage(false), "spotWBFailed");
}

TEST(OverlayRules, SpotWhiteBalanceFrameKeptInsideThePicture)
{
    struct Case {
        Point point;
        Size picture;
        Point want;
    };
    // The origin is the point less 50 and 70, so (300, 200) gives (250, 130). An origin of exactly
    // 0 stays, but one below 0 becomes 1, not 0. The far edge is applied after the near one: in a
    // picture 80 wide, x goes from -40 to 1 and then to 80 - 100 = -20.
    const Case cases[] = {
        {{300, 200}, {600, 400}, {250, 130}}, {{10, 10}, {600, 400}, {1, 1}},      {{50, 70}, {600, 400}, {0, 0}},
        {{49.5, 69.5}, {600, 400}, {1, 1}},   {{580, 390}, {600, 400}, {500, 300}}, {{550, 330}, {600, 400}, {500, 260}},
        {{10, 200}, {80, 400}, {-20, 130}},
    };
    for (const Case& c : cases) {
        const Point at = spotWbFrameOrigin(c.point, c.picture);
        EXPECT_EQ(at.x, c.want.x) << c.point.x << "," << c.point.y;
        EXPECT_EQ(at.y, c.want.y) << c.point.x << "," << c.point.y;
    }
}

TEST(RotationRules, ButtonsStepRoundTheirWay)
{
    using S = roateDirectionSide;
    // The side carries over from one loop to the next. Four steps left bring it back to 0, which
    // is why the steps to the right also start from 0.
    int side = 0;
    std::vector<int> left, right;
    for (int i = 0; i < 4; ++i)
        left.push_back(side = rawValue(nextSideLeft(side)));
    for (int i = 0; i < 4; ++i)
        right.push_back(side = rawValue(nextSideRight(side)));
    // The raw values do not follow the turning order: 3 lies opposite 0, with 1 and 2 between them
    // on either side. Adding or subtracting one would therefore give a wrong side.
    EXPECT_EQ(left, (std::vector<int> {1, 3, 2, 0}));
    EXPECT_EQ(right, (std::vector<int> {2, 3, 1, 0}));
    // A raw value outside the four sides goes to the default side in both directions instead of
    // being stepped on.
    EXPECT_EQ(nextSideLeft(9), S::defaultSide);
    EXPECT_EQ(nextSideRight(-1), S::defaultSide);
}

TEST(OverlayRules, GridFromTheOptionsWithItsFallbacks)
{
    // Without options the grid still shows, with 3 rows, 3 columns and white lines of width 2.
    const GridLook none = gridLook(nullptr, true);
    EXPECT_EQ((std::array {none.rows, none.columns, none.lineWidth}), (std::array {3.0, 3.0, 2.0}));
    EXPECT_EQ(none.colour, platform::ui::Color::components(1, 1, 1));
    EXPECT_FALSE(none.diagonals);
    solvane::settings::LVSettingsModal o;
    o.numberofRow = 4;
    o.numberOfCol = 6;
    o.gridThick = 0; // the thinnest line
    o.lvGridShowDiagonal_check = 1;
    o.gridColor.wrappedValue = {1, 0, 0, 1};
    const GridLook set = gridLook(&o, true);
    // A thickness of 0 is a valid choice and must reach the look as 0, not be taken for an unset
    // option and replaced by the fallback of 2.
    EXPECT_EQ((std::array {set.rows, set.columns, set.lineWidth}), (std::array {4.0, 6.0, 0.0}));
    EXPECT_EQ(set.colour, platform::ui::Color::components(1, 0, 0));
    EXPECT_TRUE(set.diagonals);
    // Hidden: no lines at all, the colour still set.
    const GridLook hidden = gridLook(&o, false);
    EXPECT_EQ((std::array {hidden.rows, hidden.columns, hidden.lineWidth}), (std::array {0.0, 0.0, 0.0}));
    // The options still ask for diagonals here, so hiding the grid has to override them as well as
    // the counts and the width.
    EXPECT_FALSE(hidden.diagonals);
    EXPECT_EQ(hidden.colour, set.colour);
}
