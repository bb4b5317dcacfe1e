#pragma once
// The mounted lens's focal length in whole millimetres: a range from the
// shortest to the longest focal length, one step per millimetre, read when
// the lens or the aperture changes. Never settable.
#include "CHvCapRange.h"
#include "CHvVendorCapability.h"

class CHvCapFocalLength : public CHvVendorCapability<CHvCapRange> {
public:
    CHvCapFocalLength();
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    // A camera report: read again and tell the watchers of a new length.
    bool SetDeviceValue(uint32_t) override;

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    // Reads; a new length is told with `eventCall` (and event 6 when the
    // client is to hear of it).
    bool refresh(bool eventCall, bool tellClient);

    int32_t m_lMillimetres = 0;
};
