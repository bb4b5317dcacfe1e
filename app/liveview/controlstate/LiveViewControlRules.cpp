/*
 * Answers each enable or visibility question by looking up a row of a constant table with the
 * rule's number. A row holds a fixed answer for when no camera is connected and a function that
 * works out the answer from the facts when one is. The functions share a few small conditions that
 * build on one another, and they keep no state, so the same facts give the same answer.
 */
#include "app/liveview/controlstate/LiveViewControlRules.h"

#include <array>

namespace solvane::liveview::controlstate {
namespace {

using Facts = ControlStateFacts;

// The terms the rules share.
bool on(const Facts& f) { return f.base.isLvButtonON && f.base.liveViewStatusOn; }
// Looks at photo shooting only, so a shooting that sets just `shootingGoing` does not disable the
// controls that use it.
bool photoFree(const Facts& f) { return on(f) && !f.base.photoShootingGoing; }
bool photoFreeNoSpot(const Facts& f) { return photoFree(f) && !f.base.isSpotWBDispalyOnLV; }

// `noCamera` is the rule's own answer, so true hides for a "Hidden" rule and enables for an
// "Enabled" one. The captureless lambdas convert to plain function pointers, which lets the table
// be constexpr. Rows are found by position alone: a new rule needs its row at the same place as
// its enumerator. A row too many does not compile, but a row too few leaves a null function at the
// end.
struct Row {
    bool noCamera;
    bool (*withCamera)(const Facts&);
};

// One row per rule, in the order of Rule.
constexpr std::array<Row, kRules> kTable {{
    {false, photoFreeNoSpot},                                                     // dragEnabled
    {false, photoFreeNoSpot},                                                     // focusAreaEnabled
    {false, photoFreeNoSpot},                                                     // virtualHorizonEnabled
    {false, photoFree},                                                           // highlightEnabled
    {false, photoFree},                                                           // gridEnabled
    {false, photoFree},                                                           // histogramEnabled
    {false, photoFree},                                                           // infoEnabled
    {false, photoFree},                                                           // searchEnabled
    {false, [](const Facts& f) { return !f.base.isSpotWBDispalyOnLV && !f.base.shootingGoing; }}, // lvSwitchEnabled
    {false, photoFreeNoSpot},                                                     // autoRotateEnabled
    {false, photoFree},                                                           // rotateEnabled
    {true, [](const Facts& f) { return !f.fullScreen; }},                         // exitFullScreenHidden
    {true, [](const Facts& f) { return !f.videoTransfer; }},                      // exitFullScreenEnabled
    {true, [](const Facts& f) {                                                   // histogramViewHidden
         // A disabled button hides the panel only while `shootingGoing` is false, so a panel that
         // was asked for stays up during a shooting even though its button is disabled.
         return f.fullScreen || !f.base.isLvButtonON || !f.histogramDisplay
             || (!f.histogramButtonEnabled && !f.base.shootingGoing) || f.base.isSpotWBDispalyOnLV;
     }},
    {true, [](const Facts& f) {                                                   // zoomNavigationHidden
         // Unlike the histogram, the navigation panel is not hidden by spot white balance.
         return f.fullScreen || !f.base.isLvButtonON || !f.zoomNavigationDisplay
             || (!f.searchButtonEnabled && !f.base.shootingGoing);
     }},
    {true, [](const Facts& f) {                                                   // levelMeterHidden
         // The level meter has no button term; it needs the switch on and the camera's live view
         // running.
         return f.fullScreen || !f.levelDisplay || !on(f) || f.base.isSpotWBDispalyOnLV;
     }},
    {true, [](const Facts& f) { return f.fullScreen; }},                          // upperBarHidden
    {true, [](const Facts& f) { return f.fullScreen; }},                          // lowerBarHidden
    {true, [](const Facts& f) { return f.fullScreen; }},                          // infoBarHidden
    {true, [](const Facts& f) { return f.fullScreen; }},                          // collapseButtonHidden
    // Without a bridge to ask, the meter is not hidden.
    {true, [](const Facts& f) { return f.controllerPresent && !f.movieMode; }},   // audioMeterHidden
    {false, [](const Facts& f) { return f.contrastAFSettable && photoFreeNoSpot(f); }}, // afEnabled
    {false, [](const Facts& f) { return f.trackingSettable && photoFreeNoSpot(f); }},   // ccEnabled
    {false, [](const Facts& f) {                                                  // spotWBEnabled
         // `photoFreeNoSpot` would not do here: it would disable the button for as long as spot
         // white balance is showing.
         return f.spotWBReadable && f.spotWBSettable && on(f) && !f.base.shootingGoing;
     }},
    {false, [](const Facts& f) { return f.powerZoomSettable && photoFreeNoSpot(f); }}, // powerZoomEnabled
    // The movie button needs movie mode; the release button has no rule:
    // a press during a shooting sends another request.
    {false, [](const Facts& f) { return f.movieMode && !f.base.photoShootingGoing && !f.base.isSpotWBDispalyOnLV; }},
    {false, [](const Facts& f) { return !f.base.isSpotWBDispalyOnLV && f.base.shootingGoing; }}, // windowCloseBlocked
}};

} // namespace

bool rule(Rule r, const ControlStateFacts& f)
{
    // The index is not checked, so `r` must be one of the enumerators.
    const Row& row = kTable[static_cast<std::size_t>(r)];
    // Without a camera the function is not called, and the other facts do not matter.
    return f.base.cameraConnected ? row.withCamera(f) : row.noCamera;
}

} // namespace solvane::liveview::controlstate
