#pragma once
// Look profiles: the data block of one profile for stills or movies (get,
// get default, set), the information block of a still or movie profile,
// and the deletion of a custom still or movie profile. The blocks are the
// camera's, moved as opaque bytes in the client's buffer. A still class and
// its movie twin differ only in their row: the camera call and the flag.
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
    bool ReadValue() override { return transfer(&IHvQK2DeviceControl::GetLookPrfData, 0, hvvendor::here()); }
    bool WriteValue() override
    {
        return transfer(&IHvQK2DeviceControl::SetLookPrfData, m_record.ulMode, hvvendor::here());
    }

private:
    bool transfer(HvVendorLinks::FacadeOp op, uint32_t mode, uint32_t place);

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

// The client's record of a profile's information: the profile, the buffer
// size (the block is 28 bytes) and the buffer.
struct HvLookPrfInfoRecord {
    uint32_t ulItemID;
    uint32_t ulDataSize;
    void* pData;
};

// What a still class and its movie twin differ in.
struct HvLookPrfRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp operation;
    uint32_t movieFlag;
};

class CHvCapLookPrfInfo : public CHvVendorDataSet<HvLookPrfInfoRecord> {
public:
    bool initialize() override;

protected:
    explicit CHvCapLookPrfInfo(const HvLookPrfRow& row);
    bool ReadValue() override;
    // It watches nothing.
    bool updateObserver(uint32_t, int32_t) override { return true; }

private:
    const HvLookPrfRow& m_look;
};

class CHvCapGetLookPrfInfo : public CHvCapLookPrfInfo {
public:
    CHvCapGetLookPrfInfo();
    using CHvCapLookPrfInfo::ReadValue;
};

class CHvCapGetMovieLookPrfInfo : public CHvCapLookPrfInfo {
public:
    CHvCapGetMovieLookPrfInfo();
};

// Setting a profile number 201 to 209 deletes that custom profile; there
// is no value to get.
class CHvCapCustomLookPrfDeletion : public CHvConfiguredCapability<CHvCapUnsignedInteger> {
public:
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;

protected:
    explicit CHvCapCustomLookPrfDeletion(const HvLookPrfRow& row);

private:
    const HvLookPrfRow& m_look;
};

class CHvCapDeleteCustomLookProfile : public CHvCapCustomLookPrfDeletion {
public:
    CHvCapDeleteCustomLookProfile();
};

class CHvCapDeleteMovieCustomLookProfile : public CHvCapCustomLookPrfDeletion {
public:
    CHvCapDeleteMovieCustomLookProfile();
};
