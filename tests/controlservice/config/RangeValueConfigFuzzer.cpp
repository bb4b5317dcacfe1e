/*
 * Feeds arbitrary bytes to the config parser, ignores its result because malformed text is
 * expected, and looks up whatever entries it kept by their own names and id.
 */
#include "CHVConfigFileReadWrite.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CHVConfigFileReadWrite config;
    config.ParseText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const RangeValueSection& section : config.sections())
        for (const RangeValueEntry& entry : section.entries)
            (void)config.FindCapabilityValues(section.modelName.c_str(), section.versionName.c_str(),
                                              entry.capabilityId);
    return 0;
}
