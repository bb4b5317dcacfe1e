#pragma once
// Data of a manual lens (no electronic contacts) that the camera keeps
// under a lens number: each read first takes the camera's lens number
// into the lens-number capability, each write first sends that number.
// Built-in lists on every model, held while a movie records to the card or
// a spot white balance is measured. The members differ only in their row.
#include <span>

#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

struct HvManualLensRow {
    const HvCapabilityIdentity& identity;
    std::span<const uint32_t> values;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    // Log texts of the lens-number read and write and of the value read and
    // write; null: no log line.
    const char* lensReadText;
    const char* lensWriteText;
    const char* readText;
    const char* writeText;
    // A camera value the list lacks: the camera's default (else ignored).
    bool unlistedTakesDefault;
};

class CHvCapManualLens : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    uint32_t GetValue() override { return m_ulValue; }
    // A reported value the list holds is selected and told; no event.
    bool SetValue(uint32_t cameraValue) override;

protected:
    explicit CHvCapManualLens(const HvManualLensRow& row)
        : CHvVendorCapability(row.identity)
        , m_lens(row)
    {
    }

private:
    const HvManualLensRow& m_lens;
    uint32_t m_ulValue = 0;
};

#define HV_MANUAL_LENS_MEMBER(name)                                                                                    \
    class name : public CHvCapManualLens {                                                                             \
    public:                                                                                                            \
        name();                                                                                                        \
    };
HV_MANUAL_LENS_MEMBER(CHvCapFmmManual)
HV_MANUAL_LENS_MEMBER(CHvCapF0Manual)
#undef HV_MANUAL_LENS_MEMBER
