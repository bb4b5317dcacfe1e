#pragma once
// The microphone mode of movie recording; its rules come from the model
// configuration on every model.
#include "CHvCapUnsignedInteger.h"
#include "CHvVendorCapability.h"

class CHvCapMovieRecMicrophone : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapMovieRecMicrophone();
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    // The camera's report: stored, told, and the configured rules re-run.
    bool SetValue(uint32_t cameraValue) override;

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
