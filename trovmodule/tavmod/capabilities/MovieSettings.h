#pragma once
// Movie high-ISO noise reduction, the highlight-weighted exposure base
// (sixths of a step), and movie metering and look profile, whose rules and
// fallback lists come from the model layer.
#include <span>

#include "CHvCapEnumUnsignedLong.h"
#include "CHvCapRange.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvConfiguredCapability.h"
#include "CHvIdleSetting.h"

class CHvCapMovieNoiseReductionHighISO : public CHvIdleSetting<CHvCapUnsignedInteger> {
public:
    CHvCapMovieNoiseReductionHighISO();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

protected:
    bool isTrigger(uint32_t capabilityId) const override;
    bool alsoReadOnly() override;
};

class CHvCapExpBaseHighlight : public CHvIdleSetting<CHvCapRange> {
public:
    CHvCapExpBaseHighlight();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;

private:
    int32_t m_lRaw = 0;
};

struct HvMovieListRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    std::span<const uint32_t> fallback;
    uint32_t defaultFallback; // the default when the camera's is not listed
};

// A list from the model layer (or the built-in one); the camera gives the
// current and default values when the list is built.
class CHvCapMovieList : public CHvConfiguredCapability<CHvCapEnumUnsignedLong> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;

    bool SetupEnumData();

protected:
    explicit CHvCapMovieList(const HvMovieListRow& row) : CHvConfiguredCapability(row.identity, hv::kOpSet), m_list(row)
    {
    }

private:
    void onListRule() override { SetupEnumData(); }

    const HvMovieListRow& m_list;
    uint32_t m_ulCameraValue = 0;
};

class CHvCapMovieMeteringMode : public CHvCapMovieList {
public:
    CHvCapMovieMeteringMode();
};

class CHvCapMovieLookProfile : public CHvCapMovieList {
public:
    CHvCapMovieLookProfile();
    // The camera changed it: read the list and value again.
    bool SetValue(uint32_t ignored) override;
};
