#include "platform/sysinfo/Hardware.h"

#include "platform/sysinfo/SystemInfo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace platform::sysinfo {

namespace {

namespace fs = std::filesystem;

std::string firstLine(const fs::path& file)
{
    const auto text = readSourceFile(file);
    if (!text)
        return {};
    std::string line = text->substr(0, text->find('\n'));
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    return line;
}

std::optional<unsigned> number(std::string_view text, int base = 10)
{
    if (base == 16 && text.starts_with("0x"))
        text.remove_prefix(2);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Entries of a sysfs folder, sorted by name; nullopt when it cannot be
// listed. A class folder the kernel has not made means no such devices.
std::optional<std::vector<fs::path>> entries(const fs::path& folder)
{
    std::vector<fs::path> out;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        out.push_back(it->path());
    if (error == std::errc::no_such_file_or_directory && out.empty())
        return out;
    if (error)
        return std::nullopt;
    std::sort(out.begin(), out.end());
    return out;
}

// Wi-Fi shares link type 1 with Ethernet; its wireless folders tell it apart.
bool wireless(const fs::path& interfaceFolder)
{
    std::error_code error;
    return fs::exists(interfaceFolder / "wireless", error) || fs::exists(interfaceFolder / "phy80211", error);
}

bool plainText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

} // namespace

std::optional<std::array<std::uint8_t, 6>> parseHardwareAddress(std::string_view text)
{
    if (text.size() != 17)
        return std::nullopt;
    std::array<std::uint8_t, 6> out{};
    for (std::size_t i = 0; i < 6; ++i) {
        if (i > 0 && text[3 * i - 1] != ':')
            return std::nullopt;
        const auto byte = number(text.substr(3 * i, 2), 16);
        if (!byte)
            return std::nullopt;
        out[i] = static_cast<std::uint8_t>(*byte);
    }
    return out;
}

std::optional<std::vector<NetworkInterface>> networkInterfaces(const fs::path& classNet)
{
    const auto folders = entries(classNet);
    if (!folders)
        return std::nullopt;
    std::vector<NetworkInterface> out;
    for (const fs::path& folder : *folders) {
        NetworkInterface item;
        item.name = folder.filename().string();
        const auto type = number(firstLine(folder / "type"));
        const auto index = number(firstLine(folder / "ifindex"));
        const auto address = parseHardwareAddress(firstLine(folder / "address"));
        if (!type || !index || !address || *type == 772) // 772: loopback
            continue;
        item.index = *index;
        item.ethernet = *type == 1 && !wireless(folder);
        item.address = *address;
        out.push_back(std::move(item));
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    return out;
}

std::optional<std::vector<std::string>> displayAdapters(const fs::path& pciDevices)
{
    const auto devices = entries(pciDevices);
    if (!devices)
        return std::nullopt;
    std::vector<std::string> out;
    for (const fs::path& device : *devices) {
        const std::string deviceClass = firstLine(device / "class");
        if (!deviceClass.starts_with("0x03"))
            continue;
        const std::string vendor = firstLine(device / "vendor");
        const std::string product = firstLine(device / "device");
        if (!vendor.starts_with("0x") || !product.starts_with("0x") || !number(vendor, 16) || !number(product, 16))
            continue;
        std::error_code error;
        std::string driver = fs::read_symlink(device / "driver", error).filename().string();
        if (error || driver.empty() || !plainText(driver))
            driver = "PCI display";
        out.push_back(driver + " [" + vendor.substr(2) + ":" + product.substr(2) + "]");
    }
    return out;
}

std::optional<std::vector<Screen>> screens(const fs::path& classDrm)
{
    const auto connectors = entries(classDrm);
    if (!connectors)
        return std::nullopt;
    std::vector<Screen> out;
    for (const fs::path& connector : *connectors) {
        // Connectors are named card<N>-<output>; the cards themselves have no status.
        if (connector.filename().string().find('-') == std::string::npos)
            continue;
        if (firstLine(connector / "status") != "connected")
            continue;
        const std::string mode = firstLine(connector / "modes");
        const auto x = mode.find('x');
        if (x == std::string::npos)
            continue;
        std::string_view height(mode);
        height = height.substr(x + 1);
        height = height.substr(0, std::min(height.size(), height.find_first_not_of("0123456789")));
        const auto w = number(std::string_view(mode).substr(0, x));
        const auto h = number(height);
        if (!w || !h || *w == 0 || *h == 0)
            continue;
        out.push_back({static_cast<std::int64_t>(*w), static_cast<std::int64_t>(*h)});
    }
    return out;
}

std::optional<std::string> machineId(const fs::path& file)
{
    const std::string id = firstLine(file);
    if (id.size() != 32 || !std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return id;
}

std::optional<UserLocale> parseLocale(std::string_view text)
{
    text = text.substr(0, std::min(text.find('.'), text.find('@')));
    if (text.empty() || text == "C" || text == "POSIX" || !plainText(text))
        return std::nullopt;
    UserLocale locale;
    const auto underscore = text.find('_');
    locale.language = std::string(text.substr(0, underscore));
    if (underscore != std::string_view::npos)
        locale.region = std::string(text.substr(underscore + 1));
    if (locale.language.empty())
        return std::nullopt;
    return locale;
}

std::optional<UserLocale> userLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return parseLocale(value);
    }
    return std::nullopt;
}

std::vector<std::string> preferredLanguages()
{
    std::vector<std::string> out;
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            if (const auto entry = parseLocale(rest.substr(0, colon)))
                out.push_back(entry->region.empty() ? entry->language : entry->language + "-" + entry->region);
            if (colon == std::string_view::npos)
                break;
            rest.remove_prefix(colon + 1);
        }
    }
    if (out.empty())
        if (const auto locale = userLocale())
            out.push_back(locale->region.empty() ? locale->language : locale->language + "-" + locale->region);
    return out;
}

} // namespace platform::sysinfo
