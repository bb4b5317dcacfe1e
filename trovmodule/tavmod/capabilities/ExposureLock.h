#pragma once
// The automatic-exposure lock: a set only sends the camera's lock action,
// the value follows what the camera reports. The extended form offers the
// lock states the camera can move to from the present one.
#include "CHvCapEnumUnsignedLong.h"
#include "LockStatus.h"

class CHvCapLockExposure : public CHvCapLockStatus {
public:
    CHvCapLockExposure();
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool m_bRequestedLock = false;
    bool m_bWarning = false;
};

class CHvCapLockExposureEx : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapLockExposureEx();
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    // The value given is not used: both lock properties are read again.
    bool SetValue(uint32_t) override;

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool rebuildList();
    bool extendedLockAllowed();
    uint32_t currentState() const;
    // A rebuild after a change: tells the watchers of a new state. False
    // when the read or a watcher fails.
    bool rebuildAndReport(bool* listChanged, bool* stateChanged);

    uint32_t m_ulRequestedState = 0;
    bool m_bWarning = false;
};
