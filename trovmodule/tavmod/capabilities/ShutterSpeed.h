#pragma once
// The shutter speed: the allowed speeds come from the camera with every
// read as rational codes and are shown as texts; Bulb, Time and the flash
// synchronisation speed are special codes. Whether it can be set follows
// the exposure mode and a dozen sibling states.
#include <string>

#include "CameraListedValue.h"

class CHvCapShutterSpeed : public CHvCameraListedValue {
public:
    CHvCapShutterSpeed();
    bool initialize() override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The camera reported a change: the list and value are read again.
    bool SetValue(uint32_t cameraValue) override;

    bool SetupEnumData();
    void SetupReadOnly();

    // "30", "2.5", "1/250" for a numerator << 16 | denominator code.
    static std::string textOfCode(uint32_t code);

private:
    struct Offered {
        bool bulb = false;
        bool time = false;
        bool flashSync = false;
    };
    bool setupEnumDataLocked();
    void addSpecials(const Offered& offered, bool byRule);
    bool bulbAndTimeAllowed();
    bool flashSyncStays();
    uint32_t flashSyncResource();
    std::optional<uint32_t> sibling(uint32_t capabilityId) { return siblingInteger(capabilityId); }
    void readWarning();
    bool rebuildAndReport(uint32_t valueBefore, bool eventCall);
    void reportValue(uint32_t valueBefore, bool eventCall);

    uint32_t m_ulGetSet = 0;
    bool m_bWarning1 = false;
    bool m_bWarning40 = false;
    uint32_t m_ulExposureTime = 0;
};
