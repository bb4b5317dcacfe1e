#include "app/bridge/AppSettings.h"
// Every area beside the table: a row's field declared with another type than
// its area gives it does not build.
#include "app/bridge/model/AllDetails.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace solvane::bridge;

namespace {

std::vector<std::int32_t> numbersWhere(auto pick)
{
    std::vector<std::int32_t> out;
    for (const SettingRow& row : kAppSettings)
        if (pick(row))
            out.push_back(row.number);
    return out;
}

std::vector<std::int32_t> sorted(std::vector<std::int32_t> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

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
        EXPECT_NE(row.movie, row.still);
        // A row the table reads has the fields of its kind, and only those.
        const bool read = row.read != SettingRead::none && row.kind != SettingKind::Custom;
        const bool range = row.kind == SettingKind::Range;
        EXPECT_EQ(row.value != nullptr, read && !range);
        EXPECT_EQ(row.list != nullptr, read && row.kind == SettingKind::Enum);
        EXPECT_EQ(row.range != nullptr, read && range);
        for (const SettingRow& other : kAppSettings) {
            if (&other == &row)
                continue;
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
        if (row.refresh == SettingRefresh::Connect || row.refresh == SettingRefresh::Change) {
            EXPECT_TRUE(read);
        }
        if (row.refresh == SettingRefresh::None) {
            EXPECT_EQ(row.kind, SettingKind::none);
        }
        if (row.then != setting::none) {
            const SettingRow* next = findSetting(row.then);
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->read, SettingRead::Connected);
            EXPECT_EQ(next->then, setting::none); // one step, never a loop
        }
        // Outside the same-as-photo settings, a capability answers for one setting.
        if (row.number < setting::SameAsPhotoShadowBoost || row.number > setting::SameAsPhotoWBMode) {
            EXPECT_TRUE(capabilities.insert(row.still).second);
            if (row.movie != settingcap::none) {
                EXPECT_TRUE(capabilities.insert(row.movie).second);
            }
        }
    }
}

TEST(AppSettings, RefreshGroupsAndReadsAreTheApplicationsOwn)
{
    // The connection reads these, in this order.
    EXPECT_EQ(numbersWhere([](const SettingRow& r) { return r.refresh == SettingRefresh::Connect; }),
        (std::vector<std::int32_t> {2, 3, 22, 6, 4, 8, 9, 10, 12, 13, 14, 15, 11, 16, 19, 23, 5, 31, 32, 41, 47, 49, 50,
            51, 57, 52, 54, 56, 86, 91, 92, 93, 94, 55, 58, 59, 60, 61, 63, 64, 66, 65, 67, 68, 69, 70, 71, 73, 74, 75,
            76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 87, 96, 98, 101, 102, 106}));
    // A change of these is read into the connected camera.
    EXPECT_EQ(sorted(numbersWhere([](const SettingRow& r) { return r.read == SettingRead::Connected; })),
        (std::vector<std::int32_t> {31, 49, 50, 51, 52, 53, 54, 57, 58, 59, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71,
            72, 73, 74, 75, 76, 77, 78, 79, 80, 82, 83, 85, 91, 92, 93, 94, 95, 107, 108, 109, 111, 112, 113, 115, 116, 117, 119,
            120, 121, 123, 124, 126, 127}));
    EXPECT_EQ(sorted(numbersWhere([](const SettingRow& r) { return r.refresh == SettingRefresh::Own; })),
        (std::vector<std::int32_t> {0, 1, 40, 88, 89, 90, 126}));
}

TEST(AppSettings, NamesCapabilitiesAndPackedTexts)
{
    static_assert(setting::ShutterSpeed == 1 && setting::LiveViewSelector == 21 && setting::LockCamera == 5);
    static_assert(findSetting(setting::ChangeMonitorOffStatus)->still == kHvTROVCapability_ChangeMonitorOffStatus);
    static_assert(findSetting(7) == nullptr);
    EXPECT_EQ(findSetting(setting::ShutterSpeed)->movie, kHvTROVCapability_MovieShutterSpeed);
    EXPECT_EQ(findSetting(setting::SameAsPhotoWBMode)->still, findSetting(setting::WBMode)->still);

    std::vector<std::uint32_t> packed;
    for (const auto& entry : std::initializer_list<std::uint32_t> {0x8110, 0x8112, 0x8113, 0x8117, 0x8118, 0x8126,
             0x8127, 0x8157, 0x81C4, 0x81F2, 0x8336, 0x8337, 0x8338, 0x8422, 0x8452, 0x8453, 0x8460, 0x84C1, 0x8525})
        EXPECT_TRUE(isPackedTextCapability(entry)) << std::hex << entry;
    EXPECT_FALSE(isPackedTextCapability(kHvTROVCapability_LiveViewSelector));
    EXPECT_FALSE(isPackedTextCapability(0));
}

// Every kind the table reads lands in the row's fields.
TEST(AppSettings, FieldsAreReachedByKind)
{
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
        void range(std::int32_t, RangeField f)
        {
            (f(d)).currValue = 7;
            calls.push_back("range");
        }
    };
    DeviceDetails d;
    Log log {d, {}};
    EXPECT_TRUE(readSettingFields(setting::Aperture, log));
    EXPECT_TRUE(readSettingFields(setting::SaveMedia, log));
    EXPECT_TRUE(readSettingFields(setting::LockCamera, log));
    EXPECT_TRUE(readSettingFields(setting::BatteryLevel, log));
    EXPECT_TRUE(readSettingFields(setting::FocalLength, log));
    EXPECT_FALSE(readSettingFields(setting::ShutterSpeed, log));
    EXPECT_FALSE(readSettingFields(setting::LiveViewSelector, log));
    EXPECT_EQ(log.calls, (std::vector<std::string> {"enum", "unsigned", "bool", "integer", "range"}));
    EXPECT_EQ(d.exposure().apertureSettingCurrentIndex, setting::Aperture);
    EXPECT_EQ(d.image().saveMediaCurrentIndex, setting::SaveMedia);
    EXPECT_EQ(d.release().isPCModeLockCamera, setting::LockCamera);
    EXPECT_EQ(d.release().batteryLevelValue, setting::BatteryLevel);
    EXPECT_EQ(d.focus().focalLength.currValue, 7);

    Log connection {d, {}};
    readConnectionSettings(connection);
    EXPECT_EQ(connection.calls.size(), 66u);
}

} // namespace
