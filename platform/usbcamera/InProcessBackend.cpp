/*
 * Plays a USB bus inside the process: each attached core appears to the running backends as a
 * camera whose transfers the core answers. bulkOut() collects the host's containers, and the next
 * bulkIn() hands the waiting command to the core and then pays out the reply piece by piece.
 * Attaching, detaching, starting and stopping share one bus mutex, so a backend sees the changes
 * in order. A presence flag shared with the transfers lets a detach fail links that are already
 * open.
 */
#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/usbcamera/InProcessCamera.h"
#include "platform/usbcamera/UsbBackend.h"
#include "ptp/PtpContainer.h"

namespace platform::usbcamera {

namespace {

namespace ptp = solvane::ptp;

constexpr std::size_t kPacket = 512;
constexpr std::size_t kHeader = ptp::kContainerHeaderSize;

std::vector<std::uint8_t> container(ptp::ContainerType type, std::uint16_t code, std::uint32_t tid,
                                    std::vector<std::uint32_t> params)
{
    return ptp::encodeContainer(ptp::PtpContainer{type, code, tid, std::move(params), {}}).value;
}

// The device side of a bulk pipe, played by an in-process camera core: collects
// the host's containers and answers the next bulk-in with the camera's reply.
class InProcessTransfer final : public UsbTransfer {
public:
    InProcessTransfer(std::shared_ptr<InProcessCamera> camera, std::shared_ptr<std::atomic<bool>> present)
        : camera_(std::move(camera)), present_(std::move(present))
    {
    }

    TransferResult bulkOut(std::span<const std::uint8_t> data, std::chrono::milliseconds) override
    {
        if (!*present_ || broken_)
            return {TransferStatus::noDevice, 0};
        // Containers need not match transfers: one may arrive in several pieces, and one transfer
        // may end a container and begin the next.
        incoming_.insert(incoming_.end(), data.begin(), data.end());
        while (incoming_.size() >= kHeader) {
            const auto header = ptp::decodeContainerHeader(incoming_);
            if (!header)
                return {TransferStatus::stall, 0};
            const std::size_t length = header->length;
            // A container announced as 1000 bytes waits here while only 512 have come; the next
            // bulkOut() completes it.
            if (incoming_.size() < length)
                break;
            if (header->type == ptp::ContainerType::Command) {
                // A new command discards data left from an earlier one, so answer() cannot pair it
                // with the wrong request.
                command_ = ptp::decodeContainer(std::span(incoming_).first(length)).value;
                dataOut_.reset();
            } else if (header->type == ptp::ContainerType::Data) {
                dataOut_.emplace(incoming_.begin() + kHeader, incoming_.begin() + std::ptrdiff_t(length));
            }
            incoming_.erase(incoming_.begin(), incoming_.begin() + std::ptrdiff_t(length));
        }
        return {TransferStatus::ok, data.size()};
    }

    TransferResult bulkIn(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override
    {
        if (!*present_ || broken_)
            return {TransferStatus::noDevice, 0};
        // The core is asked when the host first reads, not when the command is complete, because a
        // data container may still follow the command.
        if (outgoing_.empty() && command_) {
            if (const auto fault = answer(); fault != InProcessReply::Fault::none) {
                if (fault == InProcessReply::Fault::stall)
                    return {TransferStatus::stall, 0};
                if (fault == InProcessReply::Fault::silence) {
                    std::this_thread::sleep_for(timeout);
                    return {TransferStatus::timeout, 0};
                }
                // A disconnect is lasting: clearHalt() does not reset this flag, so each later
                // transfer on this link reports noDevice.
                broken_ = true;
                return {TransferStatus::noDevice, 0};
            }
        }
        if (outgoing_.empty()) {
            std::this_thread::sleep_for(timeout);
            return {TransferStatus::timeout, 0};
        }
        // Read on from where the last transfer stopped: a large data container is not shifted per transfer.
        const std::vector<std::uint8_t>& front = *outgoing_.front();
        // A read stays within one queue entry: 1200 bytes read into a 512-byte buffer come as 512,
        // 512 and 176.
        const std::size_t n = std::min(buffer.size(), front.size() - frontRead_);
        std::copy_n(front.begin() + std::ptrdiff_t(frontRead_), n, buffer.begin());
        frontRead_ += n;
        // The test for n == 0 lets an empty entry, the zero-length packet, leave the queue after
        // it was delivered as a successful transfer of 0 bytes.
        if (n == 0 || frontRead_ == front.size()) {
            outgoing_.pop_front();
            frontRead_ = 0;
        }
        return {TransferStatus::ok, n};
    }

    // Unlike bulkIn() this does not wait: with no event pending it reports a timeout at once.
    TransferResult interruptIn(std::span<std::uint8_t> buffer, std::chrono::milliseconds) override
    {
        if (!*present_ || broken_)
            return {TransferStatus::noDevice, 0};
        const auto event = camera_->nextEvent();
        if (!event)
            return {TransferStatus::timeout, 0};
        const auto c = container(ptp::ContainerType::Event, event->code, event->transactionId, event->parameters);
        const std::size_t n = std::min(buffer.size(), c.size());
        std::copy_n(c.begin(), n, buffer.begin());
        return {TransferStatus::ok, n};
    }

    // Drops half-received containers, the waiting command and unread replies, so that the next
    // command does not meet leftovers of the failed one.
    bool clearHalt() override
    {
        incoming_.clear();
        outgoing_.clear();
        frontRead_ = 0;
        command_.reset();
        dataOut_.reset();
        return *present_;
    }
    std::size_t maxPacketSize() const override { return kPacket; }

private:
    // Turns the waiting command into queue entries: the data phase if there is one, then the
    // response. The caller must have checked that command_ is set. On a fault nothing is queued,
    // and the command is used up all the same.
    InProcessReply::Fault answer()
    {
        ptp::PtpContainer cmd = std::move(*command_);
        command_.reset();
        InProcessRequest request;
        request.code = cmd.code;
        request.transactionId = cmd.transactionId;
        request.parameters = std::move(cmd.parameters);
        // The pointer to the host's data holds only during this call, since dataOut_ is reset
        // right after it.
        InProcessReply reply = camera_->handle(request, dataOut_ ? &*dataOut_ : nullptr);
        dataOut_.reset();
        if (reply.fault != InProcessReply::Fault::none)
            return reply.fault;
        if (reply.hasData) {
            // The header and the camera's payload go out as they are: the payload is not copied behind a header.
            auto payload = reply.sharedData ? std::move(reply.sharedData) : held(std::move(reply.data));
            const std::size_t length = kHeader + payload->size();
            // The length field has 32 bits, so a longer data phase is announced as 0xFFFFFFFF
            // instead of a wrapped number.
            push(ptp::encodeContainerHeader({length > 0xFFFFFFFFu ? 0xFFFFFFFFu : std::uint32_t(length),
                                             ptp::ContainerType::Data, request.code, request.transactionId}));
            // An empty payload is left out because an empty entry would be read as a zero-length
            // packet.
            if (!payload->empty())
                outgoing_.push_back(std::move(payload));
            // USB ends a transfer with a packet shorter than the maximum. A data phase of exactly
            // 1024 bytes, header included, has none, so an empty one is added.
            if (length % kPacket == 0)
                push({}); // zero-length packet
        }
        push(container(ptp::ContainerType::Response, reply.code, request.transactionId, reply.parameters));
        return InProcessReply::Fault::none;
    }

    std::shared_ptr<InProcessCamera> camera_;
    std::shared_ptr<std::atomic<bool>> present_;
    bool broken_ = false;
    std::vector<std::uint8_t> incoming_;
    std::optional<ptp::PtpContainer> command_;
    std::optional<std::vector<std::uint8_t>> dataOut_;
    static std::shared_ptr<const std::vector<std::uint8_t>> held(std::vector<std::uint8_t> bytes)
    {
        return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    }
    void push(std::vector<std::uint8_t> bytes) { outgoing_.push_back(held(std::move(bytes))); }

    // Holds shared pointers so that bytes lent by the core and bytes made here can wait in one
    // queue.
    std::deque<std::shared_ptr<const std::vector<std::uint8_t>>> outgoing_;
    // Bytes of the front entry already delivered; it must return to 0 whenever that entry is
    // dropped.
    std::size_t frontRead_ = 0;
};

class InProcessBackend;

// Copies of this struct share one presence flag, so clearing it through the bus list reaches the
// transfers as well.
struct Attached {
    std::shared_ptr<InProcessCamera> core;
    std::shared_ptr<std::atomic<bool>> present;
};

// The in-process bus: attached cores and the running backends that watch it.
struct Bus {
    std::mutex mutex;
    std::vector<Attached> cameras;
    std::vector<InProcessBackend*> backends;
};

// Never destroyed: a browser kept in another library's static state stops
// its backend during exit, after this file's statics would be gone.
Bus& bus()
{
    static Bus* instance = new Bus;
    return *instance;
}

class InProcessBackend final : public UsbBackend {
public:
    ~InProcessBackend() override { stop(); }

    void start(UsbBackendListener& listener) override
    {
        // One lock covers both the registration and the replay of attached cores, so a camera
        // attached meanwhile is reported once, either here or by attachInProcessCamera().
        std::lock_guard lock(bus().mutex);
        listener_ = &listener;
        bus().backends.push_back(this);
        for (const Attached& a : bus().cameras)
            add(a);
        listener.backendEnumerated();
    }

    void stop() override
    {
        std::lock_guard lock(bus().mutex);
        auto& list = bus().backends;
        // Finds nothing on a second call, so the destructor may run after an explicit stop().
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        for (auto& [core, camera] : cameras_)
            camera->shutdown();
        cameras_.clear();
        listener_ = nullptr;
    }

    // Called with the bus locked.
    void add(const Attached& a)
    {
        // The factory holds its own copy of a, which keeps the core and its flag alive; each call
        // makes a transfer with empty queues.
        auto camera = std::make_shared<UsbCamera>(a.core->productName(), [a] {
            return std::make_unique<InProcessTransfer>(a.core, a.present);
        });
        cameras_.emplace_back(a.core.get(), camera);
        // The listener runs with the bus mutex held, which is not recursive, so it must not
        // attach, detach, start or stop from within this call.
        listener_->backendAdded(camera);
    }

    // Called with the bus locked, like add().
    void remove(const InProcessCamera* core)
    {
        auto it = std::find_if(cameras_.begin(), cameras_.end(), [core](auto& p) { return p.first == core; });
        if (it == cameras_.end())
            return;
        // Copied before the erase, so the camera still exists while the listener is told.
        auto camera = it->second;
        cameras_.erase(it);
        listener_->backendRemoved(camera);
    }

private:
    UsbBackendListener* listener_ = nullptr;
    std::vector<std::pair<const InProcessCamera*, std::shared_ptr<UsbCamera>>> cameras_;
};

} // namespace

void attachInProcessCamera(std::shared_ptr<InProcessCamera> camera)
{
    if (!camera)
        return;
    std::lock_guard lock(bus().mutex);
    // Each attachment gets a new flag: a core that is detached and attached again does not revive
    // its old links.
    Attached a{std::move(camera), std::make_shared<std::atomic<bool>>(true)};
    bus().cameras.push_back(a);
    for (InProcessBackend* backend : bus().backends)
        backend->add(a);
}

void detachInProcessCamera(const std::shared_ptr<InProcessCamera>& camera)
{
    std::lock_guard lock(bus().mutex);
    auto& list = bus().cameras;
    auto it = std::find_if(list.begin(), list.end(), [&](const Attached& a) { return a.core == camera; });
    if (it == list.end())
        return;
    *it->present = false;
    list.erase(it);
    // The flag is already down here, so transfers fail by the time a listener hears of the
    // removal.
    for (InProcessBackend* backend : bus().backends)
        backend->remove(camera.get());
}

std::unique_ptr<UsbBackend> makeInProcessBackend() { return std::make_unique<InProcessBackend>(); }

} // namespace platform::usbcamera
