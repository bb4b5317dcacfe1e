/*
 * Merges the cameras of several bus backends into one list and reports changes to a delegate.
 * start() makes the backends and starts them; their calls, from any thread, update State under its
 * mutex, and post() hands the news to the delegate through the executor. stop() silences the
 * backends first, then clears the state and shuts the cameras down.
 */
#include "platform/usbcamera/UsbCameraBrowser.h"

#include <algorithm>

#include "platform/usbcamera/UsbBackend.h"

namespace platform::usbcamera {

struct UsbCameraBrowser::State : UsbBackendListener, std::enable_shared_from_this<State> {
    std::mutex mutex;
    UsbCameraBrowserDelegate* delegate = nullptr;
    Executor executor;
    std::vector<std::shared_ptr<UsbCamera>> cameras;
    // Backends still to finish their first listing. With two, the first report takes it from 2 to
    // 1 and stays silent; the second reaches 0 and tells the delegate.
    int enumerating = 0;

    void post(std::function<void(UsbCameraBrowserDelegate&)> call)
    {
        Executor run;
        {
            std::lock_guard lock(mutex);
            run = executor;
        }
        if (!run)
            return;
        std::weak_ptr<State> weak = shared_from_this();
        run([weak, call = std::move(call)] {
            auto self = weak.lock();
            if (!self)
                return;
            // Read when the call runs, not when it was posted, so news still queued when stop()
            // clears the delegate is dropped.
            UsbCameraBrowserDelegate* d;
            {
                std::lock_guard lock(self->mutex);
                d = self->delegate;
            }
            if (d)
                call(*d);
        });
    }

    void backendAdded(std::shared_ptr<UsbCamera> camera) override
    {
        {
            std::lock_guard lock(mutex);
            cameras.push_back(camera);
        }
        post([camera](UsbCameraBrowserDelegate& d) { d.usbCameraAdded(camera, false); });
    }

    void backendRemoved(const std::shared_ptr<UsbCamera>& camera) override
    {
        // Done even for a camera that is no longer listed, so its queued requests fail.
        camera->markGone();
        {
            std::lock_guard lock(mutex);
            auto it = std::find(cameras.begin(), cameras.end(), camera);
            if (it == cameras.end())
                return;
            cameras.erase(it);
        }
        post([camera](UsbCameraBrowserDelegate& d) { d.usbCameraRemoved(camera, false); });
    }

    void backendEnumerated() override
    {
        {
            std::lock_guard lock(mutex);
            if (enumerating == 0 || --enumerating > 0)
                return;
        }
        post([](UsbCameraBrowserDelegate& d) { d.usbCamerasEnumerated(); });
    }
};

std::vector<UsbCameraBrowser::BackendFactory> UsbCameraBrowser::defaultBackends()
{
    return {makeLibusbBackend, makeInProcessBackend};
}

UsbCameraBrowser::UsbCameraBrowser(std::vector<BackendFactory> backends)
    : state_(std::make_shared<State>()), factories_(std::move(backends))
{
}

UsbCameraBrowser::~UsbCameraBrowser() { stop(); }

void UsbCameraBrowser::start(UsbCameraBrowserDelegate* delegate, Executor executor)
{
    stop();
    {
        std::lock_guard lock(state_->mutex);
        state_->delegate = delegate;
        state_->executor = std::move(executor);
        // Set before any backend starts, so a quick one cannot bring the count to 0 while others
        // are pending.
        state_->enumerating = int(factories_.size());
    }
    for (const auto& make : factories_)
        if (auto backend = make ? make() : nullptr)
            backends_.push_back(std::move(backend));
        else
            state_->backendEnumerated(); // a bus that cannot be made has nothing to list
    // The count is already 0 here, and backendEnumerated() would ignore the call.
    if (factories_.empty())
        state_->post([](UsbCameraBrowserDelegate& d) { d.usbCamerasEnumerated(); });
    for (auto& backend : backends_)
        backend->start(*state_);
}

void UsbCameraBrowser::stop()
{
    // No lock is held: stop() waits for running listener calls, and those take the mutex.
    for (auto& backend : backends_)
        backend->stop();
    backends_.clear();
    std::vector<std::shared_ptr<UsbCamera>> cameras;
    {
        std::lock_guard lock(state_->mutex);
        state_->delegate = nullptr;
        state_->executor = nullptr;
        state_->enumerating = 0;
        cameras.swap(state_->cameras);
    }
    // Shutdown can wait for the camera's thread, whose handlers may need the mutex, so it works on
    // the swapped-out list.
    for (auto& camera : cameras)
        camera->shutdown();
}

std::vector<std::shared_ptr<UsbCamera>> UsbCameraBrowser::cameras() const
{
    std::lock_guard lock(state_->mutex);
    return state_->cameras;
}

} // namespace platform::usbcamera
