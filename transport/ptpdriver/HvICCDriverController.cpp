#include "HvICCDriverController.h"

#include <algorithm>
#include <cstdlib>
#include <future>

#include "HvDeviceTable.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

namespace hvdriver {

using bellgate::BGLCameraDevice;
using bellgate::BGLDevice;
using bellgate::BGLErrorOpt;

namespace {
// Longest single turn of the loop: also notices answers set by another thread.
constexpr auto kLongestTurn = std::chrono::milliseconds(50);
// How long stop() waits for the driver's loop to end.
constexpr auto kLoopStopBound = std::chrono::seconds(10);
} // namespace

// ---- agents ----------------------------------------------------------------

DeviceRequestAgent::DeviceRequestAgent(std::shared_ptr<BGLCameraDevice> d) : device(std::move(d)) {}

DeviceRequestAgent::~DeviceRequestAgent()
{
    if (const std::uint64_t observer = observer_.load())
        platform::NotificationCenter::defaultCenter().removeObserver(observer);
}

void DeviceRequestAgent::sendRequest()
{
    requestSendDate = std::chrono::system_clock::now();
    // The disconnection notice comes on the driver's loop while the agent may
    // be let go on the caller's thread: the observer holds it weakly.
    if (observer_.load() == 0) {
        std::weak_ptr<DeviceRequestAgent> weak = shared_from_this();
        observer_ = platform::NotificationCenter::defaultCenter().addObserver(
            kCameraDeviceDisconnected, device.get(), [weak](const platform::Notification&) {
                if (auto self = weak.lock())
                    self->cameraDeviceDisconnected();
            });
    }
}

void DeviceRequestAgent::didReceiveRequestResponse()
{
    requestResponseReceivedDate = std::chrono::system_clock::now();
}

void DeviceRequestAgent::didRemoveDevice(BGLDevice& d)
{
    if (&d == device.get()) {
        shouldAbort = true;
        changed();
    }
}

void DeviceRequestAgent::cameraDeviceDisconnected()
{
    shouldAbort = true;
    disconnected = true;
    changed();
}

void DeviceRequestAgent::setWaker(std::function<void()> waker)
{
    std::lock_guard lock(lock_);
    waker_ = std::move(waker);
}

void DeviceRequestAgent::changed()
{
    // The waiter is woken outside the lock: it reads the agent as soon as it
    // runs, and would otherwise sleep again on the lock this thread holds. A
    // wake that lands after the wait has ended costs its loop an empty turn.
    std::function<void()> waker;
    {
        std::lock_guard lock(lock_);
        waker = waker_;
    }
    if (waker)
        waker();
}

bool DeviceRequestAgent::hasFailed() const { return shouldAbort || hasError_; }

BGLErrorOpt DeviceRequestAgent::error() const
{
    std::lock_guard lock(lock_);
    return error_;
}

void DeviceRequestAgent::setError(BGLErrorOpt e)
{
    std::lock_guard lock(lock_);
    error_ = std::move(e);
    hasError_ = error_.has_value();
}

std::shared_ptr<DeviceOpenSessionRequestAgent> DeviceOpenSessionRequestAgent::agentForDevice(
    std::shared_ptr<BGLCameraDevice> device)
{
    return std::make_shared<DeviceOpenSessionRequestAgent>(std::move(device));
}

DeviceOpenSessionRequestAgent::DeviceOpenSessionRequestAgent(std::shared_ptr<BGLCameraDevice> d)
    : DeviceRequestAgent(std::move(d))
{
}

DeviceOpenSessionRequestAgent::~DeviceOpenSessionRequestAgent()
{
    if (!detached_ && device->delegate() == this)
        device->setDelegate(nullptr);
}

void DeviceOpenSessionRequestAgent::detachFromDevice()
{
    if (device->delegate() == this)
        device->setDelegate(nullptr);
    detached_ = true;
}

void DeviceOpenSessionRequestAgent::sendRequest()
{
    DeviceRequestAgent::sendRequest();
    device->setDelegate(this);
    device->requestOpenSession();
}

void DeviceOpenSessionRequestAgent::deviceDidOpenSession(BGLDevice& d, const BGLErrorOpt& e)
{
    if (&d != device.get()) {
        shouldAbort = true;
        changed();
        return;
    }
    setError(e);
    detectionStatus |= 0x1;
    didReceiveRequestResponse();
    changed();
}

void DeviceOpenSessionRequestAgent::deviceDidCloseSession(BGLDevice& d, const BGLErrorOpt&)
{
    if (&d == device.get()) {
        shouldAbort = true;
        changed();
    }
}

void DeviceOpenSessionRequestAgent::deviceDidBecomeReadyWithCompleteContentCatalog(BGLDevice&)
{
    detectionStatus |= 0x2;
    changed();
}

void DeviceOpenSessionRequestAgent::deviceDidBecomeReady(BGLDevice&)
{
    detectionStatus |= 0x4;
    changed();
}

std::shared_ptr<DeviceCloseSessionRequestAgent> DeviceCloseSessionRequestAgent::agentForDevice(
    std::shared_ptr<BGLCameraDevice> device)
{
    return std::make_shared<DeviceCloseSessionRequestAgent>(std::move(device));
}

DeviceCloseSessionRequestAgent::DeviceCloseSessionRequestAgent(std::shared_ptr<BGLCameraDevice> d)
    : DeviceRequestAgent(std::move(d))
{
}

DeviceCloseSessionRequestAgent::~DeviceCloseSessionRequestAgent()
{
    if (!detached_ && device->delegate() == this)
        device->setDelegate(nullptr);
}

void DeviceCloseSessionRequestAgent::detachFromDevice()
{
    if (device->delegate() == this)
        device->setDelegate(nullptr);
    detached_ = true;
}

void DeviceCloseSessionRequestAgent::sendRequest()
{
    DeviceRequestAgent::sendRequest();
    device->setDelegate(this);
    device->requestCloseSession();
}

void DeviceCloseSessionRequestAgent::deviceDidCloseSession(BGLDevice& d, const BGLErrorOpt& e)
{
    if (&d != device.get()) {
        shouldAbort = true;
        changed();
        return;
    }
    setError(e);
    hasCloseSession = !device->hasOpenSession();
    didReceiveRequestResponse();
    changed();
}

std::shared_ptr<DevicePTPOperationRequestAgent> DevicePTPOperationRequestAgent::agentForDevice(
    std::shared_ptr<BGLCameraDevice> device)
{
    return std::make_shared<DevicePTPOperationRequestAgent>(std::move(device));
}

void DevicePTPOperationRequestAgent::sendRequest()
{
    DeviceRequestAgent::sendRequest();
    if (!ptpOperationRequest)
        return;
    std::weak_ptr<DevicePTPOperationRequestAgent> weak =
        std::static_pointer_cast<DevicePTPOperationRequestAgent>(shared_from_this());
    device->requestSendPTPCommandWithLimit(
        ptpOperationRequest->commandBuffer(), outData, inDataLimit,
        [weak](const Bytes&, std::optional<Bytes>& in, const std::optional<Bytes>& response,
               const BGLErrorOpt& error) {
            auto self = weak.lock();
            if (!self)
                return;
            {
                std::lock_guard lock(self->lock_);
                self->inData = std::move(in);
                // A response longer than five parameters is no valid container: the transaction fails.
                self->ptpOperationResponse = PTPOperationResponse::initWithData(response);
            }
            self->setError(error);
            self->didReceiveRequestResponse();
            self->didSend = true;
            self->changed();
        },
        dataSink);
}

std::string DevicePTPOperationRequestAgent::description() const
{
    char head[96];
    std::snprintf(head, sizeof head, "<%s: %p>\n", "DevicePTPOperationRequestAgent", static_cast<const void*>(this));
    std::lock_guard lock(lock_);
    std::string s = head;
    s += "request: " + (ptpOperationRequest ? ptpOperationRequest->description() : std::string("(null)")) + "\n";
    s += "out data: " + (outData ? dataDescription(*outData) : std::string("(null)")) + "\n";
    s += "response: " + (ptpOperationResponse ? ptpOperationResponse->description() : std::string("(null)")) + "\n";
    s += "in data: " + (inData ? dataDescription(*inData) : std::string("(null)")) + "\n";
    return trimmedDescription(s);
}

// ---- controller ------------------------------------------------------------

HvICCDriverController& HvICCDriverController::sharedController()
{
    // What the driver's thread uses is made first, so that it is destroyed
    // after the controller has ended that thread.
    platform::NotificationCenter::defaultCenter();
    driverState();
    static HvICCDriverController controller;
    return controller;
}

std::chrono::milliseconds HvICCDriverController::waitTimeout() const
{
    if (const char* ms = std::getenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS"); ms && std::atol(ms) > 0)
        return std::chrono::milliseconds(std::atol(ms));
    return std::chrono::seconds(60);
}

namespace {
thread_local std::optional<std::chrono::steady_clock::time_point> commandEnd;
} // namespace

HvICCDriverController::CommandBound::CommandBound(std::chrono::milliseconds limit) : outer_(!commandEnd)
{
    if (outer_)
        commandEnd = std::chrono::steady_clock::now() + limit;
}

HvICCDriverController::CommandBound::~CommandBound()
{
    if (outer_)
        commandEnd.reset();
}

std::chrono::steady_clock::time_point HvICCDriverController::commandDeadline() const
{
    return commandEnd ? *commandEnd : std::chrono::steady_clock::now() + waitTimeout();
}

HvICCDriverController::~HvICCDriverController() { stop(); }

std::shared_ptr<platform::RunLoop> HvICCDriverController::driverLoop() const
{
    std::lock_guard lock(mutex_);
    return ownerLoop_;
}

std::shared_ptr<bellgate::BGLDeviceBrowser> HvICCDriverController::browser() const
{
    std::lock_guard lock(mutex_);
    return deviceBrowser_;
}

bool HvICCDriverController::runOnDriverLoop(const std::function<void()>& task)
{
    auto loop = driverLoop();
    if (!loop)
        return false;
    if (loop->isCurrent()) {
        task();
        return true;
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<platform::RunLoop> waiter = platform::RunLoop::current().shared();
    if (!loop->post([task, done, waiter] {
            task();
            done->store(true);
            if (auto w = waiter.lock())
                w->post([] {});
        }))
        return false;
    return waitUntil([&done] { return done->load(); }, commandDeadline() - std::chrono::steady_clock::now());
}

void HvICCDriverController::start()
{
    std::unique_lock lock(mutex_);
    if (!ownerLoop_) {
        if (loopThread_.joinable()) // an earlier loop that did not end in time
            loopThread_.detach();
        std::promise<std::shared_ptr<platform::RunLoop>> ready;
        auto loopFuture = ready.get_future();
        std::promise<void> ended;
        loopEnded_ = ended.get_future().share();
        loopThread_ = std::thread([ready = std::move(ready), ended = std::move(ended)]() mutable {
            platform::RunLoop& loop = platform::RunLoop::current();
            ready.set_value(loop.shared());
            loop.run();
            ended.set_value();
        });
        ownerLoop_ = loopFuture.get();
    }
    lock.unlock();
    runOnDriverLoop([this] {
        std::shared_ptr<bellgate::BGLDeviceBrowser> made;
        {
            std::lock_guard guard(mutex_);
            if (!deviceBrowser_) {
                deviceBrowser_ = std::make_shared<bellgate::BGLDeviceBrowser>();
                deviceBrowser_->setBrowsedDeviceTypeMask(bellgate::BGLDeviceBrowser::kBrowseUsb |
                                                         bellgate::BGLDeviceBrowser::kBrowseNetwork);
                deviceBrowser_->setDelegate(this);
                deviceBrowser_->setOnNetworkCamerasSettled([this] { wakeEnumerationWaiters(); });
                enumeratingDevices_ = true;
            }
            made = deviceBrowser_;
        }
        made->start();
    });
}

void HvICCDriverController::stop()
{
    std::shared_ptr<platform::RunLoop> loop;
    std::shared_future<void> ended;
    {
        std::lock_guard lock(mutex_);
        loop = ownerLoop_;
        ended = loopEnded_;
    }
    if (!loop)
        return;
    // The browser and its cameras are taken down on their own loop, which then ends.
    auto teardown = [this] {
        std::shared_ptr<bellgate::BGLDeviceBrowser> browser;
        {
            std::lock_guard lock(mutex_);
            browser = std::move(deviceBrowser_);
        }
        if (browser) {
            browser->setDelegate(nullptr);
            browser->stop();
        }
        browser.reset();
        platform::RunLoop::current().stop();
    };
    std::thread thread;
    {
        std::lock_guard lock(mutex_);
        ownerLoop_.reset();
        thread = std::move(loopThread_);
    }
    if (loop->isCurrent()) {
        // Called from a callback on the driver's own loop: it cannot wait for itself.
        teardown();
        if (thread.joinable())
            thread.detach();
        return;
    }
    if (!loop->post(teardown))
        loop->stop();
    // Bounded join: a loop stuck in a callback is left to end by itself.
    const bool finished = ended.valid() && ended.wait_for(kLoopStopBound) == std::future_status::ready;
    if (thread.joinable()) {
        if (finished)
            thread.join();
        else
            thread.detach();
    }
}

std::vector<std::shared_ptr<BGLDevice>> HvICCDriverController::devices() const
{
    auto b = browser();
    return b ? b->devices() : std::vector<std::shared_ptr<BGLDevice>>{};
}

bool HvICCDriverController::waitUntil(const std::function<bool()>& done, std::chrono::nanoseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        const std::chrono::nanoseconds left = deadline - now;
        platform::RunLoop::current().runOnce(std::min<std::chrono::nanoseconds>(left, kLongestTurn), false);
    }
    return true;
}

bool HvICCDriverController::waitForLocalEnumeration(std::chrono::nanoseconds timeout)
{
    return waitAsEnumerationWaiter([this] { return !enumeratingDevices_; }, timeout);
}

bool HvICCDriverController::waitAsEnumerationWaiter(const std::function<bool()>& done,
                                                   std::chrono::nanoseconds timeout)
{
    // Registered before the first look, so an end between the two still wakes it.
    const std::shared_ptr<platform::RunLoop> self = platform::RunLoop::current().shared();
    {
        std::lock_guard lock(mutex_);
        enumerationWaiters_.push_back(self);
    }
    const bool ended = waitUntil(done, timeout);
    std::lock_guard lock(mutex_);
    std::erase_if(enumerationWaiters_, [&self](const std::weak_ptr<platform::RunLoop>& w) {
        const auto loop = w.lock();
        return !loop || loop == self;
    });
    return ended;
}

void HvICCDriverController::setEnumerating(bool enumerating)
{
    enumeratingDevices_ = enumerating;
    if (!enumerating)
        wakeEnumerationWaiters();
}

void HvICCDriverController::wakeEnumerationWaiters()
{
    std::vector<std::shared_ptr<platform::RunLoop>> waiting;
    {
        std::lock_guard lock(mutex_);
        for (const auto& w : enumerationWaiters_)
            if (auto loop = w.lock())
                waiting.push_back(std::move(loop));
    }
    // Without this the waiter notices only at the end of its current turn (up to kLongestTurn).
    for (const auto& loop : waiting)
        loop->post([] {});
}

void HvICCDriverController::waitDuration(std::chrono::nanoseconds duration)
{
    waitUntil([] { return false; }, duration);
}

bool HvICCDriverController::perform(const std::shared_ptr<DeviceRequestAgent>& agent)
{
    // Camera objects live on the loop of the thread that opened the driver: a
    // command from another thread hands its request over and waits for the flags.
    auto owner = driverLoop();
    const auto deadline = commandDeadline();
    if (deadline <= std::chrono::steady_clock::now()) {
        // The command's time went to earlier requests: this one is not sent,
        // and says nothing about its camera.
        agent->shouldAbort = true;
        return false;
    }
    if (!owner) {
        agent->cameraDeviceDisconnected(); // the driver is not running: no camera can answer
    } else if (!owner->isCurrent()) {
        std::weak_ptr<platform::RunLoop> waiter = platform::RunLoop::current().shared();
        agent->setWaker([waiter] {
            if (auto loop = waiter.lock())
                loop->post([] {});
        });
        if (!owner->post([this, agent] { sendUnlessGone(agent); }))
            agent->cameraDeviceDisconnected();
    } else {
        sendUnlessGone(agent);
    }
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(agent);
    }
    auto* ptp = dynamic_cast<DevicePTPOperationRequestAgent*>(agent.get());
    // The bound counts what the request waits for: a data phase that keeps
    // coming earns time for its bytes (at the floor rate), so a movie of
    // gigabytes arrives whole while a camera that never answers, or drips, ends.
    const auto received = [ptp]() -> std::uint64_t {
        if (!ptp || !ptp->dataSink)
            return 0;
        const std::lock_guard guard(ptp->dataSink->mutex);
        return ptp->dataSink->received;
    };
    bool finished = false;
    std::chrono::milliseconds credit{0};
    for (;;) {
        credit = bellgate::transferCredit(received());
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline + credit)
            break;
        if (waitUntil([&agent] { return agent->isDone(); },
                      std::min<std::chrono::nanoseconds>(deadline + credit - now, std::chrono::seconds(1)))) {
            finished = true;
            break;
        }
    }
    // The rest of the command keeps the time this transfer earned.
    if (commandEnd)
        *commandEnd += credit;
    agent->setWaker(nullptr);
    if (!finished) {
        agent->shouldAbort = true; // no answer in time counts as a failed request
        // The caller's buffer goes away with the caller: a late answer must not land in it.
        if (auto* ptp = dynamic_cast<DevicePTPOperationRequestAgent*>(agent.get()); ptp && ptp->dataSink)
            ptp->dataSink->release();
        // A network camera that did not answer in time is dropped: what it
        // still owes would otherwise hold every later request behind it. It is
        // listed again once it answers a new connection.
        auto drop = [device = agent->device] {
            if (auto* service = device->ptpIpService(); service && service->isConnected())
                service->invokeLostConnectionEvent();
        };
        if (owner && !owner->isCurrent())
            owner->post(drop);
        else if (owner)
            drop();
    }
    // The camera's delegate slot is only touched on the driver's loop. A PTP
    // operation never takes it, so it costs the loop no turn.
    if (!ptp && (!owner || owner->isCurrent() || !owner->post([agent] { agent->detachFromDevice(); })))
        agent->detachFromDevice();
    std::lock_guard lock(mutex_);
    requests_.erase(std::remove(requests_.begin(), requests_.end(), agent), requests_.end());
    return finished;
}

void HvICCDriverController::sendUnlessGone(const std::shared_ptr<DeviceRequestAgent>& agent)
{
    // A camera that left before the request reached the loop is not asked:
    // its notice of leaving has already gone out.
    const auto listed = devices();
    if (std::none_of(listed.begin(), listed.end(), [&](const auto& d) { return d.get() == agent->device.get(); })) {
        agent->cameraDeviceDisconnected();
        return;
    }
    agent->sendRequest();
}

bool HvICCDriverController::performSyncPTPOperationWithDevice(
    std::shared_ptr<BGLCameraDevice> device, std::shared_ptr<PTPOperationRequest> request,
    std::optional<Bytes> outData, std::shared_ptr<DevicePTPOperationRequestAgent>* performed,
    std::uint64_t inDataLimit, std::shared_ptr<bellgate::BGLDataSink> sink)
{
    auto agent = DevicePTPOperationRequestAgent::agentForDevice(std::move(device));
    agent->outData = std::move(outData);
    agent->inDataLimit = inDataLimit;
    agent->dataSink = std::move(sink);
    agent->ptpOperationRequest = std::move(request);
    perform(agent);
    if (performed)
        *performed = agent;
    return true;
}

void HvICCDriverController::deviceBrowserDidAddDevice(bellgate::BGLDeviceBrowser&,
                                                      const std::shared_ptr<BGLDevice>&, bool moreComing)
{
    if (onArrival)
        onArrival();
    setEnumerating(moreComing);
}

void HvICCDriverController::deviceBrowserDidRemoveDevice(bellgate::BGLDeviceBrowser&,
                                                         const std::shared_ptr<BGLDevice>& device, bool moreGoing)
{
    if (onDeparture)
        onDeparture(device);
    setEnumerating(moreGoing);
    if (std::dynamic_pointer_cast<BGLCameraDevice>(device))
        platform::NotificationCenter::defaultCenter().post(kCameraDeviceDisconnected, device.get());
}

void HvICCDriverController::deviceBrowserDidEnumerateLocalDevices(bellgate::BGLDeviceBrowser&)
{
    setEnumerating(false);
}

} // namespace hvdriver
