#pragma once
// The exposure base of one metering mode: -1 to +1 step in sixths, settable
// only while the camera neither records a movie to the card nor measures a
// spot white balance. The members differ only in their row.
#include "CHvCapRange.h"
#include "CHvIdleSetting.h"

struct HvExposureBaseRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
};

class CHvCapExposureBase : public CHvIdleSetting<CHvCapRange> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    explicit CHvCapExposureBase(const HvExposureBaseRow& row)
        : CHvIdleRule(row.identity)
        , m_base(row)
    {
    }

private:
    const HvExposureBaseRow& m_base;
    int32_t m_lRaw = 0; // the camera's value in sixths
};

#define HV_EXPOSURE_BASE_MEMBER(name)                                                                                  \
    class name : public CHvCapExposureBase {                                                                           \
    public:                                                                                                            \
        name();                                                                                                        \
    };
HV_EXPOSURE_BASE_MEMBER(CHvCapExpBaseMatrix)
HV_EXPOSURE_BASE_MEMBER(CHvCapExpBaseCenter)
HV_EXPOSURE_BASE_MEMBER(CHvCapExpBaseSpot)
HV_EXPOSURE_BASE_MEMBER(CHvCapExpBaseHighlight)
#undef HV_EXPOSURE_BASE_MEMBER
