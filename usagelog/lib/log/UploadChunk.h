#pragma once

// Packing a product's usage values into upload chunks and a chunk's image
// into the upload text (docs/usage-log-protocol.md).
#include "UlixResponseInfo.h"
#include "UlixTypes.h"
#include "UsageLogState.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace usagelog {

inline constexpr std::size_t kChunkHeaderBytes = 26;
inline constexpr std::size_t kChunkLimit = 48486;   // header and items
inline constexpr std::size_t kChunkBufferBytes = kChunkLimit + 4;

// One chunk under construction: header, items, then the end mark on finish.
class UploadChunk {
public:
    UploadChunk(std::uint16_t productId, const std::array<char, 16>& pcId);

    // Bytes the record takes as an item; 0 when it cannot be an item at all.
    static std::size_t itemSize(const TAG_GLOG_KEY_VALUE& record);
    bool empty() const { return items_ == 0; }
    bool fits(std::size_t itemBytes) const { return position_ + itemBytes <= kChunkLimit; }
    // The caller checks fits() first.
    void add(const TAG_GLOG_KEY_VALUE& record);
    // Writes the item count and the end mark; returns the chunk's bytes.
    const std::vector<std::uint8_t>& finish();
    void reset();

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = kChunkHeaderBytes;
    std::uint32_t items_ = 0;
};

// The upload text of an image: "<![CDATA[", a line feed, base64 without "="
// padding in lines of 44 characters, a line feed and "]]>".
std::string uploadTextOf(const std::uint8_t* image, std::size_t length);

} // namespace usagelog

// Sends one chunk of `chunkLength` bytes as its image's upload text; a length
// below 1 makes the request without an upload text. The first failure of the
// request becomes the status when it is still 0.
void glog_activate2(int* status, int category, int requestType, ulix_ProductInfo* product, ulix_ResponseInfo* reply,
    const std::uint8_t* chunk, int chunkLength);
