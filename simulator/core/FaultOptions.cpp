/*
 * Splits a "kind:number" text at its first colon and stores the number in the option that the kind
 * selects. Each kind checks its own range before it assigns, so a false return leaves the options
 * untouched. Calls on the same options add up, except that the three cancel kinds share one count
 * and one loss mode, where the last call wins.
 */
#include "simulator/core/FaultOptions.h"

#include <cerrno>
#include <cstdlib>

namespace sim {

bool parseFault(const std::string& text, FaultOptions& options)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size())
        return false;
    const std::string kind = text.substr(0, colon);
    const std::string value = text.substr(colon + 1);
    char* end = nullptr;
    // strtoull sets errno on overflow but never clears it, so an older error would otherwise
    // reject a good number.
    errno = 0;
    // Base 0 takes decimal, 0x hexadecimal and leading-zero octal: "0x10" is 16 and "010" is 8.
    const unsigned long long n = std::strtoull(value.c_str(), &end, 0);
    if (errno != 0 || !end || *end != '\0')
        return false;
    if (kind == "drop" && n > 0) {
        options.dropAfterBytes = n;
    } else if (kind == "busy" && n > 0 && n < 1000000) {
        options.busyOperations = static_cast<int>(n);
    } else if (kind == "propbusy" && n > 0 && n < 1000000) {
        options.propertyBusy = static_cast<int>(n);
    } else if (kind == "flood" && n > 0 && n <= 1000) {
        options.eventFlood = static_cast<int>(n);
    } else if (kind == "lvdrop" && n > 0 && n < 1000000) {
        options.liveViewDropAfterFrames = static_cast<int>(n);
    } else if ((kind == "cancelbusy" || kind == "cancelgone" || kind == "cancelcut") && n > 0 && n < 1000000) {
        options.cancelBusy = static_cast<int>(n);
        options.cancelLoss = kind == "cancelgone"  ? FaultOptions::CancelLoss::Information
                             : kind == "cancelcut" ? FaultOptions::CancelLoss::Data
                                                   : FaultOptions::CancelLoss::None;
    } else if (kind == "spotwbfail" && n > 0 && n < 1000000) {
        options.spotWBRefusals = static_cast<int>(n);
    } else if ((kind == "malformed" || kind == "stall") && n > 0 && n <= 0xFFFF) {
        (kind == "malformed" ? options.malformedOperation : options.stallOperation) = static_cast<std::uint16_t>(n);
    } else {
        return false;
    }
    return true;
}

} // namespace sim
