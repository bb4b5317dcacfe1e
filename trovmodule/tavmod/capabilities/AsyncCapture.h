#pragma once
// Shutter release from the client (without waiting for the image, with or
// without autofocus, and the live-view AF release) and the camera's
// readiness check. The release classes differ only in the row below, over
// one implementation.
#include <span>

#include "CHvVendorCapability.h"
#include "CHvVendorProcess.h"

struct HvCaptureRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp capture;
    const char* refusedText;
    const char* bufferFullText;
    const char* unexpectedText;
    bool refusesBulb; // needs a shutter speed other than bulb
    const char* missingShutterText;
    const char* bulbText; // logged on the configuration path only
    uint32_t blockedEvent; // sent when the start bit switches (built-in rules)
    uint32_t configuredEvent; // the same under the configured rules
    bool longExposureBlocks; // exposures over 30 s withdraw the start too
    uint32_t firstRuleId; // the rule Initialize runs first
    std::span<const uint32_t> triggers;
    std::span<const hvvendor::SiblingSpec> siblings;
    const char* ruleTraceName; // names the bits around the configured rules (null: untraced)
    bool refusedStartRuleFails; // configured start: the first refused rule ends it and is its answer
    bool sendsSpareId; // the owner's spare identifier in place of its next item's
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
    bool GetInfo(tagHvTROVCapInfo* info) override { return infoWithDescription(info); }
};

class CHvCapAFCaptureAsync : public CHvCaptureRelease {
public:
    CHvCapAFCaptureAsync();
    bool GetInfo(tagHvTROVCapInfo* info) override { return infoWithDescription(info); }
};

class CHvCapAFCapture : public CHvCaptureRelease {
public:
    CHvCapAFCapture();
    bool GetInfo(tagHvTROVCapInfo* info) override { return infoWithDescription(info); }
};

class CHvCapDeviceReady : public CHvVendorCapability<CHvVendorProcess> {
public:
    CHvCapDeviceReady();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
};
