/*
 * Holds the release-mode dialog's rules without widgets: tile images and sizes, subtitles, and the
 * stepper for either self-timer seconds or burst shots. The current label selects a SpinMode,
 * which the start, arrow, typing and undo functions then read, so it must be chosen anew when the
 * label changes.
 */
#include "app/panes/lookrelease/ReleaseMode.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/panes/settingpane/RangeStepper.h"
#include "app/shared/Constants.h"
#include "app/shared/ValueLabels.h"

#include <array>

namespace solvane::settingpane {

namespace {

struct ModeRow {
    std::string_view label;
    std::string_view tile;
    std::string_view subTitleKey;
};
constexpr ModeRow kModes[] = {
    {ReleaseModeType::Continous_Single, "continuous_single", "IDS_RELEASEMODEVC_SINGLE_TITLE"},
    {ReleaseModeType::Continous_Low, "continuous_low", "IDS_RELEASEMODEVC_CONTINUOUS_LOW_TITLE"},
    {ReleaseModeType::Continous_High, "continuous_high", "IDS_RELEASEMODEVC_CONTINUOUS_HIGH_TITLE"},
    {ReleaseModeType::Self_Timer, "self-timer", "IDS_RELEASEMODEVC_SELFTIMER_TITLE"},
};

// Null for a label outside the table; callers turn that into no face, zero size or an empty key.
const ModeRow* modeOf(std::string_view label)
{
    for (const ModeRow& m : kModes)
        if (m.label == label)
            return &m;
    return nullptr;
}

constexpr std::int32_t kMaxSeconds = 59;
constexpr std::int32_t kMinShots = 2;
constexpr std::int32_t kMaxShots = 100;

} // namespace

bool isSelfTimer(std::string_view label)
{
    return label == ReleaseModeType::Self_Timer;
}

std::optional<ReleaseTileFace> releaseTileFace(std::string_view label, bool view150)
{
    const ModeRow* m = modeOf(label);
    if (!m)
        return std::nullopt;
    const std::string base(m->tile);
    return ReleaseTileFace {sizedImage(base, view150), sizedImage("black_" + base, view150),
        sizedImage("hover_" + base, view150)};
}

double releaseTileSide(std::string_view label, bool view150)
{
    return modeOf(label) ? (view150 ? 96 : 64) : 0;
}

double releaseTileSpacing(bool view150)
{
    return view150 ? 15 : 9;
}

std::string_view releaseSubTitleKey(std::string_view label)
{
    const ModeRow* m = modeOf(label);
    return m ? m->subTitleKey : std::string_view {};
}

SpinMode spinModeFor(std::string_view currentLabel)
{
    if (isSelfTimer(currentLabel))
        return {true, 0, kMaxSeconds, 2, "IDS_RELEASEMODEVC__SETPPER_TITLE_S", kSelfTimerSecondsSetting};
    // Every label but the self-timer gets the shots mode, even single; spinShown decides whether
    // the stepper appears.
    return {false, kMinShots, kMaxShots, 3, "IDS_RELEASEMODEVC__SETPPER_TITLE__SHOTS", kReleaseShotsSetting};
}

SpinStart spinStart(const SpinMode& mode, std::int32_t shots, std::int32_t seconds, std::int32_t counter, bool isTextChange)
{
    if (mode.selfTimer) {
        // Only the upper end is clamped: 75 becomes 59, while a negative value passes through.
        const std::int32_t s = seconds > kMaxSeconds ? kMaxSeconds : seconds;
        return {s, s};
    }
    // During a text change the counter counts, not the stored shots. A value outside 2 to 100 is
    // still returned first, but with no second value.
    const std::int32_t c = isTextChange ? counter : shots;
    if (c >= kMinShots && c <= mode.maximum)
        return {c, c};
    return {c, std::nullopt};
}

std::optional<SpinShown> spinShown(const bridge::TitleList* list, std::int32_t index, bool bracketing)
{
    if (!list || list->empty())
        return std::nullopt;
    // The index is checked before the list is read, so -1 or a stale index hides the stepper.
    if (index < 0 || index >= static_cast<std::int32_t>(list->size()))
        return SpinShown {false, true};
    const std::string& label = (*list)[static_cast<std::size_t>(index)];
    const bool burst = label == ReleaseModeType::Continous_Low || label == ReleaseModeType::Continous_High;
    if (!burst && !isSelfTimer(label))
        return SpinShown {false, true};
    // A bracketed burst takes its count from the bracketing.
    return SpinShown {true, !(bracketing && burst)};
}

std::optional<std::int32_t> spinArrowStep(const SpinMode& mode, std::int32_t counter, std::int32_t delta)
{
    // The limit is tested before stepping: at 100 shots, +1 gives nothing, and at 99 it gives 100.
    // Larger steps could pass the limit, since the sum isn't clamped.
    if ((delta > 0 && counter >= mode.maximum) || (delta < 0 && counter <= mode.minimum))
        return std::nullopt;
    return counter + delta;
}

TypedValue typedValue(const SpinMode& mode, std::int32_t v, std::int32_t counter)
{
    // Seconds are passed on unchanged here, with no range check.
    if (mode.selfTimer)
        return {true, true, v};
    // A typed 1 is below the minimum but may begin 12, so the counter stays as it was. By contrast
    // 0 becomes 2 and 150 becomes 100.
    if (v == 1)
        return {false, false, counter};
    if (v > mode.maximum)
        return {true, true, kMaxShots};
    if (v >= kMinShots)
        return {true, true, v};
    return {true, true, mode.minimum};
}

std::optional<std::int32_t> endOfEditing(const SpinMode& mode, std::int32_t v)
{
    // Settles a shots entry left at 1, which typedValue doesn't raise: it becomes 2 when editing
    // ends.
    if (!mode.selfTimer && v < kMinShots)
        return kMinShots;
    return std::nullopt;
}

std::int32_t spinUndoDefault(const SpinMode& mode)
{
    return mode.selfTimer ? 1 : 2;
}

} // namespace solvane::settingpane
