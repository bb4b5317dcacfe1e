// The live-view screen's enable and visibility rules, by a table of states:
// camera, live view, shooting, spot white balance and movie.
#include "app/liveview/controlstate/LiveViewControlRules.h"

#include <gtest/gtest.h>

#include <set>

using namespace solvane::liveview;
using namespace solvane::liveview::controlstate;

namespace {

enum class State {
    noCamera,
    liveIdle,
    liveOffOnCamera,
    photoShooting,
    movieRecording,
    spotWB,
    movieIdle,
    fullScreen,
    noBridge // a camera, but no bridge to ask
};

ControlStateFacts factsOf(State s)
{
    ControlStateFacts f;
    if (s == State::noCamera)
        return f;
    f.base.cameraConnected = true;
    f.base.isLvButtonON = true;
    f.base.liveViewStatusOn = s != State::liveOffOnCamera;
    f.base.photoShootingGoing = s == State::photoShooting;
    f.base.shootingGoing = s == State::photoShooting || s == State::movieRecording;
    f.base.isSpotWBDispalyOnLV = s == State::spotWB;
    f.movieMode = s == State::movieRecording || s == State::movieIdle;
    f.fullScreen = s == State::fullScreen;
    f.histogramDisplay = true;
    f.histogramButtonEnabled = !f.base.photoShootingGoing;
    f.controllerPresent = s != State::noBridge;
    f.contrastAFSettable = f.trackingSettable = f.spotWBReadable = f.spotWBSettable = f.powerZoomSettable
        = f.controllerPresent;
    return f;
}

TEST(LiveViewControlRules, ByState)
{
    using R = Rule;
    using S = State;
    // For each state the rules that hold; every other rule must not.
    struct Case {
        State state;
        std::set<Rule> hold;
    };
    const std::set<Rule> cameraFree {R::dragEnabled, R::focusAreaEnabled, R::virtualHorizonEnabled,
        R::highlightEnabled, R::gridEnabled, R::histogramEnabled, R::infoEnabled, R::searchEnabled,
        R::lvSwitchEnabled, R::autoRotateEnabled, R::rotateEnabled, R::exitFullScreenHidden, R::exitFullScreenEnabled,
        R::zoomNavigationHidden, R::levelMeterHidden, R::audioMeterHidden, R::afEnabled, R::ccEnabled,
        R::spotWBEnabled, R::powerZoomEnabled};
    auto with = [](std::set<Rule> s, std::initializer_list<Rule> add, std::initializer_list<Rule> remove) {
        for (Rule r : add)
            s.insert(r);
        for (Rule r : remove)
            s.erase(r);
        return s;
    };
    const Case cases[] = {
        // No camera: bars and views hidden, camera controls off, the window buttons on.
        {S::noCamera, {R::exitFullScreenHidden, R::exitFullScreenEnabled, R::histogramViewHidden, R::zoomNavigationHidden,
                          R::levelMeterHidden, R::upperBarHidden, R::lowerBarHidden, R::infoBarHidden, R::collapseButtonHidden,
                          R::audioMeterHidden}},
        {S::liveIdle, cameraFree},
        // The camera's live view is not running: only the switch and the window buttons work.
        {S::liveOffOnCamera, {R::lvSwitchEnabled, R::exitFullScreenHidden, R::exitFullScreenEnabled,
                                 R::zoomNavigationHidden, R::levelMeterHidden, R::audioMeterHidden}},
        // A still shooting: the toggles are off; the histogram stays; the window cannot close.
        {S::photoShooting, {R::exitFullScreenHidden, R::exitFullScreenEnabled, R::zoomNavigationHidden,
                               R::levelMeterHidden, R::audioMeterHidden, R::windowCloseBlocked}},
        // A movie recording leaves the display toggles on but not the switch or spot WB.
        {S::movieRecording, with(cameraFree, {R::movieEnabled, R::windowCloseBlocked},
                                {R::lvSwitchEnabled, R::spotWBEnabled, R::audioMeterHidden})},
        {S::movieIdle, with(cameraFree, {R::movieEnabled}, {R::audioMeterHidden})},
        // Spot white balance: the drag, focus-area, horizon, rotation box and focus controls go off, the
        // histogram hides; the plain toggles and the spot button stay.
        {S::spotWB, with(cameraFree, {R::histogramViewHidden},
                        {R::dragEnabled, R::focusAreaEnabled, R::virtualHorizonEnabled, R::autoRotateEnabled,
                            R::lvSwitchEnabled, R::afEnabled, R::ccEnabled, R::powerZoomEnabled})},
        {S::fullScreen, with(cameraFree, {R::upperBarHidden, R::lowerBarHidden, R::infoBarHidden,
                                             R::collapseButtonHidden, R::histogramViewHidden},
                            {R::exitFullScreenHidden})},
        // Nothing to ask the camera: its controls go off, and the microphone meter is not hidden.
        {S::noBridge, with(cameraFree, {},
                          {R::audioMeterHidden, R::afEnabled, R::ccEnabled, R::spotWBEnabled, R::powerZoomEnabled})},
    };
    for (const Case& c : cases) {
        const ControlStateFacts f = factsOf(c.state);
        for (std::size_t i = 0; i < kRules; ++i) {
            const auto r = static_cast<Rule>(i);
            EXPECT_EQ(rule(r, f), c.hold.count(r) == 1) << "state " << int(c.state) << " rule " << i;
        }
    }
}

TEST(LiveViewControlRules, SingleFactsDecide)
{
    ControlStateFacts f = factsOf(State::liveIdle);
    f.videoTransfer = true; // a movie file on its way: the window's size stays
    EXPECT_FALSE(rule(Rule::exitFullScreenEnabled, f));
    f = factsOf(State::liveIdle);
    f.spotWBSettable = false;
    EXPECT_FALSE(rule(Rule::spotWBEnabled, f));
    f = factsOf(State::liveIdle);
    f.base.isLvButtonON = false;
    EXPECT_TRUE(rule(Rule::lvSwitchEnabled, f));
    EXPECT_FALSE(rule(Rule::gridEnabled, f));
    EXPECT_TRUE(rule(Rule::histogramViewHidden, f));
    // The histogram button off while nothing shoots hides the histogram.
    f = factsOf(State::liveIdle);
    f.histogramButtonEnabled = false;
    EXPECT_TRUE(rule(Rule::histogramViewHidden, f));
    f.levelDisplay = true;
    EXPECT_FALSE(rule(Rule::levelMeterHidden, f));
}

} // namespace
