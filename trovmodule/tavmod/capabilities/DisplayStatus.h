#pragma once
// The camera's display: its level angle (read only, decoded from a packed
// camera value), the forced monitor-off state (written as a camera command)
// and the live-view view mode (the camera's list). The model layer gives
// all three their operations on every model.
#include "CHvCapFloat.h"
#include "CHvCodeList.h"

class CHvCapAngleLevel : public CHvVendorCapability<CHvCapFloat> {
public:
    CHvCapAngleLevel();
    bool initialize() override;
    // Every get reads the camera.
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }

    // The packed camera value: the whole part (signed) in the upper half,
    // the digits after the point in the lower; all bits set is no reading.
    static double decode(uint32_t packed);
};

// The model layer's list, else 0 and 1; an unknown code reads as 0.
class CHvCapChangeMonitorOffStatus : public CHvRowCodeList {
public:
    CHvCapChangeMonitorOffStatus();
    bool initialize() override;
    bool SetupEnumData() override;
    // Ignores its argument: reads the camera again; a new value is told.
    bool SetValue(uint32_t ignored) override;
    bool WriteValue(IHvUnknown** task) override;
};

class CHvCapViewmode : public CHvConfiguredCameraList {
public:
    CHvCapViewmode();

protected:
    // Only a rule that changes the list reads the camera again.
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override
    {
        return configuredRefresh(capabilityId, eventCall, false, true);
    }
};
