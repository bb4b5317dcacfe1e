#pragma once
// RAW compression (a list, read from the camera only when it is rebuilt)
// and bit depth, the role of the second card slot, the slot in use (read
// only) and the vignette control. The codes are the camera's.
#include "CHvCapUnsignedInteger.h"
#include "CHvCodeList.h"
#include "CHvConfiguredCapability.h"
#include "CHvIdleSetting.h"

// Without the set bit the list stays empty and the camera is not asked; a
// code the list lacks selects code 2.
class CHvCapCompressRAWEx : public CHvRowCodeList {
public:
    CHvCapCompressRAWEx();
    bool initialize() override { return initializeConfigured(); }
    bool SetupEnumData() override;

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};

// The model layer's list is required; a code it lacks selects the last entry.
class CHvCapSlot2ImageSaveMode : public CHvCodeList {
public:
    CHvCapSlot2ImageSaveMode();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

    bool SetupEnumData();

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};

// 1 until the first read; Initialize does not ask the camera.
class CHvCapCompressRAWBitMode : public CHvConfiguredCapability<CHvCapUnsignedInteger> {
public:
    CHvCapCompressRAWBitMode();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    bool reportsListRule() const override { return false; }
};

// Never written, whatever the model layer offers.
class CHvCapActiveSlot : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapActiveSlot();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
};

// Settable only while nothing records to the card and no spot white
// balance is measured.
class CHvCapVignetteControl : public CHvIdleSetting<CHvCapUnsignedInteger> {
public:
    CHvCapVignetteControl();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
};
