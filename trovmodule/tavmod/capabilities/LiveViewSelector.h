#pragma once
// Photo or movie live view. Many capabilities observe it, since it decides
// whether the camera works in photo or movie mode. The camera is read when
// the list is set up (Initialize, a refresh through the value interface's
// set, a change of the live-view status); a get answers that reading.
#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

class CHvCapLiveViewSelector : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapLiveViewSelector();
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    uint32_t GetValue() override { return m_ulValue; }
    // The camera changed the selector: the value given is ignored, the camera re-read.
    bool SetValue(uint32_t ignored) override;

    // Rebuilds the list {photo, movie} and reads the camera's selector.
    virtual bool SetupEnumData();

private:
    bool bindBuiltIn(IHvCapabilityManager* manager);
    void settableRule();

    uint32_t m_ulValue = 0;
};
