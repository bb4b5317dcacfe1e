/*
 * Supplies the identifier a host presents over PTP-IP, as bytes or as text, and the paths of the
 * configuration and data folders. The identifier is looked up in the system-wide file, then in the
 * user default, and is generated and stored only when neither holds 16 bytes.
 */
#include "BGLSupportUtil.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/defaults/Defaults.h"
#include "platform/folders/Folders.h"

namespace bellgate {

std::string BGLSupportUtil::configFolder() { return platform::folders::configHome().string(); }
std::string BGLSupportUtil::dataFolder() { return platform::folders::dataHome().string(); }

BGLSupportUtil::Guid BGLSupportUtil::getGuid()
{
    // One identifier for the whole computer, provisioned for all its users.
    const std::filesystem::path folder = platform::folders::systemPreferencesFolder();
    if (!folder.empty()) {
        std::ifstream in(folder / "ptpitcp.guid", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file of any other size, or one that cannot be opened and so reads as empty, is passed
        // over and the user default decides.
        if (bytes.size() == 16) {
            Guid g;
            std::copy(bytes.begin(), bytes.end(), g.begin());
            return g;
        }
    }
    platform::Defaults& defaults = platform::Defaults::standard();
    if (auto stored = defaults.dataValue("guid"); stored && stored->size() == 16) {
        Guid g;
        std::copy(stored->begin(), stored->end(), g.begin());
        return g;
    }
    std::random_device random;
    Guid g;
    for (auto& b : g)
        b = std::uint8_t(random());
    g[6] = std::uint8_t((g[6] & 0x0F) | 0x40); // version 4
    g[8] = std::uint8_t((g[8] & 0x3F) | 0x80); // RFC 4122 variant
    // Stored before it is returned, so the next call finds it and the host keeps one identity.
    defaults.setData("guid", g);
    return g;
}

void BGLSupportUtil::setGuidStringTo(char* buffer)
{
    const Guid g = getGuid();
    // The first three groups print with their bytes reversed: g[0..3] = 78 56 34 12 gives
    // 12345678. 32 digits, 4 hyphens, 2 braces and the terminator make 39.
    std::snprintf(buffer, 39, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g[3], g[2],
                  g[1], g[0], g[5], g[4], g[7], g[6], g[8], g[9], g[10], g[11], g[12], g[13], g[14], g[15]);
}

} // namespace bellgate
