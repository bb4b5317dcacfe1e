#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/usbcamera/PtpUsbLink.h"
#include "platform/usbcamera/UsbCameraExport.h"
#include "platform/usbcamera/UsbTransfer.h"

namespace platform::usbcamera {

// Runs a callable on the thread that should see a result (its run loop).
using Executor = std::function<void(std::function<void()>)>;

// One camera on the bus. Requests run one after another on the camera's own
// transfer thread; their answers are handed to the executor given by the owner.
// While a session is open and an event handler is set, the camera's events are
// polled between requests and handed on the same way.
class SLV_USBCAMERA_API UsbCamera : public std::enable_shared_from_this<UsbCamera> {
public:
    using TransferFactory = std::function<std::unique_ptr<UsbTransfer>()>;
    using SessionHandler = std::function<void(std::optional<LinkError>)>;
    // inData is null when the camera sent no data phase; response is the USB
    // response container (empty on a link error).
    // The data-in block is the handler's to take.
    using CommandHandler = std::function<void(std::vector<std::uint8_t>* inData,
                                              const std::vector<std::uint8_t>& response, std::optional<LinkError>)>;
    using EventHandler = std::function<void(const std::vector<std::uint8_t>& eventContainer)>;

    UsbCamera(std::string name, TransferFactory factory, LinkSettings settings = {});
    ~UsbCamera();
    UsbCamera(const UsbCamera&) = delete;
    UsbCamera& operator=(const UsbCamera&) = delete;

    const std::string& name() const { return name_; }
    // What this layer can do with the camera, in its capability texts.
    std::vector<std::string> capabilities() const;
    void setCapabilities(std::vector<std::string> capabilities);
    // Where the camera's storage is mounted; empty for a camera reached by PTP alone.
    std::string mountPoint() const;
    void setMountPoint(std::string mountPoint);
    bool hasOpenSession() const;
    bool isGone() const;

    void setExecutor(Executor executor);
    void setEventHandler(EventHandler handler);

    void openSession(SessionHandler done);
    void closeSession(SessionHandler done);
    // With `into`, a data-in phase is read straight into that buffer on the
    // camera's thread and `done` gets no data vector.
    void sendCommand(std::vector<std::uint8_t> container, std::optional<std::vector<std::uint8_t>> outData,
                     CommandHandler done, std::shared_ptr<DataInBuffer> into = nullptr);

    // The bus reported the camera gone: queued and later requests fail as disconnected.
    void markGone();
    // Stops the transfer thread (bounded: every transfer has a timeout).
    void shutdown();

private:
    using Job = std::function<void(PtpUsbLink*)>;
    void enqueue(Job job);
    void sessionCommand(bool open, SessionHandler done);
    void run();
    void deliver(std::function<void()> fn);

    const std::string name_;
    TransferFactory factory_;
    LinkSettings settings_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    bool gone_ = false;
    bool sessionOpen_ = false;
    // A camera on the bus takes PTP operations; the layer offers nothing else of its own.
    std::vector<std::string> capabilities_{"ICCameraDeviceCanAcceptPTPCommands"};
    std::string mountPoint_;
    Executor executor_;
    EventHandler eventHandler_;
    std::thread worker_;
    // Cleared when the camera is destroyed on its own transfer thread (a job
    // held its last reference), so that thread stops touching it.
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

} // namespace platform::usbcamera
