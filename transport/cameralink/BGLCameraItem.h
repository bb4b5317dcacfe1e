#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BGLTypes.h"

namespace bellgate {

class BGLCameraDevice;
class BGLCameraFolder;

// A decoded thumbnail: width x height pixels of 4 bytes, alpha, red, green, blue.
struct BGLImage {
    std::uint32_t width = 0, height = 0;
    std::shared_ptr<const Bytes> pixels;
};

// One object on a camera storage, made from the PTP ObjectInfo dataset.
// Items hold their device and parent weakly: the catalog owns the tree.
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

    bool isRoot() const { return !parentFolder.lock() && ptpParentHandle == 0; }
    static bool isCameraFolder(std::uint16_t format) { return format == 0x3001; }
    bool isFolder() const { return UTI && *UTI == "public.folder"; }
    bool isFile() const { return !isFolder(); }
    bool isImageFile() const { return UTI && *UTI == "public.image"; }
    bool isMovieFile() const { return UTI && *UTI == "public.movie"; }
    bool isDataFile() const { return UTI && *UTI == "public.data"; }

    // Starts one thumbnail fetch (JFIF files of a network camera) and returns what is held now.
    std::optional<BGLImage> thumbnailIfAvailable();
    void setThumbnailIfAvailable(std::optional<BGLImage> image) { thumbnail_ = std::move(image); }

    std::weak_ptr<BGLCameraDevice> device;
    std::weak_ptr<BGLCameraFolder> parentFolder;
    std::optional<std::string> name;
    std::optional<std::string> UTI;
    std::optional<std::time_t> creationDate, modificationDate;
    std::shared_ptr<Bytes> thumbData;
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

private:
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
