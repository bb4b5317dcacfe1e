/*
 * Turns the model's two focus-shift flags and a set of facts into what the dialog shows and
 * whether it closes itself. focusShiftLook takes its state from focusShiftState, so the button,
 * the close permission and the polling follow one reading of the flags. Nothing here writes to the
 * model.
 */
#include "app/panes/specialshooting/FocusShift.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/model/SettingNumbers.h"

#include <array>

namespace solvane::settingpane {

namespace {

constexpr std::array kReads {modelRead(bridge::setting::CaptureFocusShiftAsync)};
const FrameParameters kFocusShift = settingRow("FocusShiftShootingVC", kReads, "IDS_FOCUSSHFITSHOOTINGVC_TITLE");

} // namespace

const FrameParameters& focusShiftDialog()
{
    return kFocusShift;
}

FocusShiftState focusShiftState(const bridge::DeviceDetails& d)
{
    // Tested before the switch, so a series under way counts as running whatever the switch holds.
    if (d.specialShooting().isFocusShiftShootingStart != 0)
        return FocusShiftState::running;
    return d.specialShooting().isFocusShiftShootingON_OFFValue != 0 ? FocusShiftState::switchedOn
                                                                    : FocusShiftState::idle;
}

bool focusShiftCloses(const FocusShiftFacts& f)
{
    // The one fact that must be true is captureOffered, so default-constructed facts already close
    // the dialog.
    return !f.captureOffered || f.movieMode || f.bulbOrTime || f.bracketingOn || f.selfTimer;
}

FocusShiftLook focusShiftLook(const bridge::DeviceDetails* d, const std::function<std::string(std::string_view)>& text)
{
    FocusShiftLook look;
    look.numberOfShots = text("IDS_FOCUSSHFITSHOOTINGVC_NUMBEROFSHOTS") + " :";
    if (d)
        look.numberOfShots += std::to_string(d->specialShooting().specialShootingSettingInfo.ulNumShorts);
    look.focusWidth = text("IDS_FOCUSSHFITSHOOTINGVC_FOCUSSTEPWIDTH") + " :2";
    // Without a model the look is that of idle, except that pollsShots stays false.
    const FocusShiftState state = d ? focusShiftState(*d) : FocusShiftState::idle;
    look.buttonKey = state == FocusShiftState::idle ? "IDS_FOCUSSHFITSHOOTINGVC_STARTSHOOTING" : "IDS_INTERVALSHOOTINGVC_STOP";
    look.closeHidden = state == FocusShiftState::running;
    // With the switch on but nothing running, the close control is visible yet closing is refused.
    look.closeAllowed = state == FocusShiftState::idle;
    look.pollsShots = d && state == FocusShiftState::idle;
    return look;
}

} // namespace solvane::settingpane
