#pragma once
// Starts and stops the motor zoom of a power-zoom lens, in a direction and
// at a speed; the model layer's entry drives it on every model, and only a
// lens that reports a power zoom keeps the set. The record the client last
// gave is kept; nothing is read back from the camera.
#include "Termination.h"

// The client's record (data type 19), in this order.
struct HvPowerZoomRecord {
    uint32_t drive; // 0 stop, 1 start
    uint32_t direction; // 1 wide, 2 tele
    uint32_t speed;
};

class CHvCapPowerZoomDrive : public CHvVendorCapability<CHvCapGenericCommand> {
public:
    CHvCapPowerZoomDrive();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    // Keeps the drive record given; no record keeps the last one.
    bool SetValue(const void* value) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    // The lens information: a lens without bit 0x4000 has no power zoom.
    bool readLensType();

    HvPowerZoomRecord m_drive {};
    uint32_t m_ulLensInfo = 0;
};
