/*
 * Feeds each fuzzer input as text to the three system information parsers and ignores their
 * results; only a crash or sanitizer report counts.
 */
#include "platform/sysinfo/SystemInfo.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto release = platform::sysinfo::parseOsRelease(text))
        (void)release->nameAndVersion();
    (void)platform::sysinfo::parseCpuInfo(text);
    (void)platform::sysinfo::parseMemInfo(text);
    return 0;
}
