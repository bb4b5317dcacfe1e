#pragma once
// Movie and live-view autofocus settings that wait for the end of a
// recording and of a spot white-balance measurement: two lists the camera
// gives, and two ranges of whole steps.
#include "CHvCameraList.h"
#include "CHvCapEnumUnsignedLong.h"
#include "CHvIdleSetting.h"
#include "CHvReadOnlyTavmod.h"
#include "WhiteBalanceTune.h"

struct HvAFListRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    bool followsExposureMode; // also read only in exposure modes above M
};

class CHvCapAFList : public CHvCameraList<CHvIdleSetting<CHvCapEnumUnsignedLong>> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    // The camera changed the value or its list: read both again.
    bool SetValue(uint32_t) override { return refreshList(true); }

protected:
    explicit CHvCapAFList(const HvAFListRow& row) : CHvCameraList(row.identity), m_af(row) {}
    bool isTrigger(uint32_t capabilityId) const override;
    bool alsoReadOnly() override { return m_af.followsExposureMode && m_exposure.GetExposureMode(); }

private:
    const HvAFListRow& m_af;
    CHvReadOnlyType2 m_exposure;
};

class CHvCapLowLightAF : public CHvCapAFList {
public:
    CHvCapLowLightAF();
};

class CHvCapMovieAfSpeedWhenToApply : public CHvCapAFList {
public:
    CHvCapMovieAfSpeedWhenToApply();
};

// A range of whole steps from `lower`; reads, writes and reported values as
// the white-balance tunes.
struct HvAFRangeRow {
    HvWBTuneRow tune;
    int32_t lower;
    int32_t upper;
    int32_t defaultValue;
};

class CHvCapAFRange : public CHvIdleRule<CHvCapWBTune> {
public:
    bool initialize() override;

protected:
    explicit CHvCapAFRange(const HvAFRangeRow& row) : CHvIdleRule(row.tune), m_range(row) {}
    uint32_t ruleEvent() const override { return hvvendor::kEventCapChange; }

private:
    const HvAFRangeRow& m_range;
};

class CHvCapMovieAfSpeed : public CHvCapAFRange {
public:
    CHvCapMovieAfSpeed();
};

class CHvCapMovieAfTrackingSensitivity : public CHvCapAFRange {
public:
    CHvCapMovieAfTrackingSensitivity();
};
