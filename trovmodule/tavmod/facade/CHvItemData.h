#pragma once

// The facade's per-item records: the cached file information and thumbnail of
// one camera object, and one entry of the facade's item list.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "HvFacadeDevice.h"

// The standard thumbnail: 160 x 120 pixels, 3 bytes each.
inline constexpr size_t kItemThumbnailBytes = 57600;

class CHvItemData {
public:
    bool GetFileInfo(hvfacade::ItemFileInfo* out) const;
    bool GetFileDateTime(uint16_t* dateTime) const;
    bool SetFileInfo(const hvfacade::ItemFileInfo& info);
    bool SetThumbnail(const uint8_t* source, uint32_t kind);
    bool CopyThumbnail(uint8_t* destination, uint32_t kind) const;
    const uint8_t* GetThumbnail(uint32_t kind) const;

    // Set once the item's object was marked removed; closing the item frees
    // the record only then.
    uint8_t flag = 0;

private:
    std::unique_ptr<hvfacade::ItemFileInfo> m_fileInfo;
    std::unique_ptr<uint8_t[]> m_thumbnail;
};

class CHvItemEntry {
public:
    explicit CHvItemEntry(uint32_t itemID) : m_itemID(itemID) {}
    ~CHvItemEntry() = default;
    uint32_t GetItemID() const { return m_itemID; }

    uint8_t fileInfoReady = 0;
    // Set once the item's image was deleted from the camera's memory.
    uint8_t mark = 0;
    uint8_t transferred = 0;

private:
    uint32_t m_itemID;
};
