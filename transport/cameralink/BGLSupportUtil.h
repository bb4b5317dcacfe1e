#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "BellgateExport.h"

namespace bellgate {

class SLV_BELLGATE_API BGLSupportUtil {
public:
    using Guid = std::array<std::uint8_t, 16>;

    // The host's PTP-IP identifier: the system-wide file "ptpitcp.guid" in the
    // maker's folder of all users' preferences (read only) when it holds 16
    // bytes, else the "guid" user default, else a
    // new random identifier that is stored as that default. Read afresh each call.
    static Guid getGuid();
    // "{...}" text of the identifier; buffer of at least 39 bytes.
    static void setGuidStringTo(char* buffer);
    static bool isHighSierraOrLater() { return true; }

    static std::string configFolder();
    static std::string dataFolder();
};

} // namespace bellgate
