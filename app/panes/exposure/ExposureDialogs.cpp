/*
 * Supplies the frame row of the exposure-compensation dialog, the texts and zero mark for its
 * range, and the images and title key for a metering mode. compensationRow builds on the common
 * setting row and can serve other compensations with their own reads and events. The display
 * functions work only from their arguments and change nothing, so a view can call them again after
 * each step or re-read.
 */
#include "app/panes/exposure/ExposureDialogs.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/model/RangeSteps.h"
#include "app/shared/Constants.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace solvane::settingpane {

namespace {

// Lives as long as the program, so the span handed to the row below never refers to a dead array.
constexpr std::array kExposureCompReads {modelRead(bridge::setting::ExposureComp)};

const FrameParameters kExposureComp = compensationRow(
    "ExposureAdjVC", kExposureCompReads, "IDS_EXPOSUREADJVC_TITLE", Constants::undoExAdjNotif, kExposureCompUsageEvent);
// The pattern must hold exactly one conversion for a double. A result longer than 31 characters is
// cut, not written past the buffer.
std::string format(const char* pattern, double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, pattern, v);
    return buf;
}

} // namespace

FrameParameters compensationRow(std::string_view className, std::span<const camera::ModelRead> reads,
    std::string_view titleKey, std::string_view undoNotification, std::int32_t usageEvent)
{
    // Starts from the common row; the lines below set only what a compensation needs differently.
    FrameParameters p = settingRow(className, reads, titleKey);
    p.reRead = camera::ReReadWhen::always;
    p.undoNotification = undoNotification;
    p.undoObserverAt = ObserverPlace::viewDidLoad;
    p.queuesUndo = true;
    // A user's step is counted before its write, as the grid's steps are.
    p.usage = UsageEvent {usageEvent, std::nullopt, true};
    return p;
}

const FrameParameters& exposureCompDialog()
{
    return kExposureComp;
}
ExposureCompTexts exposureCompTexts(const bridge::HvTROVRange& range)
{
    // Tested first, so the numbers of a range without steps never reach the texts.
    if (range.ulSteps < 1)
        return {"-", "-", "-"};
    // Not a number and zero show without a sign; the upper end keeps its
    // plus at zero, but a negative end is never printed as "+-".
    return {format(range.currValue > 0 ? "+%.1f" : "%.1f", range.currValue), format("%.1f", range.rangeLower),
        format(range.rangeUpper < 0 ? "%.1f" : "+%.1f", range.rangeUpper)};
}

// Takes the step count along with the zero step, since the mark's place depends on both.
ZeroMark exposureCompZeroMark(const bridge::HvTROVRange& range)
{
    return zeroMark(range.ulSteps, bridge::rangeZeroIndex(range));
}

bridge::HvTROVRange rangeAtIndex(const bridge::HvTROVRange& range, std::int32_t index)
{
    // Works on a copy, so the camera's record stays untouched during the gesture. Index and value
    // must change together: exposureCompTexts prints currValue, and with the index alone the text
    // would lag behind the slider.
    bridge::HvTROVRange r = range;
    r.ulValueIndex = index;
    r.currValue = bridge::rangeStepValue(range, index);
    return r;
}

MeteringModeLook meteringModeLook(std::string_view label)
{
    struct Row {
        std::string_view label;
        MeteringModeLook look;
    };
    // Spot and AF spot share their images and differ in their names.
    static constexpr Row kRows[] = {
        {"Matrix",
            {"IDS_METERINGMODEVC_MATRIX", "matrix_MeteringMode", "black_matrix_MeteringMode",
                "hover_matrix_MeteringMode"}},
        {"CenterWeighted",
            {"IDS_METERINGMODEVC_CENTER_WEIGHTED", "centerWeighted_MeteringMode", "black_centerWeighted_MeteringMode",
                "hover_centerWeighted_MeteringMode"}},
        {"Spot", {"IDS_METERINGMODEVC_SPOT", "spot_MeteringMode", "black_spot_MeteringMode", "hover_spot_MeteringMode"}},
        {"AfSpot",
            {"IDS_METERINGMODEVC_AFSPOT", "spot_MeteringMode", "black_spot_MeteringMode", "hover_spot_MeteringMode"}},
        {"HighLight",
            {"IDS_METERINGMODEVC_HIGHLIGHT", "highLight_MeteringMode", "black_highLight_MeteringMode",
                "hover_highLight_MeteringMode"}},
    };
    // The whole label must match, including its case. The returned views point to string literals,
    // so the caller may keep them.
    for (const Row& r : kRows)
        if (r.label == label)
            return r.look;
    return {};
}

} // namespace solvane::settingpane
