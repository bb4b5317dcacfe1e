/*
 * Queues requests for one camera and runs them in order on a worker thread that the first request
 * starts. Public calls wrap their work in a job taking a link pointer; run() pops the jobs, builds
 * the link before the first one and passes null when the camera can't be reached, which jobs turn
 * into a disconnected error. Results go back through deliver(). mutex_ guards the state shared by
 * callers and worker, and is released around jobs and handlers because they may lock it again.
 */
#include "platform/usbcamera/UsbCamera.h"

#include <chrono>

#include "ptp/PtpCodes.h"
#include "ptp/PtpContainer.h"

namespace platform::usbcamera {

namespace {

namespace ptp = solvane::ptp;

constexpr auto kIdleWait = std::chrono::milliseconds(100);
constexpr auto kEventPoll = std::chrono::milliseconds(5);

// Gives 0 when the response has no readable header, as after a link error that leaves it empty.
std::uint16_t responseCode(const std::vector<std::uint8_t>& response)
{
    const auto header = ptp::decodeContainerHeader(response);
    return header ? header->code : 0;
}

// The transaction id 0 is a placeholder: the link puts in its own number.
LinkOutcome transactOp(PtpUsbLink& link, std::uint16_t code, std::vector<std::uint32_t> parameters)
{
    return link.transact(ptp::encodeContainer(ptp::makeCommand(code, 0, std::move(parameters))).value, nullptr);
}

} // namespace

UsbCamera::UsbCamera(std::string name, TransferFactory factory, LinkSettings settings)
    : name_(std::move(name)), factory_(std::move(factory)), settings_(settings)
{
}

UsbCamera::~UsbCamera()
{
    // Reached when a job on the worker dropped the last reference. run() reads this flag through
    // its own copy of the pointer and returns before it touches the destroyed members.
    if (worker_.get_id() == std::this_thread::get_id())
        *alive_ = false;
    shutdown();
}

std::vector<std::string> UsbCamera::capabilities() const
{
    std::lock_guard lock(mutex_);
    return capabilities_;
}

void UsbCamera::setCapabilities(std::vector<std::string> capabilities)
{
    std::lock_guard lock(mutex_);
    capabilities_ = std::move(capabilities);
}

std::string UsbCamera::mountPoint() const
{
    std::lock_guard lock(mutex_);
    return mountPoint_;
}

void UsbCamera::setMountPoint(std::string mountPoint)
{
    std::lock_guard lock(mutex_);
    mountPoint_ = std::move(mountPoint);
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
    // The lock is released by now, because the worker needs it to see stopping_ and finish. A
    // thread cannot join itself, so a call from the worker detaches instead.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id())
        worker_.join();
    else if (worker_.joinable())
        worker_.detach();
}

void UsbCamera::deliver(std::function<void()> fn)
{
    // Copied so that the executor runs unlocked: a handler may call back into the camera, and
    // mutex_ is not recursive. With no executor, fn runs right here on the calling thread.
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
    // After shutdown the job fails at once on the caller's thread, unlocked because a session job
    // locks mutex_ itself.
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
    // The captured self keeps the camera alive until the request is answered.
    enqueue([self, open, done = std::move(done)](PtpUsbLink* link) {
        std::optional<LinkError> error;
        if (!link) {
            error = LinkError::disconnected;
        } else {
            const LinkOutcome r = open ? transactOp(*link, ptp::op::STC_OpenSession, {1})
                                       : transactOp(*link, ptp::op::STC_CloseSession, {});
            const std::uint16_t code = responseCode(r.response);
            if (r.error != LinkError::none)
                error = r.error;
            else if (open && !ptp::rc::opensSession(code))
                error = LinkError::protocol;
        }
        {
            std::lock_guard lock(self->mutex_);
            // A close leaves no session whatever the answer; an open only on success.
            if (!open || !error)
                self->sessionOpen_ = open;
        }
        self->deliver([done, error] {
            if (done)
                done(error);
        });
    });
}

void UsbCamera::openSession(SessionHandler done) { sessionCommand(true, std::move(done)); }

void UsbCamera::closeSession(SessionHandler done) { sessionCommand(false, std::move(done)); }

void UsbCamera::sendCommand(std::vector<std::uint8_t> container, std::optional<std::vector<std::uint8_t>> outData,
                            CommandHandler done, std::shared_ptr<DataInBuffer> into)
{
    auto self = shared_from_this();
    enqueue([self, container = std::move(container), outData = std::move(outData), done = std::move(done),
             into = std::move(into)](PtpUsbLink* link) {
        // Shared because std::function may copy its callable: the copies then see one outcome, and
        // the handler can move the data out of it.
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
            // Events are polled only after a full idle wait without a new job, so roughly every
            // 105 ms when quiet. The short 5 ms poll keeps a request that arrives meanwhile from
            // waiting long. link is null until a first job has come.
            const bool poll = sessionOpen_ && link && eventHandler_;
            wake_.wait_for(lock, kIdleWait, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_ || !jobs_.empty() || !poll || gone_)
                continue;
            lock.unlock();
            LinkError error = LinkError::none;
            auto event = link->pollEvent(kEventPoll, error);
            lock.lock();
            // The handler may have been cleared while the poll ran unlocked, hence the second
            // check. deliver() locks mutex_, so the lock is dropped again around it.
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
        // The transfer is made once, on this thread. If the factory returns nothing, link stays
        // null and later jobs are answered as disconnected without another try.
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
    // Session jobs and deliver() lock mutex_, so the leftovers must run without it.
    lock.unlock();
    for (Job& job : left)
        job(nullptr);
    // The link holds a reference to the transfer, so it goes first.
    link.reset();
    transfer.reset();
}

} // namespace platform::usbcamera
