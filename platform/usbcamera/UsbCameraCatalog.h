#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/usbcamera/UsbCameraExport.h"
#include "platform/usbcamera/UsbCameraItem.h"
#include "ptp/ObjectInfo.h"

namespace platform::usbcamera {

// One object as the camera describes it.
struct ObjectRecord {
    std::uint32_t handle = 0;
    solvane::ptp::ObjectInfo info;
};

// The tree of a camera's content: one top folder per storage, folders holding
// their children, files. Only the owner thread uses it. Whatever the camera
// says of parents, the tree stays a tree: an object whose parent is unknown,
// no folder, on another storage, itself or below it, or too deep, lies at the
// top of its storage.
class SLV_USBCAMERA_API UsbCameraCatalog {
public:
    static constexpr std::size_t kMaxItems = 65535 * 4;
    static constexpr int kMaxDepth = 32;

    const UsbItems& contents() const { return contents_; }
    // What the items made from now on ask for their thumbnails and metadata.
    void setSource(std::weak_ptr<UsbContentSource> source) { source_ = std::move(source); }
    void clear();
    std::shared_ptr<UsbCameraItem> find(std::uint32_t handle) const;

    // A storage with its objects; answers the new items, the storage's folder
    // (when new) first and every folder before its children.
    UsbItems addStorage(std::uint32_t storageId, const std::vector<ObjectRecord>& objects,
                        const std::weak_ptr<UsbCamera>& camera);
    // One object described later; its storage's folder is made when missing.
    UsbItems addObject(const ObjectRecord& object, const std::weak_ptr<UsbCamera>& camera);
    // Takes an object out with everything under it; answers it, or none when unknown.
    std::shared_ptr<UsbCameraItem> removeObject(std::uint32_t handle);
    // Takes a storage out; answers its folder followed by everything under it.
    UsbItems removeStorage(std::uint32_t storageId);

private:
    std::shared_ptr<UsbCameraItem> storageFolder(std::uint32_t storageId) const;
    std::shared_ptr<UsbCameraItem> ensureStorage(std::uint32_t storageId, const std::weak_ptr<UsbCamera>& camera,
                                                 UsbItems& added);
    void link(const std::shared_ptr<UsbCameraItem>& item, std::uint32_t parentHandle,
              const std::shared_ptr<UsbCameraItem>& root);
    static void attach(const std::shared_ptr<UsbCameraItem>& item, const std::shared_ptr<UsbCameraItem>& parent);
    static void detach(const std::shared_ptr<UsbCameraItem>& item);
    static int depthOf(const UsbCameraItem& item);
    static UsbItems subtree(const std::shared_ptr<UsbCameraItem>& top);

    UsbItems contents_;
    std::weak_ptr<UsbContentSource> source_;
    std::map<std::uint32_t, std::shared_ptr<UsbCameraItem>> byHandle_;
};

} // namespace platform::usbcamera
