#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/usbcamera/CameraImage.h"
#include "platform/usbcamera/PtpUsbLink.h"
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

// Why a content request failed: the link broke, or the camera answered with a
// response code other than OK.
struct ContentError {
    LinkError link = LinkError::none;
    std::uint16_t responseCode = 0;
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

    // The thumbnail held now; the first call on a file asks the camera for it,
    // and its arrival is reported to the content delegate.
    std::optional<CameraImage> thumbnailIfAvailable();
    // The same for the picture's own metadata (image files only).
    std::optional<ImageMetadata> metadataIfAvailable();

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
    friend class UsbCamera;
    std::weak_ptr<UsbCamera> camera_;
    std::weak_ptr<UsbCameraItem> parent_;
    UsbItems contents_;
    std::optional<CameraImage> thumbnail_;
    std::optional<ImageMetadata> metadata_;
    bool thumbnailAsked_ = false, metadataAsked_ = false;
};

// Reports of a camera's content, on the owner thread. Every operation has a
// default that does nothing.
class UsbCameraContentDelegate {
public:
    virtual ~UsbCameraContentDelegate() = default;
    virtual void cameraDidAddItems(UsbCamera&, const UsbItems&) {}
    virtual void cameraDidRemoveItems(UsbCamera&, const UsbItems&) {}
    // The catalog asked for at the session's opening is complete (at once when
    // none was asked for); an error means it could not be read whole.
    virtual void cameraCatalogComplete(UsbCamera&, const std::optional<ContentError>&) {}
    virtual void cameraDidReceiveThumbnail(UsbCamera&, const std::shared_ptr<UsbCameraItem>&) {}
    virtual void cameraDidReceiveMetadata(UsbCamera&, const std::shared_ptr<UsbCameraItem>&) {}
    virtual void cameraDidCompleteDeleteFiles(UsbCamera&, const std::optional<ContentError>&) {}
};

} // namespace platform::usbcamera
