#pragma once
// The external flash unit's status (read only) and compensation (held, never
// written to the camera) and the built-in flash's compensation, whose step
// follows the exposure-step setting and whose set follows the camera state.
// Compensations are EV here and sixths of an EV in the camera.
#include "CHvCapUnsignedInteger.h"
#include "ExposureComp.h"

class CHvCapExternalFlashStatus : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapExternalFlashStatus();
    bool initialize() override;
    // Ignores its argument: reads the camera again and tells the watchers.
    bool SetValue(uint32_t ignored) override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
};

// A compensation read from the camera and kept inside its bounds.
class CHvFlashComp : public CHvEvRange {
protected:
    using CHvEvRange::CHvEvRange;
    bool readClamped(HvVendorLinks::FacadeOp read, const char* failureText, uint32_t place);
    // The bounds of the model layer's range record; false without one.
    bool configuredBounds(int32_t* stepsPerEv, double* defaultValue);
    // The end of an update or refresh: the watchers hear of a new code
    // (with the caller's flag); a caller that asks for events gets 4 for a
    // new layout or for new operations and code, 267 for new operations, 6
    // for a new code.
    bool tellUpdate(int32_t codeBefore, int32_t eventCall, bool operationsChanged, bool layoutChanged);
};

// Never written to the camera, so never offered for a set.
class CHvCapExternalFlashComp : public CHvFlashComp {
public:
    CHvCapExternalFlashComp();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    // Saved settings are not restored into it.
    bool LoadData(const uint8_t*, uint32_t) override { return true; }
    // A camera code reported by a sibling, taken without bounds.
    bool SetDeviceValue(uint32_t cameraValue) override;

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};

class CHvCapInternalFlashComp : public CHvFlashComp {
public:
    CHvCapInternalFlashComp();
    bool initialize() override;
    // A get reads the camera and follows its state (event 4).
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    // Ignores its argument: reads the camera again and tells what changed.
    bool SetDeviceValue(uint32_t ignored) override;

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool initializeBuiltIn(IHvCapabilityManager* manager);
    bool initializeConfigured(IHvCapabilityManager* manager);
    bool takeRange();
    // The set bit from the camera state; true when the operations changed.
    bool refreshOperations();
    bool builtInBlocksSet();
    // The configured interval capability's steps per EV (configuration path).
    bool applyConfiguredInterval();
    uint32_t intervalId() const;
};
