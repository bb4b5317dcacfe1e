#pragma once
// A lock the camera reports, read at each get (the focus lock, the
// flash-value lock); the members differ only in their row.
#include "CHvCapBoolean.h"
#include "CHvVendorCapability.h"

struct HvLockStatusRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    const char* readFailureText;
};

class CHvCapLockStatus : public CHvVendorCapability<CHvCapBoolean> {
public:
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    // Camera value 1 alone is a lock; the client hears of it through a get.
    bool SetValue(uint32_t cameraValue) override { return storeValue(cameraValue == 1); }

protected:
    explicit CHvCapLockStatus(const HvLockStatusRow& row)
        : CHvVendorCapability(row.identity)
        , m_lock(row)
    {
    }
    bool initialize() override;

private:
    const HvLockStatusRow& m_lock;
};

#define HV_LOCK_STATUS_MEMBER(name)                                                                                    \
    class name : public CHvCapLockStatus {                                                                             \
    public:                                                                                                            \
        name();                                                                                                        \
    };
HV_LOCK_STATUS_MEMBER(CHvCapLockFocus)
HV_LOCK_STATUS_MEMBER(CHvCapLockFlashExposure)
#undef HV_LOCK_STATUS_MEMBER
