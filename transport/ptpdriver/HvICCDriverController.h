#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "BGLDeviceBrowser.h"
#include "PTPContainers.h"
#include "platform/runloop/RunLoop.h"

namespace hvdriver {

inline constexpr const char* kCameraDeviceDisconnected = "CameraDeviceDisconnected";

// One asynchronous request to one camera, whose answer a synchronous command waits for.
class DeviceRequestAgent : public bellgate::BGLDeviceDelegate,
                           public std::enable_shared_from_this<DeviceRequestAgent> {
public:
    explicit DeviceRequestAgent(std::shared_ptr<bellgate::BGLCameraDevice> device);
    ~DeviceRequestAgent() override;

    // Runs on the driver's loop, as every callback of the camera does.
    virtual void sendRequest();
    // Leaves the camera's delegate slot (on the driver's loop) once the request is over.
    virtual void detachFromDevice() {}
    void didReceiveRequestResponse();
    void didRemoveDevice(bellgate::BGLDevice& device) override;
    void cameraDeviceDisconnected();
    bool hasFailed() const;
    virtual bool isDone() const = 0;

    std::shared_ptr<bellgate::BGLCameraDevice> device;
    std::chrono::system_clock::time_point requestSendDate, requestResponseReceivedDate;
    std::atomic<bool> shouldAbort{false};
    std::atomic<bool> disconnected{false};
    bellgate::BGLErrorOpt error() const;
    // Called (on the camera's loop) after each change that may end the
    // request, so a waiter on another thread wakes at once instead of at its
    // next turn of the loop.
    void setWaker(std::function<void()> waker);

protected:
    void setError(bellgate::BGLErrorOpt e);
    void changed();
    mutable std::mutex lock_;

private:
    std::function<void()> waker_;
    bellgate::BGLErrorOpt error_;
    std::atomic<bool> hasError_{false};
    std::atomic<std::uint64_t> observer_{0};
};

class DeviceOpenSessionRequestAgent final : public DeviceRequestAgent {
public:
    static std::shared_ptr<DeviceOpenSessionRequestAgent> agentForDevice(
        std::shared_ptr<bellgate::BGLCameraDevice> device);
    explicit DeviceOpenSessionRequestAgent(std::shared_ptr<bellgate::BGLCameraDevice> device);
    ~DeviceOpenSessionRequestAgent() override;

    void sendRequest() override;
    void detachFromDevice() override;
    bool isReady() const { return (detectionStatus & detectionMask) == detectionMask; }
    bool hasOpenSession() const { return detectionStatus & 0x1; }
    bool isDone() const override { return isReady() || hasFailed(); }

    void deviceDidOpenSession(bellgate::BGLDevice& device, const bellgate::BGLErrorOpt& error) override;
    void deviceDidCloseSession(bellgate::BGLDevice& device, const bellgate::BGLErrorOpt& error) override;
    void deviceDidBecomeReadyWithCompleteContentCatalog(bellgate::BGLDevice& device) override;
    void deviceDidBecomeReady(bellgate::BGLDevice& device) override;

    const std::uint64_t detectionMask = 0x5;
    std::atomic<std::uint64_t> detectionStatus{0};

private:
    std::atomic<bool> detached_{false};
};

class DeviceCloseSessionRequestAgent final : public DeviceRequestAgent {
public:
    static std::shared_ptr<DeviceCloseSessionRequestAgent> agentForDevice(
        std::shared_ptr<bellgate::BGLCameraDevice> device);
    explicit DeviceCloseSessionRequestAgent(std::shared_ptr<bellgate::BGLCameraDevice> device);
    ~DeviceCloseSessionRequestAgent() override;

    void sendRequest() override;
    void detachFromDevice() override;
    bool isDone() const override { return hasCloseSession || hasFailed(); }
    void deviceDidCloseSession(bellgate::BGLDevice& device, const bellgate::BGLErrorOpt& error) override;

    std::atomic<bool> hasCloseSession{false};

private:
    std::atomic<bool> detached_{false};
};

class DevicePTPOperationRequestAgent final : public DeviceRequestAgent {
public:
    static std::shared_ptr<DevicePTPOperationRequestAgent> agentForDevice(
        std::shared_ptr<bellgate::BGLCameraDevice> device);
    using DeviceRequestAgent::DeviceRequestAgent;

    void sendRequest() override;
    bool isDone() const override { return didSend || hasFailed(); }
    std::string description() const;

    std::shared_ptr<PTPOperationRequest> ptpOperationRequest;
    std::optional<Bytes> outData;
    std::uint64_t inDataLimit = bellgate::BGLCameraDevice::kDefaultDataInLimit;
    // The caller's buffer that the data-in phase goes to, when it gave one.
    std::shared_ptr<bellgate::BGLDataSink> dataSink;
    std::optional<PTPOperationResponse> ptpOperationResponse;
    std::optional<Bytes> inData;
    std::atomic<bool> didSend{false};
};

// The camera browser's delegate and the waits of the synchronous commands.
//
// The camera objects live on a run loop of the driver's own, on a thread that
// start() begins and stop() ends (cooperatively, with a bounded join): no
// transaction depends on the caller's thread turning its loop, so a caller's
// main thread may block on its own locks while another thread's command runs.
class HvICCDriverController final : public bellgate::BGLDeviceBrowserDelegate {
public:
    static HvICCDriverController& sharedController();
    ~HvICCDriverController() override;

    void start();
    void stop();
    // The driver's own loop while it runs (null before start and after stop).
    std::shared_ptr<platform::RunLoop> driverLoop() const;
    std::vector<std::shared_ptr<bellgate::BGLDevice>> devices() const;
    bool enumeratingDevices() const { return enumeratingDevices_; }
    // Waits until the browser has listed the local cameras; the end of the
    // listing wakes the waiting loop at once. False on the timeout.
    bool waitForLocalEnumeration(std::chrono::nanoseconds timeout);

    // Keeps the calling thread's run loop turning (without user input) until
    // done() holds or the timeout passes; false on the timeout.
    bool waitUntil(const std::function<bool()>& done, std::chrono::nanoseconds timeout);
    void waitDuration(std::chrono::nanoseconds duration);
    // Runs one agent: send, wait for its end, give it back. False when the wait ran out.
    bool perform(const std::shared_ptr<DeviceRequestAgent>& agent);
    bool performSyncPTPOperationWithDevice(std::shared_ptr<bellgate::BGLCameraDevice> device,
                                           std::shared_ptr<PTPOperationRequest> request,
                                           std::optional<Bytes> outData,
                                           std::shared_ptr<DevicePTPOperationRequestAgent>* performed,
                                           std::uint64_t inDataLimit = bellgate::BGLCameraDevice::kDefaultDataInLimit,
                                           std::shared_ptr<bellgate::BGLDataSink> sink = nullptr);
    // How long a command waits for a camera (SOLVANE_DRIVER_WAIT_TIMEOUT_MS; default 60 s).
    std::chrono::milliseconds waitTimeout() const;
    // One bound for every wait of one driver command on this thread: a command
    // that asks several things of a camera (a list refresh, the last close)
    // still ends within waitTimeout(). Nested bounds keep the outer one.
    class CommandBound {
    public:
        explicit CommandBound(std::chrono::milliseconds limit);
        ~CommandBound();
        CommandBound(const CommandBound&) = delete;
        CommandBound& operator=(const CommandBound&) = delete;

    private:
        bool outer_ = false;
    };
    // When the current command's waits end.
    std::chrono::steady_clock::time_point commandDeadline() const;

    std::function<void()> onArrival;
    std::function<void(const std::shared_ptr<bellgate::BGLDevice>&)> onDeparture;

    void deviceBrowserDidAddDevice(bellgate::BGLDeviceBrowser&, const std::shared_ptr<bellgate::BGLDevice>&,
                                   bool moreComing) override;
    void deviceBrowserDidRemoveDevice(bellgate::BGLDeviceBrowser&, const std::shared_ptr<bellgate::BGLDevice>&,
                                      bool moreGoing) override;
    void deviceBrowserDidEnumerateLocalDevices(bellgate::BGLDeviceBrowser&) override;

private:
    void sendUnlessGone(const std::shared_ptr<DeviceRequestAgent>& agent);
    // Runs the task on the driver's loop and waits for it, within the command bound.
    bool runOnDriverLoop(const std::function<void()>& task);
    std::shared_ptr<bellgate::BGLDeviceBrowser> browser() const;

    mutable std::mutex mutex_;
    std::shared_ptr<bellgate::BGLDeviceBrowser> deviceBrowser_;
    std::shared_ptr<platform::RunLoop> ownerLoop_;
    std::thread loopThread_;
    std::shared_future<void> loopEnded_;
    void setEnumerating(bool enumerating);
    void wakeEnumerationWaiters();
    bool waitAsEnumerationWaiter(const std::function<bool()>& done, std::chrono::nanoseconds timeout);

    std::atomic<bool> enumeratingDevices_{false};
    // Loops waiting for the local listing to end (guarded by mutex_).
    std::vector<std::weak_ptr<platform::RunLoop>> enumerationWaiters_;
    std::vector<std::shared_ptr<DeviceRequestAgent>> requests_;
};

} // namespace hvdriver
