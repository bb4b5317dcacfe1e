#pragma once
// The ISO sensitivity: ISO codes the camera lists with every read, shown
// by the name table's labels. An "Auto" entry of our own stands for the
// camera's automatic ISO where the exposure state allows it; choosing it
// switches the automatic setting instead of writing a code.
#include "CameraListedValue.h"

class CHvCapSensitivity : public CHvCameraListedValue {
public:
    static constexpr uint32_t kAuto = 41;
    static constexpr uint32_t kDefaultCode = 31;
    static constexpr uint32_t kLastNamedCode = 84;

    CHvCapSensitivity();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The camera reported a change: the list and value are read again.
    bool SetValue(uint32_t cameraValue) override;

    bool SetupEnumData();
    bool GetISOAutoSetting(bool* on);
    bool SetISOAutoSetting(uint32_t on);
    bool isEnumAuto() const { return m_bIsEnumAuto; }

private:
    bool setupEnumDataLocked();
    bool autoEntryRule();
    bool shootingCondition();
    void readOnlyRule();
    uint32_t readInterval();
    bool liveViewPhoto();
    // Sets the refresh flag when `now` differs from `kept`, which takes it.
    template <class T> void refreshOnChange(T& kept, T now)
    {
        if (kept != now) {
            kept = now;
            m_bRefresh = true;
        }
    }

    bool m_bIsEnumAuto = false;
    bool m_bRefresh = false;
    uint32_t m_ulInterval = 1;
    bool m_bLiveViewPhoto = false;
    bool m_bShootingCondition = false;
    uint32_t m_ulShootingMode = 0;
    uint32_t m_ulFrontCurtain = 0;
};
