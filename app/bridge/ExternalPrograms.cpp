#include "app/bridge/ExternalPrograms.h"

#include "app/bridge/TrovNotifications.h"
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
    if (path.empty() || path.front() != '/')
        return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool HvLSLaunchToolAtPathAndArguments(const std::string& toolPath, const std::vector<std::string>& arguments)
{
    if (!HvLSIsPlainFileAtPath(toolPath))
        return false;
    std::error_code error;
    return platform::launch::spawnDetached(toolPath, arguments, error).has_value();
}

bool launchBLT2Starter(const std::string& toolPath)
{
    return HvLSLaunchToolAtPathAndArguments(toolPath, {"-a"});
}

bool sendItemToImageBrowser(const std::string& programPath, const std::string& filePath)
{
    if (filePath.empty() || filePath.front() != '/')
        return false;
    return HvLSLaunchToolAtPathAndArguments(programPath, {filePath});
}

std::string getLang(const char* languageKey)
{
    std::string key = languageKey && *languageKey ? languageKey : "JP";
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
    return key;
}

std::string cameraNameFromCameraControl(const CHvCameraControl&)
{
    // No model table is shipped: every settings state names an unknown camera.
    return "UNKNOWNCAMERA";
}

ImportedSettings loadSHD2File(const std::uint8_t* data, std::size_t length)
{
    CHvCameraControl control;
    control.SetState(data, length);
    ImportedSettings settings;
#define STATE_FIELD(version, count, width, name) \
    if (std::string(name).rfind("SHD2", 0) == 0) \
        if (auto v = control.value(name)) \
            settings.values[name] = static_cast<std::int32_t>(*v);
#include "app/bridge/SettingsStateFields.def"
    for (const char* flag : kFlagNames) {
        auto it = settings.values.find(flag);
        if (it != settings.values.end()) {
            settings.flags[flag] = it->second != 0;
            settings.values.erase(it);
        }
    }
    settings.SHD2DeviceName = cameraNameFromCameraControl(control);
    auto posted = std::make_shared<const ImportedSettings>(settings);
    platform::RunLoop::main().post([posted] {
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::loadSHD2FileNotif), nullptr, {{kDataKey, posted}});
    });
    return settings;
}

} // namespace solvane::bridge
