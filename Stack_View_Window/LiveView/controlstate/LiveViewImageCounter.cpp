/*
 * Fills the live-view time field with the progress of multi-shot captures. Each update copies the
 * camera model, application state and host counters into a CounterFacts, lets imageCounter decide
 * from those alone, and applies the resulting text, background and expected shot count.
 */
#include "LiveViewImageCounter.h"
#include "DeviceDetails.h"
#include "model/BracketingDetails.h"
#include "model/ImageDetails.h"
#include "model/IntervalDetails.h"
#include "model/PixelShiftDetails.h"
#include "model/SpecialShootingDetails.h"

#include "ImageCounterRules.h"

#include "component/LiveViewScreenBase.h"
#include "component/LiveViewScreenHost.h"
#include "LiveViewWindowController.h"
#include "Palette.h"
#include "StateChecks.h"
#include "component/LiveViewScreenContext.h"

namespace solvane::liveview {

LiveViewImageCounter::LiveViewImageCounter(LiveViewScreenBase& screen, LiveViewScreenContext& context)
    : screen_(screen)
    , context_(context)
{
}

void LiveViewImageCounter::updateImageCounter()
{
    const auto camera = context_.camera();
    bridge::AppController* controller = context_.controller();
    utilities::AppState* app = context_.app();
    // In movie mode the field is left untouched; having no controller counts as not being in movie
    // mode.
    if (!camera || !app || (controller && controller->isMovieMode))
        return;
    const bridge::DeviceDetails& d = *camera;
    controlstate::CounterFacts f;
    f.shooting = utilities::checkisShootingGoing(*app);
    f.pixelShiftOn = utilities::checkPixelShiftON(*app);
    f.bracketingCount = d.bracketing().bracketingCount;
    f.bracketingNumberofShots = d.bracketing().bracketingNumberofShots;
    f.enableBracketing = d.bracketing().enableBracketing;
    // White-balance bracketing is recognised by the selected title, not its index, so this text
    // must match the list entry exactly.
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
    f.counters = context_.host().captureCounters();
    // The time formatter is passed in as a function, which leaves the rule to choose when a time
    // is needed.
    const controlstate::CounterLook look = controlstate::imageCounter(
        f, [](double seconds) { return utilities::convertMiliSecToTime(seconds); });
    // Without a value the host keeps the expected count it already had.
    if (look.expected)
        context_.host().setExpectedImages(*look.expected);
    const LiveViewControls& c = context_.window().controls();
    c.videoRemainingTimer->setText(look.text);
    // The background is set in both cases: zero alpha clears the tint once a capture no longer
    // asks for it.
    c.videoRemainingTimerView->setBackgroundColor(look.captureBackground
            ? Palette::lvSpecicalshottingProgressBG()
            : platform::ui::Color::components(0, 0, 0, 0));
}

} // namespace solvane::liveview
