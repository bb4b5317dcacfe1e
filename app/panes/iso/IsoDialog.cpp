#include "app/panes/iso/IsoDialog.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/panes/settingpane/KeyedReads.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/model/AppSettings.h"
#include "app/panes/shutteraperture/ShutterSpeed.h"
#include "app/shared/Constants.h"

#include <array>
#include <vector>

namespace solvane::iso {

namespace {

namespace setting = bridge::setting;
using bridge::DeviceDetails;
using camera::ModelRead;
using camera::ValueKind;

// The two limits have no model field in the table (their lists are keyed),
// so their reads name where the index lands.
constexpr camera::ModelRead kFlashRead {setting::FlashISOAutoHighLimit, camera::ValueKind::enumIndex,
    bridge::fields::iSOFlashUpperSensitivityAutoHiLimitCurrentIndex};
constexpr camera::ModelRead kLowerRead {
    setting::ISOAutoShutterTime, camera::ValueKind::enumIndex, bridge::fields::iSOLowSpeedShutterLimitCurrentIndex};

// A write re-reads the four settings of the group with their lists, in the
// group's order (the camera may move one limit with another); the road takes
// the undo value from the written setting's read. Automatic ISO reads back
// only itself.
constexpr std::array<camera::ModelRead, 4> kGroup {settingpane::modelRead(setting::Sensitivity),
    settingpane::modelRead(setting::ISOAutoHiLimit), kFlashRead, kLowerRead};
constexpr std::array<camera::ModelRead, 1> kAutoReads {settingpane::modelRead(setting::IsoControl)};

// The titles a read of `s` brought, by where the row put it.
template <std::size_t N>
std::shared_ptr<bridge::TitleList> titlesOf(const std::array<camera::ModelRead, N>& reads,
    const std::vector<camera::ReadValue>& values, std::int32_t s)
{
    for (std::size_t i = 0; i < N && i < values.size(); ++i)
        if (reads[i].setting == s && values[i].list)
            return values[i].list;
    return std::make_shared<bridge::TitleList>();
}

// The two keyed lists rebuilt from the titles just read, with where their
// special values stand; a previous flash limit past the new list is 0.
template <const auto& reads>
std::function<void(DeviceDetails&)> limitsReadAfter(camera::CameraWriter&, const std::vector<camera::ReadValue>& values)
{
    const auto flash = titlesOf(reads, values, setting::FlashISOAutoHighLimit);
    const auto lower = titlesOf(reads, values, setting::ISOAutoShutterTime);
    return [flash, lower](DeviceDetails& d) {
        auto& e = d.edit().exposure();
        const settingpane::SpecialEntry noFlash = settingpane::specialEntry(*flash, "NoneFlash");
        e.isISOFlashUpperSensitivityNoFlashFound = noFlash.found;
        e.iSOFlashUpperSensitivityNoFlashIndex = noFlash.index;
        e.iSOFlashUpperSensitivityAutoHiLimitArray = settingpane::keyedTitles(
            *flash, Constants::iSOnoFlashIndexIndexKey, Constants::iSOnoFlashvalueKey, {"NoneFlash"});
        const settingpane::SpecialEntry automatic = settingpane::specialEntry(*lower, " Auto");
        e.isISOLowSpeedShutterLimitAutoFound = automatic.found;
        e.iSOLowSpeedShutterLimitAutoIndex = automatic.index;
        e.iSOLowSpeedShutterLimitArray = settingpane::keyedTitles(
            *lower, Constants::iSOLowerAutoIndexKey, Constants::iSOLowerAutovalueKey, {" Auto"});
        if (e.iSOFlashUpperSensitivityAutoHiLimitPreviousIndex
            >= static_cast<std::int32_t>(e.iSOFlashUpperSensitivityAutoHiLimitArray.value()->size()))
            e.iSOFlashUpperSensitivityAutoHiLimitPreviousIndex = 0;
    };
}

// The row of the setting `own` reads: its setting, kind and capabilities,
// then the reads the write brings.
template <const auto& reads>
settingpane::FrameParameters rowOver(const camera::ModelRead& own)
{
    settingpane::FrameParameters p
        = settingpane::settingRow("ISOVC", std::span<const camera::ModelRead>(&own, 1), "IDS_ISOVC_STILL_TITLE");
    p.reads = reads;
    p.undoNotification = Constants::undoNotif;
    p.undoObserverAt = settingpane::ObserverPlace::addNotifications;
    // The undo handler redraws at once; the menu posts the update after it.
    p.undoPostsUpdate = false;
    if (reads.size() == kGroup.size())
        p.readAfter = limitsReadAfter<reads>;
    return p;
}

const std::array<settingpane::FrameParameters, 5>& rows()
{
    static const std::array<settingpane::FrameParameters, 5> kRows {rowOver<kGroup>(kGroup[0]),
        rowOver<kGroup>(kGroup[1]), rowOver<kGroup>(kGroup[2]), rowOver<kGroup>(kGroup[3]),
        rowOver<kAutoReads>(kAutoReads[0])};
    return kRows;
}

// One keyed limit: its list, its special value and its keys.
struct Limit {
    std::int32_t setting;
    bridge::ModelField<std::shared_ptr<bridge::KeyedList>> list;
    bridge::IntMember current;
    bridge::IntMember previous;
    bridge::ModelField<bool> found;
    bridge::IntMember special;
    std::string_view indexKey;
    std::string_view valueKey;
};
constexpr Limit kFlash {setting::FlashISOAutoHighLimit, bridge::fields::iSOFlashUpperSensitivityAutoHiLimitArray,
    bridge::fields::iSOFlashUpperSensitivityAutoHiLimitCurrentIndex,
    bridge::fields::iSOFlashUpperSensitivityAutoHiLimitPreviousIndex,
    bridge::fields::isISOFlashUpperSensitivityNoFlashFound, bridge::fields::iSOFlashUpperSensitivityNoFlashIndex,
    Constants::iSOnoFlashIndexIndexKey, Constants::iSOnoFlashvalueKey};
constexpr Limit kLower {setting::ISOAutoShutterTime, bridge::fields::iSOLowSpeedShutterLimitArray,
    bridge::fields::iSOLowSpeedShutterLimitCurrentIndex, bridge::fields::iSOLowSpeedShutterLimitPreviousIndex,
    bridge::fields::isISOLowSpeedShutterLimitAutoFound, bridge::fields::iSOLowSpeedShutterLimitAutoIndex,
    Constants::iSOLowerAutoIndexKey, Constants::iSOLowerAutovalueKey};

bool specialIsCurrent(const DeviceDetails& d, const Limit& l)
{
    return l.found(d) && l.special(d) == l.current(d);
}

const shutteraperture::RangeTexts kEmptyTexts {"-", "-", "-", {}};

GroupView plainView(const std::shared_ptr<bridge::TitleList>& list, std::int32_t current)
{
    GroupView v;
    const std::int32_t n = list ? static_cast<std::int32_t>(list->size()) : 0;
    if (n == 0) {
        v.texts = kEmptyTexts;
        return v;
    }
    // An index outside the list (a read that failed) shows "-" and no knob position.
    const bool inList = current >= 0 && current < n;
    v.texts = {inList ? (*list)[std::size_t(current)] : "-", list->front(), list->back(), {}};
    v.list = {settingpane::DisplayList::whole(n), false};
    if (inList)
        v.current = CameraIndex {current};
    return v;
}

// The capability is asked only of a list with entries whose special value
// is not current: an unlisted one has the facade say so each time.
GroupView keyedView(const DeviceDetails& d, const Limit& l, bool backToFront, std::string specialText,
    const std::function<bool()>& canSet)
{
    GroupView v;
    const bridge::KeyedList* list = l.list(d).get();
    if (!list || list->empty()) {
        v.texts = kEmptyTexts;
        return v;
    }
    v.list = {shutteraperture::keyedDisplayList(list, l.indexKey), backToFront};
    // The ends read as the slider runs: a list back to front starts at its last entry.
    v.texts.minimum = shutteraperture::entryText(backToFront ? list->back() : list->front(), l.valueKey);
    v.texts.maximum = shutteraperture::entryText(backToFront ? list->front() : list->back(), l.valueKey);
    if (specialIsCurrent(d, l)) {
        v.texts.value = std::move(specialText);
        v.current = CameraIndex {l.previous(d)};
        v.locked = true;
        return v;
    }
    v.texts.value = shutteraperture::keyedValueText(*list, l.indexKey, l.valueKey, l.current(d));
    v.current = CameraIndex {l.current(d)};
    v.locked = !canSet();
    return v;
}

std::optional<LimitChoice> enterSpecial(const DeviceDetails& d, const Limit& l, bool keepPrevious)
{
    if (!l.found(d))
        return std::nullopt;
    LimitChoice c;
    c.write = CameraIndex {l.special(d)};
    if (!specialIsCurrent(d, l))
        c.previousIndex = l.current(d);
    else if (!keepPrevious)
        c.previousIndex = 0;
    return c;
}

// Back to the last ordinary value, a camera index; one the list no longer
// holds (or none kept) returns to its first entry.
LimitChoice leaveSpecial(const DeviceDetails& d, const Limit& l)
{
    const settingpane::DisplayList list = shutteraperture::keyedDisplayList(l.list(d).get(), l.indexKey);
    const CameraIndex previous {l.previous(d)};
    if (list.positionOf(previous))
        return {previous, std::nullopt};
    if (const auto first = list.cameraIndexAt(ListPosition {0}))
        return {*first, std::nullopt};
    return {};
}

} // namespace

const settingpane::FrameParameters& isoDialog() { return rows()[0]; }

const settingpane::FrameParameters& isoSettingRow(std::int32_t s)
{
    for (const auto& r : rows())
        if (r.setting == s)
            return r;
    return rows()[0];
}

std::int32_t groupSetting(IsoGroup g, bool movie)
{
    switch (g) {
    case IsoGroup::first:
        return movie ? setting::ISOAutoHiLimit : setting::Sensitivity;
    case IsoGroup::second:
        return movie ? setting::Sensitivity : setting::ISOAutoHiLimit;
    case IsoGroup::flash:
        return setting::FlashISOAutoHighLimit;
    case IsoGroup::lower:
        return setting::ISOAutoShutterTime;
    }
    return setting::Sensitivity;
}

bridge::IntMember currentField(std::int32_t s)
{
    for (const camera::ModelRead& r : kGroup)
        if (r.setting == s)
            return r.value;
    return nullptr;
}

GroupView groupView(const DeviceDetails& d, IsoGroup g, bool movie, const std::function<bool(std::int32_t)>& canSet)
{
    const std::int32_t s = groupSetting(g, movie);
    switch (g) {
    case IsoGroup::first:
    case IsoGroup::second: {
        GroupView v = s == setting::Sensitivity
            ? plainView(d.exposure().isoSettingsArray, d.exposure().isoSettingCurrentIndex)
            : plainView(d.exposure().iSOUpperSensitivityAutoHiLimitArray,
                d.exposure().iSOUpperSensitivityAutoHiLimitCurrentIndex);
        // Only the still side's upper limit is ever locked.
        v.locked = g == IsoGroup::second && !movie && v.list.count() > 0 && !canSet(s);
        return v;
    }
    case IsoGroup::flash:
        // With no flash the value shown is the upper limit without one.
        return keyedView(d, kFlash, false,
            bridge::DeviceDetails::titleAt(d.exposure().iSOUpperSensitivityAutoHiLimitArray,
                d.exposure().iSOUpperSensitivityAutoHiLimitCurrentIndex),
            [&] { return canSet(s); });
    case IsoGroup::lower: {
        GroupView v = keyedView(
            d, kLower, true, std::string(Constants::autoSottingSettingTitle), [&] { return canSet(s); });
        if (!lowerAutoIsCurrent(d) && v.list.count() > 0)
            v.texts.value = shutteraperture::withSecondsSign(v.texts.value);
        return v;
    }
    }
    return {};
}

void rememberManualLowerLimit(DeviceDetails& d)
{
    if (!lowerAutoIsCurrent(d))
        d.exposure().iSOLowSpeedShutterLimitPreviousIndex = d.exposure().iSOLowSpeedShutterLimitCurrentIndex;
}

bool noFlashIsCurrent(const DeviceDetails& d) { return specialIsCurrent(d, kFlash); }
bool lowerAutoIsCurrent(const DeviceDetails& d) { return specialIsCurrent(d, kLower); }

std::optional<LimitChoice> noFlashChoice(const DeviceDetails& d, bool checked)
{
    return checked ? enterSpecial(d, kFlash, false) : leaveSpecial(d, kFlash);
}

std::optional<LimitChoice> lowerLimitChoice(const DeviceDetails& d, bool automatic)
{
    // Choosing Auto again keeps the manual value to come back to.
    return automatic ? enterSpecial(d, kLower, true) : leaveSpecial(d, kLower);
}

bool autoIsoOn(const DeviceDetails& d)
{
    return d.exposure().iSOAutoValue == 1;
}

Arrangement arrangement(bool movie, bool autoOn)
{
    if (movie)
        return {.movieCheckBox = true, .movieTitle = true, .secondGroup = true};
    return {.stillCheckBox = true, .secondGroup = autoOn, .flashGroup = autoOn, .lowerGroup = autoOn};
}

int dialogHeight(bool movie, bool autoOn, bool view150)
{
    if (movie)
        return view150 ? 470 : 380;
    if (autoOn)
        return 720;
    return view150 ? 255 : 230;
}

BlockHeights blockHeights(bool movie, bool view150)
{
    if (movie)
        return view150 ? BlockHeights {195, 232, 22} : BlockHeights {145, 195, 20};
    return view150 ? BlockHeights {220, 200, 0} : BlockHeights {195, 170, 0};
}

} // namespace solvane::iso
