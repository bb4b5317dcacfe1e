#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BGLTypes.h"
#include "platform/usbcamera/CameraImage.h"
#include "platform/usbcamera/UsbCameraItem.h"

namespace bellgate {

class BGLCameraDevice;
class BGLCameraFolder;

// A decoded thumbnail: width x height pixels of 4 bytes, alpha, red, green, blue.
using BGLImage = platform::usbcamera::CameraImage;

// One object on a camera storage, made from the PTP ObjectInfo dataset (network
// cameras) or from a USB camera's item. Items hold their device and parent
// weakly: the catalog owns the tree.
class SLV_BELLGATE_API BGLCameraItem : public std::enable_shared_from_this<BGLCameraItem> {
public:
    virtual ~BGLCameraItem() = default;

    // A folder (format 0x3001) or a file; none when the fixed fields are cut short.
    static std::shared_ptr<BGLCameraItem> initWithData(const Bytes& data, std::uint32_t handle,
                                                       const std::vector<std::shared_ptr<BGLCameraItem>>& items);
    static std::optional<std::string> trimNullString(const std::optional<std::u16string>& text);
    static std::optional<std::string> formatToUTIString(std::uint16_t format, std::uint16_t associationType,
                                                        const std::string& fileExt);
    static std::optional<std::time_t> stringToDate(const std::string& text);
    // Whether the name's extension marks the maker's raw pictures (HVR, HVC, any case).
    static bool hasRawExtension(const std::optional<std::string>& name);

    bool isRoot() const { return !parentFolder.lock() && ptpParentHandle == 0; }
    static bool isCameraFolder(std::uint16_t format) { return format == 0x3001; }
    bool isFolder() const { return UTI && *UTI == "public.folder"; }
    bool isFile() const { return !isFolder(); }
    bool isImageFile() const { return UTI && *UTI == "public.image"; }
    bool isMovieFile() const { return UTI && *UTI == "public.movie"; }
    bool isDataFile() const { return UTI && *UTI == "public.data"; }

    // Starts one thumbnail fetch (JFIF files of a network camera; any file of a USB camera,
    // whose arrival the device reports) and returns what is held now.
    std::optional<BGLImage> thumbnailIfAvailable();
    void setThumbnailIfAvailable(std::optional<BGLImage> image) { thumbnail_ = std::move(image); }

    std::weak_ptr<BGLCameraDevice> device;
    std::weak_ptr<BGLCameraFolder> parentFolder;
    // A parent that no catalog holds (a USB item's copy of its folder) is kept here.
    void holdParentFolder(std::shared_ptr<BGLCameraFolder> folder);
    std::optional<std::string> name;
    std::optional<std::string> UTI;
    std::optional<std::time_t> creationDate, modificationDate;
    std::shared_ptr<const Bytes> thumbData;
    std::uint32_t ptpObjectHandle = 0, ptpParentHandle = 0;
    std::uint16_t format = 0;
    std::uint32_t width = 0, height = 0, bitDepth = 0;
    std::uint16_t thumbFormat = 0;
    std::uint32_t thumbSize = 0, thumbWidth = 0, thumbHeight = 0;
    std::uint32_t storageID = 0;
    std::uint16_t associationType = 0;
    std::uint32_t associationDesc = 0, sequenceNo = 0;
    std::optional<std::string> keywords;
    std::string model;
    std::shared_ptr<platform::usbcamera::UsbCameraItem> usbCameraItem;

private:
    std::shared_ptr<BGLCameraFolder> heldParent_;
    std::optional<BGLImage> thumbnail_;
    bool requestThumb_ = false;
};

class SLV_BELLGATE_API BGLCameraFolder final : public BGLCameraItem {
public:
    // Absent until the catalog adds the first child.
    std::optional<std::vector<std::shared_ptr<BGLCameraItem>>> contents;
};

class SLV_BELLGATE_API BGLCameraFile final : public BGLCameraItem {
public:
    std::int64_t fileSize = 0;
    bool locked = false;
    std::vector<std::shared_ptr<BGLCameraItem>> sidecarFiles;
};

} // namespace bellgate
