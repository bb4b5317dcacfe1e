// The movie-sound dialog's decisions by table: selections with their
// fall-backs, the manual range and read-out, the arrows and their targets,
// the writes that the camera's lists allow, the closing rule and the meter.
#include "app/panes/audio/MovieSound.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"

#include "app/model/SettingNumbers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace audio;
using solvane::settingpane::StepperArrow;
namespace s = solvane::bridge::setting;

namespace {

// Throws when no group has the setting, so a missing group fails the test by name instead of
// comparing against some default. The reference points into what choiceGroups() returns, so that
// list has to outlive the call.
const ChoiceGroup& group(std::int32_t setting)
{
    for (const ChoiceGroup& g : choiceGroups())
        if (g.setting == setting)
            return g;
    throw std::logic_error("no group");
}

// Builds a model whose current value is always one above its index: index 11 gives value 12 in the
// range 1 to 20. With 20 steps the last index in range is 19. Sensitivity 5 is manual; callers
// pass 0 for automatic or 4 for off.
DeviceDetails manual(std::int32_t index, std::int32_t sensitivity = 5)
{
    DeviceDetails d;
    d.movie().movieRecMicrophone_Sensitivity = sensitivity;
    d.movie().movieRecMicrophoneValue = {1.0 + index, 1, 20, 20, index, 14};
    return d;
}

} // namespace

TEST(MovieSound, RowsWriteEachSettingUnderTheDialogsUndoName)
{
    for (std::int32_t setting : {s::MovieRecMicrophone, s::MovieRecMicrophoneValue, s::MovieAttenuator,
             s::MovieRecordingZone, s::MovieWindNoiseReduction, s::AudioInputSelection}) {
        const auto* row = writeRow(setting);
        // Stops the test at a missing row, so the dereferences here and after the loop never meet
        // a null pointer.
        ASSERT_NE(row, nullptr) << setting;
        EXPECT_EQ(row->undoNotification, "undoRecordingSettingsNotif");
    }
    EXPECT_EQ(writeRow(s::MovieRecMicrophoneValue)->kind, solvane::camera::ValueKind::rangeIndex);
    EXPECT_EQ(writeRow(s::MovieRecMicrophoneValue)->reRead, solvane::camera::ReReadWhen::always);
    EXPECT_EQ(writeRow(s::MovieRecMicrophone)->kind, solvane::camera::ValueKind::unsignedInt);
    EXPECT_EQ(writeRow(s::AudioInputSelection)->kind, solvane::camera::ValueKind::enumIndex);
    // A setting outside this dialog has no row, so a lookup can give null and its result needs a
    // check.
    EXPECT_EQ(writeRow(s::CompressionLevel), nullptr);

    // In the two cases that close the dialog the last two flags differ; where they are equal, as
    // in the first and last lines, it stays open.
    EXPECT_FALSE(closesOnRefresh(false, false, false));
    EXPECT_TRUE(closesOnRefresh(true, true, false));
    EXPECT_TRUE(closesOnRefresh(true, false, true));
    EXPECT_FALSE(closesOnRefresh(true, true, true));
}

TEST(MovieSound, SelectionsFallBackAsTheCameraValuesDemand)
{
    struct Case {
        std::int32_t setting;
        std::int32_t value;
        // The tag of the button shown as on; nullopt means that no button of the group is.
        std::optional<std::int32_t> on;
    } cases[] = {
        {s::MovieRecMicrophone, 0, 0}, {s::MovieRecMicrophone, 4, 4}, {s::MovieRecMicrophone, 5, 5},
        {s::MovieRecMicrophone, 2, 0}, {s::MovieRecMicrophone, 9, 0},
        {s::MovieAttenuator, 1, 1}, {s::MovieAttenuator, 2, 0},
        {s::MovieRecordingZone, 1, 1}, {s::MovieRecordingZone, -1, 0},
        {s::MovieWindNoiseReduction, 1, 1}, {s::MovieWindNoiseReduction, 7, 0},
        {s::AudioInputSelection, 1, 1}, {s::AudioInputSelection, 0, 0}, {s::AudioInputSelection, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        DeviceDetails d;
        // The same value goes into all five fields, so one table serves every group whichever
        // field it reads. Unknown values fall back to tag 0, as sensitivity 9 does, but an unknown
        // audio input selects nothing.
        d.movie().movieRecMicrophone_Sensitivity = d.movie().movieAttenuatorCurrentIndex = d.movie().movieRecordingZone
            = d.movie().movieWindNoiseReduction = d.movie().audioInputSelectionCurrentIndex = c.value;
        EXPECT_EQ(selectedTag(group(c.setting), d), c.on) << c.setting << " " << c.value;
    }
    DeviceDetails off;
    off.movie().movieRecMicrophone_Sensitivity = 4;
    EXPECT_FALSE(showsRecordingView(off));
    EXPECT_TRUE(showsRecordingView(manual(0)));
    EXPECT_FALSE(group(s::MovieRecMicrophone).followsPermission);
}

TEST(MovieSound, ManualRangeAndReadOut)
{
    DeviceDetails d = manual(0);
    EXPECT_EQ(manualRangeText(&d), "(1-20)");
    // Bounds are rounded to the nearest whole number, not cut off: 0.4 becomes 0 and 9.6 becomes
    // 10.
    d.movie().movieRecMicrophoneValue.rangeLower = 0.4;
    d.movie().movieRecMicrophoneValue.rangeUpper = 9.6;
    EXPECT_EQ(manualRangeText(&d), "(0-10)");
    // One bound that is not a number blanks the whole text, although the lower bound is still
    // valid.
    d.movie().movieRecMicrophoneValue.rangeUpper = std::nan("");
    EXPECT_EQ(manualRangeText(&d), "");
    EXPECT_EQ(manualRangeText(nullptr), "");

    EXPECT_EQ(microphoneReadout(manual(11), "Auto"), "12");
    DeviceDetails rounded = manual(0);
    rounded.movie().movieRecMicrophoneValue.currValue = 12.6;
    EXPECT_EQ(microphoneReadout(rounded, "Auto"), "13");
    // Automatic with a usable range reads a fixed "AUTO"; the caller's word "Auto" appears only
    // when the range has no steps, as below.
    EXPECT_EQ(microphoneReadout(manual(3, 0), "Auto"), "AUTO");
    DeviceDetails none = manual(0, 0);
    none.movie().movieRecMicrophoneValue.ulSteps = 0;
    EXPECT_EQ(microphoneReadout(none, "Auto"), "Auto");
    // Manual without steps has no value to show, so a dash stands in for it.
    none.movie().movieRecMicrophone_Sensitivity = 5;
    EXPECT_EQ(microphoneReadout(none, "Auto"), "-");
}

TEST(MovieSound, ArrowsFollowTheirLimits)
{
    using States = solvane::settingpane::ArrowStates;
    struct Case {
        std::int32_t index;
        States on; // left, left double, right, right double
    } cases[] = {
        {0, {false, false, true, true}},
        {3, {true, true, true, true}},
        {16, {true, true, true, true}},
        {17, {true, true, true, false}},
        {19, {true, true, false, false}},
    };
    // A double arrow moves by 3. From index 16 it lands on 19, the last index, so it stays
    // enabled; from 17 it would reach 20 and is disabled.
    for (const Case& c : cases)
        EXPECT_EQ(microphoneArrows(manual(c.index), true).enabled, c.on) << c.index;
    EXPECT_EQ(microphoneArrows(manual(3), false).enabled, States {});
    EXPECT_FALSE(microphoneArrows(manual(3, 0), true).usable) << "automatic sensitivity";
    EXPECT_EQ(microphoneArrows(manual(3, 4), true).enabled, (States {true, true, true, true})) << "off follows limits";

    EXPECT_EQ(microphoneArrowTarget(manual(5), StepperArrow::right), 6);
    EXPECT_EQ(microphoneArrowTarget(manual(7), StepperArrow::leftDouble), 4);
}

TEST(MovieSound, TheMeterTakesTheLiveViewsLevelsUnchanged)
{
    DeviceDetails d;
    d.liveView().audioMic_Level_LValue = 3;
    d.liveView().audioMic_Level_RValue = 5;
    d.liveView().audioMic_Level_PeakLValue = 7;
    d.liveView().audioMic_Level_PeakRValue = 9;
    // Peaks come first, then current levels, left before right in each pair. Four different
    // numbers make any swapped channel show.
    EXPECT_EQ(meterLevels(&d, true), (MeterLevels {7, 9, 3, 5}));
    EXPECT_EQ(meterLevels(nullptr, true), MeterLevels {}) << "the screen shows without a camera: an empty meter";
    // The screen decides, not the camera's own live-view state.
    EXPECT_EQ(meterLevels(&d, false), std::nullopt) << "no screen: the channel images show silence";
    d.liveView().iSLiveViewStatusON = true;
    EXPECT_EQ(meterLevels(&d, false), std::nullopt);
    // The missing screen is decided before the missing camera: this gives no levels at all, not
    // the empty meter of a shown screen.
    EXPECT_EQ(meterLevels(nullptr, false), std::nullopt);
}
