#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/usbcamera/InProcessCamera.h"
#include "platform/usbcamera/UsbBackend.h"

namespace platform::usbcamera {

namespace {

constexpr std::size_t kPacket = 512;
constexpr std::size_t kHeader = 12;

std::uint32_t get32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

void put(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

std::vector<std::uint8_t> container(std::uint16_t type, std::uint16_t code, std::uint32_t tid,
                                    const std::vector<std::uint32_t>& params, const std::vector<std::uint8_t>* data)
{
    std::vector<std::uint8_t> c;
    const std::size_t length = kHeader + (data ? data->size() : params.size() * 4);
    put(c, length, 4);
    put(c, type, 2);
    put(c, code, 2);
    put(c, tid, 4);
    if (data)
        c.insert(c.end(), data->begin(), data->end());
    else
        for (std::uint32_t p : params)
            put(c, p, 4);
    return c;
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
        incoming_.insert(incoming_.end(), data.begin(), data.end());
        while (incoming_.size() >= kHeader) {
            const std::uint32_t length = get32(incoming_.data());
            if (length < kHeader)
                return {TransferStatus::stall, 0};
            if (incoming_.size() < length)
                break;
            std::vector<std::uint8_t> c(incoming_.begin(), incoming_.begin() + length);
            incoming_.erase(incoming_.begin(), incoming_.begin() + length);
            if (c[4] == 1) {
                command_ = std::move(c);
                dataOut_.reset();
            } else if (c[4] == 2) {
                dataOut_.emplace(c.begin() + kHeader, c.end());
            }
        }
        return {TransferStatus::ok, data.size()};
    }

    TransferResult bulkIn(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override
    {
        if (!*present_ || broken_)
            return {TransferStatus::noDevice, 0};
        if (outgoing_.empty() && command_) {
            if (const auto fault = answer(); fault != InProcessReply::Fault::none) {
                if (fault == InProcessReply::Fault::stall)
                    return {TransferStatus::stall, 0};
                if (fault == InProcessReply::Fault::silence) {
                    std::this_thread::sleep_for(timeout);
                    return {TransferStatus::timeout, 0};
                }
                broken_ = true;
                return {TransferStatus::noDevice, 0};
            }
        }
        if (outgoing_.empty()) {
            std::this_thread::sleep_for(timeout);
            return {TransferStatus::timeout, 0};
        }
        std::vector<std::uint8_t>& front = outgoing_.front();
        const std::size_t n = std::min(buffer.size(), front.size());
        std::copy_n(front.begin(), n, buffer.begin());
        front.erase(front.begin(), front.begin() + n);
        if (n == 0 || front.empty())
            outgoing_.pop_front();
        return {TransferStatus::ok, n};
    }

    TransferResult interruptIn(std::span<std::uint8_t> buffer, std::chrono::milliseconds) override
    {
        if (!*present_ || broken_)
            return {TransferStatus::noDevice, 0};
        const auto event = camera_->nextEvent();
        if (!event)
            return {TransferStatus::timeout, 0};
        const auto c = container(4, event->code, event->transactionId, event->parameters, nullptr);
        const std::size_t n = std::min(buffer.size(), c.size());
        std::copy_n(c.begin(), n, buffer.begin());
        return {TransferStatus::ok, n};
    }

    void clearHalt() override
    {
        incoming_.clear();
        outgoing_.clear();
        command_.reset();
        dataOut_.reset();
    }
    std::size_t maxPacketSize() const override { return kPacket; }

private:
    InProcessReply::Fault answer()
    {
        const std::vector<std::uint8_t> cmd = std::move(*command_);
        command_.reset();
        InProcessRequest request;
        request.code = std::uint16_t(cmd[6] | cmd[7] << 8);
        request.transactionId = get32(&cmd[8]);
        for (std::size_t off = kHeader; off + 4 <= cmd.size(); off += 4)
            request.parameters.push_back(get32(&cmd[off]));
        InProcessReply reply = camera_->handle(request, dataOut_ ? &*dataOut_ : nullptr);
        dataOut_.reset();
        if (reply.fault != InProcessReply::Fault::none)
            return reply.fault;
        if (reply.hasData) {
            auto data = container(2, request.code, request.transactionId, {}, &reply.data);
            const bool boundary = data.size() % kPacket == 0;
            outgoing_.push_back(std::move(data));
            if (boundary)
                outgoing_.emplace_back(); // zero-length packet
        }
        outgoing_.push_back(container(3, reply.code, request.transactionId, reply.parameters, nullptr));
        return InProcessReply::Fault::none;
    }

    std::shared_ptr<InProcessCamera> camera_;
    std::shared_ptr<std::atomic<bool>> present_;
    bool broken_ = false;
    std::vector<std::uint8_t> incoming_;
    std::optional<std::vector<std::uint8_t>> command_;
    std::optional<std::vector<std::uint8_t>> dataOut_;
    std::deque<std::vector<std::uint8_t>> outgoing_;
};

class InProcessBackend;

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

Bus& bus()
{
    static Bus instance;
    return instance;
}

class InProcessBackend final : public UsbBackend {
public:
    ~InProcessBackend() override { stop(); }

    void start(UsbBackendListener& listener) override
    {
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
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        for (auto& [core, camera] : cameras_)
            camera->shutdown();
        cameras_.clear();
        listener_ = nullptr;
    }

    // Called with the bus locked.
    void add(const Attached& a)
    {
        auto camera = std::make_shared<UsbCamera>(a.core->productName(), [a] {
            return std::make_unique<InProcessTransfer>(a.core, a.present);
        });
        cameras_.emplace_back(a.core.get(), camera);
        listener_->backendAdded(camera);
    }

    void remove(const InProcessCamera* core)
    {
        auto it = std::find_if(cameras_.begin(), cameras_.end(), [core](auto& p) { return p.first == core; });
        if (it == cameras_.end())
            return;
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
    for (InProcessBackend* backend : bus().backends)
        backend->remove(camera.get());
}

std::unique_ptr<UsbBackend> makeInProcessBackend() { return std::make_unique<InProcessBackend>(); }

} // namespace platform::usbcamera
