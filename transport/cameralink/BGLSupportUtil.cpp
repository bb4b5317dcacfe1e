#include "BGLSupportUtil.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace bellgate {

namespace {

std::string xdg(const char* variable, const char* fallback)
{
    if (const char* v = std::getenv(variable); v && *v == '/')
        return v;
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + fallback;
    return {};
}

std::string programName()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("Solvane") : exe.filename().string();
}

std::string defaultsPath()
{
    const std::string folder = BGLSupportUtil::configFolder();
    return folder.empty() ? folder : folder + "/Halvo/" + programName() + "/defaults.json";
}

nlohmann::json readDefaults()
{
    std::ifstream in(defaultsPath());
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
}

std::optional<BGLSupportUtil::Guid> fromHex(const std::string& text)
{
    if (text.size() != 32)
        return std::nullopt;
    BGLSupportUtil::Guid g{};
    for (std::size_t i = 0; i < 16; ++i) {
        unsigned v = 0;
        if (std::sscanf(text.c_str() + 2 * i, "%2x", &v) != 1)
            return std::nullopt;
        g[i] = std::uint8_t(v);
    }
    return g;
}

void storeDefault(const BGLSupportUtil::Guid& g)
{
    const std::string path = defaultsPath();
    if (path.empty())
        return;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    nlohmann::json j = readDefaults();
    std::string hex;
    for (auto b : g) {
        char two[3];
        std::snprintf(two, sizeof two, "%02X", b);
        hex += two;
    }
    j["guid"] = hex;
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump(2);
        if (!out)
            return;
    }
    ::chmod(tmp.c_str(), 0600);
    std::filesystem::rename(tmp, path);
}

} // namespace

std::string BGLSupportUtil::configFolder() { return xdg("XDG_CONFIG_HOME", "/.config"); }
std::string BGLSupportUtil::dataFolder() { return xdg("XDG_DATA_HOME", "/.local/share"); }

BGLSupportUtil::Guid BGLSupportUtil::getGuid()
{
    const std::string folder = configFolder();
    if (!folder.empty()) {
        std::ifstream in(folder + "/Halvo/ptpitcp.guid", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() == 16) {
            Guid g;
            std::copy(bytes.begin(), bytes.end(), g.begin());
            return g;
        }
    }
    const nlohmann::json defaults = readDefaults();
    if (auto it = defaults.find("guid"); it != defaults.end() && it->is_string())
        if (auto g = fromHex(it->get<std::string>()))
            return *g;
    std::random_device random;
    Guid g;
    for (auto& b : g)
        b = std::uint8_t(random());
    g[6] = std::uint8_t((g[6] & 0x0F) | 0x40); // version 4
    g[8] = std::uint8_t((g[8] & 0x3F) | 0x80); // RFC 4122 variant
    storeDefault(g);
    return g;
}

void BGLSupportUtil::setGuidStringTo(char* buffer)
{
    const Guid g = getGuid();
    std::snprintf(buffer, 39, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g[3], g[2],
                  g[1], g[0], g[5], g[4], g[7], g[6], g[8], g[9], g[10], g[11], g[12], g[13], g[14], g[15]);
}

} // namespace bellgate
