#include "TrovModelConfig.h"

#include <atomic>
#include <string>

namespace {

std::atomic<HvTROVRangeValueProc> g_rangeValue{nullptr};
std::atomic<HvTROVModelCapListProc> g_capabilityList{nullptr};
std::atomic<HvTROVConnectedCameraProc> g_connectedCamera{nullptr};
std::atomic<HvTROVModelVariantProc> g_modelVariant{nullptr};

struct SectionRow {
    int32_t modelBit;
    TrovConfigSection section;
};

constexpr SectionRow kSections[] = {
    {1, {"Type23", "common"}},     {2, {"Type23", "common"}},     {4, {"Type23", "common"}},
    {8, {"Type24", "common"}},     {16, {"Type24", "common"}},    {32, {"Type24", "common"}},
    {128, {"Type25", "common"}},   {256, {"Type26", "common"}},   {512, {"Type27", "common"}},
    {1024, {"Type28", "common"}},  {2048, {"Type29", "M7307"}},   {4096, {"Type29", "M7306"}},
    {16384, {"Type31", "common"}},
};

} // namespace

TrovConfigSection configSectionForModelBit(int32_t modelBit)
{
    for (const SectionRow& row : kSections) {
        if (row.modelBit == modelBit) {
            return row.section;
        }
    }
    return {"Default", "common"};
}

std::unique_ptr<RangeValueResult> QueryModelConfigValues(int32_t modelBit, uint32_t capId)
{
    HvTROVRangeValueProc callback = g_rangeValue.load();
    if (callback == nullptr) {
        return nullptr;
    }
    TrovConfigSection choice = configSectionForModelBit(modelBit);
    std::string section = choice.section;
    std::string subSection = choice.subSection;
    return std::unique_ptr<RangeValueResult>(callback(section.c_str(), subSection.c_str(), capId));
}

void NotifyConnectedCamera(uint32_t sourceId, const char* modelName, const char* firmwareVersion)
{
    if (HvTROVConnectedCameraProc callback = g_connectedCamera.load()) {
        callback(sourceId, modelName != nullptr ? modelName : "", firmwareVersion != nullptr ? firmwareVersion : "");
    }
}

uint64_t QueryModelVariant()
{
    HvTROVModelVariantProc callback = g_modelVariant.load();
    return callback != nullptr ? callback() : 0;
}

const std::vector<TrovCapabilityEntry>* GetModelCapabilityList()
{
    HvTROVModelCapListProc callback = g_capabilityList.load();
    return callback != nullptr ? static_cast<const std::vector<TrovCapabilityEntry>*>(callback()) : nullptr;
}

void setRangeValueCallback(HvTROVRangeValueProc callback)
{
    g_rangeValue.store(callback);
}

void setModelCallbacks(HvTROVModelCapListProc capabilityList, HvTROVConnectedCameraProc connectedCamera,
                       HvTROVModelVariantProc modelVariant)
{
    g_capabilityList.store(capabilityList);
    g_connectedCamera.store(connectedCamera);
    g_modelVariant.store(modelVariant);
}
