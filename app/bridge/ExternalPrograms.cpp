/*
 * Starts companion tools by absolute path and turns a saved settings state into ImportedSettings.
 * A launch first checks that the path is an executable regular file, then spawns it detached. The
 * import loads the bytes into a CHvCameraControl, copies out the SHD2 fields, moves three of them
 * from the values to the flags, and names the camera from a model table.
 */
#include "app/bridge/ExternalPrograms.h"

#include "app/bridge/TrovNotifications.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"

#include "platform/launch/Launch.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace solvane::bridge {
namespace {

constexpr const char* kFlagNames[] = {"SHD2ISOAuto", "SHD2LockExposureValue", "SHD2MovieISOAuto"};

} // namespace

bool HvLSIsPlainFileAtPath(const std::string& path)
{
    // A relative path is refused, since what it points to would depend on the working directory.
    if (path.empty() || path.front() != '/')
        return false;
    struct stat st {};
    // stat follows symbolic links, so a link to an executable regular file passes, while a
    // directory fails S_ISREG even though its execute bit is set.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool HvLSLaunchToolAtPathAndArguments(const std::string& toolPath, const std::vector<std::string>& arguments)
{
    if (!HvLSIsPlainFileAtPath(toolPath))
        return false;
    std::error_code error;
    // The reason for a failed start stays in the local error; the caller learns only false.
    return platform::launch::spawnDetached(toolPath, arguments, error).has_value();
}

bool launchBLT2Starter(const std::string& toolPath)
{
    return HvLSLaunchToolAtPathAndArguments(toolPath, {"-a"});
}

std::string getLang(const char* languageKey)
{
    // Both a null pointer and an empty string give "JP".
    std::string key = languageKey && *languageKey ? languageKey : "JP";
    // The unsigned char parameter keeps bytes above 127 from reaching toupper as negative values,
    // which it does not accept. "en" becomes "EN".
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
    return key;
}

namespace {

// How a model is named: a fixed name, a reflex model's number and suffix
// ("W%d%@"), a mirrorless one's number ("Y %d"), or a reflex pair ("W%d/W%ds").
enum class Naming { fixed, reflex, mirrorless, pair };
struct ModelRow {
    std::int16_t model;
    // The camera type that picks the row, within the families named by type; 0 elsewhere.
    std::int16_t type;
    Naming naming;
    std::int32_t number;
    const char* text; // the fixed name, or the reflex suffix
};
// The two families whose models are told apart by the camera type.
constexpr std::int16_t kTypedFamilies[] = {0x104, 0x406};
// Type matters only for the typed families: 0x104 with type 2 gives "W5s", and 0x406 with type
// 0x10 gives "Y 40". Model 0x103 gives "W750/W750s" whatever its type.
constexpr ModelRow kModels[] = {
    {0x101, 0, Naming::reflex, 71, ""},
    {0x102, 0, Naming::reflex, 80, ""},
    {0x103, 0, Naming::pair, 750, nullptr},
    {0x104, 1, Naming::reflex, 5, ""},
    {0x104, 2, Naming::reflex, 5, "s"},
    {0x105, 0, Naming::reflex, 90, ""},
    {0x401, 0, Naming::mirrorless, 1, nullptr},
    {0x402, 0, Naming::mirrorless, 5, nullptr},
    {0x403, 0, Naming::mirrorless, 10, nullptr},
    {0x404, 0, Naming::mirrorless, 20, nullptr},
    {0x405, 0, Naming::fixed, 0, "Q 700"},
    {0x406, 0x10, Naming::mirrorless, 40, nullptr},
    {0x406, 0x20, Naming::fixed, 0, "Y RT"},
    {0x406, 0x40, Naming::fixed, 0, "Y 10_2"},
    {0x406, 0x80, Naming::fixed, 0, "Y 20_2"},
};

} // namespace

std::string cameraModelName(std::int32_t modelCode, std::int32_t cameraType)
{
    // Only the low 16 bits take part in the match, so 0x10104 finds the rows of 0x104.
    const auto model = static_cast<std::int16_t>(modelCode);
    const auto type = static_cast<std::int16_t>(cameraType);
    const bool byType = std::find(std::begin(kTypedFamilies), std::end(kTypedFamilies), model) != std::end(kTypedFamilies);
    for (const ModelRow& row : kModels) {
        if (row.model != model || (byType && row.type != type))
            continue;
        const std::string number = std::to_string(row.number);
        switch (row.naming) {
        case Naming::fixed: return row.text;
        case Naming::reflex: return "W" + number + (row.text ? row.text : "");
        case Naming::mirrorless: return "Y " + number;
        case Naming::pair: return "W" + number + "/W" + number + "s";
        }
    }
    return "UNKNOWNCAMERA";
}

std::string cameraNameFromCameraControl(const CHvCameraControl& control)
{
    return cameraModelName(control.GetCameraModel(), control.GetCameraType());
}

ImportedSettings readSHD2File(const std::uint8_t* data, std::size_t length)
{
    CHvCameraControl control;
    control.SetState(data, length);
    ImportedSettings settings;
    // A field the state does not hold (an older version, or a state that
    // could not be read) reads as 0.
#define STATE_FIELD(version, count, width, name) \
    if (std::string(name).rfind("SHD2", 0) == 0) \
        settings.values[name] = static_cast<std::int32_t>(control.value(name).value_or(0));
#include "app/bridge/SettingsStateFields.def"
    // A flag leaves the values and becomes a boolean, so it is not listed in both maps. One that
    // the state lacks is entered as false.
    for (const char* flag : kFlagNames) {
        auto it = settings.values.find(flag);
        // The value is taken before the erase below, which invalidates the iterator.
        const bool on = it != settings.values.end() && it->second != 0;
        if (it != settings.values.end())
            settings.values.erase(it);
        settings.flags[flag] = on;
        // The subscript in the log line inserts SHD2ISOValue as 0 when the values do not hold it
        // yet.
        if (std::string_view(flag) == "SHD2ISOAuto")
            applog::toSystemLog("ISO---> " + std::to_string(settings.values["SHD2ISOValue"]));
    }
    settings.SHD2DeviceName = cameraNameFromCameraControl(control);
    // Only the low byte is logged, read from the control because the loop has already erased this
    // entry from the values.
    applog::toSystemLog(std::to_string(control.value("SHD2ISOAuto").value_or(0) & 0xFF));
    return settings;
}

} // namespace solvane::bridge
