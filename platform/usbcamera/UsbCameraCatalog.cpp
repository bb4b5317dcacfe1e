#include "platform/usbcamera/UsbCameraCatalog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "ptp/PtpCodes.h"

namespace platform::usbcamera {

namespace {

using namespace solvane;

constexpr std::uint16_t kAssociation = 0x3001;

std::shared_ptr<UsbCameraItem> makeItem(const ObjectRecord& r)
{
    auto item = std::make_shared<UsbCameraItem>();
    item->name = r.info.filename;
    item->uti = utiForObjectFormat(r.info.objectFormat);
    item->creationDate = dateFromPtpText(std::string_view(r.info.captureDate).substr(0, 15));
    item->modificationDate = dateFromPtpText(std::string_view(r.info.modificationDate).substr(0, 15));
    item->ptpObjectHandle = r.handle;
    item->storageId = r.info.storageID;
    item->format = r.info.objectFormat;
    item->fileSize = r.info.objectCompressedSize;
    item->locked = r.info.protectionStatus == 1;
    item->width = r.info.imagePixWidth;
    item->height = r.info.imagePixHeight;
    return item;
}

} // namespace

const char* utiForObjectFormat(std::uint16_t format)
{
    switch (format) {
    case ptp::ofc::OFC_Association:
        return kUtiFolder;
    case ptp::ofc::OFC_WAV:
        return kUtiAudio;
    case ptp::ofc::OFC_AVI:
    case ptp::ofc::OFC_QuickTime:
        return kUtiMovie;
    default:
        // The standard image formats are the block 0x38xx.
        return (format & 0xFF00) == 0x3800 ? kUtiImage : kUtiData;
    }
}

std::string storageFolderName(std::uint32_t storageId)
{
    char name[16];
    std::snprintf(name, sizeof name, "0x%08X", storageId);
    return name;
}

std::optional<std::time_t> dateFromPtpText(std::string_view text)
{
    if (text.size() != 15 || text[8] != 'T')
        return std::nullopt;
    for (std::size_t i = 0; i < 15; ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    const auto number = [text](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    std::tm t{};
    t.tm_year = number(0, 4) - 1900;
    t.tm_mon = number(4, 2) - 1;
    t.tm_mday = number(6, 2);
    t.tm_hour = number(9, 2);
    t.tm_min = number(11, 2);
    t.tm_sec = number(13, 2);
    t.tm_isdst = -1;
    if (t.tm_mon < 0 || t.tm_mon > 11 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 ||
        t.tm_sec > 60)
        return std::nullopt;
    return std::mktime(&t);
}

void UsbCameraCatalog::clear()
{
    contents_.clear();
    byHandle_.clear();
}

std::shared_ptr<UsbCameraItem> UsbCameraCatalog::find(std::uint32_t handle) const
{
    auto it = byHandle_.find(handle);
    return it == byHandle_.end() ? nullptr : it->second;
}

std::shared_ptr<UsbCameraItem> UsbCameraCatalog::storageFolder(std::uint32_t storageId) const
{
    auto it = std::find_if(contents_.begin(), contents_.end(),
                           [storageId](const auto& root) { return root->storageId == storageId; });
    return it == contents_.end() ? nullptr : *it;
}

std::shared_ptr<UsbCameraItem> UsbCameraCatalog::ensureStorage(std::uint32_t storageId,
                                                               const std::weak_ptr<UsbCamera>& camera,
                                                               UsbItems& added)
{
    if (auto root = storageFolder(storageId))
        return root;
    auto root = std::make_shared<UsbCameraItem>();
    root->camera_ = camera;
    root->source_ = source_;
    root->name = storageFolderName(storageId);
    root->uti = kUtiFolder;
    root->storageId = storageId;
    root->format = kAssociation;
    contents_.push_back(root);
    added.push_back(root);
    return root;
}

void UsbCameraCatalog::attach(const std::shared_ptr<UsbCameraItem>& item, const std::shared_ptr<UsbCameraItem>& parent)
{
    item->parent_ = parent;
    parent->contents_.push_back(item);
}

// Takes the item out of its parent's children; the item still names its parent,
// so that a report of its removal can say where it was.
void UsbCameraCatalog::detach(const std::shared_ptr<UsbCameraItem>& item)
{
    if (auto parent = item->parent_.lock()) {
        auto& siblings = parent->contents_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
    }
}

int UsbCameraCatalog::depthOf(const UsbCameraItem& item)
{
    int depth = 0;
    for (auto p = item.parent_.lock(); p && depth <= kMaxDepth; p = p->parent_.lock())
        ++depth;
    return depth;
}

void UsbCameraCatalog::link(const std::shared_ptr<UsbCameraItem>& item, std::uint32_t parentHandle,
                            const std::shared_ptr<UsbCameraItem>& root)
{
    auto parent = find(parentHandle);
    if (!parent || !parent->isFolder() || parent->storageId != item->storageId || parent == item)
        parent = root;
    // Refuse a parent below the item itself (a loop) or one nested too deep.
    int steps = 0;
    for (auto p = parent; p && parent != root; p = p->parent_.lock())
        if (p == item || ++steps > kMaxDepth)
            parent = root;
    attach(item, parent);
}

UsbItems UsbCameraCatalog::subtree(const std::shared_ptr<UsbCameraItem>& top)
{
    UsbItems out;
    std::vector<std::shared_ptr<UsbCameraItem>> stack{top};
    while (!stack.empty()) {
        auto item = std::move(stack.back());
        stack.pop_back();
        out.push_back(item);
        for (auto it = item->contents_.rbegin(); it != item->contents_.rend(); ++it)
            stack.push_back(*it);
    }
    return out;
}

UsbItems UsbCameraCatalog::addStorage(std::uint32_t storageId, const std::vector<ObjectRecord>& objects,
                                      const std::weak_ptr<UsbCamera>& camera)
{
    UsbItems added;
    auto root = ensureStorage(storageId, camera, added);
    std::vector<std::pair<std::shared_ptr<UsbCameraItem>, std::uint32_t>> fresh;
    for (const ObjectRecord& r : objects) {
        if (r.handle == 0 || byHandle_.count(r.handle) || byHandle_.size() >= kMaxItems)
            continue;
        auto item = makeItem(r);
        item->camera_ = camera;
        item->source_ = source_;
        item->storageId = storageId;
        byHandle_.emplace(r.handle, item);
        fresh.emplace_back(item, r.info.parentObject);
    }
    for (const auto& [item, parent] : fresh)
        link(item, parent, root);
    // Linking in the camera's order can still chain folders deeper than allowed.
    for (const auto& [item, parent] : fresh)
        if (depthOf(*item) > kMaxDepth) {
            detach(item);
            attach(item, root);
        }
    std::set<const UsbCameraItem*> isNew;
    for (const auto& [item, parent] : fresh)
        isNew.insert(item.get());
    for (const auto& item : subtree(root))
        if (isNew.count(item.get()))
            added.push_back(item);
    return added;
}

UsbItems UsbCameraCatalog::addObject(const ObjectRecord& object, const std::weak_ptr<UsbCamera>& camera)
{
    if (object.handle == 0 || byHandle_.count(object.handle) || byHandle_.size() >= kMaxItems)
        return {};
    UsbItems added;
    auto root = ensureStorage(object.info.storageID, camera, added);
    auto item = makeItem(object);
    item->camera_ = camera;
    item->source_ = source_;
    byHandle_.emplace(object.handle, item);
    link(item, object.info.parentObject, root);
    added.push_back(item);
    return added;
}

std::shared_ptr<UsbCameraItem> UsbCameraCatalog::removeObject(std::uint32_t handle)
{
    auto item = find(handle);
    if (!item)
        return nullptr;
    for (const auto& gone : subtree(item))
        byHandle_.erase(gone->ptpObjectHandle);
    detach(item);
    return item;
}

UsbItems UsbCameraCatalog::removeStorage(std::uint32_t storageId)
{
    auto root = storageFolder(storageId);
    if (!root)
        return {};
    UsbItems gone = subtree(root);
    for (const auto& item : gone)
        if (item != root)
            byHandle_.erase(item->ptpObjectHandle);
    contents_.erase(std::remove(contents_.begin(), contents_.end(), root), contents_.end());
    return gone;
}

} // namespace platform::usbcamera
