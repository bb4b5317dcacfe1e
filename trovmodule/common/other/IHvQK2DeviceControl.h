#pragma once
// What the object model asks of the device-control facade (class 0x8302,
// interface 0x1700). A failing operation leaves kind and code in the
// facade's own error record (interface 1), from which the caller copies them.
#include <cstddef>
#include <cstdint>

#include "HvInterfaces.h"

// Cached file information of one camera item, asked for by identifiers.
struct ItemInfoRequest {
    uint32_t sourceId;
    uint32_t spareId;
    uint32_t itemId;
    uint32_t dataId;
    uint32_t objectType;
    uint32_t reserved0;
    uint8_t zero[16];
    uint8_t reserved1[16];
    uint32_t formatCode; // 1, 2, 4, 257, 259, 260, 6, 261 or 0
    uint32_t movieSizeCode;
    uint32_t dataSize;
    uint32_t reserved2[2];
    uint32_t thumbnailSize;
    uint8_t reserved3[40];
};
static_assert(sizeof(ItemInfoRequest) == 120);
static_assert(offsetof(ItemInfoRequest, formatCode) == 56);
static_assert(offsetof(ItemInfoRequest, dataSize) == 64);
static_assert(offsetof(ItemInfoRequest, thumbnailSize) == 76);

// Known camera, as the facade answers it for the children list.
struct TrovSourceInfo {
    uint32_t sourceId;
    char name[256];
    char version[256];
    uint32_t availability;
    uint32_t processId;
};

// Twelve bytes: year, month (1..12 from the camera), day, hour, minute, second.
struct TrovItemDateTime {
    uint16_t fields[6];
};


class IHvQK2DeviceControl : public IHvUnknown {
public:
    virtual bool Initialize() = 0;
    virtual bool OpenController() = 0;
    virtual void CloseController() = 0;
    virtual void SetOpenParam(uint16_t value) = 0;
    virtual bool EnumSources() = 0;
    virtual IHvIDIterator* GetSourceIterator() = 0;
    virtual bool GetSourceInfo(TrovSourceInfo* info) = 0;
    virtual bool OpenData(uint32_t sourceId, uint32_t itemId, uint32_t dataId, uint32_t objectType) = 0;
    virtual void CloseData(uint32_t sourceId, uint32_t itemId, uint32_t dataId, uint32_t objectType) = 0;
    virtual bool IsSourceKnown(uint32_t sourceId, bool* gone) = 0;
    virtual bool CheckEvent(uint32_t sourceId) = 0;
    virtual bool OnSourceRemoved(uint32_t sourceId) = 0;
    virtual bool GetItemFileName(ItemInfoRequest* request, char* name264) = 0;
    virtual bool GetItemFileInfo(ItemInfoRequest* request) = 0;
    virtual bool GetItemDateTime(ItemInfoRequest* request, TrovItemDateTime* dateTime) = 0;
    virtual void ReleaseItem(uint32_t sourceId, uint32_t itemId) = 0;
    virtual bool OpenItem(ItemInfoRequest* request) = 0;
    virtual bool SetInstance(uint32_t value) = 0;
    virtual bool SetCallbacks(HvTROVLogProc flush, HvTROVLogProc writer) = 0;
};
