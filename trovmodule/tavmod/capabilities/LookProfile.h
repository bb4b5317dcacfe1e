#pragma once
// Look profiles: the data block of one profile for stills or movies (get,
// get default, set), the information block of a movie profile, and the
// deletion of a custom movie profile. The blocks are the camera's, moved
// as opaque bytes in the client's buffer.
#include "CHvCapUnsignedInteger.h"
#include "CHvVendorDataSet.h"

// The client's record of a profile's data.
struct HvLookPrfDataRecord {
    uint32_t ulProfileNo;
    uint32_t ulDataSize;
    uint32_t ulMode; // sent with a set only
    void* pData;     // the client's buffer
};

class CHvCapLookPrfData : public CHvVendorDataSet<HvLookPrfDataRecord> {
public:
    bool initialize() override { return initializeConfigured(false); }
    // Adds get default (command 8): the profile's default data.
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

protected:
    CHvCapLookPrfData(const HvCapabilityIdentity& row, uint32_t movieFlag);
    bool ReadValue() override { return transfer(&IHvQK2DeviceControl::GetLookPrfData, 0, __LINE__); }
    bool WriteValue() override
    {
        return transfer(&IHvQK2DeviceControl::SetLookPrfData, m_record.ulMode, __LINE__);
    }

private:
    bool transfer(HvVendorLinks::FacadeOp op, uint32_t mode, uint32_t line);

    const uint32_t m_ulMovieFlag;
};

class CHvCapLookProfileDataEx2 : public CHvCapLookPrfData {
public:
    CHvCapLookProfileDataEx2();
};

class CHvCapMovieLookProfileDataEx2 : public CHvCapLookPrfData {
public:
    CHvCapMovieLookProfileDataEx2();
};

// The client's record of a movie profile's information: the profile, the
// buffer size (the block is 28 bytes) and the buffer.
struct HvLookPrfInfoRecord {
    uint32_t ulItemID;
    uint32_t ulDataSize;
    void* pData;
};

class CHvCapGetMovieLookPrfInfo : public CHvVendorDataSet<HvLookPrfInfoRecord> {
public:
    CHvCapGetMovieLookPrfInfo();
    bool initialize() override;

protected:
    bool ReadValue() override;
    // It watches nothing.
    bool updateObserver(uint32_t, int32_t) override { return true; }
};

// Setting a profile number 201 to 209 deletes that custom movie profile;
// there is no value to get.
class CHvCapDeleteMovieCustomLookProfile : public CHvConfiguredCapability<CHvCapUnsignedInteger> {
public:
    CHvCapDeleteMovieCustomLookProfile();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
};
