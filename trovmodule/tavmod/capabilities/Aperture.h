#pragma once
// The aperture (f-number): the allowed values come from the camera with
// every read (f-number times 100) and are shown as texts. Whether it can
// be set follows the exposure mode, the lens and several sibling states.
#include <string>

#include "CameraListedValue.h"

class CHvCapAperture : public CHvCameraListedValue {
public:
    CHvCapAperture();
    bool initialize() override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The camera reported a change: the list and value are read again.
    bool SetValue(uint32_t cameraValue) override;

    bool SetupEnumData();
    void SetupReadOnly(uint32_t getSet);

    // "5.6" for 560; the two special values have texts of their own.
    static std::string textOfValue(uint32_t value);

private:
    void readWarning();
    bool readLens();
    void report(uint32_t valueBefore, const std::vector<uint32_t>& listBefore, uint32_t operations,
        uint32_t visibility, bool eventCall, bool ruleApplied);

    std::vector<uint32_t> m_previous;
    bool m_bSequenceError = false;
    uint32_t m_ulLensType = 0;
    uint32_t m_ulEffectiveMode = 0;
};
