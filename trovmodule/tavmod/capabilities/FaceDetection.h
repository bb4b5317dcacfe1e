#pragma once
// The camera's face-detection setting: a list of values from the model
// layer (a built-in list where it names none); its availability follows the
// model layer's rules on every model.
#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

class CHvCapFaceDetection : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapFaceDetection();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

    // Builds the list, then reads the camera; answers the read's result.
    bool SetupEnumData();
};
