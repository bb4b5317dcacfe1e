#pragma once
// The movie-sound dialog's decisions without widgets: its frame row and the
// row of each setting it writes, the five choice groups, the manual
// microphone value with its arrows, and what the level meter shows.
#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/RangeStepper.h"

#include "app/model/DeviceDetailsTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace audio {

using solvane::bridge::DeviceDetails;

const solvane::settingpane::FrameParameters& recordingSettingDialog();
// The write of each setting of the dialog (the five choices and the manual
// value); null for another setting.
const solvane::settingpane::FrameParameters* writeRow(std::int32_t setting);

// The refresh closes the dialog outside movie mode or while the camera does
// not let the sensitivity be set; without a camera nothing closes.
bool closesOnRefresh(bool hasModel, bool sensitivitySettable, bool movieMode);

struct ChoiceButton {
    std::string_view titleKey;
    std::int32_t tag = 0;
};
struct ChoiceGroup {
    std::int32_t setting = 0;
    std::string_view headingKey;
    // In the order shown; a group of two leaves the third empty.
    std::array<ChoiceButton, 3> buttons {};
    std::size_t count = 2;
    // The sensitivity is never dimmed by its permission.
    bool followsPermission = true;
};
// Sensitivity, attenuator, recording band, wind-noise reduction, audio input.
std::span<const ChoiceGroup> choiceGroups();

// The tag shown on: the sensitivity's unknown values show automatic, the
// two-way groups' show their first button, the audio input's none.
std::optional<std::int32_t> selectedTag(const ChoiceGroup& g, const DeviceDetails& d);
// "Do not record" shows unless the sensitivity is off.
bool showsRecordingView(const DeviceDetails& d);

// "(1-20)" after the manual button's title; empty without a range.
std::string manualRangeText(const DeviceDetails* d);
// The manual value's read-out: the value, "AUTO" in automatic sensitivity,
// and without a range the automatic text or "-".
std::string microphoneReadout(const DeviceDetails& d, const std::string& autoText);
struct MicrophoneArrows {
    solvane::settingpane::ArrowStates enabled;
    // Off: every arrow dimmed (automatic sensitivity or not settable).
    bool usable = true;
    bool hasRange = true;
};
MicrophoneArrows microphoneArrows(const DeviceDetails& d, bool settable);
// The index an arrow writes, unclamped; none without a range, nor for a left
// arrow at index 0.
std::optional<std::int32_t> microphoneArrowTarget(const DeviceDetails& d, solvane::settingpane::StepperArrow arrow);

// The meter's four levels while the live-view screen shows: peaks, then
// current, left first; all 0 without a camera.
struct MeterLevels {
    std::int32_t peakLeft = 0, peakRight = 0, currentLeft = 0, currentRight = 0;
    friend bool operator==(const MeterLevels&, const MeterLevels&) = default;
};
// None while the screen is not shown (whatever the camera's own live-view
// state): the channel images show "audioMic0" and the meter keeps its levels.
std::optional<MeterLevels> meterLevels(const DeviceDetails* d, bool liveViewDisplayed);

} // namespace audio
