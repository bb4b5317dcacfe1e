/*
 * Builds a camera item from a PTP ObjectInfo dataset and fetches its thumbnail on demand.
 * initWithData decodes the bytes, picks the folder or file class from the format code, cuts texts
 * at their terminator, links the parent by handle and last derives the UTI, which tests such as
 * isFolder and isImageFile read. thumbnailIfAvailable returns the picture held now and starts at
 * most one fetch, through the USB item or through the device. A network picture arrives later, in
 * a callback that stores it and then tells the device.
 */
#include "BGLCameraItem.h"
#include "ptp/PtpCodes.h"

#include <algorithm>
#include <cctype>

#include "BGLCameraDevice.h"
#include "ptp/ObjectInfo.h"
#include "ptp/PtpText.h"

namespace bellgate {

namespace {

// A camera's text up to its terminator; a text without one counts as empty.
std::string untilTerminator(const std::string& text)
{
    const auto nul = text.find('\0');
    return nul == std::string::npos ? std::string() : text.substr(0, nul);
}

// Upper-cases the text alone, so part has to be given in capitals. It matches anywhere in the
// text: "xhvr1" contains "HVR".
bool containsNoCase(const std::string& text, const char* part)
{
    std::string upper(text);
    // toupper is undefined for negative values other than EOF, so bytes above 0x7F have to reach
    // it as unsigned char.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return upper.find(part) != std::string::npos;
}

// Takes what follows the last dot, without the dot: "A.B.HVR" gives "HVR". No name, no dot or a
// dot at the end gives an empty string.
std::string extensionOf(const std::optional<std::string>& name)
{
    if (!name)
        return {};
    const auto dot = name->rfind('.');
    return dot == std::string::npos ? std::string() : name->substr(dot + 1);
}

} // namespace

// An absent text stays absent, while a present one without a terminator becomes an empty string.
std::optional<std::string> BGLCameraItem::trimNullString(const std::optional<std::u16string>& text)
{
    if (!text)
        return std::nullopt;
    return untilTerminator(solvane::ptp::utf16ToUtf8(*text));
}

std::optional<std::string> BGLCameraItem::formatToUTIString(std::uint16_t format, std::uint16_t associationType,
                                                            const std::string& ext)
{
    namespace ofc = solvane::ptp::ofc;
    switch (format) {
    case ofc::OFC_Undefined:
        // ext comes without its dot, but hasRawExtension looks for one in a name: "HVR" is passed
        // as ".HVR" and split back to "HVR".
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
        // Without a UTI the item still counts as a file, but as neither image, movie nor data.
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
    // parentFolder is weak and would not keep the folder alive by itself. It is set before the
    // move, which leaves the argument empty.
    parentFolder = folder;
    heldParent_ = std::move(folder);
}

std::shared_ptr<BGLCameraItem> BGLCameraItem::initWithData(const Bytes& data, std::uint32_t handle,
                                                           const std::vector<std::shared_ptr<BGLCameraItem>>& items)
{
    if (data.size() < solvane::ptp::kObjectInfoFixedSize)
        return nullptr;
    // Strings past the end of the data are left empty, so they are simply absent.
    const solvane::ptp::ObjectInfo info = solvane::ptp::decodeObjectInfoKeepingTerminators(data).value;
    const std::uint16_t format = info.objectFormat;

    std::shared_ptr<BGLCameraItem> item;
    if (isCameraFolder(format)) {
        item = std::make_shared<BGLCameraFolder>();
    } else {
        auto file = std::make_shared<BGLCameraFile>();
        file->fileSize = info.objectCompressedSize;
        file->locked = info.protectionStatus == 1;
        item = file;
    }
    // An empty text leaves the name unset; one holding just the terminator sets it to an empty
    // string.
    if (!info.filename.empty())
        item->name = untilTerminator(info.filename);
    // The 15 characters are the YYYYMMDDThhmmss part of a PTP date (8 + 1 + 6). A fraction or time
    // zone after them is cut off, and a shorter text leaves the date unset.
    for (auto [date, text] : {std::pair{&item->creationDate, &info.captureDate},
                              std::pair{&item->modificationDate, &info.modificationDate}})
        if (text->size() >= 15)
            *date = stringToDate(text->substr(0, 15));
    if (!info.keywords.empty())
        item->keywords = untilTerminator(info.keywords);

    item->storageID = info.storageID;
    item->format = format;
    item->thumbFormat = info.thumbFormat;
    item->thumbSize = info.thumbCompressedSize;
    item->thumbWidth = info.thumbPixWidth;
    item->thumbHeight = info.thumbPixHeight;
    item->width = info.imagePixWidth;
    item->height = info.imagePixHeight;
    item->bitDepth = info.imageBitDepth;
    item->ptpParentHandle = info.parentObject;
    item->associationType = info.associationType;
    item->associationDesc = info.associationDesc;
    item->sequenceNo = info.sequenceNumber;
    item->ptpObjectHandle = handle;
    // Only objects already in items can be linked, so folders have to be converted before their
    // children. Without a match parentFolder stays empty, though ptpParentHandle still keeps the
    // handle. The first match ends the search, even if it is no folder and the cast gives null.
    for (const auto& candidate : items)
        if (candidate->ptpObjectHandle == info.parentObject) {
            item->parentFolder = std::dynamic_pointer_cast<BGLCameraFolder>(candidate);
            break;
        }
    // Comes after the name is set, since the extension is taken from it.
    item->UTI = formatToUTIString(format, info.associationType, extensionOf(item->name));
    return item;
}

std::optional<BGLImage> BGLCameraItem::thumbnailIfAvailable()
{
    // The flag stays set after a failed fetch, so a failure is not tried again. With the device
    // gone the flag is not set, and a later call can still start the fetch.
    if (thumbnail_ || requestThumb_)
        return thumbnail_;
    auto owner = device.lock();
    if (owner && owner->usbDevice()) {
        // The USB item asks for it once; its arrival is reported by the device.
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
                                // Stored before the device is told, so a listener that asks for
                                // the thumbnail during the report gets it.
                                self->thumbnail_ = image;
                                if (auto d = self->device.lock())
                                    d->didReceiveThumbnailForItem(self);
                            });
    }
    return thumbnail_;
}

} // namespace bellgate
