#include "app/liveview/window/CameraTasks.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/LiveViewDetails.h"

#include "platform/runloop/RunLoop.h"

#include <deque>
#include <mutex>

namespace solvane::liveview {

void CameraContext::onMain(std::function<void()> then) const { toMain(std::move(then)); }

void CameraContext::onModel(std::function<void(bridge::DeviceDetails&)> change) const
{
    // Not tied to the screen: a change the camera made outlives its closing.
    platform::RunLoop::main().post([model = std::weak_ptr(camera()), change = std::move(change)] {
        if (auto d = model.lock())
            change(d->edit());
    });
}

CameraContext CameraContext::withModelNow() const
{
    CameraContext now = *this;
    now.camera = [model = camera()] { return model; };
    return now;
}

// Every item queued brings one turn under the controller's guard, and a turn
// runs whatever is waiting, one item at a time in the order queued: an item
// runs only inside some turn the controller counts, and once the controller
// has ended its turns, and the items still waiting, are dropped.
struct CameraTasks::GuardedOrder {
    std::mutex mutex;
    std::deque<std::function<void()>> waiting;
    bool turnRunning = false;

    void turn()
    {
        std::unique_lock lock(mutex);
        if (turnRunning)
            return; // the running turn takes this item too
        turnRunning = true;
        while (!waiting.empty()) {
            auto item = std::move(waiting.front());
            waiting.pop_front();
            lock.unlock();
            item();
            lock.lock();
        }
        turnRunning = false;
    }
};

std::shared_ptr<CameraTasks::GuardedOrder> CameraTasks::makeGuardedOrder() { return std::make_shared<GuardedOrder>(); }

void CameraTasks::run(std::function<void(const CameraContext&)> work) const
{
    camera::LiveViewCamera* c = context_.controller ? context_.controller() : nullptr;
    if (c) {
        c->inBackgroundQueue([alive = life_.watch(), context = context_.withModelNow(), work = std::move(work)](
                            camera::LiveViewCamera&) {
            if (alive())
                work(context);
        });
        return;
    }
    life_.onBackground([context = context_.withModelNow(), work = std::move(work)] { work(context); });
}

void CameraTasks::runOnRoad(std::int32_t setting, std::function<void(const CameraContext&)> work) const
{
    camera::LiveViewCamera* c = context_.controller ? context_.controller() : nullptr;
    if (c
        && link_.submit(camera::Work {setting, [alive = life_.watch(), context = context_.withModelNow(), work] {
               if (alive())
                   work(context);
           }}))
        return;
    run(std::move(work));
}

bool CameraTasks::writeOnRoad(camera::SettingWrite write) const
{
    if (!context_.controller || !context_.controller() || !write.write)
        return false;
    auto alive = life_.watch();
    write.write = [alive, call = std::move(write.write)](camera::CameraWriter& camera) {
        return alive() && call(camera);
    };
    if (write.refresh)
        write.refresh = [alive, refresh = std::move(write.refresh)] {
            if (alive())
                refresh();
        };
    return link_.submit(std::move(write));
}

void CameraTasks::runInOrder(std::function<void(const CameraContext&)> work) const
{
    camera::LiveViewCamera* c = context_.controller ? context_.controller() : nullptr;
    if (c && link_.submit(camera::Work {camera::kNoSetting, [context = context_.withModelNow(), work] {
            work(context);
        }}))
        return;
    if (c) {
        {
            std::lock_guard lock(order_->mutex);
            order_->waiting.push_back([context = context_.withModelNow(), work = std::move(work)] { work(context); });
        }
        c->inBackgroundQueue([order = order_](camera::LiveViewCamera&) { order->turn(); });
        return;
    }
    lane_->async([lane = lane_, context = context_.withModelNow(), work = std::move(work)]() mutable {
        work(context);
        // The lane is not ended from its own worker.
        platform::RunLoop::main().post([lane = std::move(lane)] { });
    });
}

void readZoomCapabilities(const CameraContext& cx)
{
    auto* c = cx.controller();
    if (!cx.camera() || !c)
        return;
    auto zoom = std::make_shared<bridge::TitleList>();
    const auto zoomIndex = c->getEnumCapability(bridge::setting::LiveViewZoomArea, zoom.get());
    auto sizes = std::make_shared<bridge::TitleList>();
    const auto sizeIndex = c->getEnumCapability(bridge::setting::LiveViewImageSize, sizes.get());
    cx.onModel([zoom, zoomIndex, sizes, sizeIndex](bridge::DeviceDetails& d) {
        d.liveView().liveViewZoomArray = zoom;
        d.liveView().liveViewZoomCurrentIndex = zoomIndex;
        d.liveView().liveViewImageSizeArray = sizes;
        d.liveView().liveViewImageSizeCurrentIndex = sizeIndex;
    });
}

void writeZoomIndex(const CameraContext& cx, int index)
{
    if (auto* c = cx.controller())
        c->setEnumCapability(bridge::setting::LiveViewZoomArea, index);
    readZoomCapabilities(cx);
}

} // namespace solvane::liveview
