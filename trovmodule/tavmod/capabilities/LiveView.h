#pragma once
// Remote live view: its switch and combined state, the camera's live-view
// prohibit conditions and its information-display error.
#include "CHvCapBoolean.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvVendorCapability.h"

class CHvCapLiveViewStatus : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapLiveViewStatus();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    // A refresh request: the given value is ignored and the camera re-read.
    bool SetValue(uint32_t cameraValue) override;

private:
    bool setCompression();

    bool m_bFirstRead = false;
};

class CHvCapLiveViewProhibit : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapLiveViewProhibit();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
};

class CHvCapInfoDisplayErrStatus : public CHvVendorCapability<CHvCapBoolean> {
public:
    CHvCapInfoDisplayErrStatus();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
};
