#include "ModelNameToModelBit.h"

#include <initializer_list>

namespace {

struct NamedModel {
    std::initializer_list<std::string_view> names;
    uint32_t bit;
};

// Models whose bit depends on the firmware variant: base, "FU1", "FU2".
struct VariantModel {
    std::initializer_list<std::string_view> names;
    uint32_t bits[3];
};

const VariantModel kVariantModels[] = {
    {{"Y 20", "y 20"}, {1, 2, 4}},
    {{"Y 10", "y 10"}, {8, 16, 32}},
};

const NamedModel kNamedModels[] = {
    {{"Y 5", "Y5", "y 5", "y5"}, 128},
    {{"W71", "W 71", "w71", "w 71"}, 256},
    {{"W80", "W 80", "w80", "w 80"}, 512},
    {{"Y 1", "Y1", "y 1", "y1"}, 1024},
    {{"Y 10_2", "Y10_2", "y 10_2", "y10_2"}, 2048},
    {{"Y 20_2", "Y20_2", "y 20_2", "y20_2"}, 4096},
    {{"M7304", "Y 40", "Y40", "y 40", "y40"}, 8192},
    {{"M7305", "Y RT", "Y rt", "y rt"}, 16384},
};

bool listed(std::initializer_list<std::string_view> names, std::string_view name)
{
    for (std::string_view candidate : names)
        if (candidate == name)
            return true;
    return false;
}

} // namespace

uint32_t ModelNameToModelBit(std::string_view modelName, std::string_view version)
{
    for (const VariantModel& model : kVariantModels)
        if (listed(model.names, modelName))
            return version == "FU1" ? model.bits[1] : version == "FU2" ? model.bits[2] : model.bits[0];
    for (const NamedModel& model : kNamedModels)
        if (listed(model.names, modelName))
            return model.bit;
    return kModelBitUnknown;
}

void ModelNameToModelBit(std::string_view modelName, std::string_view version, uint32_t& modelBit)
{
    modelBit = ModelNameToModelBit(modelName, version);
}
