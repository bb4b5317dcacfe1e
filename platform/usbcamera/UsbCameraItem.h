#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/usbcamera/CameraImage.h"
#include "platform/usbcamera/UsbCameraExport.h"

namespace platform::usbcamera {

class UsbCamera;
class UsbCameraItem;
using UsbItems = std::vector<std::shared_ptr<UsbCameraItem>>;

inline constexpr const char* kUtiFolder = "public.folder";
inline constexpr const char* kUtiImage = "public.image";
inline constexpr const char* kUtiMovie = "public.movie";
inline constexpr const char* kUtiAudio = "public.audio";
inline constexpr const char* kUtiData = "public.data";

// The type identifier of a standard PTP object format (associations are folders).
SLV_USBCAMERA_API const char* utiForObjectFormat(std::uint16_t format);
// The name of a storage's top folder: "0x" and eight upper-case hexadecimal digits.
SLV_USBCAMERA_API std::string storageFolderName(std::uint32_t storageId);
// A PTP date text of exactly "YYYYMMDDThhmmss" as local time; none when it does not fit.
SLV_USBCAMERA_API std::optional<std::time_t> dateFromPtpText(std::string_view text);

// Whoever reads a camera's content for its items: an item asks it once for
// its thumbnail and once for its metadata, and is given them when they come.
class UsbContentSource {
public:
    virtual ~UsbContentSource() = default;
    virtual void requestThumbnail(const std::shared_ptr<UsbCameraItem>& file) = 0;
    virtual void requestMetadata(const std::shared_ptr<UsbCameraItem>& file) = 0;
};

// One folder or file of a camera's content catalog. A storage is a top folder
// with handle 0. Items are made and changed only on the camera's owner thread
// (where its answers are delivered); they hold their camera and parent weakly.
class SLV_USBCAMERA_API UsbCameraItem : public std::enable_shared_from_this<UsbCameraItem> {
public:
    std::shared_ptr<UsbCamera> camera() const { return camera_.lock(); }
    std::shared_ptr<UsbCameraItem> parentFolder() const { return parent_.lock(); }
    bool isFolder() const { return uti == kUtiFolder; }
    // Children of a folder, in the order they were added.
    const UsbItems& contents() const { return contents_; }

    // The thumbnail held now; the first call on a file asks the item's content
    // source for it, which stores it here when it comes.
    std::optional<CameraImage> thumbnailIfAvailable();
    // The same for the picture's own metadata (image files only).
    std::optional<ImageMetadata> metadataIfAvailable();
    void storeThumbnail(CameraImage image) { thumbnail_ = std::move(image); }
    void storeMetadata(ImageMetadata metadata) { metadata_ = std::move(metadata); }

    std::string name;
    std::string uti;
    std::optional<std::time_t> creationDate, modificationDate;
    std::uint32_t ptpObjectHandle = 0;
    std::uint32_t storageId = 0;
    std::uint16_t format = 0;
    std::int64_t fileSize = 0;
    bool locked = false;
    std::uint32_t width = 0, height = 0; // as the object's description gives them

private:
    friend class UsbCameraCatalog;
    std::weak_ptr<UsbCamera> camera_;
    std::weak_ptr<UsbContentSource> source_;
    std::weak_ptr<UsbCameraItem> parent_;
    UsbItems contents_;
    std::optional<CameraImage> thumbnail_;
    std::optional<ImageMetadata> metadata_;
    bool thumbnailAsked_ = false, metadataAsked_ = false;
};

} // namespace platform::usbcamera
