#pragma once
// Shutter release without waiting for the image (with or without
// autofocus) and the camera's readiness check. The two release classes
// differ only in the row below, over one implementation.
#include <span>

#include "CHvVendorCapability.h"
#include "CHvVendorProcess.h"

struct HvCaptureRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp capture;
    const char* refusedText;
    const char* bufferFullText;
    const char* unexpectedText;
    bool refusesBulb;             // needs a shutter speed other than bulb
    uint32_t blockedEvent;        // sent when the start bit switches
    uint32_t firstRuleId;         // the rule Initialize runs first
    std::span<const uint32_t> triggers;
};

class CHvCaptureRelease : public CHvVendorCapability<CHvVendorProcess> {
public:
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

protected:
    explicit CHvCaptureRelease(const HvCaptureRow& row);

private:
    bool blocked();

    const HvCaptureRow& m_capture;
};

class CHvCapCaptureAsync : public CHvCaptureRelease {
public:
    CHvCapCaptureAsync();
};

class CHvCapAFCaptureAsync : public CHvCaptureRelease {
public:
    CHvCapAFCaptureAsync();
};

class CHvCapDeviceReady : public CHvVendorCapability<CHvVendorProcess> {
public:
    CHvCapDeviceReady();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
};
