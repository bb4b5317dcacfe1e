#include "BGLCameraItem.h"
#include "ptp/PtpCodes.h"

#include <algorithm>
#include <cctype>

#include "BGLCameraDevice.h"
#include "ptp/ByteReader.h"

namespace bellgate {

namespace {

// A PTP string as the camera sent it: count byte, then that many UTF-16 units
// (terminator included). None when the data ends first.
std::optional<std::u16string> readText(solvane::ptp::ByteReader& r)
{
    std::uint8_t count = 0;
    if (!r.read(count))
        return std::nullopt;
    std::u16string text;
    for (std::uint8_t i = 0; i < count; ++i) {
        std::uint16_t unit = 0;
        if (!r.read(unit))
            return std::nullopt;
        text.push_back(char16_t(unit));
    }
    return text;
}

std::string utf8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool containsNoCase(const std::string& text, const char* part)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return upper.find(part) != std::string::npos;
}

std::string extensionOf(const std::optional<std::string>& name)
{
    if (!name)
        return {};
    const auto dot = name->rfind('.');
    return dot == std::string::npos ? std::string() : name->substr(dot + 1);
}

} // namespace

std::optional<std::string> BGLCameraItem::trimNullString(const std::optional<std::u16string>& text)
{
    if (!text)
        return std::nullopt;
    const auto nul = text->find(u'\0');
    if (nul == std::u16string::npos)
        return std::string();
    return utf8(text->substr(0, nul));
}

std::optional<std::string> BGLCameraItem::formatToUTIString(std::uint16_t format, std::uint16_t associationType,
                                                            const std::string& ext)
{
    namespace ofc = solvane::ptp::ofc;
    switch (format) {
    case ofc::OFC_Undefined:
        if (hasRawExtension("." + ext))
            return "public.image";
        if (containsNoCase(ext, "HKS") || containsNoCase(ext, "LST") || containsNoCase(ext, "HQP"))
            return "public.data";
        return "public.unknown";
    case ofc::OFC_Association:
        return associationType == 1 ? "public.folder" : "public.unknown";
    case ofc::OFC_DPOF:
        if (containsNoCase(ext, "MRK"))
            return "public.data";
        return std::nullopt;
    case ofc::OFC_WAV:
        return "public.audio";
    case ofc::OFC_AVI:
    case ofc::OFC_QuickTime:
    case ofc::OFC_VendorMovie:
        return "public.movie";
    case ofc::OFC_EXIF_JPEG:
    case ofc::OFC_JFIF:
    case ofc::OFC_TIFF:
    case ofc::OFC_VendorImage:
        return "public.image";
    default:
        return "public.unknown";
    }
}

bool BGLCameraItem::hasRawExtension(const std::optional<std::string>& name)
{
    const std::string ext = extensionOf(name);
    return containsNoCase(ext, "HVR") || containsNoCase(ext, "HVC");
}

std::optional<std::time_t> BGLCameraItem::stringToDate(const std::string& text)
{
    return platform::usbcamera::dateFromPtpText(text);
}

void BGLCameraItem::holdParentFolder(std::shared_ptr<BGLCameraFolder> folder)
{
    parentFolder = folder;
    heldParent_ = std::move(folder);
}

std::shared_ptr<BGLCameraItem> BGLCameraItem::initWithData(const Bytes& data, std::uint32_t handle,
                                                           const std::vector<std::shared_ptr<BGLCameraItem>>& items)
{
    solvane::ptp::ByteReader r(data);
    std::uint32_t storage = 0, compressedSize = 0, thumbSize = 0, thumbWidth = 0, thumbHeight = 0, width = 0,
                  height = 0, depth = 0, parent = 0, associationDesc = 0, sequence = 0;
    std::uint16_t format = 0, protection = 0, thumbFormat = 0, associationType = 0;
    r.read(storage);
    r.read(format);
    r.read(protection);
    r.read(compressedSize);
    r.read(thumbFormat);
    r.read(thumbSize);
    r.read(thumbWidth);
    r.read(thumbHeight);
    r.read(width);
    r.read(height);
    r.read(depth);
    r.read(parent);
    r.read(associationType);
    r.read(associationDesc);
    r.read(sequence);
    if (!r.ok())
        return nullptr;

    std::shared_ptr<BGLCameraItem> item;
    if (isCameraFolder(format)) {
        item = std::make_shared<BGLCameraFolder>();
    } else {
        auto file = std::make_shared<BGLCameraFile>();
        file->fileSize = compressedSize;
        file->locked = protection == 1;
        item = file;
    }
    // Strings past the end of the data are simply absent.
    const auto filename = readText(r);
    if (filename && !filename->empty())
        item->name = trimNullString(filename);
    for (auto* date : {&item->creationDate, &item->modificationDate}) {
        const auto text = readText(r);
        if (text && text->size() >= 15)
            *date = stringToDate(utf8(text->substr(0, 15)));
    }
    const auto keywords = readText(r);
    if (keywords && !keywords->empty())
        item->keywords = trimNullString(keywords);

    item->storageID = storage;
    item->format = format;
    item->thumbFormat = thumbFormat;
    item->thumbSize = thumbSize;
    item->thumbWidth = thumbWidth;
    item->thumbHeight = thumbHeight;
    item->width = width;
    item->height = height;
    item->bitDepth = depth;
    item->ptpParentHandle = parent;
    item->associationType = associationType;
    item->associationDesc = associationDesc;
    item->sequenceNo = sequence;
    item->ptpObjectHandle = handle;
    for (const auto& candidate : items)
        if (candidate->ptpObjectHandle == parent) {
            item->parentFolder = std::dynamic_pointer_cast<BGLCameraFolder>(candidate);
            break;
        }
    item->UTI = formatToUTIString(format, associationType, extensionOf(item->name));
    return item;
}

std::optional<BGLImage> BGLCameraItem::thumbnailIfAvailable()
{
    if (thumbnail_ || requestThumb_)
        return thumbnail_;
    auto owner = device.lock();
    if (owner && owner->usbDevice()) {
        // The USB camera fetches it on the first ask and reports its arrival.
        if (usbCameraItem) {
            thumbnail_ = usbCameraItem->thumbnailIfAvailable();
            requestThumb_ = true;
        }
    } else if (owner && ptpObjectHandle != 0 && isFile() && thumbFormat == solvane::ptp::ofc::OFC_JFIF) {
        requestThumb_ = true;
        std::weak_ptr<BGLCameraItem> weak = shared_from_this();
        owner->getThumbnail(ptpObjectHandle, shared_from_this(),
                            [weak](std::optional<BGLImage> image, int, BGLErrorOpt error) {
                                auto self = weak.lock();
                                if (!self || !image || error)
                                    return;
                                self->thumbnail_ = image;
                                if (auto d = self->device.lock())
                                    d->didReceiveThumbnailForItem(self);
                            });
    }
    return thumbnail_;
}

} // namespace bellgate
