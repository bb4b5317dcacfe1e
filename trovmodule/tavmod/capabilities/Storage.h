#pragma once
// The camera's storage identifiers and the information of one storage, as
// read-only data sets. The client picks an identifier from the list and
// names it in the first field of the information record.
#include <cstddef>
#include <cstdint>

#include "CHvVendorDataSet.h"

// The identifier list as the camera sends it: a count, then up to 64 PTP
// storage identifiers (physical number high, logical number low).
struct HvStorageIDList {
    uint32_t ulCount;
    uint32_t aulStorageID[64];
};
static_assert(sizeof(HvStorageIDList) == 260);

// How many identifiers of a list can be trusted: the count as the camera
// sent it, but never beyond what the record holds.
constexpr uint32_t hvStorageIDCount(const HvStorageIDList& list)
{
    return list.ulCount < 64 ? list.ulCount : 64;
}

// The information of one storage. The identifier is the request and stays
// in the answer; the rest comes from the camera's StorageInfo dataset.
struct HvStorageInfoRecord {
    uint32_t ulStorageID;
    uint16_t usStorageType;
    uint16_t usFilesystemType;
    uint16_t usAccessCapability;
    uint8_t reserved0[6];
    uint64_t u64MaxCapacity;    // bytes
    uint64_t u64FreeSpace;      // bytes
    uint32_t ulFreeSpaceImages;
    uint8_t reserved1[260];
};
static_assert(sizeof(HvStorageInfoRecord) == 296);
static_assert(offsetof(HvStorageInfoRecord, usAccessCapability) == 8);
static_assert(offsetof(HvStorageInfoRecord, u64MaxCapacity) == 16);
static_assert(offsetof(HvStorageInfoRecord, u64FreeSpace) == 24);
static_assert(offsetof(HvStorageInfoRecord, ulFreeSpaceImages) == 32);

class CHvCapGetStorageIDS : public CHvVendorDataSet<HvStorageIDList, IHvTransGenericEx> {
public:
    CHvCapGetStorageIDS();
    bool initialize() override { return initializeConfigured(true); }
    // Hands out the last list, then the camera's present one.
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool RefreshValue() override { return ReadValue(); }

protected:
    uint32_t interfaceAnswers() const override { return 0; }
    bool ReadValue() override;
};

class CHvCapGetStorageInfoDataSet : public CHvVendorDataSet<HvStorageInfoRecord, IHvTransGenericEx> {
public:
    CHvCapGetStorageInfoDataSet();
    bool initialize() override { return initializeConfigured(false); }
    // Reads the storage the client's record names; the watchers are not told.
    bool GetValue(void* record, uint32_t* size) override;
    bool RefreshValue() override { return true; }

protected:
    uint32_t interfaceAnswers() const override { return 0; }
    bool ReadValue() override;
};
