/*
 * Builds a constant array of undo rows at compile time and hands it out whole or by setting
 * number. Rows come from two sources: tableRow converts the entries of bridge::kAppSettings whose
 * undo kind is neither none nor custom, and kHandRows spells out the others through small builders
 * that wrap one another. The two arrays are joined with the table rows first, and static
 * assertions stop the build if a custom setting lacks its hand row or a number occurs twice.
 * Nothing changes the rows at run time, so callers need no set-up call first.
 */
#include "app/menu/UndoTable.h"
#include "app/model/AppSettings.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include "app/shared/Constants.h"

#include <algorithm>
#include <array>

namespace solvane::menu {

namespace {

using bridge::DeviceDetails;
using bridge::SettingRow;
using bridge::SettingUndo;
namespace setting = bridge::setting;
using n = Constants;

// A setting's undo notification is its table row's.
constexpr std::string_view noteOf(std::int32_t s)
{
    // The pointer is dereferenced without a test, so `s` must be a number of the settings table; a
    // null here during constant evaluation stops the build. Application values are not in that
    // table, which is why their rows are handed a notification instead.
    return bridge::findSetting(s)->undoNotification;
}

// The row of a setting that the table undoes by its own fields.
constexpr UndoRow tableRow(const SettingRow& s)
{
    // Starts from UndoRow's defaults (modelInt capture, no extra read, entry posted), so each case
    // below sets only what differs.
    UndoRow r;
    r.setting = s.number;
    r.notification = s.undoNotification;
    // The setting the capability reads take right after this one is read back with it.
    r.alsoRead[0] = s.then;
    switch (s.undo) {
    case SettingUndo::enumIndex:
        r.field = s.value;
        r.list = s.list;
        r.reapply = Reapply::enumIndex;
        break;
    case SettingUndo::boolean:
        r.field = s.value;
        r.reapply = Reapply::boolean;
        break;
    case SettingUndo::unsignedInt:
        r.field = s.value;
        r.reapply = Reapply::unsignedInt;
        break;
    // The one case that changes the capture: the value is stored as a double taken from the range,
    // so `range` is filled and `field` stays null.
    case SettingUndo::rangeValue:
        r.capture = Capture::rangeValue;
        r.range = s.range;
        r.reapply = Reapply::rangeValue;
        break;
    // madeFromTable keeps both kinds out of kTableRows, so no row built there passes through these
    // labels.
    case SettingUndo::none:
    case SettingUndo::custom:
        break;
    }
    return r;
}

// Used both to count the rows and to fill them, and the two must agree: a fill that accepted more
// than the count would write past the array, one that accepted fewer would leave default rows with
// setting 0 at the end.
constexpr bool madeFromTable(const SettingRow& s)
{
    return s.undo != SettingUndo::none && s.undo != SettingUndo::custom;
}

// The array's size has to be a constant before the array is filled, so the settings are walked
// twice. Five settings of the kinds enumIndex, none, custom, boolean and rangeValue give a count
// of 3.
constexpr std::size_t kTableRowCount
    = std::count_if(std::begin(bridge::kAppSettings), std::end(bridge::kAppSettings), madeFromTable);

// The lambda is called on the spot so that a loop can fill a constexpr array. Rows keep the order
// of the settings table; `i` moves on only for accepted settings, so in the example above it ends
// at 3.
constexpr std::array<UndoRow, kTableRowCount> kTableRows = [] {
    std::array<UndoRow, kTableRowCount> rows {};
    std::size_t i = 0;
    for (const SettingRow& s : bridge::kAppSettings)
        if (madeFromTable(s))
            rows[i++] = tableRow(s);
    return rows;
}();

// The rows written by hand: the settings whose table row says custom (other
// fields, reads after them, no entry for the pane), and the application's own
// values, which name their notification.
constexpr UndoRow enumRow(std::int32_t s, bridge::IndexField f, bridge::ListField l)
{
    // Capture stays modelInt, so the current index is what gets stored. `l` may be null: the rows
    // that pass no list each name a ReadExtra instead.
    UndoRow r;
    r.setting = s;
    r.field = f;
    r.list = l;
    r.reapply = Reapply::enumIndex;
    r.notification = noteOf(s);
    return r;
}

// Takes the row by value and returns the changed copy, as the other wrappers do, so that calls can
// nest. Both slots are overwritten: leaving out `second` sets the second one to none.
constexpr UndoRow withAlso(UndoRow r, std::int32_t first, std::int32_t second = setting::none)
{
    r.alsoRead[0] = first;
    r.alsoRead[1] = second;
    return r;
}

// `field` matters only with shotCountTitle, where it names the model field that receives the whole
// number; the other extras leave it null.
constexpr UndoRow withExtra(UndoRow r, ReadExtra e, bridge::IndexField field = nullptr)
{
    r.extra = e;
    r.extraField = field;
    return r;
}

// postsEntry defaults to true, so only the exceptions are wrapped. The notification's name stays
// in the row.
constexpr UndoRow noEntry(UndoRow r)
{
    r.postsEntry = false;
    return r;
}

// For a setting held in one model field without a list. The capture is an int32 whatever `how`
// says, so a rangeStep row made here stores the field's number and not a range's step.
constexpr UndoRow valueRow(std::int32_t s, bridge::IndexField f, Reapply how)
{
    UndoRow r;
    r.setting = s;
    r.field = f;
    r.reapply = how;
    r.notification = noteOf(s);
    return r;
}

// The capture decides the way back, so the stored type and the write cannot disagree: rangeValue
// pairs with rangeValue, anything else with rangeStep. A rangeIndex row at step 7 stores the int32
// 7 and writes 7.0.
constexpr UndoRow rangeRow(std::int32_t s, bridge::RangeField f, Capture c)
{
    UndoRow r;
    r.setting = s;
    r.capture = c;
    r.range = f;
    r.reapply = c == Capture::rangeValue ? Reapply::rangeValue : Reapply::rangeStep;
    r.notification = noteOf(s);
    return r;
}

// Sets no field, list or range, because the capture kind itself names the source. The notification
// is a parameter so that application values can use this too.
constexpr UndoRow sourceRow(std::int32_t s, Capture c, Reapply how, std::string_view note)
{
    UndoRow r;
    r.setting = s;
    r.capture = c;
    r.reapply = how;
    r.notification = note;
    return r;
}

constexpr UndoRow settingSourceRow(std::int32_t s, Capture c, Reapply how)
{
    return sourceRow(s, c, how, noteOf(s));
}

// An application value kept in the model. sourceRow leaves `field` null, yet a modelInt capture
// needs one, so it is filled in afterwards. The fallback differs by row: 2 for the shot counts, 1
// for the self-timer seconds, 0 for the on/off values.
constexpr UndoRow appRow(std::int32_t s, bridge::IndexField f, std::int32_t fallback, std::string_view note)
{
    UndoRow r = noEntry(sourceRow(s, Capture::modelInt, Reapply::modelValue, note));
    r.field = f;
    r.fallback = fallback;
    return r;
}

// The order is the capture's; it decides nothing but the search.
constexpr std::array kHandRows {
    withExtra(enumRow(setting::ExposureMode, bridge::fields::exposureSettingCurrentIndex,
                  bridge::fields::exposureSettingsArray),
        ReadExtra::userMode),
    withExtra(
        enumRow(setting::ShutterSpeed, bridge::fields::shutterSettingCurrentIndex, nullptr), ReadExtra::shutterList),
    noEntry(enumRow(setting::Sensitivity, bridge::fields::isoSettingCurrentIndex, bridge::fields::isoSettingsArray)),
    noEntry(valueRow(setting::IsoControl, bridge::fields::iSOAutoValue, Reapply::boolean)),
    withAlso(enumRow(setting::WBMode, bridge::fields::wBSettingCurrentIndex, bridge::fields::wBSettingsArray),
        setting::SameAsPhotoWBMode),
    noEntry(rangeRow(setting::ExposureComp, bridge::fields::exposureComp, Capture::rangeIndex)),
    noEntry(rangeRow(setting::InternalFlashComp, bridge::fields::internalFlashComp, Capture::rangeIndex)),
    noEntry(valueRow(setting::LockExposure, bridge::fields::aE_LValue, Reapply::boolean)),
    noEntry(valueRow(setting::SaveMedia, bridge::fields::saveMediaCurrentIndex, Reapply::saveDestination)),
    noEntry(sourceRow(appvalue::TransferFolder, Capture::transferFolder, Reapply::transferFolder, n::undoPCNotif)),
    appRow(appvalue::IntervalOnOff, bridge::fields::intervalShootOnOffValue, 0, n::undointervalShootOnOffNotif),
    appRow(appvalue::ReleaseShots, bridge::fields::numberOfReleaseShoots, 2, n::undoReleaseNotif),
    appRow(appvalue::SelfTimerSeconds, bridge::fields::numberOfSelfTimerSec, 1, n::undoReleaseNotif),
    noEntry(sourceRow(appvalue::BulbMinutes, Capture::bulbSeconds, Reapply::bulbTime, n::undoShutterNotif)),
    noEntry(sourceRow(appvalue::BulbSeconds, Capture::bulbSeconds, Reapply::bulbTime, n::undoShutterNotif)),
    appRow(appvalue::IntervalShots, bridge::fields::numberOfIntervalShoots, 2, n::undointervalShootOnOffNotif),
    noEntry(sourceRow(
        appvalue::IntervalHours, Capture::intervalSeconds, Reapply::intervalTime, n::undointervalShootOnOffNotif)),
    noEntry(sourceRow(
        appvalue::IntervalMinutes, Capture::intervalSeconds, Reapply::intervalTime, n::undointervalShootOnOffNotif)),
    noEntry(sourceRow(
        appvalue::IntervalSeconds, Capture::intervalSeconds, Reapply::intervalTime, n::undointervalShootOnOffNotif)),
    appRow(appvalue::IntervalUntilCancel, bridge::fields::isIntervalShootingUntilCancel, 0,
        n::undointervalShootOnOffNotif),
    appRow(appvalue::IntervalAutoFocus, bridge::fields::iSIntervalAutoFoucsEnabled, 0, n::undointervalShootOnOffNotif),
    withAlso(enumRow(setting::AFSubjectDetection, bridge::fields::aFSubjectDetectionModeCurrentIndex,
                 bridge::fields::aFSubjectDetectionModeArray),
        setting::FocusAreaMode),
    withAlso(
        enumRow(setting::ShakeDamping, bridge::fields::shakeDampingCurrentIndex, bridge::fields::shakeDampingArray),
        setting::SameAsPhotoShakeDamping),
    withExtra(enumRow(setting::LookProfile, bridge::fields::lookProfileCurrentIndex, nullptr), ReadExtra::lookProfiles),
    withExtra(
        enumRow(setting::LookProfileHlg, bridge::fields::lookProfileHlgCurrentIndex, nullptr), ReadExtra::lookProfiles),
    withExtra(enumRow(setting::BracketingType, bridge::fields::bracketingTypeCurrentIndex,
                  bridge::fields::bracketingTypeArray),
        ReadExtra::bracketingShots),
    withExtra(enumRow(setting::SHBBracketingType, bridge::fields::sHBBracketingTypeCurrentIndex,
                  bridge::fields::sHBBracketingTypeArray),
        ReadExtra::bracketingShots),
    withAlso(
        enumRow(setting::SkinSoftening, bridge::fields::skinSofteningCurrentIndex, bridge::fields::skinSofteningArray),
        setting::SameAsPhotoSkinSoftening),
    withExtra(enumRow(setting::SkinToneBalance, bridge::fields::skinToneBalanceCurrentIndex,
                  bridge::fields::skinToneBalanceArray),
        ReadExtra::skinToneSet),
    withExtra(settingSourceRow(setting::SkinToneBalanceDataSet, Capture::skinToneSet, Reapply::skinToneSet),
        ReadExtra::skinToneSet),
    noEntry(rangeRow(setting::MovieRecMicrophoneValue, bridge::fields::movieRecMicrophoneValue, Capture::rangeIndex)),
    withExtra(enumRow(setting::ISOAutoHiLimit, bridge::fields::iSOUpperSensitivityAutoHiLimitCurrentIndex, nullptr),
        ReadExtra::isoGroup),
    withExtra(enumRow(setting::FlashISOAutoHighLimit, bridge::fields::iSOFlashUpperSensitivityAutoHiLimitCurrentIndex,
                  nullptr),
        ReadExtra::isoGroup),
    withExtra(enumRow(setting::ISOAutoShutterTime, bridge::fields::iSOLowSpeedShutterLimitCurrentIndex, nullptr),
        ReadExtra::isoGroup),
    withAlso(
        enumRow(setting::MovieFileType, bridge::fields::movieFileTypeCurrentIndex, bridge::fields::movieFileTypeArray),
        setting::MovieScreenSize),
    settingSourceRow(setting::RawJpegTransferStatus, Capture::photoTransfer, Reapply::photoTransfer),
    sourceRow(appvalue::MovieTransfer, Capture::movieTransfer, Reapply::movieTransfer, n::undoVideoSettingsNotif),
    withExtra(
        enumRow(setting::PixelShiftShootingNumberOfShots, bridge::fields::pixelShiftShootingNumberOfShotsCurrentIndex,
            bridge::fields::pixelShiftShootingNumberOfShotsArray),
        ReadExtra::shotCountTitle, bridge::fields::numberOfPixelShiftShoots),
    withExtra(enumRow(setting::PixelShiftShootingDelay, bridge::fields::pixelShiftShootingDelayCurrentIndex,
                  bridge::fields::pixelShiftShootingDelayArray),
        ReadExtra::shotCountTitle, bridge::fields::pixelShiftShootsDelayTimeSec),
    withExtra(valueRow(setting::PixelShiftShootingInterval, bridge::fields::pixelShootinSecCounter, Reapply::rangeStep),
        ReadExtra::pixelInterval),
};

// A hand row is a custom setting's or an application value's (no setting of
// the table), and every custom setting has its hand row.
constexpr bool handRowsAreTheCustomOnes()
{
    // Walked by reference, not through findSetting's pointer: the sanitizers'
    // null checks make a pointer test no constant expression.
    for (const UndoRow& r : kHandRows)
        for (const SettingRow& s : bridge::kAppSettings)
            if (s.number == r.setting && s.undo != SettingUndo::custom)
                return false;
    // The opposite direction: the loop above rejects a hand row for a setting that is not custom,
    // this one rejects a custom setting that has no hand row.
    for (const SettingRow& s : bridge::kAppSettings) {
        if (s.undo != SettingUndo::custom)
            continue;
        if (std::none_of(kHandRows.begin(), kHandRows.end(), [&](const UndoRow& r) { return r.setting == s.number; }))
            return false;
    }
    return true;
}
// Changing a setting from custom to, say, boolean stops the build here until its hand row is
// removed; with both, the setting would have two rows.
static_assert(handRowsAreTheCustomOnes(), "AppSettings.def: a custom undo has its hand row here, and only it");

constexpr std::array<UndoRow, kTableRows.size() + kHandRows.size()> kRows = [] {
    std::array<UndoRow, kTableRows.size() + kHandRows.size()> rows {};
    std::copy(kTableRows.begin(), kTableRows.end(), rows.begin());
    // Hand rows begin right after the table rows: with 3 table rows and 2 hand rows they take
    // indexes 3 and 4, which fills the array exactly.
    std::copy(kHandRows.begin(), kHandRows.end(), rows.begin() + kTableRows.size());
    return rows;
}();

// Also catches what the check on custom settings lets through, such as the same hand row entered
// twice or two application values sharing a number. `j` starts after `i`, so a row is never
// compared with itself.
constexpr bool numbersUnique()
{
    for (std::size_t i = 0; i < kRows.size(); ++i)
        for (std::size_t j = i + 1; j < kRows.size(); ++j)
            if (kRows[i].setting == kRows[j].setting)
                return false;
    return true;
}

} // namespace

// The span views static storage, so it stays valid for the whole run and the caller owns nothing.
std::span<const UndoRow> undoRows()
{
    static_assert(numbersUnique(), "one row per setting");
    return kRows;
}

// A linear search that returns the first match, which is the only one because the numbers are
// unique. The result is null for a number without a row, so callers must test it; otherwise it
// points into the constant array and is not to be freed.
const UndoRow* findUndoRow(std::int32_t setting)
{
    for (const UndoRow& r : kRows)
        if (r.setting == setting)
            return &r;
    return nullptr;
}

} // namespace solvane::menu
