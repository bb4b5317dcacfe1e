#pragma once
// Moves the camera's AF area to a point, in the camera's own coordinates.
// Every set moves it once, also to the same point; there is nothing to get.
#include "CHvCapPoint.h"
#include "CHvConfiguredCapability.h"

class CHvCapContrastAFArea : public CHvConfiguredCapability<CHvCapPoint> {
public:
    CHvCapContrastAFArea();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
};
