#pragma once
// The program shift and the exposure compensation: EV ranges divided into
// 1/3, 1/2 or 1 EV steps by an interval setting; the camera keeps the value
// in sixths of an EV.
#include <functional>

#include "CHvCapRange.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"

// What both share: the camera code, its conversions and the camera access.
class CHvEvRange : public CHvVendorCapability<CHvCapRange> {
public:
    // Sixths of an EV, rounded half away from zero.
    static int32_t codeOfValue(double ev);

protected:
    explicit CHvEvRange(const HvCapabilityIdentity& row)
        : CHvVendorCapability(row)
    {
    }
    bool readCode(HvVendorLinks::FacadeOp read, const char* failureText = " Error in Reading Value. ");
    bool writeCode(HvVendorLinks::FacadeOp write, const char* failureText);
    // Steps per EV of interval setting 0, 1, 2; `current` for another value.
    static uint32_t stepsOfInterval(uint32_t interval, uint32_t current);
    void applySteps(uint32_t stepsPerEv);
    // Configuration path: the steps per EV that the entry's (value, steps)
    // pairs give for its interval capability's current value (the last
    // matching pair), written to `steps` when one matches; the value read
    // goes to `intervalValue` and each matching pair's steps to `eachMatch`.
    enum class ConfiguredInterval : uint8_t { None, Unreadable, Unmatched, Matched };
    ConfiguredInterval configuredStepsPerEv(uint32_t* steps, int32_t* intervalValue = nullptr,
        const std::function<void(uint32_t)>& eachMatch = {});

    int32_t m_lCode = 0;
    uint32_t m_ulGetSet = 0;
    uint32_t m_ulStepsPerEv = 3;
    CHvReadOnlyTavmod m_mode;
};

// The program shift of P: fixed at -5 to +5 EV.
class CHvCapFlexibleProgram : public CHvEvRange {
public:
    CHvCapFlexibleProgram();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // A camera code, or 0x7F000000 when the camera's warning word changed.
    bool SetDeviceValue(uint32_t cameraValue) override;
    // A saved shift: steps and settability are brought up to date first;
    // the camera is written only while the shift is settable.
    bool LoadData(const uint8_t* item, uint32_t size) override;

private:
    void readWarning();
    void setupReadOnly();
    // False when a watcher refuses the new code (its error kept).
    bool report(int32_t codeBefore, uint32_t stepsBefore, uint32_t operations, uint32_t visibility, bool eventCall);

    bool m_bWarning1 = false;
};

class CHvCapExposureComp : public CHvEvRange {
public:
    CHvCapExposureComp();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The camera reported a change: read again and re-evaluated.
    bool SetDeviceValue(uint32_t cameraValue) override;

    // The settability conditions; with the camera's get/set flag or without.
    bool SetupReadOnly(bool withGetSet);

private:
    bool setUpBounds();
    // Steps per EV from the interval siblings; unchanged for an unknown value.
    uint32_t stepsPerEv() const;
    bool settableNow();
};
