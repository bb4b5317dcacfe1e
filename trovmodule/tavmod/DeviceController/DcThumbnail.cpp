#include "DcThumbnail.h"

#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int kMaxTablesQ = 3;
constexpr int kMaxTablesH = 6;

uint32_t be16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }

struct FrameComponent {
    uint8_t id = 0;
    uint8_t sampling = 0;
    uint8_t quant = 0;
};

// What the headers say, as far as the layout needs it.
struct Headers {
    bool frame = false;
    int width = 0;
    int height = 0;
    int count = 0;
    FrameComponent components[3];
    unsigned quantTables = 0;   // identifiers read, one bit each
    int quantCount = 0;
    unsigned huffman[2] = {};   // DC and AC identifiers read
    int huffmanCount = 0;
};

bool readFrame(const uint8_t* s, size_t length, Headers& h)
{
    if (length < 6 || s[0] != 8)
        return false;
    const int count = s[5];
    if (count < 1 || count > 3 || length < 6 + 3 * static_cast<size_t>(count))
        return false;
    h.height = static_cast<int>(be16(s + 1));
    h.width = static_cast<int>(be16(s + 3));
    h.count = count;
    for (int i = 0; i < count; ++i)
        h.components[i] = {s[6 + 3 * i], s[7 + 3 * i], s[8 + 3 * i]};
    h.frame = true;
    return true;
}

bool readHuffman(const uint8_t* s, size_t length, Headers& h)
{
    if (length < 1)
        return false;
    size_t at = 0;
    // A remainder too short for a table with a symbol is skipped.
    while (length - at >= 18) {
        const uint8_t classAndId = s[at];
        size_t symbols = 0;
        for (int i = 1; i <= 16; ++i)
            symbols += s[at + i];
        at += 17;
        if (symbols > length - at || ++h.huffmanCount > kMaxTablesH)
            return false;
        h.huffman[(classAndId >> 4) != 0 ? 1 : 0] |= 1u << (classAndId & 0x0F);
        at += symbols;
    }
    return true;
}

bool readQuant(const uint8_t* s, size_t length, Headers& h)
{
    if (length < 65)
        return false;
    for (size_t at = 0; length - at > 64; at += 65) {
        // 16-bit tables are not baseline thumbnails.
        if ((s[at] >> 4) != 0 || ++h.quantCount > kMaxTablesQ)
            return false;
        h.quantTables |= 1u << (s[at] & 0x0F);
    }
    return true;
}

// The scan: one or all frame components in one interleaved baseline scan,
// in a sampling layout we decode.
bool readScan(const uint8_t* s, size_t length, const Headers& h, JpegInfo& info)
{
    if (!h.frame || length < 1)
        return false;
    const int count = s[0];
    if ((count != 1 && count != 3) || length < 4 + 2 * static_cast<size_t>(count))
        return false;
    uint32_t signature = 0;
    for (int i = 0; i < count; ++i) {
        const uint8_t id = s[1 + 2 * i];
        const uint8_t tables = s[2 + 2 * i];
        const FrameComponent* c =
            std::find_if(h.components, h.components + h.count, [id](const FrameComponent& f) { return f.id == id; });
        if (c == h.components + h.count || (h.quantTables & (1u << (c->quant & 0x0F))) == 0 ||
            (h.huffman[0] & (1u << (tables >> 4))) == 0 || (h.huffman[1] & (1u << (tables & 0x0F))) == 0)
            return false;
        signature = signature << 8 | c->sampling;
    }
    const uint8_t* tail = s + 1 + 2 * count;
    if (tail[0] != 0 || tail[1] != 63 || tail[2] != 0)
        return false;
    switch (signature) {
    case 0x11:
    case 0x111111:
        info.blockWidth = 8;
        info.blockHeight = 8;
        break;
    case 0x211111:
        info.blockWidth = 16;
        info.blockHeight = 8;
        break;
    case 0x221111:
        info.blockWidth = 16;
        info.blockHeight = 16;
        break;
    default:
        return false;
    }
    info.width = h.width;
    info.height = h.height;
    info.components = count;
    // Three unsampled components whose first is named 72 are an RGB
    // thumbnail: its pixels are taken as they are, with no colour conversion.
    info.rgb = signature == 0x111111 && s[1] == 72;
    const size_t columns = (static_cast<size_t>(h.width) + info.blockWidth - 1) / info.blockWidth;
    const size_t rows = (static_cast<size_t>(h.height) + info.blockHeight - 1) / info.blockHeight;
    info.stride = columns * info.blockWidth * count;
    info.imageBytes = info.stride * rows * info.blockHeight;
    return h.width > 0 && h.height > 0;
}

// The library reports a broken stream by jumping back here; its warnings
// (a stream cut short) are not printed.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void leave(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1);
}

void silent(j_common_ptr) {}

// Runs the library over the data; the rows reached are in `out`. Holds no
// object with a destructor, since an error leaves it by a jump.
int decodeRows(const uint8_t* data, size_t size, const JpegInfo& info, uint8_t* out, jpeg_decompress_struct& cinfo,
               ErrorJump& error)
{
    volatile int rows = 0;
    if (setjmp(error.back) != 0)
        return rows;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        return 0;
    // The layout decides the colours, not the library's guesses from markers.
    if (info.components == 1) {
        // A one-component scan of a colour frame gives its Y alone.
        cinfo.jpeg_color_space = cinfo.num_components == 1 ? JCS_GRAYSCALE : JCS_YCbCr;
        cinfo.out_color_space = JCS_GRAYSCALE;
    } else {
        cinfo.jpeg_color_space = info.rgb ? JCS_RGB : JCS_YCbCr;
        cinfo.out_color_space = JCS_RGB;
    }
    // The fast integer transform and plain sample replication.
    cinfo.dct_method = JDCT_IFAST;
    cinfo.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width != static_cast<JDIMENSION>(info.width) ||
        cinfo.output_height != static_cast<JDIMENSION>(info.height) ||
        cinfo.output_components != info.components)
        return 0;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out + static_cast<size_t>(cinfo.output_scanline) * info.stride;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1)
            break;
        rows = rows + 1;
    }
    jpeg_finish_decompress(&cinfo);
    return rows;
}

} // namespace

bool JpegPrepare(const uint8_t* data, size_t size, JpegInfo& info)
{
    if (data == nullptr || size < 4 || size > 0x7FFFFFFF || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    Headers headers;
    size_t at = 2;
    // Any two bytes are a marker; those not read here are skipped by their length.
    while (at + 2 <= size) {
        const uint32_t marker = be16(data + at);
        if (marker == 0xFFD8) {
            at += 2;
            continue;
        }
        if (marker == 0xFFD9 || at + 4 > size)
            return false; // no scan to decode
        const size_t length = be16(data + at + 2);
        if (length < 2 || at + 2 + length > size)
            return false;
        const uint8_t* segment = data + at + 4;
        const size_t body = length - 2;
        switch (marker) {
        case 0xFFC0:
            if (!readFrame(segment, body, headers))
                return false;
            break;
        case 0xFFC4:
            if (!readHuffman(segment, body, headers))
                return false;
            break;
        case 0xFFDB:
            if (!readQuant(segment, body, headers))
                return false;
            break;
        case 0xFFDD:
            if (body < 2)
                return false;
            break;
        case 0xFFDA:
            return readScan(segment, body, headers, info);
        default:
            break; // other frame kinds leave no frame and fail at the scan
        }
        at += 2 + length;
    }
    return false;
}

bool JpegDecode(const uint8_t* data, size_t size, const JpegInfo& info, uint8_t* out, size_t outSize)
{
    if (out == nullptr || info.imageBytes == 0 || info.imageBytes > outSize)
        return false;
    jpeg_decompress_struct cinfo{};
    ErrorJump error{};
    cinfo.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = leave;
    error.manager.output_message = silent;
    jpeg_create_decompress(&cinfo);
    const int rows = decodeRows(data, size, info, out, cinfo, error);
    jpeg_destroy_decompress(&cinfo);
    return rows > 0;
}

ThumbResult DecodeThumbnailInPlace(uint8_t* buffer, size_t bufferSize, size_t size)
{
    if (buffer == nullptr || bufferSize < kThumbnailBytes)
        return ThumbResult::LeftAsJpeg;
    size = std::min(size, bufferSize);
    JpegInfo info;
    if (!JpegPrepare(buffer, size, info))
        return ThumbResult::LeftAsJpeg;
    if (static_cast<uint64_t>(info.width) * static_cast<uint64_t>(info.height) > kThumbnailPixels ||
        info.imageBytes > kThumbnailBytes)
        return ThumbResult::TooLarge;
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[kThumbnailBytes]);
    if (!image)
        return ThumbResult::NoMemory;
    std::memset(image.get(), 0, kThumbnailBytes);
    // Read headers make it a thumbnail: the rows the scan gives, none included.
    JpegDecode(buffer, size, info, image.get(), kThumbnailBytes);
    std::memcpy(buffer, image.get(), kThumbnailBytes);
    return ThumbResult::Decoded;
}
