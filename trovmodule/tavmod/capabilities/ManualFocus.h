#pragma once
// Focusing from the computer: the camera's AF drive (start, cancel, and a
// readiness query on every get), the step count and the move of a manual
// focus drive, and the AF-area point setting. The model layer drives all of
// them on every model.
#include "CHvCapEnumUnsignedLong.h"
#include "CHvCapRange.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvConfiguredCapability.h"

// A value that is a command to the camera: every set is sent, also of the
// present value; a failed one restores the previous value.
class CHvCameraCommandValue : public CHvConfiguredCapability<CHvCapUnsignedInteger> {
protected:
    using CHvConfiguredCapability::CHvConfiguredCapability;
    int32_t setEveryTime(uint32_t dataType, void* data, IHvUnknown** task, bool tellWatchers);
};

// 0 starts the AF drive and 1 cancels it; a get asks whether the camera is
// ready: 16 ready, 17 failed, 18 busy.
class CHvCapContrastAF : public CHvCameraCommandValue {
public:
    CHvCapContrastAF();
    bool initialize() override;
    // A set is sent every time, also for the present value.
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

private:
    bool request(uint32_t mode, const char* method, uint32_t place);
};

// The number of steps of the next manual-focus move; only stored.
class CHvCapMFDriveStep : public CHvConfiguredCapability<CHvCapRange> {
public:
    CHvCapMFDriveStep();
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }
};

// Each set is one move in the direction given, by the stored step count.
class CHvCapMFDrive : public CHvCameraCommandValue {
public:
    CHvCapMFDrive();
    bool initialize() override;
    void Uninitialize() override;
    // Set only; a get is refused.
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;

private:
    HvComPtr<IHvTransFloat> m_stepCount;
};

// The model layer's list, else 5 and 6; a code the list lacks selects the
// first entry.
class CHvCapAFAreaPoint : public CHvConfiguredCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapAFAreaPoint();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
};
