#pragma once
// The shutter speed: the allowed speeds come from the camera with every
// read as rational codes and are shown as texts; Bulb, Time and the flash
// synchronisation speed are special codes. Whether it can be set follows
// the exposure mode and a dozen sibling states.
#include <mutex>
#include <string>
#include <vector>

#include "CHvCapEnumPackedString.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"

class CHvCapShutterSpeed : public CHvVendorCapability<CHvCapEnumPackedStringEx> {
public:
    CHvCapShutterSpeed();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    uint32_t GetValue() override { return m_ulValue; }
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
    bool readLensStatus();
    bool computePackedSize();
    bool rebuildAndReport(uint32_t valueBefore, bool eventCall);
    void reportValue(uint32_t valueBefore, bool eventCall);

    std::mutex m_listMutex;
    uint32_t m_ulValue = 0;
    uint32_t m_ulGetSet = 0;
    bool m_bWarning1 = false;
    bool m_bWarning40 = false;
    bool m_bLensStatus = false;
    uint32_t m_ulExposureTime = 0;
    CHvReadOnlyTavmod m_mode;
};
