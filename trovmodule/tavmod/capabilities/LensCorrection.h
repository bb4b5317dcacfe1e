#pragma once
// Lens corrections and stabilisation: diffraction compensation (stills and
// movies) and movie auto distortion wait for a recording and a spot
// measurement; shake damping follows the camera's get/set flag. The lists
// are the camera's; an unlisted value reads as 1.
#include "CHvCameraList.h"
#include "CHvCapEnumUnsignedLong.h"
#include "CHvIdleSetting.h"

struct HvLensCorrectionRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    bool watchesLens; // also read only while the lens reports bit 0x200
};

class CHvCapLensCorrection : public CHvCameraList<CHvIdleSetting<CHvCapEnumUnsignedLong>> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool SetValue(uint32_t) override { return refreshList(true); }

protected:
    explicit CHvCapLensCorrection(const HvLensCorrectionRow& row) : CHvCameraList(row.identity), m_lens(row) {}
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    bool isTrigger(uint32_t capabilityId) const override;
    bool alsoReadOnly() override;

private:
    const HvLensCorrectionRow& m_lens;
    uint32_t m_ulLensInfo = 0;
};

#define HV_LENS_CORRECTION_MEMBER(name)      \
    class name : public CHvCapLensCorrection { \
    public:                                  \
        name();                              \
    };
HV_LENS_CORRECTION_MEMBER(CHvCapDiffractionCompensation)
HV_LENS_CORRECTION_MEMBER(CHvCapMovieDiffractionCompensation)
HV_LENS_CORRECTION_MEMBER(CHvCapMovieAutoDistortion)
#undef HV_LENS_CORRECTION_MEMBER

struct HvShakeDampingRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    bool configured; // the model layer's entry on every model, its rules after the camera's flag
    // The places of a get refused for want of the get bit, or of its data type.
    uint32_t getRefusedCode;
    uint32_t getTypeCode;
};

class CHvCapShakeDampingSetting : public CHvCameraList<CHvVendorCapability<CHvCapEnumUnsignedLong>> {
public:
    bool initialize() override;
    // A get also looks at the camera's flag again.
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool SetValue(uint32_t) override { return refreshList(true); }

protected:
    explicit CHvCapShakeDampingSetting(const HvShakeDampingRow& row) : CHvCameraList(row.identity), m_shake(row) {}
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    void applyListRule() override;

private:
    const HvShakeDampingRow& m_shake;
};

class CHvCapShakeDamping : public CHvCapShakeDampingSetting {
public:
    CHvCapShakeDamping();
};

class CHvCapMovieShakeDamping : public CHvCapShakeDampingSetting {
public:
    CHvCapMovieShakeDamping();
};
