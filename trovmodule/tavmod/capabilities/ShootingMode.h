#pragma once
// The release mode: its allowed values always come from the configuration
// (standard, live-view and custom lists); the value lives in one of three
// camera properties chosen by the camera's state, and whether it can be
// written follows up to seven siblings chosen per model.
#include <vector>

#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

class CHvCapShootingMode : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapShootingMode();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    uint32_t GetValue() override;
    // The camera reported a change: list, value and operations are read again.
    bool SetValue(uint32_t cameraValue) override;

    bool SetupEnumData();
    bool SetupReadOnly();

private:
    bool liveViewCase();
    // Appends a configured list (kind 6); false when the key gives none.
    bool appendConfigured(uint32_t key, bool standard);
    // Selects the value, else the fallback value; with neither listed the
    // index names no entry.
    void select(uint32_t value, uint32_t fallback);
    DevCommand standardRecord() const;

    bool m_bCustomPosition = false;
    bool m_bStandardList = false;
    uint32_t m_ulConfigMax = 0;
    uint32_t m_ulConfigMin = 0;
    uint32_t m_ulConfigDefault = 0;
    uint32_t m_ulValue = 0xFFFFFFFF;
};
