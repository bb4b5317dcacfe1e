#include "CHvItemData.h"

#include <cstring>
#include <new>

bool CHvItemData::GetFileInfo(hvfacade::ItemFileInfo* out) const
{
    if (!m_fileInfo || out == nullptr)
        return false;
    *out = *m_fileInfo;
    return true;
}

bool CHvItemData::GetFileDateTime(uint16_t* dateTime) const
{
    if (!m_fileInfo || dateTime == nullptr)
        return false;
    std::memcpy(dateTime, m_fileInfo->dateTime, sizeof m_fileInfo->dateTime);
    return true;
}

bool CHvItemData::SetFileInfo(const hvfacade::ItemFileInfo& info)
{
    if (!m_fileInfo) {
        m_fileInfo.reset(new (std::nothrow) hvfacade::ItemFileInfo);
        if (!m_fileInfo)
            return false;
    }
    *m_fileInfo = info;
    return true;
}

bool CHvItemData::SetThumbnail(const uint8_t* source, uint32_t kind)
{
    if (!m_fileInfo || kind != 0 || source == nullptr)
        return false;
    if (!m_thumbnail) {
        m_thumbnail.reset(new (std::nothrow) uint8_t[kItemThumbnailBytes]);
        if (!m_thumbnail)
            return false;
    }
    std::memcpy(m_thumbnail.get(), source, kItemThumbnailBytes);
    return true;
}

bool CHvItemData::CopyThumbnail(uint8_t* destination, uint32_t kind) const
{
    if (!m_fileInfo || kind != 0 || !m_thumbnail || destination == nullptr)
        return false;
    std::memcpy(destination, m_thumbnail.get(), kItemThumbnailBytes);
    return true;
}

const uint8_t* CHvItemData::GetThumbnail(uint32_t kind) const { return kind == 0 ? m_thumbnail.get() : nullptr; }
