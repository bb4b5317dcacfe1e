/*
 * Turns the camera's stored details into what the movie-sound dialog shows and writes, without
 * touching a widget. Two constant tables drive it: one holds the write row of each setting, the
 * other the buttons of each choice group, whose tags are the values written to the camera. The
 * remaining functions compute their answers from the details passed in and keep nothing between
 * calls. A press therefore runs from a group or an arrow to a value and its row, and a refresh
 * runs from the details back to a tag, a text or a set of arrow states.
 */
#include "app/panes/audio/MovieSound.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/model/SettingNumbers.h"
#include "app/shared/Constants.h"

#include <cmath>
#include <cstdio>

namespace audio {

namespace s = solvane::bridge::setting;
using solvane::settingpane::FrameParameters;
using solvane::camera::ModelRead;
using solvane::settingpane::modelRead;
using solvane::camera::ReReadWhen;

namespace {

constexpr std::string_view kClass = "RecordingSettingVC";
constexpr std::string_view kTitle = "IDS_IMAGESETTINGVC_RECORDINGSETTING_TITLE";
// Automatic sensitivity is 0; these are the two other values the dialog tells apart.
constexpr std::int32_t kSensitivityOff = 4;
constexpr std::int32_t kSensitivityManual = 5;

// One array per setting with static storage, so a reference taken to it in row() stays valid after
// row() returns.
template <std::int32_t Setting> constexpr std::array<ModelRead, 1> kReads {modelRead(Setting)};

// The setting is a template argument because kReads needs it as a constant.
template <std::int32_t Setting> FrameParameters row()
{
    FrameParameters p = solvane::settingpane::listDialogRow(
        kClass, kReads<Setting>, kTitle, Constants::undoRecordingSettingsNotif);
    // The manual value is read back also after a refused write.
    if (Setting == s::MovieRecMicrophoneValue)
        p.reRead = ReReadWhen::always;
    return p;
}

// The sensitivity must stay first, since recordingSettingDialog() takes the front row as the
// dialog's own. A setting without a row here gets null from writeRow().
const std::array kRows {row<s::MovieRecMicrophone>(), row<s::MovieRecMicrophoneValue>(), row<s::MovieAttenuator>(),
    row<s::MovieRecordingZone>(), row<s::MovieWindNoiseReduction>(), row<s::AudioInputSelection>()};

// The position of a group is the index the dialog uses for its buttons. Buttons stand in the order
// shown, not by tag: the sensitivity runs 0, 5, 4. It also states its count of 3 and opts out of
// the permission; the two-way groups rely on the defaults, 2 and true.
const ChoiceGroup kGroups[] = {
    {s::MovieRecMicrophone, "IDS_IMAGESETTINGVC_MICROPHONE_SENSITIVITY_TITLE",
        {{{"IDS_IMAGESETTINGVC_MICROPHONE_SENSITIVITY_AUTO", 0},
            {"IDS_IMAGESETTINGVC_MICROPHONE_SENSITIVITY_MANUAL", kSensitivityManual},
            {"IDS_IMAGESETTINGVC_MICROPHONE_SENSITIVITY_OFF", kSensitivityOff}}},
        3, false},
    {s::MovieAttenuator, "IDS_IMAGESETTINGVC_ATTENUATOR_TITLE",
        {{{"IDS_IMAGESETTINGVC_ATTENUATOR_DISABLE", 0}, {"IDS_IMAGESETTINGVC_ATTENUATOR_ENABLE", 1}}}},
    {s::MovieRecordingZone, "IDS_IMAGESETTINGVC_RECORDINGBAND_TITLE",
        {{{"IDS_IMAGESETTINGVC_RECORDINGBAND_WIDE", 0}, {"IDS_IMAGESETTINGVC_RECORDINGBAND_VOCAL", 1}}}},
    {s::MovieWindNoiseReduction, "IDS_IMAGESETTINGVC_NOISEREDUCTION",
        {{{"IDS_IMAGESETTINGVC_NOISEREDUCTION_OFF", 0}, {"IDS_IMAGESETTINGVC_NOISEREDUCTION_ON", 1}}}},
    {s::AudioInputSelection, "IDS_IMAGESETTINGVC_VOICEINPUT",
        {{{"IDS_IMAGESETTINGVC_VOICEINPUT_MICROPHONE", 0}, {"IDS_IMAGESETTINGVC_VOICEINPUT_LINE", 1}}}},
};

// Rounds to a whole number, so 12.6 gives "13". A text longer than the buffer would be cut, not
// overrun it.
std::string wholeNumber(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

} // namespace

const FrameParameters& recordingSettingDialog()
{
    return kRows.front();
}

// The pointer leads into the constant table, so it stays valid while the program runs and must not
// be deleted.
const FrameParameters* writeRow(std::int32_t setting)
{
    for (const FrameParameters& p : kRows)
        if (p.setting == setting)
            return &p;
    return nullptr;
}

// With a camera, either condition alone is enough: settable sensitivity outside movie mode still
// closes the dialog.
bool closesOnRefresh(bool hasModel, bool sensitivitySettable, bool movieMode)
{
    return hasModel && (!sensitivitySettable || !movieMode);
}

std::span<const ChoiceGroup> choiceGroups()
{
    return kGroups;
}

// A sensitivity of 2 gives tag 0, and 5 gives tag 5.
std::optional<std::int32_t> selectedTag(const ChoiceGroup& g, const DeviceDetails& d)
{
    switch (g.setting) {
    case s::MovieRecMicrophone: {
        const std::int32_t v = d.movie().movieRecMicrophone_Sensitivity;
        return v == kSensitivityOff || v == kSensitivityManual ? v : 0;
    }
    case s::MovieAttenuator:
        return d.movie().movieAttenuatorCurrentIndex == 1 ? 1 : 0;
    case s::MovieRecordingZone:
        return d.movie().movieRecordingZone == 1 ? 1 : 0;
    case s::MovieWindNoiseReduction:
        return d.movie().movieWindNoiseReduction == 1 ? 1 : 0;
    default:
        break;
    }
    // Every setting without a case above is answered from the audio input, so a new group needs
    // its own case. An input of 2 matches no button and gives none.
    const std::int32_t input = d.movie().audioInputSelectionCurrentIndex;
    return input == 0 || input == 1 ? std::optional(input) : std::nullopt;
}

bool showsRecordingView(const DeviceDetails& d)
{
    return d.movie().movieRecMicrophone_Sensitivity != kSensitivityOff;
}

// Bounds of 1.0 and 20.0 give "(1-20)". A bound that is not a number means there is no range to
// print.
std::string manualRangeText(const DeviceDetails* d)
{
    if (!d)
        return {};
    const auto& r = d->movie().movieRecMicrophoneValue;
    if (std::isnan(r.rangeLower) || std::isnan(r.rangeUpper))
        return {};
    return "(" + wholeNumber(r.rangeLower) + "-" + wholeNumber(r.rangeUpper) + ")";
}

// The range is tested first, because without steps there is no current value worth printing. Only
// a sensitivity of exactly 0 counts as automatic here.
std::string microphoneReadout(const DeviceDetails& d, const std::string& autoText)
{
    const bool automatic = d.movie().movieRecMicrophone_Sensitivity == 0;
    if (d.movie().movieRecMicrophoneValue.ulSteps <= 0)
        return automatic ? autoText : "-";
    return automatic ? std::string(Constants::autoSottingSettingTitle)
                     : wholeNumber(d.movie().movieRecMicrophoneValue.currValue);
}

// Without a range the result keeps its default arrow states and `usable` stays true, so callers
// must look at `hasRange` first.
MicrophoneArrows microphoneArrows(const DeviceDetails& d, bool settable)
{
    MicrophoneArrows a;
    a.hasRange = d.movie().movieRecMicrophoneValue.ulSteps > 0;
    if (!a.hasRange)
        return a;
    a.enabled = solvane::settingpane::arrowStates(d.movie().movieRecMicrophoneValue);
    a.usable = settable && d.movie().movieRecMicrophone_Sensitivity != 0;
    // The states computed from the range know nothing of permission or automatic mode, so they are
    // discarded here.
    if (!a.usable)
        a.enabled = {};
    return a;
}

std::optional<std::int32_t> microphoneArrowTarget(const DeviceDetails& d, solvane::settingpane::StepperArrow arrow)
{
    // Not clamped: a step past the range from an old read-out goes to the
    // camera, whose refusal and re-read put the dialog right.
    const auto& r = d.movie().movieRecMicrophoneValue;
    const std::int32_t step = solvane::settingpane::stepOf(arrow);
    // Only the low end is checked: at index 0 a negative step gives none, while at index 3 a step
    // of -1 gives 2.
    if (r.ulSteps < 1 || (step < 0 && r.ulValueIndex <= 0))
        return std::nullopt;
    return r.ulValueIndex + step;
}

// The screen is tested before the camera, so a hidden screen gives none even without a camera. The
// caller can thus tell "leave the meter alone" from "show silence".
std::optional<MeterLevels> meterLevels(const DeviceDetails* d, bool liveViewDisplayed)
{
    if (!liveViewDisplayed)
        return std::nullopt;
    if (!d)
        return MeterLevels {};
    // The order must match the fields of MeterLevels; all four are plain integers, so a swapped
    // pair would still compile.
    return MeterLevels {d->liveView().audioMic_Level_PeakLValue, d->liveView().audioMic_Level_PeakRValue,
        d->liveView().audioMic_Level_LValue, d->liveView().audioMic_Level_RValue};
}

} // namespace audio
