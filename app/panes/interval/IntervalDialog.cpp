/*
 * Reads the connected camera's interval state to decide the dialog's look and when it may close,
 * and writes the user's changes back to it. The deciding functions take a device pointer that may
 * be null and change nothing. Changes that can be undone register the old value before writing the
 * new one, because the write overwrites it. Shots and interval are stored through IntervalStore,
 * while the switches are set directly on the device details. toggleStart and dropIdleSwitch leave
 * the undo stacks alone.
 */
#include "app/panes/interval/IntervalDialog.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/IntervalDetails.h"

#include "app/panes/interval/IntervalStore.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"
#include "app/utilities/RestoreFile.h"

#include <string>

namespace interval {

using solvane::bridge::DeviceDetails;
using solvane::utilities::AppState;

namespace {

solvane::settingpane::FrameParameters makeRow()
{
    solvane::settingpane::FrameParameters p;
    p.className = "IntervalTimerVC";
    p.setting = appvalue::IntervalOnOff;
    p.undoNotification = Constants::undointervalShootOnOffNotif;
    // Observed from loading on, and until the dialog ends.
    p.undoObserverAt = solvane::settingpane::ObserverPlace::viewDidLoad;
    p.removesObserversOnDisappear = false;
    p.titleKey = "IDS_INTERVALTIMEVC_TITLE";
    return p;
}

// Built once during static initialisation; intervalTimerDialog hands out a reference to this one
// object.
const solvane::settingpane::FrameParameters kRow = makeRow();

// std::any gives a value back only as the exact type put in, so the casts at the callers matter:
// setAutofocus stores a std::int32_t, changeInterval a std::int64_t.
void registerUndo(AppState& app, std::int32_t number, std::any before)
{
    // A new change makes the old redo steps stale, so they go before the entry is added.
    app.undoRedo.clearRedoStack();
    app.undoRedo.registerUndoRedo(number, std::move(before), std::string(Constants::undointervalShootOnOffNotif));
}

std::int32_t undoNumberOf(Unit unit)
{
    switch (unit) {
    case Unit::hours:
        return appvalue::IntervalHours;
    case Unit::minutes:
        return appvalue::IntervalMinutes;
    case Unit::seconds:
        break;
    }
    return appvalue::IntervalSeconds;
}

} // namespace

const solvane::settingpane::FrameParameters& intervalTimerDialog()
{
    return kRow;
}

IntervalLook intervalLook(const DeviceDetails* d)
{
    IntervalLook look;
    look.startKey = "IDS_INTERVALSHOOTINGVC_STARTSHOOTING";
    // Without a camera the struct's defaults stand, which leave the controls enabled.
    if (!d)
        return look;
    look.on = d->interval().intervalShootOnOffValue != 0;
    look.autofocus = d->interval().iSIntervalAutoFoucsEnabled != 0;
    look.untilCancel = d->interval().isIntervalShootingUntilCancel != 0;
    if (look.on)
        look.startKey = "IDS_INTERVALSHOOTINGVC_STOP";
    look.optionsEnabled = !look.on;
    look.intervalEditable = !look.on;
    look.shotsEditable = !look.on && d->interval().isIntervalShootingUntilCancel != 1;
    // Start is blocked only when a Time entry was found and the current shutter index points at
    // it; the index alone proves nothing while isTimeFound is unset.
    look.startEnabled
        = !(d->exposure().isTimeFound && d->exposure().shutterTimeIndex == d->exposure().shutterSettingCurrentIndex);
    return look;
}

bool asksToClose(const DeviceDetails* d, const CloseFacts& facts)
{
    // HDR counts at any value but 0, bracketing and self-timer only at exactly 1. This is only a
    // request: mayClose can still refuse it.
    return facts.movieMode || (d && d->colour().hDrMode != 0) || facts.bracketing == 1 || facts.selfTimer == 1;
}

bool mayClose(const DeviceDetails* d)
{
    return !d || d->interval().intervalShootOnOffValue == 0;
}

bool closeButtonHidden(const DeviceDetails* d)
{
    // This follows the started series, not the switch, so with the switch on and no series started
    // the button shows although mayClose refuses.
    return d && d->interval().isIntervalShootingStart != 0;
}

bool spinBoxFollowsPointer(const DeviceDetails* d, std::string_view key)
{
    if (!d || d->interval().isIntervalShootingStart != 0)
        return false;
    if (key == kShotsArea)
        return d->interval().isIntervalShootingUntilCancel == 0;
    return key == kHoursArea || key == kMinutesArea || key == kSecondsArea;
}

bool toggleStart(AppState& app)
{
    const auto d = app.connectedDeviceDetails;
    if (!d)
        return false;
    auto& m = d->edit();
    // Only 1 turns into 0; any other value turns into 1.
    m.interval().intervalShootOnOffValue = m.interval().intervalShootOnOffValue == 1 ? 0 : 1;
    return true;
}

void dropIdleSwitch(AppState& app, bool shootingGoing)
{
    // A press on its way to the shutter pane's run is no idle switch.
    if (app.isReleaseQueued)
        return;
    // Clearing the switch also lets mayClose agree, so a refresh has to call this before it tries
    // to close the dialog.
    if (const auto d = app.connectedDeviceDetails; d && !shootingGoing)
        d->edit().interval().intervalShootOnOffValue = 0;
}

bool switchOnOff(AppState& app, std::int64_t tag)
{
    if (tag != kOnTag && tag != kOffTag)
        return false;
    solvane::applog::print(tag == kOnTag ? "ON" : "OFF");
    const auto d = app.connectedDeviceDetails;
    // The entry is registered without a camera too, with 0 as the old value, and the function
    // still returns true so that the caller posts its request.
    registerUndo(app, appvalue::IntervalOnOff,
        d ? static_cast<std::int32_t>(d->interval().intervalShootOnOffValue) : std::int32_t {0});
    if (!d)
        return true;
    auto& m = d->edit();
    m.interval().intervalShootOnOffValue = tag == kOnTag ? 1 : 0;
    // Switching on leaves both options as they were.
    if (tag == kOffTag) {
        m.interval().iSIntervalAutoFoucsEnabled = 0;
        m.interval().isIntervalShootingUntilCancel = 0;
    }
    return true;
}

void setAutofocus(AppState& app, bool on)
{
    const auto d = app.connectedDeviceDetails;
    // Without a camera no undo entry is made, unlike in setUntilCancel, which registers 0.
    if (!d)
        return;
    registerUndo(app, appvalue::IntervalAutoFocus, static_cast<std::int32_t>(d->interval().iSIntervalAutoFoucsEnabled));
    d->edit().interval().iSIntervalAutoFoucsEnabled = on ? 1 : 0;
}

void setUntilCancel(AppState& app, bool on)
{
    const auto d = app.connectedDeviceDetails;
    registerUndo(
        app, appvalue::IntervalUntilCancel, d ? d->interval().isIntervalShootingUntilCancel : std::int32_t {0});
    if (d)
        d->edit().interval().isIntervalShootingUntilCancel = on ? 1 : 0;
}

void changeShots(AppState& app, std::optional<std::int32_t> shots)
{
    // Leaving before registerUndo matters: a refused press must not empty the redo stack.
    if (!shots)
        return;
    const auto d = app.connectedDeviceDetails;
    registerUndo(app, appvalue::IntervalShots, d ? d->interval().numberOfIntervalShoots : kMinShots);
    storeShots(app, *shots);
}

void changeInterval(AppState& app, Unit unit, const IntervalTime& shown, std::optional<IntervalTime> next)
{
    if (!next)
        return;
    // A carry or borrow can alter several counters, so the entry holds the whole interval in
    // seconds under the pressed unit's number. Minute down from 1:00:00 registers 3600 under
    // IntervalMinutes.
    registerUndo(app, undoNumberOf(unit), static_cast<std::int64_t>(totalSeconds(shown)));
    storeInterval(app, *next);
}

bool saveToRestore(AppState& app)
{
    // With no record the copy returns false and the file write is not attempted.
    return copyToRestore(app) && solvane::utilities::writeRestoreFile(app);
}

} // namespace interval
