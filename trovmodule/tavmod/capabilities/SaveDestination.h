#pragma once
// Where captured images go and what the camera's card allows: the save
// destination, release without card, the movie-recording state and its
// prohibition report.
#include "CHvCapBoolean.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvVendorCapability.h"

class CHvCapSaveMedia : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapSaveMedia();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The class never updates its default.
    uint32_t GetDefaultValue() override { return 0; }
};

class CHvCapShootNoCard : public CHvVendorCapability<CHvCapBoolean> {
public:
    CHvCapShootNoCard();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The camera's value: 0 allows the release without card.
    bool SetValue(uint32_t cameraValue) override;
};

class CHvCapMovRecInCardStatus : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapMovRecInCardStatus();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    // The state is the last one written or reported; the camera is not asked.
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    bool SetValue(uint32_t cameraValue) override;
};

class CHvCapMovRecInCardProhibit : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapMovRecInCardProhibit();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool m_bInitialising = false;
};
