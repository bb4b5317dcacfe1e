#include "CHVTrovConfigFileReadWrite.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CHVTrovConfigFileReadWrite reader;
    reader.xml_Parser(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reader.models().empty())
        reader.setConnectedCameraName(reader.models().front().name, reader.models().front().version);
    return 0;
}
