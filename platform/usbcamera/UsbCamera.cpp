#include "platform/usbcamera/UsbCamera.h"

#include <chrono>

#include "ptp/PtpCodes.h"
#include "ptp/PtpContainer.h"
#include "ptp/PtpLists.h"

namespace platform::usbcamera {

namespace {

namespace ptp = solvane::ptp;

constexpr std::uint16_t kResponseOk = ptp::rc::PTPResponseCodeOK;
constexpr std::uint16_t kSessionAlreadyOpen = ptp::rc::PTPResponseCodeSessionAlreadyOpen;
constexpr std::uint16_t kInvalidObjectHandle = ptp::rc::PTPResponseCodeInvalidObjectHandle;
constexpr auto kIdleWait = std::chrono::milliseconds(100);
constexpr auto kEventPoll = std::chrono::milliseconds(5);
// Enough of a picture file's head to hold its Exif block.
constexpr std::uint32_t kMetadataHead = 64 * 1024;
constexpr std::size_t kMaxStorages = 255;
constexpr std::size_t kMaxObjectsPerStorage = 65535;

std::uint16_t responseCode(const std::vector<std::uint8_t>& response)
{
    const auto header = ptp::decodeContainerHeader(response);
    return header ? header->code : 0;
}

LinkOutcome transactOp(PtpUsbLink& link, std::uint16_t code, std::vector<std::uint32_t> parameters)
{
    return link.transact(ptp::encodeContainer(ptp::makeCommand(code, 0, std::move(parameters))).value, nullptr);
}

std::optional<ContentError> failureOf(const LinkOutcome& r, bool needsData)
{
    if (r.error != LinkError::none)
        return ContentError{r.error, 0};
    if (const std::uint16_t code = responseCode(r.response); code != kResponseOk)
        return ContentError{LinkError::none, code};
    if (needsData && !r.hasDataIn)
        return ContentError{LinkError::protocol, kResponseOk};
    return std::nullopt;
}

// One object's description; a refusal or an unreadable answer skips the
// object, a broken link ends the listing (error set).
std::optional<ObjectRecord> describe(PtpUsbLink& link, std::uint32_t handle, std::optional<ContentError>& error)
{
    const LinkOutcome r = transactOp(link, ptp::op::STC_GetObjectInfo, {handle});
    if (r.error != LinkError::none) {
        error = ContentError{r.error, 0};
        return std::nullopt;
    }
    if (failureOf(r, true))
        return std::nullopt;
    auto info = ptp::decodeObjectInfo(r.dataIn);
    if (!info)
        return std::nullopt;
    return ObjectRecord{handle, std::move(*info)};
}

// An operation that answers a list of 32-bit values (storage IDs, object handles).
std::vector<std::uint32_t> readList(PtpUsbLink& link, std::uint16_t code, std::vector<std::uint32_t> parameters,
                                    std::optional<ContentError>& error)
{
    const LinkOutcome r = transactOp(link, code, std::move(parameters));
    if ((error = failureOf(r, true)))
        return {};
    auto list = ptp::decodeUint32List(r.dataIn);
    if (!list)
        error = ContentError{LinkError::protocol, kResponseOk};
    return std::move(list.value);
}

std::vector<ObjectRecord> listStorage(PtpUsbLink& link, std::uint32_t storageId, std::optional<ContentError>& error)
{
    const auto handles = readList(link, ptp::op::STC_GetObjectHandles, {storageId, 0, 0}, error);
    std::vector<ObjectRecord> objects;
    for (std::size_t i = 0; i < handles.size() && objects.size() < kMaxObjectsPerStorage && !error; ++i)
        if (auto record = describe(link, handles[i], error))
            objects.push_back(std::move(*record));
    return objects;
}

struct StorageListing {
    std::uint32_t storageId = 0;
    std::vector<ObjectRecord> objects;
};

// Every present storage (a storage ID whose low half is 0 names an empty slot).
std::vector<StorageListing> listContent(PtpUsbLink& link, std::optional<ContentError>& error)
{
    const auto ids = readList(link, ptp::op::STC_GetStorageIDs, {}, error);
    std::vector<StorageListing> listings;
    for (std::size_t i = 0; i < ids.size() && listings.size() < kMaxStorages && !error; ++i)
        if ((ids[i] & 0xFFFF) != 0)
            listings.push_back({ids[i], listStorage(link, ids[i], error)});
    return listings;
}

std::uint32_t eventParameter(const std::vector<std::uint8_t>& event)
{
    const auto decoded = ptp::decodeContainer(event);
    return decoded && !decoded->parameters.empty() ? decoded->parameters[0] : 0;
}
} // namespace

UsbCamera::UsbCamera(std::string name, TransferFactory factory, LinkSettings settings)
    : name_(std::move(name)), factory_(std::move(factory)), settings_(settings)
{
}

UsbCamera::~UsbCamera()
{
    if (worker_.get_id() == std::this_thread::get_id())
        *alive_ = false;
    shutdown();
}

bool UsbCamera::hasOpenSession() const
{
    std::lock_guard lock(mutex_);
    return sessionOpen_;
}

bool UsbCamera::isGone() const
{
    std::lock_guard lock(mutex_);
    return gone_;
}

void UsbCamera::setExecutor(Executor executor)
{
    std::lock_guard lock(mutex_);
    executor_ = std::move(executor);
}

void UsbCamera::setEventHandler(EventHandler handler)
{
    std::lock_guard lock(mutex_);
    eventHandler_ = std::move(handler);
}

void UsbCamera::markGone()
{
    std::lock_guard lock(mutex_);
    gone_ = true;
    sessionOpen_ = false;
    wake_.notify_all();
}

void UsbCamera::shutdown()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
    }
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id())
        worker_.join();
    else if (worker_.joinable())
        worker_.detach();
}

void UsbCamera::deliver(std::function<void()> fn)
{
    Executor executor;
    {
        std::lock_guard lock(mutex_);
        executor = executor_;
    }
    if (executor)
        executor(std::move(fn));
    else
        fn();
}

void UsbCamera::enqueue(Job job)
{
    std::unique_lock lock(mutex_);
    if (stopping_) {
        lock.unlock();
        job(nullptr);
        return;
    }
    jobs_.push_back(std::move(job));
    if (!worker_.joinable() && !stopping_)
        worker_ = std::thread([this] { run(); });
    wake_.notify_all();
}

void UsbCamera::sessionCommand(bool open, SessionHandler done)
{
    auto self = shared_from_this();
    enqueue([self, open, done = std::move(done)](PtpUsbLink* link) {
        std::optional<LinkError> error;
        std::vector<StorageListing> content;
        std::optional<ContentError> contentError;
        if (!link) {
            error = LinkError::disconnected;
        } else {
            const LinkOutcome r = open ? transactOp(*link, ptp::op::STC_OpenSession, {1})
                                       : transactOp(*link, ptp::op::STC_CloseSession, {});
            const std::uint16_t code = responseCode(r.response);
            if (r.error != LinkError::none)
                error = r.error;
            else if (open && code != kResponseOk && code != kSessionAlreadyOpen)
                error = LinkError::protocol;
        }
        bool keepCatalog = false;
        {
            std::lock_guard lock(self->mutex_);
            // A close leaves no session whatever the answer; an open only on success.
            if (!open || !error)
                self->sessionOpen_ = open;
            keepCatalog = open && !error && self->keepCatalog_;
        }
        if (keepCatalog)
            content = listContent(*link, contentError);
        self->deliver([self, open, done, error, content = std::move(content), contentError] {
            if (open)
                self->catalog_.clear();
            if (done)
                done(error);
            if (!open || error)
                return;
            UsbItems added;
            for (const StorageListing& listing : content) {
                UsbItems more = self->catalog_.addStorage(listing.storageId, listing.objects, self);
                added.insert(added.end(), more.begin(), more.end());
            }
            if (!added.empty())
                self->tellContent([&](UsbCameraContentDelegate& d) { d.cameraDidAddItems(*self, added); });
            self->tellContent([&](UsbCameraContentDelegate& d) { d.cameraCatalogComplete(*self, contentError); });
        });
    });
}

void UsbCamera::openSession(bool keepCatalog, SessionHandler done)
{
    {
        std::lock_guard lock(mutex_);
        keepCatalog_ = keepCatalog;
    }
    sessionCommand(true, std::move(done));
}

void UsbCamera::closeSession(SessionHandler done) { sessionCommand(false, std::move(done)); }

void UsbCamera::setContentDelegate(UsbCameraContentDelegate* delegate)
{
    std::lock_guard lock(mutex_);
    contentDelegate_ = delegate;
}

void UsbCamera::tellContent(const std::function<void(UsbCameraContentDelegate&)>& call)
{
    UsbCameraContentDelegate* delegate;
    {
        std::lock_guard lock(mutex_);
        delegate = contentDelegate_;
    }
    if (delegate)
        call(*delegate);
}

bool UsbCamera::catalogKept() const
{
    std::lock_guard lock(mutex_);
    return keepCatalog_ && sessionOpen_;
}

void UsbCamera::deliverAdded(std::function<UsbItems()> add)
{
    auto self = shared_from_this();
    deliver([self, add = std::move(add)] {
        if (!self->catalogKept())
            return;
        const UsbItems added = add();
        if (!added.empty())
            self->tellContent([&](UsbCameraContentDelegate& d) { d.cameraDidAddItems(*self, added); });
    });
}

// Runs on the transfer thread: object and storage events keep the catalog current.
void UsbCamera::catalogEvent(PtpUsbLink& link, const std::vector<std::uint8_t>& event)
{
    const auto header = ptp::decodeContainerHeader(event);
    if (!header || !catalogKept())
        return;
    const std::uint16_t code = header->code;
    const std::uint32_t parameter = eventParameter(event);
    auto self = shared_from_this();
    std::weak_ptr<UsbCamera> weak = self;
    std::optional<ContentError> error;
    switch (code) {
    case ptp::ev::SEV_ObjectAdded:
        if (auto record = describe(link, parameter, error))
            deliverAdded([self, weak, record = std::move(*record)] { return self->catalog_.addObject(record, weak); });
        break;
    case ptp::ev::VEV_StoreAdded:
        if ((parameter & 0xFFFF) != 0)
            deliverAdded([self, weak, parameter, objects = listStorage(link, parameter, error)] {
                return self->catalog_.addStorage(parameter, objects, weak);
            });
        break;
    case ptp::ev::SEV_ObjectRemoved:
    case ptp::ev::VEV_StoreRemoved:
        deliver([self, code, parameter] {
            if (!self->catalogKept())
                return;
            UsbItems gone;
            if (code == ptp::ev::VEV_StoreRemoved)
                gone = self->catalog_.removeStorage(parameter);
            else if (auto item = self->catalog_.removeObject(parameter))
                gone.push_back(item);
            if (!gone.empty())
                self->tellContent([&](UsbCameraContentDelegate& d) { d.cameraDidRemoveItems(*self, gone); });
        });
        break;
    default:
        break;
    }
}

template <class Value>
void UsbCamera::fetchAbout(const std::shared_ptr<UsbCameraItem>& file, std::uint16_t code,
                           std::vector<std::uint32_t> parameters,
                           std::optional<Value> (*decode)(std::span<const std::uint8_t>),
                           std::optional<Value> UsbCameraItem::*slot, ContentReport report)
{
    auto self = shared_from_this();
    enqueue([self, file, code, parameters = std::move(parameters), decode, slot, report](PtpUsbLink* link) {
        std::optional<Value> value;
        if (link) {
            const LinkOutcome r = transactOp(*link, code, parameters);
            if (!failureOf(r, true))
                value = decode(r.dataIn);
        }
        self->deliver([self, file, value, slot, report] {
            if (value)
                (*file).*slot = value;
            self->tellContent([&](UsbCameraContentDelegate& d) { (d.*report)(*self, file); });
        });
    });
}

void UsbCamera::requestThumbnail(const std::shared_ptr<UsbCameraItem>& file)
{
    fetchAbout<CameraImage>(file, ptp::op::STC_GetThumb, {file->ptpObjectHandle}, &decodeJpegImage,
                            &UsbCameraItem::thumbnail_, &UsbCameraContentDelegate::cameraDidReceiveThumbnail);
}

void UsbCamera::requestMetadata(const std::shared_ptr<UsbCameraItem>& file)
{
    fetchAbout<ImageMetadata>(file, ptp::op::STC_GetPartialObject, {file->ptpObjectHandle, 0, kMetadataHead},
                              &readImageMetadata, &UsbCameraItem::metadata_,
                              &UsbCameraContentDelegate::cameraDidReceiveMetadata);
}

void UsbCamera::requestDeleteFiles(UsbItems files)
{
    auto self = shared_from_this();
    enqueue([self, files = std::move(files)](PtpUsbLink* link) {
        std::optional<ContentError> first;
        std::vector<std::uint32_t> deleted;
        for (const auto& file : files) {
            std::optional<ContentError> error;
            if (!link)
                error = ContentError{LinkError::disconnected, 0};
            else if (file->ptpObjectHandle == 0 || file->camera_.lock() != self)
                error = ContentError{LinkError::none, kInvalidObjectHandle};
            else
                error = failureOf(transactOp(*link, ptp::op::STC_DeleteObject, {file->ptpObjectHandle}), false);
            if (!error)
                deleted.push_back(file->ptpObjectHandle);
            else if (!first)
                first = error;
        }
        self->deliver([self, deleted, first] {
            UsbItems gone;
            for (std::uint32_t handle : deleted)
                if (auto item = self->catalog_.removeObject(handle))
                    gone.push_back(item);
            if (!gone.empty())
                self->tellContent([&](UsbCameraContentDelegate& d) { d.cameraDidRemoveItems(*self, gone); });
            self->tellContent([&](UsbCameraContentDelegate& d) { d.cameraDidCompleteDeleteFiles(*self, first); });
        });
    });
}

void UsbCamera::requestReadData(const std::shared_ptr<UsbCameraItem>& file, std::uint32_t offset, std::uint32_t length,
                                ReadHandler done)
{
    auto self = shared_from_this();
    const std::uint32_t handle = file->ptpObjectHandle;
    enqueue([self, file, handle, offset, length, done = std::move(done)](PtpUsbLink* link) {
        auto outcome = std::make_shared<LinkOutcome>();
        std::optional<ContentError> error;
        if (!link) {
            error = ContentError{LinkError::disconnected, 0};
        } else {
            *outcome = transactOp(*link, ptp::op::STC_GetPartialObject, {handle, offset, length});
            error = failureOf(*outcome, true);
        }
        self->deliver([file, done, outcome, error] {
            if (!done)
                return;
            std::optional<std::vector<std::uint8_t>> data;
            if (!error)
                data = std::move(outcome->dataIn);
            done(std::move(data), file, error);
        });
    });
}

void UsbCamera::sendCommand(std::vector<std::uint8_t> container, std::optional<std::vector<std::uint8_t>> outData,
                            CommandHandler done, std::shared_ptr<DataInBuffer> into)
{
    auto self = shared_from_this();
    enqueue([self, container = std::move(container), outData = std::move(outData), done = std::move(done),
             into = std::move(into)](PtpUsbLink* link) {
        auto outcome = std::make_shared<LinkOutcome>();
        if (!link)
            outcome->error = LinkError::disconnected;
        else
            *outcome = link->transact(container, outData ? &*outData : nullptr, into.get());
        self->deliver([done, outcome, toCaller = !into] {
            if (!done)
                return;
            std::optional<LinkError> error;
            if (outcome->error != LinkError::none)
                error = outcome->error;
            done(outcome->hasDataIn && toCaller ? &outcome->dataIn : nullptr, outcome->response, error);
        });
    });
}

void UsbCamera::run()
{
    const std::shared_ptr<std::atomic<bool>> alive = alive_;
    std::unique_ptr<UsbTransfer> transfer;
    std::unique_ptr<PtpUsbLink> link;
    bool triedOpen = false;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            const bool poll = sessionOpen_ && link && (eventHandler_ || keepCatalog_);
            wake_.wait_for(lock, kIdleWait, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_ || !jobs_.empty() || !poll || gone_)
                continue;
            lock.unlock();
            LinkError error = LinkError::none;
            auto event = link->pollEvent(kEventPoll, error);
            if (event)
                catalogEvent(*link, *event);
            lock.lock();
            if (event && eventHandler_) {
                EventHandler handler = eventHandler_;
                lock.unlock();
                deliver([handler, event = std::move(*event)] { handler(event); });
                lock.lock();
            }
            continue;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        const bool gone = gone_;
        lock.unlock();
        if (!gone && !triedOpen) {
            triedOpen = true;
            transfer = factory_ ? factory_() : nullptr;
            if (transfer)
                link = std::make_unique<PtpUsbLink>(*transfer, settings_);
        }
        job(gone ? nullptr : link.get());
        // The job may hold the camera's last reference: it goes before the lock
        // is taken again, as the camera's destruction takes it too.
        job = nullptr;
        if (!*alive)
            return;
        lock.lock();
    }
    // Requests that arrived too late still get their answer: the camera is gone.
    std::deque<Job> left = std::move(jobs_);
    lock.unlock();
    for (Job& job : left)
        job(nullptr);
    link.reset();
    transfer.reset();
}

} // namespace platform::usbcamera
