// The content catalog: storages, folders and files as items. The tree and its
// lookups serve both roads; a network camera's catalog is built through the
// typed operations and kept current from the camera's events here.

#include <algorithm>

#include "BGLCameraDevice.h"
#include "BGLPtpOperations.h"

namespace bellgate {

namespace {

std::shared_ptr<BGLCameraFolder> rootFolder(std::uint32_t storageId, const std::shared_ptr<BGLCameraDevice>& device)
{
    auto root = std::make_shared<BGLCameraFolder>();
    root->device = device;
    root->name = platform::usbcamera::storageFolderName(storageId);
    root->UTI = "public.folder";
    root->storageID = storageId;
    return root;
}

std::shared_ptr<BGLCameraFolder> asFolder(const std::shared_ptr<BGLCameraItem>& item)
{
    return std::dynamic_pointer_cast<BGLCameraFolder>(item);
}

// True when item is tree itself or lies somewhere below it.
bool holds(const BGLCameraItem& tree, const BGLCameraItem& item)
{
    if (&tree == &item)
        return true;
    const auto* folder = dynamic_cast<const BGLCameraFolder*>(&tree);
    if (!folder || !folder->contents)
        return false;
    return std::any_of(folder->contents->begin(), folder->contents->end(),
                       [&item](const auto& child) { return holds(*child, item); });
}

} // namespace

bool BGLCameraDevice::matches(const BGLCameraItem& a, const BGLCameraItem& b) const
{
    if (isMassStorageType())
        return a.name == b.name && a.UTI == b.UTI && a.creationDate == b.creationDate &&
               a.modificationDate == b.modificationDate;
    return a.ptpObjectHandle == b.ptpObjectHandle && a.name == b.name;
}

std::shared_ptr<BGLCameraFolder> BGLCameraDevice::getParentContent(const BGLItems& list,
                                                                   const BGLCameraItem& item) const
{
    if (item.isRoot())
        return nullptr;
    const auto parent = item.parentFolder.lock();
    for (const auto& entry : list) {
        if (entry->storageID != item.storageID)
            continue;
        const bool isParent = isMassStorageType()
                                  ? parent && entry->name == parent->name && entry->UTI == parent->UTI &&
                                        entry->creationDate == parent->creationDate &&
                                        entry->modificationDate == parent->modificationDate
                                  : entry->ptpObjectHandle == item.ptpParentHandle;
        auto folder = asFolder(entry);
        if (isParent && folder)
            return folder;
        if (folder && folder->contents)
            if (auto found = getParentContent(*folder->contents, item))
                return found;
    }
    return nullptr;
}

void BGLCameraDevice::addContentOfRoot(const std::shared_ptr<BGLCameraItem>& item)
{
    if (std::none_of(contents_.begin(), contents_.end(), [&](const auto& e) { return matches(*e, *item); }))
        contents_.push_back(item);
}

void BGLCameraDevice::addContentOfChild(const std::shared_ptr<BGLCameraItem>& item)
{
    auto parent = getParentContent(contents_, *item);
    if (!parent || holds(*item, *parent))
        return;
    if (!parent->contents)
        parent->contents.emplace();
    auto& children = *parent->contents;
    if (std::none_of(children.begin(), children.end(), [&](const auto& e) { return matches(*e, *item); }))
        children.push_back(item);
}

void BGLCameraDevice::removeContentsOfChild(const BGLItems& items)
{
    for (const auto& item : items) {
        auto parent = getParentContent(contents_, *item);
        if (!parent || !parent->contents || parent->contents->empty())
            continue;
        auto& children = *parent->contents;
        auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) {
            if (c->storageID != item->storageID)
                return false;
            return isMassStorageType() ? c->name == item->name && c->UTI == item->UTI
                                       : c->ptpObjectHandle == item->ptpObjectHandle;
        });
        if (it != children.end())
            children.erase(it);
        if (children.empty() && parent->isRoot())
            contents_.erase(std::remove(contents_.begin(), contents_.end(), parent), contents_.end());
    }
}

BGLItems BGLCameraDevice::getChildContents(BGLItems list, const BGLCameraItem& parent)
{
    const auto* folder = dynamic_cast<const BGLCameraFolder*>(&parent);
    if (!folder || !folder->contents)
        return list;
    for (const auto& child : *folder->contents) {
        list.push_back(child);
        list = getChildContents(std::move(list), *child);
    }
    return list;
}

std::shared_ptr<BGLCameraItem> BGLCameraDevice::getContent(const BGLItems& list, std::uint32_t handle)
{
    for (const auto& entry : list) {
        if (entry->ptpObjectHandle == handle)
            return entry;
        if (auto folder = asFolder(entry); folder && folder->contents)
            if (auto found = getContent(*folder->contents, handle))
                return found;
    }
    return nullptr;
}

std::shared_ptr<BGLCameraItem> BGLCameraDevice::lookupContent(const BGLItems& list, std::uint32_t handle)
{
    if (handle == 0)
        return nullptr;
    for (const auto& entry : list) {
        if (auto folder = asFolder(entry)) {
            if (folder->contents)
                if (auto found = lookupContent(*folder->contents, handle))
                    return found;
        } else if (entry->ptpObjectHandle == handle) {
            return entry;
        }
    }
    return nullptr;
}

std::shared_ptr<BGLCameraItem> BGLCameraDevice::lookupContent(const BGLItems& list, const BGLCameraItem& item)
{
    const auto parent = item.parentFolder.lock();
    for (const auto& entry : list) {
        if (entry->storageID != item.storageID)
            continue;
        if (auto folder = asFolder(entry)) {
            if (folder->contents)
                if (auto found = lookupContent(*folder->contents, item))
                    return found;
            continue;
        }
        const auto entryParent = entry->parentFolder.lock();
        const bool sameParent = entryParent && parent ? entryParent->name == parent->name : !entryParent && !parent;
        if (sameParent && entry->name == item.name && entry->UTI == item.UTI)
            return entry;
    }
    return nullptr;
}

void BGLCameraDevice::generateCameraObjects(BuildCompletion completion)
{
    const auto transport = makeTransport();
    if (!transport) {
        completion(std::nullopt, 0, BGLError{});
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    bglptp::getStorageIDs(*transport, [this, alive, completion](std::optional<std::vector<std::uint32_t>> ids,
                                                                BGLErrorOpt error) {
        if (!alive.lock())
            return;
        if (error || !ids) {
            completion(std::nullopt, 0, error ? error : BGLError{});
            return;
        }
        queueGetObjHandle_ = std::make_shared<BGLQueue<std::uint32_t>>(255);
        for (std::uint32_t id : *ids)
            if ((id & 0xF) == 1)
                queueGetObjHandle_->enqueue(id);
        auto first = queueGetObjHandle_->dequeue();
        if (!first) {
            completion(std::nullopt, 0, std::nullopt);
            return;
        }
        auto build = std::make_shared<Build>(Build{std::make_shared<BGLItems>(), false, completion});
        listStorage(*first, build->list, [this, alive, build](BGLErrorOpt e) { buildStep(alive, build, e); });
    });
}

void BGLCameraDevice::buildStep(std::weak_ptr<bool> alive, std::shared_ptr<Build> build, BGLErrorOpt error)
{
    if (!alive.lock())
        return;
    auto next = queueGetObjHandle_->dequeue();
    if (error) {
        // The first failed listing starts again from the next storage; later ones end the build.
        if (build->retried || !next) {
            build->completion(std::nullopt, 0, error);
            return;
        }
        build->retried = true;
        build->list->clear();
    }
    if (!next) {
        build->completion(*build->list, 0, std::nullopt);
        return;
    }
    makeItemCompletion_ = false;
    listStorage(*next, build->list, [this, alive, build](BGLErrorOpt e) { buildStep(alive, build, e); });
}

void BGLCameraDevice::listStorage(std::uint32_t storageId, std::shared_ptr<BGLItems> list,
                                  std::function<void(BGLErrorOpt)> done)
{
    list->push_back(rootFolder(storageId, std::static_pointer_cast<BGLCameraDevice>(shared_from_this())));
    const auto transport = makeTransport();
    if (storageId == 0 || !transport) { // storage 0 names no storage
        done(BGLError{});
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    bglptp::getObjectHandles(*transport, storageId, [this, alive, list, done](
                                                        std::optional<std::vector<std::uint32_t>> handles,
                                                        BGLErrorOpt error) {
        if (!alive.lock())
            return;
        if (error || !handles) {
            done(error ? error : BGLError{});
            return;
        }
        queueGetObjInfo_ = std::make_shared<BGLQueue<std::uint32_t>>(65535);
        for (std::uint32_t handle : *handles)
            queueGetObjInfo_->enqueue(handle);
        describeObjects(list, done);
    });
}

void BGLCameraDevice::describeObjects(std::shared_ptr<BGLItems> list, std::function<void(BGLErrorOpt)> done)
{
    std::optional<std::uint32_t> handle;
    while (queueGetObjInfo_ && (handle = queueGetObjInfo_->dequeue()) && *handle == 0) {
    }
    const auto transport = handle ? makeTransport() : nullptr;
    if (!transport) {
        makeItemCompletion_ = true;
        done(std::nullopt);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    const std::uint32_t h = *handle;
    bglptp::getObjectInfo(*transport, h, [this, alive, list, done, h](std::optional<Bytes> data, BGLErrorOpt error) {
        if (!alive.lock())
            return;
        if (!error && data)
            if (auto item = BGLCameraItem::initWithData(*data, h, *list)) {
                item->device = std::static_pointer_cast<BGLCameraDevice>(shared_from_this());
                list->push_back(item);
            }
        describeObjects(list, done);
    });
}

void BGLCameraDevice::didAddItems(const BGLItems& items)
{
    for (const auto& item : items)
        if (item->isRoot())
            contents_.push_back(item);
    if (delegate_)
        delegate_->cameraDeviceDidAddItems(*this, items);
}

void BGLCameraDevice::didRemoveItems(const BGLItems& items)
{
    removeContentsOfChild(items);
    if (delegate_)
        delegate_->cameraDeviceDidRemoveItems(*this, items);
}

void BGLCameraDevice::didBecomeReadyWithCompleteContentCatalog(const BGLItems& items)
{
    BGLItems files;
    for (const auto& x : items) {
        auto folder = asFolder(x);
        if (!folder || !folder->isFolder()) {
            files.push_back(x);
            continue;
        }
        for (const auto& y : items) {
            // A camera that repeats handles must not make a folder its own descendant.
            if (!y->parentFolder.lock() || y->ptpParentHandle != x->ptpObjectHandle || y->storageID != x->storageID ||
                holds(*y, *x))
                continue;
            if (!folder->contents)
                folder->contents.emplace();
            auto& children = *folder->contents;
            if (std::none_of(children.begin(), children.end(), [&](const auto& c) { return matches(*c, *y); }))
                children.push_back(y);
        }
        didAddItems({x});
    }
    didAddItems(files);
    if (delegate_)
        delegate_->deviceDidBecomeReadyWithCompleteContentCatalog(*this);
    for (const auto& file : files)
        didReceiveMetadataForItem(file);

    // Storage events that came while the catalog was being built.
    if (queueRemoveStorage_)
        while (auto id = queueRemoveStorage_->dequeue())
            didRemoveStorage(*id);
    // Additions are taken up until one of them starts a listing; its assembly takes up the rest.
    while (queueAddStorage_ && makeItemCompletion_) {
        auto id = queueAddStorage_->dequeue();
        if (!id)
            break;
        didAddStorage(*id);
    }
    fetchDeferredObjects();
}

void BGLCameraDevice::didAddStorage(std::uint32_t storageId)
{
    if (!needCameraItem_)
        return;
    if (!makeItemCompletion_) {
        if (!queueAddStorage_)
            queueAddStorage_ = std::make_shared<BGLQueue<std::uint32_t>>(255);
        if (queueRemoveStorage_)
            queueRemoveStorage_->removeSame(storageId);
        queueAddStorage_->removeSame(storageId);
        queueAddStorage_->enqueue(storageId);
        return;
    }
    listAddedStorage(storageId);
}

void BGLCameraDevice::listAddedStorage(std::uint32_t storageId)
{
    makeItemCompletion_ = false;
    auto list = std::make_shared<BGLItems>();
    std::weak_ptr<bool> alive = alive_;
    listStorage(storageId, list, [this, alive, list](BGLErrorOpt error) {
        if (!alive.lock())
            return;
        makeItemCompletion_ = true;
        if (!error && !list->empty()) {
            didBecomeReadyWithCompleteContentCatalog(*list);
            return;
        }
        if (delegate_)
            delegate_->cameraDeviceDidBecomeReadyWithError(*this, error);
        if (alive.lock())
            fetchDeferredObjects();
    });
}

void BGLCameraDevice::didRemoveStorage(std::uint32_t storageId)
{
    if (!needCameraItem_)
        return;
    if (!makeItemCompletion_) {
        if (!queueRemoveStorage_)
            queueRemoveStorage_ = std::make_shared<BGLQueue<std::uint32_t>>(255);
        if (queueAddStorage_)
            queueAddStorage_->removeSame(storageId);
        queueRemoveStorage_->removeSame(storageId);
        queueRemoveStorage_->enqueue(storageId);
        return;
    }
    BGLItems gone;
    for (const auto& top : BGLItems(contents_))
        if (top->storageID == storageId) {
            gone.push_back(top);
            gone = getChildContents(std::move(gone), *top);
        }
    if (!gone.empty())
        didRemoveItems(gone);
}

void BGLCameraDevice::didAddObject(std::uint32_t handle)
{
    if (!needCameraItem_)
        return;
    // The service carries one operation at a time: an object announced while the
    // catalog is being read, or while another operation waits for its answer,
    // is described once that is done.
    if (!queueAddObject_)
        queueAddObject_ = std::make_shared<BGLQueue<std::uint32_t>>(65535);
    queueAddObject_->enqueue(handle);
    fetchDeferredObjects();
}

void BGLCameraDevice::operationDone()
{
    if (operationsInFlight_ > 0)
        --operationsInFlight_;
    fetchDeferredObjects();
}

void BGLCameraDevice::fetchDeferredObjects()
{
    if (!makeItemCompletion_ || operationsInFlight_ > 0 || !queueAddObject_ || queueAddObject_->count() == 0)
        return;
    makeItemCompletion_ = false;
    queueGetObjInfo_ = std::make_shared<BGLQueue<std::uint32_t>>(65535);
    while (auto handle = queueAddObject_->dequeue())
        queueGetObjInfo_->enqueue(handle);
    auto list = std::make_shared<BGLItems>();
    std::weak_ptr<bool> alive = alive_;
    describeObjects(list, [this, alive, list](BGLErrorOpt) {
        if (!alive.lock())
            return;
        makeItemCompletion_ = true;
        if (list->empty()) {
            if (delegate_)
                delegate_->cameraDeviceDidBecomeReadyWithError(*this, std::nullopt);
            if (alive.lock())
                fetchDeferredObjects();
            return;
        }
        for (const auto& item : *list) {
            auto parent = getParentContent(contents_, *item);
            // An object at the top of a storage belongs under that storage's folder, as in a build.
            if (!parent && item->ptpParentHandle == 0)
                for (const auto& top : contents_)
                    if (auto folder = asFolder(top); folder && top->storageID == item->storageID &&
                                                     top->ptpObjectHandle == 0 && top->isFolder()) {
                        parent = folder;
                        break;
                    }
            item->parentFolder = parent;
            addContentOfChild(item);
        }
        didBecomeReadyWithCompleteContentCatalog(*list);
    });
}

void BGLCameraDevice::didRemoveObject(std::uint32_t handle)
{
    if (!needCameraItem_)
        return;
    if (auto item = getContent(contents_, handle))
        didRemoveItems({item});
}

void BGLCameraDevice::didRemoveDevice()
{
    if (needCameraItem_) {
        std::vector<std::uint32_t> storages;
        for (const auto& top : contents_)
            if (top->isRoot())
                storages.push_back(top->storageID);
        for (auto id : storages)
            didRemoveStorage(id);
    }
    removeDevice();
}

} // namespace bellgate
