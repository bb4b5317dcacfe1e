#pragma once
// A white-balance preset as a data set: a set sends a measured preset; the
// movie twin's get also hands back the camera's gains of the client's
// preset number. Held while a movie records or a spot measurement runs.
#include <span>

#include "CHvVendorDataSet.h"
#include "HvVendorLinks.h"

struct HvWBPresetDataRow {
    const HvCapabilityIdentity& identity;
    std::span<const hvvendor::SiblingSpec> siblings;
    // The gains of a preset; null where the class has no get.
    bool (IHvQK2DeviceControl::*readGains)(DevCommand*, uint32_t preset);
    bool (IHvQK2DeviceControl::*write)(int32_t sourceId, const HvPresetWBData*);
};

class CHvCapWBPresetDataSet : public CHvVendorDataSet<HvPresetWBData> {
public:
    bool initialize() override;
    // The preset number and gains; the data block is a set's alone.
    bool GetValue(void* record, uint32_t* size) override;

protected:
    uint32_t interfaceAnswers() const override { return hvdataset::kAnswersDeviceValue | hvdataset::kAnswersObserver; }
    explicit CHvCapWBPresetDataSet(const HvWBPresetDataRow& row)
        : CHvVendorDataSet(row.identity, 0, true), m_preset(row)
    {
    }
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    bool ReadValue() override;
    bool WriteValue() override;

private:
    const HvWBPresetDataRow& m_preset;
};

class CHvCapMovieWBPresetData : public CHvCapWBPresetDataSet {
public:
    CHvCapMovieWBPresetData();
};
