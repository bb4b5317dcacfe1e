// Upload of one product's usage values: chunks, their images and one request
// per chunk.
#include "CNetwork.h"
#include "UploadChunk.h"
#include "UsageLog.h"
#include "UsageLogFrame.h"
#include "UsageLogState.h"

#include <atomic>
#include <cstring>

using namespace usagelog;

namespace {

std::atomic<bool>& stopRequest()
{
    static std::atomic<bool> requested {false};
    return requested;
}

} // namespace

void glog_activate2(int* status, int category, int requestType, ulix_ProductInfo* product, ulix_ResponseInfo* reply,
    const std::uint8_t* chunk, int chunkLength)
{
    if (!status)
        return;
    std::string text;
    const char* uploadText = nullptr; // no chunk: the request carries the feedback instead
    if (chunkLength >= 1 && chunk) {
        int result = 0;
        const bool made = allocates([&] {
            const auto length = static_cast<std::size_t>(chunkLength);
            // One row of pixels: the chunk, then zero bytes, three samples a pixel.
            std::vector<std::uint8_t> pixels(length * 3, 0);
            std::memcpy(pixels.data(), chunk, length);
            std::vector<std::uint8_t> image;
            result = encodeRowAsPng(pixels, chunkLength, image);
            if (result == 0 && !image.empty())
                text = uploadTextOf(image.data(), image.size());
        });
        if (!made || result != 0) {
            *status = made ? result : 301;
            return;
        }
        uploadText = text.c_str();
    }
    int request = 0;
    ulix_ActivateProductGlog(&request, category, requestType, product, reply, uploadText);
    if (*status == 0 && request != 0)
        *status = request;
}

void glog_activate_stop()
{
    stopRequest() = true;
}

namespace {

// The product's records in chunks, one request a chunk; the first failure
// ends the upload.
int uploadRecords(int category, int requestType, ulix_ProductInfo* product, ulix_ResponseInfo* reply,
    std::uint16_t productId, const std::array<char, 16>& pcId)
{
    UploadChunk chunk(productId, pcId);
    auto send = [&]() {
        int sent = 0;
        const auto& bytes = chunk.finish();
        glog_activate2(&sent, category, requestType, product, reply, bytes.data(), static_cast<int>(bytes.size()));
        chunk.reset();
        return sent;
    };
    // The list does not change during the upload: the caller holds the
    // product's application lock and nothing else runs in this process.
    for (const TAG_GLOG_KEY_VALUE& record : keyValues()) {
        if (record.productId != productId)
            continue;
        const std::size_t size = UploadChunk::itemSize(record);
        if (size == 0)
            continue;
        if (!chunk.fits(size)) {
            if (const int sent = send(); sent != 0)
                return sent;
            // A stop asked for while a chunk was on its way ends the
            // upload before the next one; what is left counts as not sent.
            if (stopRequest())
                return kUlixUploadStopped;
        }
        chunk.add(record);
    }
    return chunk.empty() ? 0 : send();
}

} // namespace

void glog_activate(int* status, int category, int requestType, ulix_ProductInfo* product, ulix_ResponseInfo* reply)
{
    if (!status)
        return;
    stopRequest() = false;
    *status = 0;
    if (!product) {
        *status = 374;
        return;
    }
    const std::uint16_t productId = productIdOf(*product);
    std::array<char, 16> pcId {};
    if (!readPcIdentifier(pcId))
        pcId = {'0'};

    if (!allocates([&] { *status = uploadRecords(category, requestType, product, reply, productId, pcId); }))
        *status = 301;
}
