// The configuration reader on any text; the model it yields is selected and
// its records drive one value conversion each way.

#include <cstddef>
#include <cstdint>
#include <string>

#include "DcConfig.h"
#include "DcPropConvert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ClearDcModelConfigs();
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    ParseConfigFile(text);
    const auto& list = DcModelConfigList();
    if (!list.empty() && SelectDcModelConfig(list.front()->ulCameraModel, list.front()->chModelName.c_str(),
                                             nullptr, 0, false)) {
        const uint16_t selector = static_cast<uint16_t>(size % 320);
        DcPropData prop{};
        prop.usPropSel = selector;
        MakeDCPropData(data, size, prop, list.front()->ulCameraModel);
        MakeDCPropData4ByteCode(data, size, prop, list.front()->ulCameraModel);
        uint8_t out[1024];
        MakePTPPropData(prop, out, sizeof out, list.front()->ulCameraModel);
    }
    ClearDcModelConfigs();
    return 0;
}
