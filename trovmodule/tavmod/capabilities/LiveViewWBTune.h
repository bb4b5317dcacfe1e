#pragma once
// Live-view white-balance fine tuning: a colour temperature and a colour
// adjustment, ranges whose bounds come from the model layer (or built-in
// ones); the camera gives only value and default. The adjustment may pack
// two parts into one camera code (value × factor + remainder): the
// capability shows the value and hands the remainder back on every write.
#include "CHvCapWholeRange.h"

struct HvLiveViewWBTuneRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    HvWholeRangeBounds builtIn;
    // The colour temperature: the third number is a step width and a get
    // reports indexes truncated; the adjustment: a packing factor.
    bool stepWidth;
};

class CHvCapLiveViewWBTune : public CHvVendorCapability<CHvCapRange> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    // A code the camera reported: taken and told, not written back.
    bool SetDeviceValue(uint32_t cameraValue) override;

protected:
    explicit CHvCapLiveViewWBTune(const HvLiveViewWBTuneRow& row) : CHvVendorCapability(row.identity), m_tune(row) {}
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    void setUpRange();
    // Splits a camera code into value and remainder.
    int32_t unpack(uint32_t code);
    uint32_t truncatedIndex(double value) const;

    const HvLiveViewWBTuneRow& m_tune;
    uint32_t m_ulFactor = 1;
    uint32_t m_ulRemainder = 0;
    int32_t m_lCameraValue = 0;
};

class CHvCapLiveViewWBTuneColorTemp : public CHvCapLiveViewWBTune {
public:
    CHvCapLiveViewWBTuneColorTemp();
};

class CHvCapLiveViewWBTuneColorAdjust : public CHvCapLiveViewWBTune {
public:
    CHvCapLiveViewWBTuneColorAdjust();
};
