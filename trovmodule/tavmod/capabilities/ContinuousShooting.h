#pragma once
// What bounds a burst: the number of frames, kept below a limit of its
// own, and the camera's shooting limit, a range from the configuration that
// follows the image quality.
#include "CHvCapRange.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvVendorCapability.h"

class CHvCapContinuousShootingNum : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapContinuousShootingNum();
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    uint32_t m_ulUpperLimit = 0xFFFF;
};

class CHvCapShootingLimit : public CHvVendorCapability<CHvCapRange> {
public:
    CHvCapShootingLimit();
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    // A value given as an integer: stored and told, not written.
    bool SetDeviceValue(uint32_t value) override;

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    // The configured bounds and default into a record for the camera; false
    // (kind 6) without a usable range.
    bool prepare(DevCommand& command, const char* method, uint32_t place);
    bool reread(bool eventCall);

    int32_t m_lValue = 0;
};
