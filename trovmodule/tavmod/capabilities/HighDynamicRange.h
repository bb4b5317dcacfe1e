#pragma once
// HDR shooting: mode, exposure differential and smoothing, camera values
// passed through unchanged. The three differ in their row: facade
// operations, texts, the siblings they watch and how the exposure mode is
// judged; HDR mode alone has a configuration path and a first read.
#include <span>

#include "CHvCapUnsignedInteger.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"

struct HvHdrRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    const char* readFailureText; // null: no log place
    const char* writeFailureText;
    uint32_t initialValue;
    bool modeSetting; // HDR mode: configuration path, first read, release-mode and mirror rules
    std::span<const hvvendor::SiblingSpec> siblings;
};

class CHvHdrSetting : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

protected:
    explicit CHvHdrSetting(const HvHdrRow& row)
        : CHvVendorCapability(row.identity)
        , m_hdr(row)
    {
    }

private:
    bool blocked();

    const HvHdrRow& m_hdr;
    CHvReadOnlyTavmod m_mode;
    CHvReadOnlyType2 m_modeType2;
};

class CHvCapHDRMode : public CHvHdrSetting {
public:
    CHvCapHDRMode();
};

class CHvCapHDRExposure : public CHvHdrSetting {
public:
    CHvCapHDRExposure();
};

class CHvCapHDRSmoothing : public CHvHdrSetting {
public:
    CHvCapHDRSmoothing();
};
