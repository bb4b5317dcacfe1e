/*
 * Builds the pixel-shift dialog's camera writes and turns the model into the look of its controls.
 * The two pop-ups share listWrite, which also stores a number parsed from the title the camera
 * holds afterwards. The waiting time takes another path: waitTimeWrite sends the seconds,
 * applyWaitTimeRead turns the interval record into a whole-second counter, and pixelShiftLook
 * shows that counter. The look therefore shows a new interval only once applyWaitTimeRead has run
 * on the record.
 */
#include "app/panes/specialshooting/PixelShift.h"

#include "app/shared/NumberCasts.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/model/SettingNumbers.h"
#include "app/panes/settingpane/LabelTable.h"
#include "app/shared/Constants.h"
#include "app/shared/ValueLabels.h"

#include <array>
#include <cctype>

namespace solvane::settingpane {

namespace {

using bridge::DeviceDetails;

// The dialog's row reads the mode alone; shots, delay and waiting time each have their own read,
// used by their writes.
constexpr std::array kModeReads {modelRead(bridge::setting::PixelShiftShootingMode)};
constexpr camera::ModelRead kShotsRead = modelRead(bridge::setting::PixelShiftShootingNumberOfShots);
constexpr camera::ModelRead kDelayRead = modelRead(bridge::setting::PixelShiftShootingDelay);
// The interval's record; its value in seconds is taken from it once it is in
// the model (applyWaitTimeRead).
constexpr camera::ModelRead kWaitRead {bridge::setting::PixelShiftShootingInterval, camera::ValueKind::rangeIndex, nullptr, nullptr,
    bridge::fields::pixelShiftShootingInterval};

constexpr std::array<ValueControl, 2> kOnOff {{{kPixelShiftOnTag, kPixelShiftOnce}, {kPixelShiftOffTag, kPixelShiftOff}}};

FrameParameters makeRow()
{
    FrameParameters p = settingRow("PixelShiftShootingVC", kModeReads, "IDS_PIXELSHFITSHOOTINGVC_TITLE");
    p.controls = kOnOff;
    p.undoNotification = Constants::undoPixelNotif;
    // A refused write causes no read-back on this row; kPixelShiftSwitch overrides this one field.
    p.reRead = camera::ReReadWhen::afterAcceptedWrite;
    p.closesInMovieMode = true;
    // Its loading queues a refresh whose first pass may close it.
    p.loadQueuesUpdate = true;
    // Observed from its first appearance until it ends.
    p.removesObserversOnDisappear = false;
    return p;
}
const FrameParameters kPixelShift = makeRow();
// ON and OFF read the mode back whether the camera took it or not.
const FrameParameters kPixelShiftSwitch = [] {
    // Starts from the same row as the dialog, so a change in makeRow reaches both.
    FrameParameters p = makeRow();
    p.reRead = camera::ReReadWhen::always;
    return p;
}();

constexpr LabelText kModeKeys[] = {
    {PixelShiftShootingType::Once, "IDS_PIXELSHFITSHOOTINGVC_ONCE"},
    {PixelShiftShootingType::Continue, "IDS_PIXELSHFITSHOOTINGVC_CONTINUE"},
};
constexpr LabelText kShotKeys[] = {
    {"4", "IDS_PIXELSHFITSHOOTINGVC_NUMBEROFSHOTS_4"},
    {"8", "IDS_PIXELSHFITSHOOTINGVC_NUMBEROFSHOTS_8"},
    {"16", "IDS_PIXELSHFITSHOOTINGVC_NUMBEROFSHOTS_16"},
    {"32", "IDS_PIXELSHFITSHOOTINGVC_NUMBEROFSHOTS_32"},
};
// Labels are matched as text and the steps are not contiguous: a delay of "4" has no key and is
// shown as the bare label.
constexpr LabelText kDelayKeys[] = {
    {"0", "IDS_PIXELSHFITSHOOTINGVC_DELAY_TIME_0"},
    {"1", "IDS_PIXELSHFITSHOOTINGVC_DELAY_TIME_1"},
    {"2", "IDS_PIXELSHFITSHOOTINGVC_DELAY_TIME_2"},
    {"3", "IDS_PIXELSHFITSHOOTINGVC_DELAY_TIME_3"},
    {"5", "IDS_PIXELSHFITSHOOTINGVC_DELAY_TIME_5"},
    {"10", "IDS_PIXELSHFITSHOOTINGVC_DELAY_TIME_10"},
};

// An empty key means the table has no entry for the label; the label is then returned without the
// indent that keyed titles get.
std::string titleOrLabel(std::string_view label, std::string_view key,
    const std::function<std::string(std::string_view)>& text)
{
    return key.empty() ? std::string(label) : indentedTitle(key, text);
}

// Leading digits of a title as a number, after white space ("16" 16,
// " 10s" 10, "--" 0).
std::int32_t wholeNumberOf(std::string_view title)
{
    std::size_t i = 0;
    // The cast matters because isspace and isdigit are undefined for negative char values, which
    // bytes of UTF-8 text can be.
    while (i < title.size() && std::isspace(static_cast<unsigned char>(title[i])))
        ++i;
    std::int64_t n = 0;
    // Stops once n reaches a million, so n never exceeds 9,999,999 and the cast to 32 bits cannot
    // overflow: "12345678" gives 1234567. A sign is not a digit, so "-5" gives 0.
    for (; i < title.size() && std::isdigit(static_cast<unsigned char>(title[i])) && n < 1'000'000; ++i)
        n = n * 10 + (title[i] - '0');
    return static_cast<std::int32_t>(n);
}

// The number of the title at `index`; 0 outside the list.
std::int32_t numberAt(const std::shared_ptr<bridge::TitleList>& list, std::int32_t index)
{
    // The size is cast to a signed type so that both comparisons are signed; a null list also
    // gives 0.
    if (!list || index < 0 || index >= static_cast<std::int32_t>(list->size()))
        return 0;
    return wholeNumberOf((*list)[static_cast<std::size_t>(index)]);
}

// A pop-up's choice is written while the camera has a list, its index as it
// stands: the camera answers for one past the list. What the camera then
// holds gives the shutter pane's series its figure, whether or not the
// dialog is still there to redraw.
std::optional<camera::SettingWrite> listWrite(
    const DeviceDetails& d, const camera::ModelRead& read, bridge::IntMember figure, CameraIndex index)
{
    const auto& list = read.list(d);
    // A null list and an empty one are treated alike: no write is produced.
    if (!list || list->empty())
        return std::nullopt;
    camera::SettingWrite w;
    w.setting = read.setting;
    w.kind = camera::ValueKind::enumIndex;
    w.value = index.value;
    w.undoNotification = Constants::undoPixelNotif;
    w.reads = {read};
    w.reRead = camera::ReReadWhen::afterAcceptedWrite;
    // Runs after the write, on values just read, so it captures no reference to d, only the figure
    // by value. The number is worked out first and the returned function stores it in the model
    // later. With titles "4", "8", "16", "32" and a current index of 2, the figure becomes 16; if
    // nothing was read it becomes 0.
    w.readAfter = [figure](camera::CameraWriter&, const std::vector<camera::ReadValue>& values) {
        const std::int32_t n = values.empty() ? 0 : numberAt(values.front().list, values.front().value);
        return std::function<void(DeviceDetails&)>([figure, n](DeviceDetails& m) { figure(m.edit()) = n; });
    };
    return w;
}

} // namespace

const FrameParameters& pixelShiftDialog()
{
    return kPixelShift;
}

const FrameParameters& pixelShiftSwitchRow()
{
    return kPixelShiftSwitch;
}

std::optional<camera::SettingWrite> numberOfShotsWrite(const DeviceDetails& d, CameraIndex index)
{
    return listWrite(d, kShotsRead, bridge::fields::numberOfPixelShiftShoots, index);
}

std::optional<camera::SettingWrite> delayWrite(const DeviceDetails& d, CameraIndex index)
{
    return listWrite(d, kDelayRead, bridge::fields::pixelShiftShootsDelayTimeSec, index);
}

camera::SettingWrite waitTimeWrite(std::int32_t seconds)
{
    camera::SettingWrite w;
    w.setting = kWaitRead.setting;
    w.kind = camera::ValueKind::rangeIndex;
    // The seconds go out as given; kWaitTimeRange is not applied here.
    w.value = seconds;
    w.undoNotification = Constants::undoPixelNotif;
    w.reads = {kWaitRead};
    // Unlike the pop-ups' writes, this one is read back even when refused, so the model's record
    // follows what the camera holds.
    w.reRead = camera::ReReadWhen::always;
    // Each change left its undo entry as it was made.
    w.mode = camera::WriteMode::apply;
    return w;
}

// Call this after the interval record has reached the model. The counter is not limited to 30
// here: a record of 45 is stored as 45 and shown as 30 through heldWaitTime.
void applyWaitTimeRead(DeviceDetails& d)
{
    // Held to the count's range: the camera's double may lie outside it, or be NaN.
    d.edit().pixelShift().pixelShootinSecCounter
        = clampedCast<std::int32_t>(d.pixelShift().pixelShiftShootingInterval.currValue);
}

std::string pixelShiftShootingTypeTitle(std::string_view label, const std::function<std::string(std::string_view)>& text)
{
    // There is no fall-back to the label here, unlike the shots and delay titles.
    return indentedTitle(textOfLabel(kModeKeys, label), text);
}

std::string numberOfShotsTitle(std::string_view label, const std::function<std::string(std::string_view)>& text)
{
    return titleOrLabel(label, textOfLabel(kShotKeys, label), text);
}

std::string delayTitle(std::string_view label, const std::function<std::string(std::string_view)>& text)
{
    return titleOrLabel(label, textOfLabel(kDelayKeys, label), text);
}

std::string waitTimeCaption(const std::function<std::string(std::string_view)>& text)
{
    // The bounds are literal text and do not follow kWaitTimeRange, so the two have to be changed
    // together.
    return text("IDS_PIXELSHFITSHOOTINGVC_WAITINGTIME_TITLE") + "(00\u201D - 30\u201D)";
}

std::int32_t heldWaitTime(std::int32_t seconds)
{
    // Only the upper end is applied: 45 gives 30, 12 stays 12, and a negative value comes back
    // unchanged.
    return std::min(seconds, kWaitTimeRange.maximum);
}

PixelShiftLook pixelShiftLook(const DeviceDetails* d, const std::function<std::string(std::string_view)>& text)
{
    PixelShiftLook look;
    const auto rowText = [&](const std::string& key) { return indentedTitle(key, text); };
    const std::vector<std::string> rowKeys {"IDS_PIXELSHFITSHOOTINGVC_ONCE", "IDS_PIXELSHFITSHOOTINGVC_CONTINUE"};
    // Without a model the remaining fields keep their defaults, which show ON selected and the
    // rows disabled. Two blank rows are still added, so the list has the same number of rows as
    // with a camera.
    if (!d) {
        look.titles = {true, PaletteColour::Colorsblack_19, PaletteColour::Colorsgrey_c8};
        for (std::int32_t r = 0; r < 2; ++r)
            look.rows.push_back({"", false, r + 1});
        return look;
    }
    look.hasModel = true;
    const std::int32_t mode = d->pixelShift().pixelShiftShootingModeCurrentIndex;
    const bool listed
        = d->pixelShift().pixelShiftShootingModeArray && !d->pixelShift().pixelShiftShootingModeArray->empty();
    // Any value but 0 counts as on. A mode outside 0 to 2 thus shows ON selected with neither row
    // marked.
    look.onSelected = mode != kPixelShiftOff;
    look.titles = look.onSelected ? OnOffLook {true, PaletteColour::Colorsblack_19, PaletteColour::Colorsgrey_c8}
                                  : OnOffLook {false, PaletteColour::Colorsgrey_c8, PaletteColour::Colorsblack_19};
    // Row r stands for mode r + 1.
    for (std::int32_t r = 0; r < 2; ++r)
        look.rows.push_back({rowText(rowKeys[static_cast<std::size_t>(r)]), r == mode - 1, r + 1});
    // The rows follow the mode alone, whether or not the camera lists any modes.
    look.rowsEnabled = mode != kPixelShiftOff;
    look.rowsAlpha = look.rowsEnabled ? 1.0 : 0.4;
    // Has to come after the loop, since the height is worked out from the rows already added.
    look.tableHeight = radioListHeight(true, look.rows.size());
    // The pop-ups and waiting time are dimmed only when the camera lists modes and the mode is
    // off. Mode 0 without a list leaves them enabled at full alpha, but the hover arrows, which
    // need both a list and a mode other than off, are not offered.
    const bool off = listed && mode == kPixelShiftOff;
    look.controlsEnabled = !off;
    look.controlsAlpha = off ? 0.4 : 1.0;
    look.spinArrows = listed && mode != kPixelShiftOff;
    const auto shots = [&](const std::string& l) { return numberOfShotsTitle(l, text); };
    const auto delays = [&](const std::string& l) { return delayTitle(l, text); };
    look.numberOfShots = popUpRow(d->pixelShift().pixelShiftShootingNumberOfShotsArray.get(),
        CameraIndex {d->pixelShift().pixelShiftShootingNumberOfShotsCurrentIndex}, shots);
    look.delay = popUpRow(d->pixelShift().pixelShiftShootingDelayArray.get(),
        CameraIndex {d->pixelShift().pixelShiftShootingDelayCurrentIndex}, delays);
    // With a camera an empty list blanks its label.
    for (PopUpRowContent* c : {&look.numberOfShots, &look.delay})
        if (!c->label)
            c->label = std::string();
    look.waitTime = heldWaitTime(d->pixelShift().pixelShootinSecCounter);
    return look;
}

} // namespace solvane::settingpane
