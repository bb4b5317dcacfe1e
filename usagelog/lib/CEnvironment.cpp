#include "CEnvironment.h"

#include "CFileIO.h"
#include "UlixTypes.h"

#include "platform/crypto/Crypto.h"
#include "platform/sysinfo/Hardware.h"
#include "platform/sysinfo/SystemInfo.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

namespace {

namespace sys = platform::sysinfo;

enum Kind { kOsNameVersion = 1, kOsVersion, kRegion, kLanguage, kMacAddress, kProcessor, kGpu, kMemory, kScreen, kPlatformId, kRandom };

std::optional<std::vector<std::array<std::uint8_t, 6>>> orderedAddresses(const std::filesystem::path& classNet)
{
    auto interfaces = sys::networkInterfaces(classNet);
    if (!interfaces)
        return std::nullopt;
    return CEnvironment::OrderMacAddresses(std::move(*interfaces));
}

std::optional<std::vector<CEnvironment::Resolution>> orderedScreens(const std::filesystem::path& classDrm)
{
    const auto screens = sys::screens(classDrm);
    if (!screens)
        return std::nullopt;
    std::vector<CEnvironment::Resolution> out;
    for (const auto& s : *screens)
        out.push_back({s.width, s.height});
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        const auto areaA = a.width * a.height, areaB = b.width * b.height;
        return areaA != areaB ? areaA > areaB : a.width > b.width;
    });
    return out;
}

// A fixed-size entry of a list.
int binaryEntry(int* index, int* size, void* destination, int lastIndex, const void* value, int width)
{
    if (!size) {
        *index = lastIndex;
        return 0;
    }
    if (*index > lastIndex)
        return kUlixBadIndex;
    if (!destination) {
        *size = width;
        return 0;
    }
    if (*size < width)
        return kUlixOutOfRange;
    std::memcpy(destination, value, static_cast<std::size_t>(width));
    return 0;
}

int textKind(int kind, int* index, int* size, void* destination)
{
    std::optional<std::string> text;
    int missing = 323;
    switch (kind) {
    case kOsNameVersion:
    case kOsVersion: {
        const auto release = sys::osRelease();
        if (!release || (release->versionId.empty() && release->version.empty()))
            return 323;
        const std::string& version = release->versionId.empty() ? release->version : release->versionId;
        if (kind == kOsVersion) {
            text = version;
        } else {
            if (release->name.empty())
                return 324;
            text = release->name + " " + version;
        }
        break;
    }
    case kRegion: {
        const auto locale = sys::userLocale();
        if (!locale || locale->region.empty())
            return 323;
        text = locale->region;
        break;
    }
    case kLanguage: {
        const auto languages = sys::preferredLanguages();
        if (languages.empty() || languages.front().empty())
            return 323;
        text = languages.front();
        break;
    }
    case kProcessor: {
        const auto cpu = sys::processor();
        if (!cpu)
            return 323;
        if (cpu->model.empty())
            return 325;
        text = cpu->model;
        break;
    }
    case kMemory: {
        const auto memory = sys::memory();
        if (!memory || memory->totalBytes == 0)
            return 323;
        text = std::to_string(memory->totalBytes);
        missing = 324;
        break;
    }
    case kPlatformId:
        text = sys::machineId();
        if (!text)
            return 323;
        break;
    default: return kUlixNoRecord;
    }
    if (text->empty())
        return missing;
    return CEnvironment::UpdateIndexOrSizeOrValueFromMaxIndexOrNSString(index, size, destination, 0, &*text);
}

int randomKind(int* index, int* size, void* destination)
{
    if (!size)
        return kUlixNoArg374;
    if (*index != 0)
        return kUlixBadIndex;
    if (!destination)
        return kUlixNoArg375;
    if (*size < 0)
        return kUlixOutOfRange;
    return platform::crypto::randomBytes({static_cast<std::uint8_t*>(destination), static_cast<std::size_t>(*size)}) ? 0 : 323;
}

} // namespace

std::vector<std::array<std::uint8_t, 6>> CEnvironment::OrderMacAddresses(
    std::vector<platform::sysinfo::NetworkInterface> interfaces)
{
    std::vector<std::array<std::uint8_t, 6>> out;
    auto extract = [&](auto matches) {
        const auto found = std::find_if(interfaces.begin(), interfaces.end(), matches);
        if (found == interfaces.end())
            return false;
        out.push_back(found->address);
        interfaces.erase(found);
        return true;
    };
    for (const char* name : {"en0", "en1", "en2"})
        extract([name](const auto& i) { return i.name == name; });
    for (int n = 0; n < 5 && extract([](const auto& i) { return i.ethernet; }); ++n) {
    }
    for (const auto& i : interfaces)
        out.push_back(i.address);
    return out;
}

int CEnvironment::UpdateSizeOrValueFromNSString(int* size, void* destination, const std::string* text)
{
    return CFileIO::copySizedText(size, static_cast<char*>(destination), text, 0);
}

int CEnvironment::UpdateIndexOrSizeOrValueFromMaxIndexOrNSString(int* index, int* size, void* destination,
    int lastIndex, const std::string* text)
{
    if (!size) {
        *index = lastIndex;
        return 0;
    }
    if (*index > lastIndex)
        return kUlixBadIndex;
    if (!text)
        return 361;
    return UpdateSizeOrValueFromNSString(size, destination, text);
}

void CEnvironment::GetEnvironment(int* error, int kind, int* index, int* size, void* destination)
{
    if (!error)
        return;
    *error = 0;
    if (!index || (size && *index < 0)) {
        *error = kUlixNoValue;
        return;
    }
    if (kind < kOsNameVersion || kind > kRandom) {
        *error = kUlixNoRecord;
        return;
    }
    try {
        switch (kind) {
        case kMacAddress: {
            const auto listed = orderedAddresses(roots_.classNet);
            if (!listed) {
                *error = 323;
                return;
            }
            const auto& addresses = *listed;
            const int last = static_cast<int>(addresses.size()) - 1;
            if (size && destination && *index <= last) {
                const auto& a = addresses[static_cast<std::size_t>(*index)];
                if (std::all_of(a.begin(), a.end(), [](std::uint8_t b) { return b == 0; })) {
                    *error = 352;
                    return;
                }
            }
            *error = binaryEntry(index, size, destination, last,
                size && *index <= last && *index >= 0 ? addresses[static_cast<std::size_t>(*index)].data() : nullptr, 6);
            return;
        }
        case kGpu: {
            auto listed = sys::displayAdapters(roots_.pciDevices);
            if (!listed) {
                *error = 323;
                return;
            }
            auto& names = *listed;
            std::sort(names.begin(), names.end());
            const int last = static_cast<int>(names.size()) - 1;
            if (size && *index <= last && names[static_cast<std::size_t>(*index)].empty()) {
                *error = 324;
                return;
            }
            *error = UpdateIndexOrSizeOrValueFromMaxIndexOrNSString(index, size, destination, last,
                size && *index <= last ? &names[static_cast<std::size_t>(*index)] : nullptr);
            return;
        }
        case kScreen: {
            const auto listed = orderedScreens(roots_.classDrm);
            // Counting the displays is the question without a size; any
            // other question reads them.
            if (!listed) {
                *error = size ? 324 : 323;
                return;
            }
            const auto& screens = *listed;
            const int last = static_cast<int>(screens.size()) - 1;
            *error = binaryEntry(index, size, destination, last,
                size && *index <= last ? &screens[static_cast<std::size_t>(*index)] : nullptr, 16);
            return;
        }
        case kRandom: *error = randomKind(index, size, destination); return;
        default: *error = textKind(kind, index, size, destination); return;
        }
    } catch (...) {
        *error = kUlixException;
    }
}
