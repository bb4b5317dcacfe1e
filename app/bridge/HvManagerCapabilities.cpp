#include "app/model/AppSettings.h"
#include "app/bridge/HvManager.h"
#include "app/shared/AppLog.h"

#include <cstdio>
#include <cstring>
#include <map>

namespace solvane::bridge {
namespace {

constexpr std::int32_t kReadFailed = -127;
constexpr std::int32_t kWrongType = -128;

struct ValueTable {
    const char* other;
    std::map<std::uint32_t, const char*> texts;
};

const std::map<std::uint32_t, ValueTable>& valueTables()
{
    static const std::map<std::uint32_t, ValueTable> tables = {
#define TROV_VALUE_TABLE(capability, otherText, ...) {capability, ValueTable{otherText, {__VA_ARGS__}}},
#include "app/bridge/TrovValueTexts.def"
    };
    return tables;
}

// Texts of these two are constants of their own, not shown.
bool printsTexts(std::uint32_t capability)
{
    return capability != kHvTROVCapability_LiveViewSelector && capability != kHvTROVCapability_LiveViewImageSize;
}

// One read through the module; the value is released on every path.
struct Read {
    std::int32_t result = 0;
    void* value = nullptr;
    std::uint32_t type = 0;
};

} // namespace

std::optional<std::string> enumValueText(std::uint32_t capability, std::uint32_t value)
{
    auto table = valueTables().find(capability);
    if (table == valueTables().end())
        return std::nullopt;
    auto text = table->second.texts.find(value);
    if (text != table->second.texts.end())
        return std::string(text->second);
    return std::string(table->second.other ? table->second.other : "");
}

bool isPackedStringCapability(std::uint32_t capability)
{
    return isPackedTextCapability(capability);
}

namespace {

template <typename T>
std::int32_t scalar(HvManager& m, std::uint32_t id, std::uint32_t request, std::uint32_t expected, std::ostream& out)
{
    void* value = nullptr;
    std::uint32_t type = 0;
    const std::int32_t r = m.GetCapability(id, request, &value, &type);
    if (r != 0 || !value) {
        if (value)
            HvManager::freeByDataType(value, type);
        out << "Failed to get capability value\n";
        return kReadFailed;
    }
    if (type != expected) {
        HvManager::freeByDataType(value, type);
        out << "Invalid data type returned\n";
        return kWrongType;
    }
    T v{};
    std::memcpy(&v, value, sizeof v);
    HvManager::freeByDataType(value, type);
    if constexpr (std::is_same_v<T, std::uint8_t>) {
        out << "Cap Value = " << ((v & 1) ? "True" : "False") << "\n";
        return v & 1;
    } else {
        out << "Cap Value = " << v << "\n";
        return static_cast<std::int32_t>(v);
    }
}

} // namespace

std::int32_t HvManager::GetIntegerCapability(std::uint32_t id, std::uint32_t request)
{
    return scalar<std::int32_t>(*this, id, request, kHvTROVDataType_IntegerPtr, *console);
}

std::int32_t HvManager::GetUnsignedIntCapability(std::uint32_t id, std::uint32_t request)
{
    return scalar<std::uint32_t>(*this, id, request, kHvTROVDataType_UnsignedIntegerPtr, *console);
}

std::int32_t HvManager::GetBoolCapability(std::uint32_t id, std::uint32_t request)
{
    return scalar<std::uint8_t>(*this, id, request, kHvTROVDataType_BooleanPtr, *console);
}

namespace {

// Reads a fixed-size record of one data type; the module's block is released.
template <typename Record>
bool readRecord(HvManager& m, std::uint32_t id, std::uint32_t request, std::uint32_t expected, Record& out,
    std::ostream& console)
{
    void* value = nullptr;
    std::uint32_t type = 0;
    bool ok = false;
    if (m.GetCapability(id, request, &value, &type) != 0 || !value) {
        console << "Failed to get capability value\n";
    } else if (type != expected) {
        console << "Invalid data type returned\n";
    } else {
        std::memcpy(&out, value, sizeof out);
        ok = true;
    }
    if (value)
        HvManager::freeByDataType(value, type);
    return ok;
}

} // namespace

RangeCapInfo HvManager::GetRangeCapability(std::uint32_t id, std::uint32_t request)
{
    RangeCapInfo info;
    info.ok = readRecord(*this, id, request, kHvTROVDataType_Range, info.record, *console);
    if (info.ok) {
        auto& r = info.record;
        if (r.ulSteps == 1 || (r.ulSteps > 1 && r.lfLower == r.lfUpper))
            r.lfValue = r.lfUpper;
        else if (r.ulSteps > 1)
            r.lfValue = r.lfLower + r.ulValueIndex * (r.lfUpper - r.lfLower) / (r.ulSteps - 1);
        char line[160];
        if (r.ulSteps != 0)
            std::snprintf(line, sizeof line, "Current Value: %f  (Max: %f  Min: %f  Step: %u   ValueIndex: %u)\n",
                r.lfValue, r.lfUpper, r.lfLower, r.ulSteps, r.ulValueIndex);
        else
            std::snprintf(line, sizeof line, "Current Value: %f  (Max: %f  Min: %f)\n", r.lfValue, r.lfUpper, r.lfLower);
        *console << line;
    }
    return info;
}

StringStepCapInfo HvManager::GetStringStepCapability(std::uint32_t id, std::uint32_t request)
{
    StringStepCapInfo info;
    info.ok = readRecord(*this, id, request, kHvTROVDataType_StringSteps, info.record, *console);
    if (info.ok) {
        info.record.szCurrent[sizeof info.record.szCurrent - 1] = '\0';
        info.record.szDefault[sizeof info.record.szDefault - 1] = '\0';
        *console << "Cap Value = " << info.record.szCurrent << "\n"
                 << "MaxStep = " << static_cast<std::int32_t>(info.record.ulStepValue) << "\n"
                 << "0 - High Speed Side, 1 - Low Speed Side\n";
    }
    return info;
}

namespace {

// The custom profiles 201 to 209 of the look profile, their data in a capability of their own.
constexpr std::uint32_t kFirstCustomProfile = 201;
constexpr std::uint32_t kLastCustomProfile = 209;

bool customLookProfile(std::uint32_t id, std::uint32_t value)
{
    return (id == kHvTROVCapability_LookProfile || id == kHvTROVCapability_MovieLookProfile)
        && value >= kFirstCustomProfile && value <= kLastCustomProfile;
}

} // namespace

std::string HvManager::customLookProfileText(std::uint32_t id, std::uint32_t value)
{
    const std::uint32_t data = id == kHvTROVCapability_LookProfile ? kHvTROVCapability_LookProfileDataEx2
                                                                   : kHvTROVCapability_MovieLookProfileDataEx2;
    std::int32_t base = 0;
    const std::string name = GetLookProfileData(value, data, base);
    // Its family (2 based on a standard profile, 3 on a creative one), its
    // slot, then its name.
    std::string text = base < 99 ? "2" : "3";
    text += "C-" + std::to_string(value - 200);
    if (!name.empty())
        text += "_" + name;
    return text;
}

std::string HvManager::GetLookProfileData(std::uint32_t item, std::uint32_t capability, std::int32_t& baseProfile)
{
    std::uint8_t buffer[kLookProfileDataBytes] = {};
    LookProfileDataRecord request {item, kLookProfileDataBytes, 0, buffer};
    void* value = &request;
    std::uint32_t type = kHvTROVDataType_Generic;
    if (GetCapability(capability, kHvSDKGetSetting_Current, &value, &type) != 0) {
        *console << "Failed to get capability value\n";
        return {};
    }
    if (type != kHvTROVDataType_Generic) {
        *console << "Invalid data type returned\n";
        return {};
    }
    *console << "CapValueFound\n";
    baseProfile = static_cast<std::int8_t>(buffer[0]);
    const auto* text = reinterpret_cast<const char*>(buffer + 2);
    std::string name(text, strnlen(text, 20));
    *console << "name = " << name;
    return name;
}

CapInfoType HvManager::GetEnumCapability(std::uint32_t id, std::uint32_t request)
{
    CapInfoType info;
    void* value = nullptr;
    std::uint32_t type = 0;
    if (GetCapability(id, request, &value, &type) != 0 || !value) {
        if (value)
            freeByDataType(value, type);
        *console << "Failed to get capability value\n";
        return info;
    }
    if (type != kHvTROVDataType_Enum) {
        freeByDataType(value, type);
        *console << "Invalid data type returned\n";
        return info;
    }
    std::memcpy(&info.record, value, sizeof info.record);
    const auto* data = static_cast<const std::uint8_t*>(info.record.pData);
    const std::uint32_t count = info.record.ulCount;
    // A count beyond what any camera lists is a broken record, not a list.
    constexpr std::uint32_t kMaxElements = 1u << 16;
    if (count > kMaxElements) {
        freeByDataType(value, type);
        *console << "Invalid data type returned\n";
        return info;
    }
    info.texts.assign(count, std::string());
    if (request == kHvSDKGetSetting_List && data) {
        if (isPackedStringCapability(id)) {
            if (info.record.ulType != 7)
                *console << "Invalid array type returned\n";
            std::size_t position = 0;
            for (std::size_t k = 0; position < count && k < count; ++k) {
                const auto* start = reinterpret_cast<const char*>(data + position);
                const std::size_t length = strnlen(start, count - position);
                info.texts[k].assign(start, length);
                position += length + 1;
            }
        } else if (valueTables().count(id) && info.record.wElementBytes == sizeof(std::uint32_t)) {
            if (info.record.ulType != 2)
                *console << "Invalid array type returned\n";
            for (std::uint32_t i = 0; i < count; ++i) {
                std::uint32_t v = 0;
                std::memcpy(&v, data + std::size_t(i) * sizeof v, sizeof v);
                info.texts[i] = customLookProfile(id, v) ? customLookProfileText(id, v) : *enumValueText(id, v);
            }
        }
        if (printsTexts(id))
            for (std::size_t i = 0; i < info.texts.size(); ++i)
                if (!info.texts[i].empty()) {
                    char line[32];
                    std::snprintf(line, sizeof line, "%2zu. ", i);
                    *console << line << info.texts[i] << "\n";
                }
    }
    info.record.pData = nullptr;
    freeByDataType(value, type);
    info.ok = true;
    return info;
}

ArrayCapInfoType HvManager::GetArrayCapability(std::uint32_t id, std::uint32_t request)
{
    ArrayCapInfoType info;
    void* value = nullptr;
    std::uint32_t type = 0;
    if (GetCapability(id, request, &value, &type) != 0 || !value) {
        *console << "Failed to get capability value\n";
    } else if (type != kHvTROVDataType_Array) {
        *console << "Invalid data type returned\n";
    } else {
        std::memcpy(&info.record, value, sizeof info.record);
        const auto& r = info.record;
        constexpr std::uint32_t kMaxElements = 1u << 16;
        info.ok = r.ulCount <= kMaxElements;
        if (info.ok)
            info.texts.assign(r.ulCount, std::string());
        // The preset names must be texts whichever request read them.
        const bool presetNames = id == kHvTROVCapability_WBPresetName || id == kHvTROVCapability_MovieWBPresetName;
        if (info.ok && presetNames && r.ulType != kHvTROVEnumType_String) {
            *console << "Invalid array type returned\n";
            info.ok = false;
        } else if (info.ok && presetNames && request == kHvSDKGetSetting_List && r.pData && r.wPhysicalBytes > 0) {
            // Each name stays inside its own element.
            for (std::uint32_t i = 0; i < r.ulCount; ++i) {
                const char* element = static_cast<const char*>(r.pData) + std::size_t(i) * r.wPhysicalBytes;
                info.texts[i].assign(element, strnlen(element, r.wPhysicalBytes));
                char line[32];
                std::snprintf(line, sizeof line, "%2u. ", i);
                *console << line << info.texts[i] << "\n";
            }
        }
        info.record.pData = nullptr;
    }
    if (value)
        freeByDataType(value, type);
    return info;
}

namespace {

// A caller-supplied record read through the module (data type 19); not freed.
template <typename Record>
bool readGeneric(HvManager& m, std::uint32_t id, Record& record, std::ostream& console)
{
    void* value = &record;
    std::uint32_t type = kHvTROVDataType_Generic;
    const std::int32_t r = m.GetCapability(id, kHvSDKGetSetting_Current, &value, &type);
    if (r != 0) {
        console << "Failed to get capability value\n";
        return false;
    }
    if (type != kHvTROVDataType_Generic) {
        console << "Invalid data type returned\n";
        return false;
    }
    return true;
}

constexpr std::uint32_t kSkinToneDataSet = kHvTROVCapability_SkinToneBalanceDataSet;
constexpr std::uint32_t kSpecialShootingInfo = kHvTROVCapability_SpecialShootingSettingInfo;
constexpr std::uint32_t kPowerZoomDrive = kHvTROVCapability_PowerZoomDrive;

} // namespace

SkinToneDataSetRecord HvManager::GetSkinToneBalanceDataSet(std::uint32_t mode, std::uint32_t liveViewMode, bool* ok)
{
    SkinToneDataSetRecord record{};
    record.ulLiveViewMode = liveViewMode;
    record.ulMode = mode;
    void* value = &record;
    std::uint32_t type = kHvTROVDataType_Generic;
    const bool read = GetCapability(kSkinToneDataSet, kHvSDKGetSetting_Current, &value, &type) == 0
        && type == kHvTROVDataType_Generic;
    if (!read)
        *console << "Invalid data type returned\n";
    else if (record.ulCount == 0)
        *console << "Data is empty\n";
    if (record.ulCount > 64)
        record.ulCount = 64;
    if (read)
        for (std::uint32_t i = 0; i < record.ulCount; ++i) {
            const SkinToneEntry& e = record.entries[i];
            if (e.ulMode == mode)
                *console << "ulMode = " << e.ulMode << ", lHue = " << e.lHue << ", lBrightness = " << e.lBrightness
                         << "\n";
        }
    if (ok)
        *ok = read;
    return record;
}

bool HvManager::SetSkinToneBalanceDataSet(std::uint32_t mode, std::int32_t brightness, std::int32_t hue,
    std::uint32_t liveViewMode)
{
    SkinToneDataSetRecord record{};
    record.ulLiveViewMode = liveViewMode;
    record.ulMode = mode;
    record.lBrightness = brightness;
    record.lHue = hue;
    if (SetCapability(kSkinToneDataSet, &record, kHvTROVDataType_Generic) != 0) {
        *console << "Invalid data type returned\n";
        return false;
    }
    return true;
}

SpecialShootingRecord HvManager::GetSpecialShootingSettingInfo(std::uint32_t shootingType)
{
    SpecialShootingRecord record{};
    if (shootingType == 1 || shootingType == 2)
        record.usShootingType = static_cast<std::uint16_t>(shootingType);
    else
        *console << "Invalid Shooting Mode." << std::flush;
    if (readGeneric(*this, kSpecialShootingInfo, record, *console))
        *console << "\n Version: " << record.usVersion << "\n"
                 << "\n ShootingType: " << record.usShootingType << "\n"
                 << "\n NumShorts: " << record.ulNumShorts << "\n"
                 << "\n ShootingTime: " << record.ulShootingTime << "\n";
    return record;
}

bool HvManager::SetPowerZoomDrive(std::uint32_t command, std::uint32_t direction, std::uint32_t speed)
{
    PowerZoomRecord record{command, direction, speed};
    if (SetCapability(kPowerZoomDrive, &record, kHvTROVDataType_Generic) != 0) {
        *console << "Failed to set capability value\n";
        return false;
    }
    return true;
}

bool HvManager::SetCapabilityValue(std::uint32_t id, void* value, std::uint32_t dataType)
{
    if (SetCapability(id, value, dataType) != 0) {
        *console << "Value Change Failed" << std::flush;
        return false;
    }
    return true;
}

bool HvManager::SetOperation(std::uint32_t id)
{
    if (StartOperation(id, true) != 0) {
        *console << "Value Change Failed" << std::flush;
        return false;
    }
    return true;
}

} // namespace solvane::bridge
