#pragma once
// The camera's clock as a date-time capability: read and written exactly as
// the client gives it (no time zone, no computer clock), not settable while
// a movie records to the card.
#include "CHvCapDateTimeBasic.h"
#include "CHvVendorCapability.h"

// The date-time value type with the observer face the vendor frame needs.
class HvObservedDateTime : public CHvCapDateTimeBasic, public IHvIDObserver {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    uint32_t AddRef() override { return CHvCapDateTimeBasic::AddRef(); }
    uint32_t Release() override { return CHvCapDateTimeBasic::Release(); }
    void Uninitialize() override { uninitializeObservers(); }
};

class CHvCapClockDateTime : public CHvVendorCapability<HvObservedDateTime> {
public:
    CHvCapClockDateTime();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
