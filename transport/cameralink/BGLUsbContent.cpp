/*
 * Keeps the catalog of a USB camera's contents and serves thumbnail, metadata, delete and read
 * requests for its files. A read lists the storages, then the handles of each, then describes the
 * objects one by one, and every step starts from the callback of the one before. Camera events
 * queue up while such work runs and are handled in order afterwards. Two pieces of state hold this
 * together: busy_ lets one catalog update run at a time, and generation_ makes callbacks from
 * before a stop() or a new read() do nothing.
 */
#include "BGLUsbContent.h"

#include "BGLPtpOperations.h"
#include "platform/usbcamera/UsbCamera.h"
#include "ptp/ObjectInfo.h"
#include "ptp/PtpCodes.h"
#include "ptp/PtpContainer.h"

namespace bellgate {

namespace {

namespace ptp = solvane::ptp;
namespace usb = platform::usbcamera;

// A content request's error as a USB camera reports it: the link's failure, or
// the camera's refusal with its response code.
BGLErrorOpt contentError(BGLErrorOpt error)
{
    // No error and link failures pass through unchanged; only a refusal, which carries a response
    // code, is rewritten below.
    if (!error || !bglptp::isRefusal(*error))
        return error;
    if (*error->responseCode == ptp::rc::PTPResponseCodeOK) // an answer without its data
        return bglUsbLinkError(int(usb::LinkError::protocol));
    BGLError refused;
    refused.userInfo["description"] = "The camera refused the request.";
    refused.responseCode = error->responseCode;
    return refused;
}

// Builds the refusal a camera would give for an unknown handle, for files that are never sent to
// it.
BGLError invalidHandle()
{
    BGLError error;
    error.userInfo["description"] = "The camera refused the request.";
    error.responseCode = ptp::rc::PTPResponseCodeInvalidObjectHandle;
    return error;
}

} // namespace

// Progress of one read(), shared by its chain of callbacks: next indexes the storage to list after
// the current one, and read pairs each storage begun with its records.
struct BGLUsbContent::Listing {
    std::vector<std::uint32_t> storages;
    std::size_t next = 0;
    std::vector<std::pair<std::uint32_t, std::shared_ptr<Records>>> read;
};

// Members initialise in declaration order, so camera_ must stay declared ahead of transport_,
// whose initialiser moves the parameter away.
BGLUsbContent::BGLUsbContent(std::shared_ptr<usb::UsbCamera> camera) : camera_(camera), transport_(std::move(camera))
{
}

// Wraps a callback so that it runs only while this object lives and no stop() has come since the
// wrapping. The object must be owned by a shared_ptr: otherwise weak_from_this() is empty and the
// callback never runs.
template <class Fn>
auto BGLUsbContent::guarded(Fn fn)
{
    return [weak = weak_from_this(), generation = generation_, fn = std::move(fn)](auto&&... args) {
        auto self = weak.lock();
        if (self && self->generation_ == generation)
            fn(*self, std::forward<decltype(args)>(args)...);
    };
}

// Requests already sent are not cancelled; raising the generation silences their guarded
// callbacks. Those callbacks would have cleared busy_, so it has to be cleared here.
void BGLUsbContent::stop()
{
    ++generation_;
    kept_ = busy_ = false;
    events_.clear();
    catalog_.clear();
}

void BGLUsbContent::read()
{
    stop();
    // Set before the first request, so that events arriving during the listing wait in the queue
    // until finishRead.
    kept_ = busy_ = true;
    catalog_.setSource(weak_from_this());
    bglptp::getStorageIDs(transport_, guarded([](BGLUsbContent& self, std::optional<std::vector<std::uint32_t>> ids,
                                                BGLErrorOpt error) {
                              auto listing = std::make_shared<Listing>();
                              if (error || !ids) {
                                  // An answer with neither IDs nor an error still has to count as
                                  // a failure, hence the default BGLError.
                                  self.finishRead(listing, error ? error : BGLError{});
                                  return;
                              }
                              // A storage ID whose low half is 0 names an empty slot.
                              for (std::uint32_t id : *ids)
                                  if ((id & 0xFFFF) != 0 && listing->storages.size() < kMaxStorages)
                                      listing->storages.push_back(id);
                              // With no usable storage this goes straight to finishRead and
                              // completes without an error.
                              self.readNextStorage(listing);
                          }));
}

void BGLUsbContent::readNextStorage(std::shared_ptr<Listing> listing)
{
    if (listing->next >= listing->storages.size()) {
        finishRead(listing, std::nullopt);
        return;
    }
    const std::uint32_t id = listing->storages[listing->next++];
    auto records = std::make_shared<Records>();
    // Entered before the listing starts: the records are shared, so those gathered before a
    // failure are still there for finishRead.
    listing->read.emplace_back(id, records);
    listStorage(id, records, guarded([listing](BGLUsbContent& self, BGLErrorOpt error) {
                    if (error)
                        self.finishRead(listing, error);
                    else
                        self.readNextStorage(listing);
                }));
}

// What was read before a failure is reported too.
void BGLUsbContent::finishRead(std::shared_ptr<Listing> listing, BGLErrorOpt error)
{
    usb::UsbItems items;
    for (const auto& [id, records] : listing->read) {
        usb::UsbItems more = catalog_.addStorage(id, *records, camera_);
        items.insert(items.end(), more.begin(), more.end());
    }
    // Cleared before the delegate is called, because the delegate may start a new read(), which
    // sets busy_ again.
    busy_ = false;
    // The delegate may call stop() or read() from within either report. The generation then
    // differs, and the completion and the queued events of this pass are left alone.
    const auto generation = generation_;
    added(items);
    if (delegate_ && generation == generation_)
        delegate_->cameraCatalogComplete(*camera_, contentError(std::move(error)));
    if (generation == generation_)
        nextEvent();
}

// Fills records and calls done with no error once the storage is listed, or with the error that
// ended it. After a stop() done is not called at all.
void BGLUsbContent::listStorage(std::uint32_t storageId, std::shared_ptr<Records> records,
                                std::function<void(BGLErrorOpt)> done)
{
    bglptp::getObjectHandles(
        transport_, storageId,
        guarded([records, done](BGLUsbContent& self, std::optional<std::vector<std::uint32_t>> handles,
                                BGLErrorOpt error) {
            if (error || !handles) {
                done(error ? error : BGLError{});
                return;
            }
            self.describeNext(std::make_shared<std::vector<std::uint32_t>>(std::move(*handles)), 0, records, done);
        }));
}

// One object after another; a refusal or an unreadable description skips the
// object, a failed exchange ends the listing.
void BGLUsbContent::describeNext(std::shared_ptr<std::vector<std::uint32_t>> handles, std::size_t index,
                                 std::shared_ptr<Records> records, std::function<void(BGLErrorOpt)> done)
{
    // The cap counts descriptions kept, not handles tried, and reaching it ends the listing as a
    // success.
    if (index >= handles->size() || records->size() >= kMaxObjectsPerStorage) {
        done(std::nullopt);
        return;
    }
    const std::uint32_t handle = (*handles)[index];
    bglptp::getObjectInfo(transport_, handle,
                          guarded([handles, index, records, done, handle](BGLUsbContent& self,
                                                                          std::optional<Bytes> data,
                                                                          BGLErrorOpt error) {
                              // Handles 5, 6, 7 with 6 refused leave records for 5 and 7; if the
                              // exchange for 6 fails instead, 7 is never asked for and only 5
                              // remains.
                              if (error && !bglptp::isRefusal(*error)) {
                                  done(error);
                                  return;
                              }
                              if (!error && data)
                                  if (auto info = ptp::decodeObjectInfo(*data))
                                      records->push_back({handle, std::move(*info)});
                              self.describeNext(handles, index + 1, records, done);
                          }));
}

void BGLUsbContent::added(const usb::UsbItems& items)
{
    if (!items.empty() && delegate_)
        delegate_->cameraDidAddItems(*camera_, items);
}

void BGLUsbContent::removed(const usb::UsbItems& items)
{
    if (!items.empty() && delegate_)
        delegate_->cameraDidRemoveItems(*camera_, items);
}

// Events are ignored before the first read() and after stop(), when there is no catalog to update.
void BGLUsbContent::cameraEvent(const Bytes& event)
{
    if (!kept_)
        return;
    events_.push_back(event);
    if (!busy_)
        nextEvent();
}

void BGLUsbContent::nextEvent()
{
    // Removals finish inside the loop, while additions need the camera, set busy_ and so end it.
    // For removed, added, removed, the third event waits until the second one's callback calls
    // again. A delegate that calls stop() or read() during a removal also ends the loop, by
    // emptying the queue or setting busy_.
    while (!busy_ && !events_.empty()) {
        const auto event = ptp::decodeContainer(events_.front());
        events_.pop_front();
        if (!event)
            continue;
        // An event without parameters counts as 0, which the store-added case below skips as an
        // empty slot.
        const std::uint32_t parameter = event->parameters.empty() ? 0 : event->parameters[0];
        // Each update ends by taking up the next event.
        const auto again = guarded([](BGLUsbContent& self) {
            self.busy_ = false;
            self.nextEvent();
        });
        switch (event->code) {
        case ptp::ev::SEV_ObjectAdded:
            // Set before the request goes out: were the callback to run at once, setting it
            // afterwards would leave busy_ true and block the queue.
            busy_ = true;
            bglptp::getObjectInfo(transport_, parameter,
                                  guarded([parameter, again](BGLUsbContent& self, std::optional<Bytes> data,
                                                             BGLErrorOpt error) {
                                      if (!error && data)
                                          if (auto info = ptp::decodeObjectInfo(*data))
                                              self.added(self.catalog_.addObject({parameter, std::move(*info)},
                                                                                 self.camera_));
                                      // Called on failure too, or the queue would stall. If the
                                      // delegate called stop() during added(), the generation is
                                      // stale and this does nothing.
                                      again();
                                  }));
            break;
        case ptp::ev::VEV_StoreAdded:
            // 0x00010000 is skipped, 0x00010001 is listed.
            if ((parameter & 0xFFFF) == 0)
                break;
            {
                busy_ = true;
                auto records = std::make_shared<Records>();
                listStorage(parameter, records,
                            guarded([parameter, records, again](BGLUsbContent& self, BGLErrorOpt) {
                                self.added(self.catalog_.addStorage(parameter, *records, self.camera_));
                                again();
                            }));
            }
            break;
        case ptp::ev::SEV_ObjectRemoved:
            // An object that is not in the catalog yields no item, and nothing is reported.
            if (auto item = catalog_.removeObject(parameter))
                removed({item});
            break;
        case ptp::ev::VEV_StoreRemoved:
            removed(catalog_.removeStorage(parameter));
            break;
        default:
            break;
        }
    }
}

// A thumbnail or the metadata of a file: decoded, stored in the item when it
// could be read, and reported in either case.
template <class Value>
auto BGLUsbContent::storeAndReport(const std::shared_ptr<usb::UsbCameraItem>& file,
                                   std::optional<Value> (*decode)(std::span<const std::uint8_t>),
                                   void (usb::UsbCameraItem::*store)(Value), Report report)
{
    // The delegate is not given the error; it sees only whether the item now holds a value. The
    // capture keeps the file alive until the answer, and after a stop() there is neither a store
    // nor a report.
    return guarded([file, decode, store, report](BGLUsbContent& self, std::optional<Bytes> data, BGLErrorOpt error) {
        if (!error && data)
            if (auto value = decode(*data))
                ((*file).*store)(std::move(*value));
        if (self.delegate_)
            (self.delegate_->*report)(*self.camera_, file);
    });
}

void BGLUsbContent::requestThumbnail(const std::shared_ptr<usb::UsbCameraItem>& file)
{
    bglptp::getThumb(transport_, file->ptpObjectHandle,
                     storeAndReport(file, &usb::decodeJpegImage, &usb::UsbCameraItem::storeThumbnail,
                                    &BGLUsbContentDelegate::cameraDidReceiveThumbnail));
}

void BGLUsbContent::requestMetadata(const std::shared_ptr<usb::UsbCameraItem>& file)
{
    // Asks for the first kMetadataHead bytes only, so the whole file need not be transferred to
    // read its metadata.
    bglptp::getPartialObject(transport_, file->ptpObjectHandle, 0, kMetadataHead,
                             storeAndReport(file, &usb::readImageMetadata, &usb::UsbCameraItem::storeMetadata,
                                            &BGLUsbContentDelegate::cameraDidReceiveMetadata),
                             bglptp::Refusal::error);
}

// Deletes one file at a time; the list, the deleted handles and the first error are shared along
// the chain, and one completion report closes it.
void BGLUsbContent::requestDeleteFiles(usb::UsbItems files)
{
    deleteNext(std::make_shared<usb::UsbItems>(std::move(files)), 0, std::make_shared<std::vector<std::uint32_t>>(),
               std::make_shared<BGLErrorOpt>());
}

void BGLUsbContent::deleteNext(std::shared_ptr<usb::UsbItems> files, std::size_t index,
                               std::shared_ptr<std::vector<std::uint32_t>> deleted, std::shared_ptr<BGLErrorOpt> first)
{
    // The catalog changes only here, after the last file, so the removed items go out in one
    // report ahead of the completion, even when other files failed.
    if (index >= files->size()) {
        usb::UsbItems gone;
        for (std::uint32_t handle : *deleted)
            if (auto item = catalog_.removeObject(handle))
                gone.push_back(item);
        // Taken before removed(): if the delegate stops or rereads during that report, the
        // completion is not sent.
        const auto generation = generation_;
        removed(gone);
        if (delegate_ && generation == generation_)
            delegate_->cameraDidCompleteDeleteFiles(*camera_, *first);
        return;
    }
    const auto& file = (*files)[index];
    const std::uint32_t handle = file ? file->ptpObjectHandle : 0;
    // A file of another camera, or none at all, is not sent to this one.
    if (handle == 0 || file->camera() != camera_) {
        // Only the first error is kept and the rest of the list still goes ahead. For A, an empty
        // entry and B, both files are deleted and the completion carries the invalid-handle error.
        if (!*first)
            *first = invalidHandle();
        deleteNext(files, index + 1, deleted, first);
        return;
    }
    // Checks only that the object still lives, not the generation, so a stop() does not break off
    // a deletion under way.
    bglptp::deleteObject(
        transport_, handle,
        [weak = weak_from_this(), files, index, deleted, first, handle](std::optional<Bytes>, BGLErrorOpt error) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!error)
                deleted->push_back(handle);
            else if (!*first)
                *first = contentError(std::move(error));
            self->deleteNext(files, index + 1, deleted, first);
        },
        bglptp::Refusal::error);
}

void BGLUsbContent::requestReadData(const std::shared_ptr<usb::UsbCameraItem>& file, std::uint32_t offset,
                                    std::uint32_t length, ReadHandler done)
{
    // The callback does not use this object, so the handler is answered even after a stop() or
    // once the object is gone.
    bglptp::getPartialObject(
        transport_, file->ptpObjectHandle, offset, length,
        [file, done](std::optional<Bytes> data, BGLErrorOpt error) {
            if (!done)
                return;
            // The handler never gets data together with an error.
            if (error)
                data.reset();
            done(std::move(data), file, contentError(std::move(error)));
        },
        bglptp::Refusal::error);
}

} // namespace bellgate
