/*
 * Turns the camera's keyed shutter list, its current index and its bulb and time entries into what
 * the shutter dialog shows and asks to be written. Two numberings run through the code: an entry's
 * position in the list, and the camera index the entry carries as text. keyAt goes from position
 * to camera index and shutterPosition goes back, so a value must not be passed on without knowing
 * which of the two it is. The functions read the model and return their decisions; storing and
 * writing them is left to the caller.
 */
#include "app/panes/shutteraperture/ShutterSpeed.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"

#include "app/model/SettingNumbers.h"
#include "app/panes/shutteraperture/RangeDialogs.h"
#include "app/shared/Constants.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace solvane::shutteraperture {

namespace {

// The shutter speed's row has no model field of its own (its list is keyed),
// so the dialog names where its index lands.
constexpr std::array kReads {camera::ModelRead {bridge::setting::ShutterSpeed, camera::ValueKind::enumIndex,
    bridge::fields::shutterSettingCurrentIndex, nullptr}};

settingpane::FrameParameters shutterRow()
{
    settingpane::FrameParameters p
        = enumDialogRow("ShutterSpeedVC", "IDS_SHUTTERSPEEDVC_TITLE", kReads, Constants::undoShutterNotif);
    p.usage = settingpane::UsageEvent {kShutterUsageEvent, std::nullopt};
    // Its arrows also move the flicker-reduction speed.
    p.alsoSets = bridge::setting::FlickerReductionShutterSpeed;
    p.readAfter = settingpane::shutterListReadAfter;
    return p;
}

const bridge::KeyedList* listOf(const bridge::DeviceDetails& d)
{
    return d.exposure().shutterSettingsArray.get();
}

std::string valueTextOf(const bridge::KeyedList& list, std::int32_t cameraIndex)
{
    return keyedValueText(list, Constants::shutterIndexKey, Constants::shuttervalueKey, cameraIndex);
}

// The end labels: the first and the last entry's text, never with the seconds sign.
void setEnds(ShutterTexts& t, const bridge::KeyedList& list)
{
    t.minimum = entryText(list.front(), Constants::shuttervalueKey);
    t.maximum = entryText(list.back(), Constants::shuttervalueKey);
}

} // namespace

// The result refers into the entry, or to a shared empty string when the key is absent, so it must
// not outlive the entry. An absent index text thus reaches decimalIndex as empty text and counts
// as no number.
const std::string& entryText(const bridge::KeyedEntry& e, std::string_view key)
{
    static const std::string kEmpty;
    const auto it = e.find(std::string(key));
    return it == e.end() ? kEmpty : it->second;
}

const settingpane::FrameParameters& shutterSpeedDialog()
{
    static const settingpane::FrameParameters kRow = shutterRow();
    return kRow;
}

// The text has to be a number from its first character to its last: "12" gives 12 and "-1" gives
// -1, while "12s", " 12", "+5", an empty text and a value too big for 32 bits give nothing.
std::optional<std::int32_t> decimalIndex(std::string_view text)
{
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

settingpane::DisplayList keyedDisplayList(const bridge::KeyedList* list, std::string_view indexKey)
{
    std::vector<CameraIndex> indexes;
    // Entries whose index text is no number are left out, so positions here can differ from those
    // in the camera's list: texts "0", "x", "2" give a display list of 0 and 2. A null list gives
    // an empty one.
    if (list)
        for (const auto& e : *list)
            if (const auto i = decimalIndex(entryText(e, indexKey)))
                indexes.push_back(CameraIndex {*i});
    return settingpane::DisplayList(std::move(indexes));
}

std::string keyedValueText(const bridge::KeyedList& list, std::string_view indexKey, std::string_view valueKey,
    std::int32_t i)
{
    // The first entry with the index wins if several carry it. An entry without a number compares
    // as an empty optional and so matches no index.
    for (const auto& e : list)
        if (decimalIndex(entryText(e, indexKey)) == i)
            return entryText(e, valueKey);
    return {};
}

settingpane::DisplayList shutterDisplayList(const bridge::KeyedList* list)
{
    return keyedDisplayList(list, Constants::shutterIndexKey);
}

// The found flag is needed as well as the index: without it, an index field left at some value
// could equal the current one on a camera that has no bulb entry.
bool bulbIsCurrent(const bridge::DeviceDetails& d)
{
    return d.exposure().isBulbFound && d.exposure().shutterBulbIndex == d.exposure().shutterSettingCurrentIndex;
}

bool timeIsCurrent(const bridge::DeviceDetails& d)
{
    return d.exposure().isTimeFound && d.exposure().shutterTimeIndex == d.exposure().shutterSettingCurrentIndex;
}

// A missing text counts as the flicker state too, and shutterTexts then shows an empty value.
bool flickerState(const std::optional<std::string>& flicker)
{
    return !flicker || *flicker != kFlickerNone;
}

std::string withSecondsSign(std::string text)
{
    // strtod reads "1/250" as 1: only a text that is a number as a whole counts.
    char* end = nullptr;
    // "30" gains the sign, "0.5" stays as it is because it is below 1, and "Bulb" stays because no
    // number can be read from it.
    const double v = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    if (!text.empty() && end == text.c_str() + text.size() && v >= 1)
        text += '"';
    return text;
}

ShutterTexts shutterTexts(
    const bridge::DeviceDetails& d, std::string_view titleText, const std::optional<std::string>& flicker)
{
    const bridge::KeyedList* list = listOf(d);
    if (!list || list->empty())
        return {"-", "-", "-", {}};
    ShutterTexts t;
    // The order settles which text wins: the flicker-reduction speed hides bulb and time, and
    // these hide the list's text for the current index.
    if (flickerState(flicker))
        t.value = flicker.value_or(std::string());
    else if (bulbIsCurrent(d))
        t.value = "Bulb";
    else if (timeIsCurrent(d))
        t.value = "Time";
    else
        t.value = withSecondsSign(valueTextOf(*list, d.exposure().shutterSettingCurrentIndex));
    setEnds(t, *list);
    // Only the first end gets the seconds sign, and only in the title: ends "30" and "1/8000" give
    // (30" - 1/8000), while the minimum label stays "30".
    t.title = std::string(titleText) + " (" + withSecondsSign(t.minimum) + " - " + t.maximum + ")";
    return t;
}

std::optional<CameraIndex> sliderCurrent(const bridge::DeviceDetails& d)
{
    if (bulbIsCurrent(d) || timeIsCurrent(d))
        return std::nullopt;
    return CameraIndex {d.exposure().shutterSettingCurrentIndex};
}

namespace {

// The camera index an entry carries; 0 for a text that is no number (or no entry).
std::int32_t keyAt(const bridge::KeyedList& list, std::int32_t position)
{
    if (position < 0 || position >= static_cast<std::int32_t>(list.size()))
        return 0;
    return decimalIndex(entryText(list[std::size_t(position)], Constants::shutterIndexKey)).value_or(0);
}

// The right arrow's rule: the entry at `position` is not the last one by
// their index texts (the last's counts as 0 when it is no number; an entry
// whose text is no number counts as different).
bool beforeTheLast(const bridge::KeyedList& list, std::int32_t position)
{
    const auto count = static_cast<std::int32_t>(list.size());
    const auto here = position >= 0 && position < count
        ? decimalIndex(entryText(list[std::size_t(position)], Constants::shutterIndexKey))
        : std::nullopt;
    return !here || *here != keyAt(list, count - 1);
}

} // namespace

std::int32_t shutterPosition(const bridge::DeviceDetails& d, std::int32_t cameraIndex)
{
    // Bulb and time are not looked up in the list: their camera index comes back unchanged, or as
    // 0 when it lies below the current index. Other indexes give the position of the first entry
    // carrying them, so with index texts "0", "1", "3" camera index 3 is at position 2; an index
    // not found gives 0.
    if ((d.exposure().isBulbFound && cameraIndex == d.exposure().shutterBulbIndex)
        || (d.exposure().isTimeFound && cameraIndex == d.exposure().shutterTimeIndex))
        return cameraIndex < d.exposure().shutterSettingCurrentIndex ? 0 : cameraIndex;
    const bridge::KeyedList* list = listOf(d);
    if (list)
        for (std::size_t i = 0; i < list->size(); ++i)
            if (decimalIndex(entryText((*list)[i], Constants::shutterIndexKey)) == cameraIndex)
                return static_cast<std::int32_t>(i);
    return 0;
}

settingpane::ArrowStates shutterArrowStates(const bridge::DeviceDetails& d)
{
    const bridge::KeyedList* list = listOf(d);
    if (!list || list->empty())
        return {};
    const auto count = static_cast<std::int32_t>(list->size());
    const std::int32_t at = shutterPosition(d, d.exposure().shutterSettingCurrentIndex);
    // With 10 entries, position 2 enables left but not the double left, which needs at least 3.
    // Position 7 turns the double right off, since 7 + 3 is not below 10.
    return {.left = at > 0, .leftDouble = at > 2, .right = beforeTheLast(*list, at), .rightDouble = at + 3 < count};
}

// Gives the texts and arrows for a list position without using the model's current index. The
// title stays empty and the value has no seconds sign.
std::optional<LocalShutterValue> localShutterValue(const bridge::DeviceDetails& d, std::int32_t index)
{
    const bridge::KeyedList* list = listOf(d);
    if (!list || index < 0 || index >= static_cast<std::int32_t>(list->size()))
        return std::nullopt;
    LocalShutterValue v;
    v.texts.value = entryText((*list)[std::size_t(index)], Constants::shuttervalueKey);
    setEnds(v.texts, *list);
    // Left and both double arrows go by the camera index the entry carries, where
    // shutterArrowStates goes by position: an entry at position 2 carrying index 3 enables the
    // double left here.
    const std::int32_t camera = keyAt(*list, index);
    v.arrows = {.left = camera > 0,
        .leftDouble = camera > 2,
        .right = beforeTheLast(*list, index),
        .rightDouble = camera + 3 < static_cast<std::int32_t>(list->size())};
    return v;
}

std::optional<CameraIndex> shutterArrowTarget(const bridge::DeviceDetails& d, settingpane::StepperArrow a)
{
    using settingpane::StepperArrow;
    const bridge::KeyedList* list = listOf(d);
    if (!list || list->empty())
        return std::nullopt;
    const std::int32_t current = d.exposure().shutterSettingCurrentIndex;
    const auto count = static_cast<std::int32_t>(list->size());
    // A target camera index goes through its list position, as the writer takes it.
    const auto atPositionOf = [&](std::int32_t t) { return CameraIndex {keyAt(*list, shutterPosition(d, t))}; };
    switch (a) {
    case StepperArrow::left:
    case StepperArrow::leftDouble:
        if (current <= 0)
            return std::nullopt;
        // A target that no entry carries, such as one below 0, resolves to position 0 and so to
        // the first entry's index.
        return atPositionOf(current + settingpane::stepOf(a));
    case StepperArrow::right:
        // From "Time" (its index compared even when the camera has none) by camera index.
        if (current == d.exposure().shutterTimeIndex) {
            std::int32_t t = current + 1;
            // Steps over bulb: with time at 53 and bulb at 54 the target is 55. It is returned as
            // a camera index, with no lookup in the list.
            if (t == d.exposure().shutterBulbIndex)
                ++t;
            return CameraIndex {t};
        }
        if (current < keyAt(*list, count - 1))
            return atPositionOf(current + 1);
        return std::nullopt;
    case StepperArrow::rightDouble: {
        if (current == d.exposure().shutterTimeIndex) {
            std::int32_t t = current;
            // Makes three single steps, and one that starts on the bulb index counts double: time
            // at 53 and bulb at 54 give 54, 56, then 57.
            for (int i = 0; i < 3; ++i)
                t += t == d.exposure().shutterBulbIndex ? 2 : 1;
            return CameraIndex {t};
        }
        // The limit is read three entries from the end; a shorter list has none.
        if (count < 3 || current >= keyAt(*list, count - 3))
            return std::nullopt;
        // Bulb and time each lengthen the jump by one when the camera has them above the current
        // index: from 10, with bulb at 12 and time at 13, the step is 5 and the target 15.
        std::int32_t step = d.exposure().isBulbFound && current < d.exposure().shutterBulbIndex ? 4 : 3;
        if (d.exposure().isTimeFound && current < d.exposure().shutterTimeIndex)
            ++step;
        return atPositionOf(current + step);
    }
    }
    return std::nullopt;
}

// Bulb has no slider value. Time gives its camera index plus one without a lookup, so 53 gives 54;
// other speeds give their list position.
std::optional<std::int32_t> shutterSliderValue(const bridge::DeviceDetails& d)
{
    if (bulbIsCurrent(d))
        return std::nullopt;
    if (timeIsCurrent(d))
        return d.exposure().shutterSettingCurrentIndex + 1;
    return shutterPosition(d, d.exposure().shutterSettingCurrentIndex);
}

BulbSwitch bulbSwitch(const bridge::DeviceDetails& d, bool checked, bool manualExposure)
{
    BulbSwitch s;
    // Refusal comes first and leaves the other fields unassigned, so a caller has to test
    // `refused` before using them.
    if (!manualExposure && !d.exposure().isBulbFound) {
        s.refused = true;
        return s;
    }
    if (!checked) {
        s.isBulbShoot = false;
        // Back to the speed before bulb; 0 there is the first entry's speed,
        // whose index text gives 0 when it is no number.
        const bridge::KeyedList* list = listOf(d);
        if (d.exposure().shutterSettingPreviousIndex == 0 && list && !list->empty())
            s.write = CameraIndex {decimalIndex(entryText(list->front(), Constants::shutterIndexKey)).value_or(0)};
        else
            s.write = CameraIndex {d.exposure().shutterSettingPreviousIndex};
        return s;
    }
    s.isBulbShoot = true;
    // In manual exposure a camera without a bulb entry still enters bulb shooting, but there is no
    // index to write and no use to count.
    if (!d.exposure().isBulbFound)
        return s;
    // The speed to return to is recorded before bulb replaces it: from index 20 it is 20, and from
    // time it is 0, which unchecking turns into the first entry. When bulb is already current
    // nothing is assigned, as the bulb index would otherwise become the speed to return to.
    if (timeIsCurrent(d))
        s.previousIndex = 0;
    else if (!bulbIsCurrent(d))
        s.previousIndex = d.exposure().shutterSettingCurrentIndex;
    s.write = CameraIndex {d.exposure().shutterBulbIndex};
    s.countsUsage = true;
    return s;
}

// Splits the signed step into a count and a direction, 0 forward and 1 back as flickerShutterStep
// takes it: a step of -3 gives 3 and 1.
FlickerMove flickerMove(settingpane::StepperArrow a)
{
    const std::int32_t step = settingpane::stepOf(a);
    return {static_cast<std::uint32_t>(step < 0 ? -step : step), step < 0 ? 1u : 0u};
}

BulbDuration shownDuration(std::int32_t minutes, std::int32_t seconds)
{
    // Each part is clamped before the five-second minimum is applied: 75:80 becomes 59:59, 0:03
    // becomes 0:05, and 1:03 is kept.
    BulbDuration d {std::clamp(minutes, 0, 59), std::clamp(seconds, 0, 59)};
    if (d.minutes == 0 && d.seconds < 5)
        d.seconds = 5;
    return d;
}

// Expects a duration from 0:05 to 59:59 and keeps it in that range. An empty result means that the
// press changes nothing.
std::optional<BulbDuration> pressDuration(BulbDuration d, DurationButton b)
{
    switch (b) {
    case DurationButton::minuteUp:
        if (d.minutes >= 59)
            return std::nullopt;
        ++d.minutes;
        return d;
    case DurationButton::minuteDown:
        if (d.minutes <= 0)
            return std::nullopt;
        --d.minutes;
        // Seconds too short to stand alone become 59, the longest time without a minute: 1:03 goes
        // to 0:59, while 1:20 goes to 0:20.
        if (d.minutes == 0 && d.seconds < 5)
            d.seconds = 59;
        return d;
    case DurationButton::secondUp:
        if (d.seconds >= 59 && d.minutes >= 59)
            return d; // the end: the press still counts as a change
        if (d.seconds >= 59) {
            ++d.minutes;
            d.seconds = 0;
        } else {
            ++d.seconds;
        }
        return d;
    case DurationButton::secondDown:
        if (d.minutes <= 0 && d.seconds <= 5)
            return std::nullopt;
        // Borrows a minute, so 1:00 becomes 0:59. The test above has already returned for zero
        // minutes with so few seconds, so the minutes cannot fall below 0.
        if (d.seconds == 0) {
            --d.minutes;
            d.seconds = 59;
        } else {
            --d.seconds;
        }
        return d;
    }
    return std::nullopt;
}

std::optional<BulbDuration> typedMinutes(BulbDuration d, std::optional<std::int32_t> typed)
{
    if (!typed || *typed < 0)
        return std::nullopt;
    // Too large a number is cut to 59 instead of refused. Typing 0 minutes raises short seconds,
    // so 2:03 becomes 0:05.
    d.minutes = std::min(*typed, 59);
    if (d.minutes == 0 && d.seconds < 5)
        d.seconds = 5;
    return d;
}

std::optional<BulbDuration> typedSeconds(BulbDuration d, std::optional<std::int32_t> typed, bool ended)
{
    if (!typed || *typed < 0)
        return std::nullopt;
    if (d.minutes == 0 && *typed < 5) {
        // While typing goes on, a low number is left unapplied, so the 3 of a coming "30" is not
        // replaced at once; when the entry ends it becomes 5. With a minute or more, 0 to 4
        // seconds are accepted.
        if (!ended)
            return std::nullopt;
        d.seconds = 5;
        return d;
    }
    d.seconds = std::min(*typed, 59);
    return d;
}

} // namespace solvane::shutteraperture
