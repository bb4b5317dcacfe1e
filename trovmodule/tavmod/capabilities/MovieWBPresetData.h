#pragma once
// A movie white-balance preset as a data set: a get hands back the camera's
// gains of the client's preset number, a set sends a measured preset. Held
// while a movie records or a spot measurement runs.
#include "CHvVendorDataSet.h"

class CHvCapMovieWBPresetData : public CHvVendorDataSet<HvPresetWBData> {
public:
    CHvCapMovieWBPresetData();
    bool initialize() override;
    // The preset number and gains; the data block is a set's alone.
    bool GetValue(void* record, uint32_t* size) override;

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    bool ReadValue() override;
    bool WriteValue() override;
};
