#pragma once
// Module-wide configuration queries that the capability classes and the
// device-control facade use; answered through the callbacks that the
// control-service layer registers with the entry points.
#include <cstdint>
#include <memory>
#include <vector>

#include "HvTROVSdk.h"
#include "TrovCapabilityEntry.h"

// The answer of a range-value lookup; the caller owns it, the value data it
// points to belong to the configuration.
struct RangeValueResult {
    int32_t kind = 0;
    const void* values = nullptr;
    const void* defaultValue = nullptr;
};

// The callbacks are the boundary header's procedure types. The range-value
// callback allocates its result with new; the module frees it with delete.
// The capability-list callback answers a const std::vector<TrovCapabilityEntry>*.

std::unique_ptr<RangeValueResult> QueryModelConfigValues(int32_t modelBit, uint32_t capId);
void NotifyConnectedCamera(uint32_t sourceId, const char* modelName, const char* firmwareVersion);
uint64_t QueryModelVariant();
// The connected model's capability entries, or null without a callback.
const std::vector<TrovCapabilityEntry>* GetModelCapabilityList();

// The section and sub-section that a model bit selects.
struct TrovConfigSection {
    const char* section;
    const char* subSection;
};
TrovConfigSection configSectionForModelBit(int32_t modelBit);

// Registration, as the entry points store the callbacks.
void setRangeValueCallback(HvTROVRangeValueProc callback);
void setModelCallbacks(HvTROVModelCapListProc capabilityList, HvTROVConnectedCameraProc connectedCamera,
                       HvTROVModelVariantProc modelVariant);
