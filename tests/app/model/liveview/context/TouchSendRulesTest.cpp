/*
 * Checks decideTouchSend and touchTraced against tables of input facts, with no view or camera
 * behind them. In the first test a row starts from one shared set of facts, changes a few of them,
 * and compares the resulting TouchPlan with one put together by the small helpers. The second test
 * sets just the four facts its rows vary and expects a yes or no. A new rule usually means a new
 * row, while a change to the shared starting facts shifts the meaning of every row in the first
 * table.
 */
#include "app/model/liveview/context/TouchSendRules.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

using namespace solvane::liveview;

namespace {

// Live view on, nothing shooting, a press on the main picture with the
// camera recognising faces and the AF frames shown.
TouchFacts pressOnPicture()
{
    // Path, touch option, lock, navigator and spot white balance facts keep their defaults. Rows
    // that don't set them depend on those defaults meaning an unlocked pointer press that sends a
    // point and starts AF.
    TouchFacts f;
    f.liveViewOn = true;
    f.onMainView = true;
    // Recognition and the frame display are both on so that the unchanged facts lead to
    // trackingPoint; switching off either one alone turns that row's expected point into afPoint.
    f.recognitionOn = true;
    f.focusAreaDisplayOn = true;
    return f;
}

// Fields not set here stay at their defaults, so a row built with this also expects no release
// road and no spot measuring.
TouchPlan plan(TouchPoint point, bool af = false)
{
    TouchPlan p;
    p.point = point;
    p.startAF = af;
    return p;
}

// Touch option 2's road, which traces its steps after their pauses and then
// releases unless the point is locked away from the frame.
TouchPlan onReleaseRoad(TouchPoint point, bool af = false)
{
    TouchPlan p = plan(point, af);
    p.releaseRoad = true;
    return p;
}

// Only the row with a result on show passes true: that result is ended before the new measurement.
// AF stays at its default in both cases.
TouchPlan spot(bool endResult)
{
    TouchPlan p;
    p.endSpotResult = endResult;
    p.point = TouchPoint::spotWhiteBalance;
    p.startSpotMeasure = true;
    return p;
}

} // namespace

// Rows that combine facts pin which rule wins. A locked key move yields an empty plan even in spot
// white balance, and spot white balance still yields its plan when the press is off the pictures.
// On the navigator, option 2 gives neither AF nor the release road.
TEST(TouchSendRules, OneRuleForPressesAndKeyMoves)
{
    struct Case {
        std::string name;
        // A plain function pointer, so the lambdas in the table can't capture anything; they edit
        // the facts passed by reference.
        void (*change)(TouchFacts&);
        // Written as {} in a row, this is a default TouchPlan, meaning nothing is to be done.
        TouchPlan expected;
    };
    const Case cases[] = {
        {"no options: point and AF", [](TouchFacts&) {}, plan(TouchPoint::trackingPoint, true)},
        {"live view off", [](TouchFacts& f) { f.liveViewOn = false; }, {}},
        {"shooting", [](TouchFacts& f) { f.shootingBlocks = true; }, {}},
        {"point only, frames hidden: still a tracking candidate",
         [](TouchFacts& f) { f.touchOption = 0; f.focusAreaDisplayOn = false; }, plan(TouchPoint::trackingPoint)},
        {"point and AF, frames hidden",
         [](TouchFacts& f) { f.focusAreaDisplayOn = false; }, plan(TouchPoint::afPoint, true)},
        {"no recognition", [](TouchFacts& f) { f.recognitionOn = false; }, plan(TouchPoint::afPoint, true)},
        {"depth tracking", [](TouchFacts& f) { f.depthTracking = true; }, plan(TouchPoint::afPoint, true)},
        {"depth tracking on a key move: still a tracking candidate",
         [](TouchFacts& f) { f.path = TouchPath::keyMove; f.depthTracking = true; f.touchOption = 0; },
         plan(TouchPoint::trackingPoint)},
        {"depth tracking on a key move under option 2: the plain point",
         [](TouchFacts& f) { f.path = TouchPath::keyMove; f.depthTracking = true; f.touchOption = 2; },
         onReleaseRoad(TouchPoint::afPoint, true)},
        {"a key move under option 1: the tracking point without asking",
         [](TouchFacts& f) { f.path = TouchPath::keyMove; f.touchOption = 1; }, plan(TouchPoint::trackingPointUnasked, true)},
        {"point, AF and release",
         [](TouchFacts& f) { f.touchOption = 2; }, onReleaseRoad(TouchPoint::trackingPoint, true)},
        {"none", [](TouchFacts& f) { f.touchOption = 3; }, {}},
        {"an option that names none", [](TouchFacts& f) { f.touchOption = 7; }, {}},
        {"locked press away from a frame: the point, no AF, the release road",
         [](TouchFacts& f) { f.touchOption = 2; f.focusPointLocked = true; }, onReleaseRoad(TouchPoint::trackingPoint)},
        {"locked press on a frame",
         [](TouchFacts& f) { f.focusPointLocked = true; f.pointerOverAfFrame = true; },
         plan(TouchPoint::trackingPoint, true)},
        {"locked key move", [](TouchFacts& f) { f.path = TouchPath::keyMove; f.focusPointLocked = true; }, {}},
        {"locked key move in spot white balance",
         [](TouchFacts& f) { f.path = TouchPath::keyMove; f.focusPointLocked = true; f.spotWbDisplayOn = true; }, {}},
        {"spot white balance while measuring",
         [](TouchFacts& f) { f.spotWbDisplayOn = true; f.spotWbMeasuring = true; }, {}},
        {"spot white balance showing a result, measured or failed",
         [](TouchFacts& f) { f.spotWbDisplayOn = true; f.spotWbResultShown = true; }, spot(true)},
        {"spot white balance, off the pictures",
         [](TouchFacts& f) { f.spotWbDisplayOn = true; f.onMainView = false; }, spot(false)},
        {"navigator shown: no AF whatever the option, the tracking point without asking",
         [](TouchFacts& f) { f.onMainView = false; f.onNavigator = f.navigatorShown = true; f.touchOption = 2; },
         plan(TouchPoint::trackingPointUnasked)},
        {"navigator shown, frames hidden",
         [](TouchFacts& f) { f.onMainView = false; f.onNavigator = f.navigatorShown = true; f.focusAreaDisplayOn = false; },
         plan(TouchPoint::afPoint)},
        {"navigator shown under option none",
         [](TouchFacts& f) { f.onMainView = false; f.onNavigator = f.navigatorShown = true; f.touchOption = 3; },
         plan(TouchPoint::trackingPointUnasked)},
        {"navigator, depth tracking: the plain point",
         [](TouchFacts& f) { f.onMainView = false; f.onNavigator = f.navigatorShown = true; f.depthTracking = true; },
         plan(TouchPoint::afPoint)},
        {"navigator hidden", [](TouchFacts& f) { f.onMainView = false; f.onNavigator = true; }, {}},
        {"no picture", [](TouchFacts& f) { f.onMainView = false; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so one row's changes never reach the next.
        TouchFacts f = pressOnPicture();
        c.change(f);
        EXPECT_EQ(decideTouchSend(f), c.expected);
    }
}

// A press over a live view is always traced; a key move only past its gates.
TEST(TouchSendRules, TheTouchedLine)
{
    const auto touch = [](TouchPath path, bool on, bool shooting, bool locked) {
        TouchFacts f;
        // The tuple must keep the order of the tied fields: three of them are bools, so a swap
        // would still compile and test the wrong fact.
        std::tie(f.path, f.liveViewOn, f.shootingBlocks, f.focusPointLocked) = std::tuple {path, on, shooting, locked};
        return f;
    };
    // The second row has shooting and the lock both set and is still traced for a pointer. The
    // last three rows each close one gate alone, so a failure points to that gate.
    const std::pair<TouchFacts, bool> cases[] {
        {touch(TouchPath::pointer, true, false, false), true},
        {touch(TouchPath::pointer, true, true, true), true},
        {touch(TouchPath::pointer, false, false, false), false},
        {touch(TouchPath::keyMove, true, false, false), true},
        {touch(TouchPath::keyMove, true, true, false), false},
        {touch(TouchPath::keyMove, true, false, true), false},
        {touch(TouchPath::keyMove, false, false, false), false},
    };
    // These rows have no names, so the zero-based index identifies a failure: case 4 is the key
    // move while shooting.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(touchTraced(cases[i].first), cases[i].second) << "case " << i;
}
