/*
 * Holds the settings table kAppSettings to its rules: rows consistent in themselves, fixed
 * numbers, refresh groups and read modes, capabilities, and fields reached by kind. Records
 * written out by hand are compared with the table, and known() limits the group comparison to
 * recorded rows, so a new setting can be added without touching them. The last test passes a
 * logging reader through the table's read functions into a real DeviceDetails. It then checks that
 * the connection's read equals the reads of its rows one by one.
 */
#include "app/model/AppSettings.h"
// Every area beside the table: a row's field declared with another type than
// its area gives it does not build.
#include "app/model/areas/AllDetails.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace solvane::bridge;

namespace {

// Every row is checked alone and then against every other row. A set's insert reports false for a
// value it already holds, so a duplicate fails on its second row, which the trace names.
TEST(AppSettings, EveryRowIsWholeAndItsNamesAreUnique)
{
    std::set<std::int32_t> numbers;
    std::set<std::string> names;
    std::set<std::uint32_t> capabilities;
    for (const SettingRow& row : kAppSettings) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(numbers.insert(row.number).second);
        EXPECT_TRUE(names.insert(row.name).second);
        EXPECT_NE(row.still, settingcap::none);
        // movie may be none for a setting without a movie capability, but it may not repeat the
        // still one.
        EXPECT_NE(row.movie, row.still);
        // A row the table reads has the fields of its kind, and only those.
        const bool read = row.read != SettingRead::none && row.kind != SettingKind::Custom;
        const bool range = row.kind == SettingKind::Range;
        // An Enum row has value and list, a Range row has range alone, and the other kinds that
        // are read have value alone. A Custom row, or one with no read, must leave all three null.
        EXPECT_EQ(row.value != nullptr, read && !range);
        EXPECT_EQ(row.list != nullptr, read && row.kind == SettingKind::Enum);
        EXPECT_EQ(row.range != nullptr, read && range);
        // Two rows sharing a field would overwrite each other's reading, so the fields are
        // compared pair by pair.
        for (const SettingRow& other : kAppSettings) {
            if (&other == &row)
                continue;
            // The null tests are needed: rows that lack a field all hold null there and would
            // otherwise count as sharing it.
            if (row.value) {
                EXPECT_NE(row.value, other.value) << other.name;
            }
            if (row.list) {
                EXPECT_NE(row.list, other.list) << other.name;
            }
            if (row.range) {
                EXPECT_NE(row.range, other.range) << other.name;
            }
        }
        // Reading on connection or on a change needs a field to put the result in.
        if (row.refresh == SettingRefresh::Connect || row.refresh == SettingRefresh::Change) {
            EXPECT_TRUE(read);
        }
        // This holds one way only: a row without a refresh must have no kind, but a kind of none
        // is not tested for its refresh.
        if (row.refresh == SettingRefresh::None) {
            EXPECT_EQ(row.kind, SettingKind::none);
        }
        // then is the number of a second setting, not a pointer, so it has to be looked up. The
        // lookup is asserted because the next two checks use the result.
        if (row.then != setting::none) {
            const SettingRow* next = findSetting(row.then);
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->read, SettingRead::Connected);
            EXPECT_EQ(next->then, setting::none); // one step, never a loop
        }
        // Outside the same-as-photo settings, a capability answers for one setting.
        if (row.number < setting::SameAsPhotoShadowBoost || row.number > setting::SameAsPhotoWBMode) {
            // The rows left out are numbers 115 to 119. SameAsPhotoWBMode, for one, carries the
            // still capability of WBMode, so inserting it here would fail as a duplicate.
            EXPECT_TRUE(capabilities.insert(row.still).second);
            // none is shared by all rows without a movie capability and must stay out of the set.
            if (row.movie != settingcap::none) {
                EXPECT_TRUE(capabilities.insert(row.movie).second);
            }
        }
    }
}

// The interface's numbers of the settings the table held when its numbers
// became a column: a number never changes. A new row adds to the table and
// leaves this record as it is.
const std::pair<std::string_view, std::int32_t> kKnownNumbers[] = {{"ExposureMode", 0}, {"ShutterSpeed", 1},
    {"Aperture", 2}, {"Sensitivity", 3}, {"BatteryLevel", 4}, {"LockCamera", 5}, {"SaveMedia", 6}, {"WBMode", 8},
    {"WBAutoType", 9}, {"WBFluorescentType", 10}, {"ShootingMode", 11}, {"WBTuneColorTempEx", 12},
    {"WBTuneColorAdjust", 13}, {"ExposureComp", 14}, {"InternalFlashComp", 15}, {"LockExposure", 16},
    {"LiveViewZoomArea", 17}, {"LiveViewImageSize", 18}, {"ContrastAF", 19}, {"ContrastAFArea", 20},
    {"LiveViewSelector", 21}, {"IsoControl", 22}, {"LensType", 23}, {"CompressionLevel", 31}, {"HDRMode", 32},
    {"MirrorUpReleaseShootingCount", 37}, {"RemainContinuousShooting", 38}, {"LiveViewStatus", 39},
    {"FlickerReductionShutterSpeed", 40}, {"MFDriveStep", 41}, {"MFDrive", 42}, {"SpotWBMode", 43},
    {"SpotWBChangeArea", 44}, {"SpotWBMeasure", 45}, {"SpotWBResultDispEnd", 46}, {"RemainCountInMedia", 47},
    {"TrackingAFArea", 48}, {"MeteringMode", 49}, {"LiveViewPhotoShootingMode", 50}, {"FocusAreaMode", 51},
    {"AFSubjectDetection", 52}, {"ShakeDamping", 53}, {"ElectronicQS", 54}, {"LookProfile", 55}, {"LookProfileHlg", 56},
    {"AFModeAtLiveView", 57}, {"RawImageSize", 58}, {"ImageSize", 59}, {"RawJpegTransferStatus", 60},
    {"CompressRAWEx", 61}, {"CompressRAWBitMode", 62}, {"CCDDataMode", 63}, {"ImageColorSpace", 64},
    {"Slot2ImageSaveMode", 65}, {"Slot2JpegImageSize", 66}, {"MovieRecMicrophone", 67}, {"MovieRecMicrophoneValue", 68},
    {"MovieAttenuator", 69}, {"MovieRecordingZone", 70}, {"MovieWindNoiseReduction", 71}, {"Shadow_Boost", 72},
    {"EnableBracketing", 73}, {"BracketingVary", 74}, {"BracketingType", 75}, {"SHBBracketingType", 76},
    {"BracketingCount", 77}, {"AEBracketingStep", 78}, {"WBBracketingStep", 79}, {"SHBBracketingStep", 80},
    {"BracketingOrder", 81}, {"MovieFileType", 82}, {"MovieScreenSize", 83}, {"MovieImageQuality", 84},
    {"MovieCCDDataMode", 85}, {"ToneMode", 86}, {"ISOAutoHiLimit", 87}, {"FlashISOAutoHighLimit", 88},
    {"ISOAutoShutterTime", 89}, {"WBPresetName", 90}, {"MovieH265ToneMode", 91}, {"MovieHRaw12bitToneMode", 92},
    {"MovieProResToneMode", 93}, {"MovieProResRawHq12bitToneMode", 94}, {"SkinSoftening", 95}, {"SkinToneBalance", 96},
    {"SkinToneBalanceDataSet", 97}, {"SpecialShootingMode", 98}, {"SpecialShootingSettingInfo", 99},
    {"CaptureFocusShiftAsync", 100}, {"ChangeMonitorOffStatus", 101}, {"ExternalRecordingControl", 102},
    {"UserMode1", 103}, {"UserMode2", 104}, {"UserMode3", 105}, {"ActiveSlot", 106}, {"ISOControlSensitivity", 107},
    {"MirrorUpStatus", 108}, {"FocalLength", 109}, {"PowerZoomDrive", 110}, {"PixelShiftShootingMode", 111},
    {"PixelShiftShootingNumberOfShots", 112}, {"PixelShiftShootingDelay", 113}, {"PixelShiftShootingStatus", 114},
    {"SameAsPhotoShadowBoost", 115}, {"SameAsPhotoShakeDamping", 116}, {"SameAsPhotoSkinSoftening", 117},
    {"SameAsPhotoLookProfile", 118}, {"SameAsPhotoWBMode", 119}, {"AudioInputSelection", 120}, {"SelectedSlot", 121},
    {"CountUpMethod", 123}, {"DropFrame", 124}, {"FocusPointLock", 125}, {"PixelShiftShootingInterval", 126},
    {"Viewmode", 127}};

// Tells whether a row was recorded above. Numbers in the gaps, such as 7 or 24, give false, and
// their rows are then skipped by the group test.
bool known(std::int32_t number)
{
    return std::any_of(
        std::begin(kKnownNumbers), std::end(kKnownNumbers), [&](const auto& k) { return k.second == number; });
}

// Tests membership only; the order of the list is checked separately where it matters.
bool listed(const std::vector<std::int32_t>& numbers, std::int32_t number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// Looks each recorded number up and compares the name found, so moving a number to another setting
// and renaming a setting both fail. A number that has vanished stops the test, since its row is
// used next.
TEST(AppSettings, NumbersNeverChange)
{
    for (const auto& [name, number] : kKnownNumbers) {
        const SettingRow* row = findSetting(number);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->name, name);
    }
}

// The row's column and its presence in the list must agree, so the test fails both for a row
// missing from a group and for one that has slipped in.
TEST(AppSettings, RefreshGroupsAndReadsAreTheApplicationsOwn)
{
    // The connection reads these, in this order (the known rows among the Connect ones).
    const std::vector<std::int32_t> connect {2, 3, 22, 6, 4, 8, 9, 10, 12, 13, 14, 15, 11, 16, 19, 23, 5, 31, 32, 41,
        47, 49, 50, 51, 57, 52, 54, 56, 86, 91, 92, 93, 94, 55, 58, 59, 60, 61, 63, 64, 66, 65, 67, 68, 69, 70, 71, 73,
        74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 87, 96, 98, 101, 102, 106};
    // A change of these is read into the connected camera.
    const std::vector<std::int32_t> connected {31, 49, 50, 51, 52, 53, 54, 57, 58, 59, 61, 62, 63, 64, 65, 66, 67, 68,
        69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 82, 83, 85, 91, 92, 93, 94, 95, 107, 108, 109, 111, 112, 113,
        114, 115, 116, 117, 118, 119, 120, 121, 123, 124, 125, 126, 127};
    // Refresh and read are separate columns, so a number may stand in two lists: 126 is refreshed
    // as Own and also read as Connected.
    const std::vector<std::int32_t> own {0, 1, 40, 88, 89, 90, 126};
    std::vector<std::int32_t> knownConnect;
    for (const SettingRow& row : kAppSettings) {
        // A setting added later is in none of these lists and would fail the comparisons below if
        // its refresh or read matched one of them.
        if (!known(row.number))
            continue;
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.refresh == SettingRefresh::Connect, listed(connect, row.number));
        EXPECT_EQ(row.read == SettingRead::Connected, listed(connected, row.number));
        EXPECT_EQ(row.refresh == SettingRefresh::Own, listed(own, row.number));
        if (row.refresh == SettingRefresh::Connect)
            knownConnect.push_back(row.number);
    }
    // The loop proved membership; this proves order, as knownConnect was filled in table order.
    // That order is not numeric: it starts 2, 3, 22, 6. Moving a row in the table can therefore
    // break this line.
    EXPECT_EQ(knownConnect, connect);
}

TEST(AppSettings, NamesCapabilitiesAndPackedTexts)
{
    // Checked while compiling, which also requires findSetting and the table to stay usable in
    // constant expressions.
    static_assert(setting::ShutterSpeed == 1 && setting::LiveViewSelector == 21 && setting::LockCamera == 5);
    static_assert(findSetting(setting::ChangeMonitorOffStatus)->still == kHvTROVCapability_ChangeMonitorOffStatus);
    // 7 is a gap between SaveMedia (6) and WBMode (8); a number without a row gives null.
    static_assert(findSetting(7) == nullptr);
    EXPECT_EQ(findSetting(setting::ShutterSpeed)->movie, kHvTROVCapability_MovieShutterSpeed);
    EXPECT_EQ(findSetting(setting::SameAsPhotoWBMode)->still, findSetting(setting::WBMode)->still);

    std::vector<std::uint32_t> packed;
    for (const auto& entry : std::initializer_list<std::uint32_t> {0x8110, 0x8112, 0x8113, 0x8117, 0x8118, 0x8126,
             0x8127, 0x8157, 0x81C4, 0x81F2, 0x8336, 0x8337, 0x8338, 0x8422, 0x8452, 0x8453, 0x8460, 0x84C1, 0x8525})
        EXPECT_TRUE(isPackedTextCapability(entry)) << std::hex << entry;
    // These two show that the function does not simply accept every number.
    EXPECT_FALSE(isPackedTextCapability(kHvTROVCapability_LiveViewSelector));
    EXPECT_FALSE(isPackedTextCapability(0));
}

// Every kind the table reads lands in the row's fields.
TEST(AppSettings, FieldsAreReachedByKind)
{
    // The reader that readSettingFields calls: the row's kind selects the method, and the method
    // receives accessors which, applied to the model, give the field itself. Writing the setting's
    // own number into the field lets the checks below see which setting reached it.
    struct Log {
        DeviceDetails& d;
        std::vector<std::string> calls;
        void enumeration(std::int32_t n, IndexField index, ListField list)
        {
            index(d) = n;
            list(d) = std::make_shared<TitleList>(TitleList {"x"});
            calls.push_back("enum");
        }
        void unsignedValue(std::int32_t n, IndexField f)
        {
            f(d) = n;
            calls.push_back("unsigned");
        }
        // The accessor type is the one used for indexes, so the field takes a number: LockCamera
        // leaves 5 here, not just true.
        void boolValue(std::int32_t n, IndexField f)
        {
            f(d) = n;
            calls.push_back("bool");
        }
        void integerValue(std::int32_t n, IndexField f)
        {
            f(d) = n;
            calls.push_back("integer");
        }
        // A range field is a structure, so a fixed 7 goes into its current value and the setting's
        // number is not used.
        void range(std::int32_t, RangeField f)
        {
            (f(d)).currValue = 7;
            calls.push_back("range");
        }
    };
    DeviceDetails d;
    Log log {d, {}};
    // One setting for each of the five methods, in the order in which calls is compared below.
    EXPECT_TRUE(readSettingFields(setting::Aperture, log));
    EXPECT_TRUE(readSettingFields(setting::SaveMedia, log));
    EXPECT_TRUE(readSettingFields(setting::LockCamera, log));
    EXPECT_TRUE(readSettingFields(setting::BatteryLevel, log));
    EXPECT_TRUE(readSettingFields(setting::FocalLength, log));
    // A row the table does not read gives false and calls no method, so calls still has five
    // entries afterwards.
    EXPECT_FALSE(readSettingFields(setting::ShutterSpeed, log));
    EXPECT_FALSE(readSettingFields(setting::LiveViewSelector, log));
    EXPECT_EQ(log.calls, (std::vector<std::string> {"enum", "unsigned", "bool", "integer", "range"}));
    EXPECT_EQ(d.exposure().apertureSettingCurrentIndex, setting::Aperture);
    EXPECT_EQ(d.image().saveMediaCurrentIndex, setting::SaveMedia);
    EXPECT_EQ(d.release().isPCModeLockCamera, setting::LockCamera);
    EXPECT_EQ(d.release().batteryLevelValue, setting::BatteryLevel);
    EXPECT_EQ(d.focus().focalLength.currValue, 7);

    // The connection reads every Connect row, in the table's order.
    Log connection {d, {}};
    // Its log is compared with one built row by row, so the order, the choice of rows and the
    // method used for each must all match.
    readConnectionSettings(connection);
    std::vector<std::string> expected;
    for (const SettingRow& row : kAppSettings) {
        if (row.refresh != SettingRefresh::Connect)
            continue;
        // A fresh log for each row, so that only this row's calls are appended to expected.
        Log one {d, {}};
        readRowFields(row, one);
        expected.insert(expected.end(), one.calls.begin(), one.calls.end());
    }
    EXPECT_EQ(connection.calls, expected);
    // Each Connect row must make exactly one call. A row that made none would be absent from both
    // lists above and go unnoticed there; the count exposes it.
    EXPECT_EQ(connection.calls.size(), static_cast<std::size_t>(std::count_if(std::begin(kAppSettings),
        std::end(kAppSettings), [](const SettingRow& r) { return r.refresh == SettingRefresh::Connect; })));
}

} // namespace
