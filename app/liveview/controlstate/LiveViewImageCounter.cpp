/*
 * Collects the facts of a running multi-shot capture from the camera model, the app state and the
 * host's counters, lets the `imageCounter` rule turn them into a look, and applies that look to
 * the time field and its panel. `refresh` adds the controller and movie-mode test and then calls
 * `updateImageCounter`, which can also be called directly. The expected image count goes back to
 * the host before anything is drawn. The label and its panel are shared with the movie display,
 * which writes them too.
 */
#include "app/liveview/controlstate/LiveViewImageCounter.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include "app/liveview/controlstate/ImageCounterRules.h"
#include "app/liveview/controlstate/MovieDisplayRules.h"
#include "app/panes/shutter/ShutterPaneRules.h"

#include "app/liveview/component/LiveViewScreenBase.h"
#include "app/liveview/component/LiveViewScreenContext.h"
#include "app/liveview/component/LiveViewScreenHost.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/shared/Palette.h"
#include "app/utilities/StateChecks.h"

#include <cmath>

namespace solvane::liveview {

LiveViewImageCounter::LiveViewImageCounter(LiveViewScreenBase& screen, LiveViewScreenContext& context)
    : screen_(screen)
    , context_(context)
{
}

void LiveViewImageCounter::refresh()
{
    // A refresh counts only with the camera bridge there, outside movie mode.
    if (camera::LiveViewCamera* controller = context_.controller(); controller && !controller->movieMode())
        updateImageCounter();
}

void LiveViewImageCounter::updateImageCounter()
{
    // Both pointers are needed: the camera supplies the settings, the app the shooting and
    // pixel-shift checks. With either one null the field keeps its last text, margins and
    // background.
    const auto camera = context_.camera();
    utilities::AppState* app = context_.app();
    // Movie mode is the callers' test: the screen's load counts in it too.
    if (!camera || !app)
        return;
    const bridge::DeviceDetails& d = *camera;
    controlstate::CounterFacts f;
    f.shooting = utilities::shootingGoing(*app);
    f.pixelShiftOn = utilities::checkPixelShiftON(*app);
    f.bracketingCount = d.bracketing().bracketingCount;
    f.bracketingNumberofShots = d.bracketing().bracketingNumberofShots;
    f.enableBracketing = d.bracketing().enableBracketing;
    // The list pointer may be null, so it is tested before `empty()`. Null and empty both count as
    // no bracketing kinds listed.
    const auto& kinds = d.bracketing().bracketingVaryArray;
    f.bracketingKindsListed = kinds && !kinds->empty();
    f.whiteBalanceBracketing
        = bridge::DeviceDetails::titleAt(d.bracketing().bracketingVaryArray, d.bracketing().bracketingVaryCurrentIndex)
        == "White Balance";
    f.focusShiftStart = d.specialShooting().isFocusShiftShootingStart;
    f.specialShootingMode = d.specialShooting().specialShootingModeCurrentIndex;
    f.saveMedia = d.image().saveMediaCurrentIndex;
    f.focusShiftShots = d.specialShooting().specialShootingSettingInfo.ulNumShorts;
    f.intervalStart = d.interval().isIntervalShootingStart;
    f.intervalUntilCancel = d.interval().isIntervalShootingUntilCancel;
    f.pixelShiftStart = d.pixelShift().isPixelShiftShootingStart;
    f.pixelShiftShots = d.pixelShift().numberOfPixelShiftShoots;
    // The counters are read once, so the interval check below and the counter rule work on the
    // same values.
    f.counters = context_.host().captureCounters();
    // A shutter longer than the interval sets the pace of the series.
    f.intervalLongEnough = panes::intervalShutterValidation(&d, f.counters.bulbSeconds, f.counters.intervalSeconds);
    f.shutterSeconds = panes::getshuttervalue(&d);
    const controlstate::CounterLook look = controlstate::imageCounter(
        f, [](double seconds) { return utilities::convertMiliSecToTime(seconds); });
    // `expected` is optional: when the rule gives no number, the host keeps the one it had.
    if (look.expected)
        context_.host().setExpectedImages(*look.expected);
    const LiveViewControls& c = context_.window().controls();
    // `highOffset` is negated on its way into `timeFieldTop`. True therefore gives the one-line
    // offset, 15.5 rounded to 16, or 27 at a scale above 1. False gives the two-line offset, 6 or
    // 16. Without a value the margins stay as they are.
    c.videoRemainingTimer->setText(look.text);
    // The two-line interval label sits at the time code's height, a one-line count lower.
    if (look.highOffset)
        c.videoRemainingTimer->setContentsMargins(
            0, int(std::lround(controlstate::timeFieldTop(!*look.highOffset, context_.window().scale() > 1))), 0, 0);
    // The background is set on each update, fully transparent when no capture colour is wanted, so
    // the colour of a finished series does not stay behind.
    showGround(*c.videoRemainingTimerView, look.captureBackground
            ? Palette::lvSpecicalshottingProgressBG()
            : platform::ui::Color::components(0, 0, 0, 0));
}

} // namespace solvane::liveview
