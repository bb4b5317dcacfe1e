#pragma once

// The facade's per-item records: the cached file information and thumbnail of
// one camera object, and one entry of the facade's item list.

#include <cstdint>
#include <memory>

#include "DeviceRecords.h"

class CHvItemData {
public:
    bool GetFileInfo(DeviceFileInfoRecord* out) const;
    bool GetFileDateTime(uint16_t* dateTime) const;
    bool SetFileInfo(const DeviceFileInfoRecord& info);
    bool SetThumbnail(const uint8_t* source, uint32_t kind);
    bool CopyThumbnail(uint8_t* destination, uint32_t kind) const;
    const uint8_t* GetThumbnail(uint32_t kind) const;

    uint8_t flag = 0;

private:
    std::unique_ptr<DeviceFileInfoRecord> m_fileInfo;
    std::unique_ptr<uint8_t[]> m_thumbnail;
};

class CHvItemEntry {
public:
    explicit CHvItemEntry(uint32_t itemID) : m_itemID(itemID) {}
    ~CHvItemEntry() = default;
    uint32_t GetItemID() const { return m_itemID; }

    uint8_t mark = 0;

private:
    uint32_t m_itemID;
};
