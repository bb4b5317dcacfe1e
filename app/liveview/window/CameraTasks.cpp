#include "app/liveview/window/CameraTasks.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/shared/AppLog.h"

#include "platform/runloop/RunLoop.h"
#include "platform/runloop/WorkQueue.h"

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

// Every item queued brings one turn on the background queue, under the
// controller's guard when there is one, and a turn runs whatever is waiting,
// one item at a time in the order queued: an item runs only inside some turn
// the controller counts, and once the controller has ended its turns, and
// the items still waiting, are dropped.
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

void CameraTasks::writeCall(std::int32_t setting, std::function<bool(camera::CameraWriter&)> call,
    std::function<void(bool)> answer) const
{
    // Written in the write's turn, read on the main thread after it.
    auto accepted = std::make_shared<bool>(false);
    auto write = camera::callAsWrite(setting, [call, accepted](camera::CameraWriter& w) { return *accepted = call(w); });
    write.refresh = [answer, accepted] { answer(*accepted); };
    if (writeOnRoad(std::move(write)))
        return;
    run([call = std::move(call), answer = std::move(answer)](const CameraContext& cx) {
        camera::LiveViewCamera* c = cx.controller();
        const bool accepted = c && call(c->writer());
        cx.onMain([answer, accepted] { answer(accepted); });
    });
}

void CameraTasks::runInOrder(std::function<void(const CameraContext&)> work) const
{
    camera::LiveViewCamera* c = context_.controller ? context_.controller() : nullptr;
    if (c && link_.submit(camera::Work {camera::kNoSetting, [context = context_.withModelNow(), work] {
            work(context);
        }}))
        return;
    {
        std::lock_guard lock(order_->mutex);
        order_->waiting.push_back([context = context_.withModelNow(), work = std::move(work)] { work(context); });
    }
    if (c)
        c->inBackgroundQueue([order = order_](camera::LiveViewCamera&) { order->turn(); });
    else
        platform::WorkQueue::global().async([order = order_] { order->turn(); });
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

namespace {
// The zoom write's two parts, as a user at a terminal sees them start.
constexpr std::string_view kCameraPart = "This is run on the background queue";
constexpr std::string_view kMainPart = "This is run on the main queue, after the previous code in outer block";
} // namespace

void writeZoomIndex(const CameraTasks& tasks, int index, std::function<void()> then)
{
    using bridge::setting::LiveViewZoomArea;
    auto handBack = [then = std::move(then)] {
        applog::print(kMainPart);
        then();
    };
    auto write = camera::callAsWrite(LiveViewZoomArea, [index](camera::CameraWriter& camera) {
        applog::print(kCameraPart);
        return camera.setEnumCapability(LiveViewZoomArea, index);
    });
    write.reads = {
        {LiveViewZoomArea, camera::ValueKind::enumIndex, bridge::fields::liveViewZoomCurrentIndex,
            bridge::fields::liveViewZoomArray},
        {bridge::setting::LiveViewImageSize, camera::ValueKind::enumIndex, bridge::fields::liveViewImageSizeCurrentIndex,
            bridge::fields::liveViewImageSizeArray},
    };
    write.refresh = handBack;
    if (tasks.writeOnRoad(std::move(write)))
        return;
    tasks.run([index, handBack = std::move(handBack)](const CameraContext& cx) {
        applog::print(kCameraPart);
        if (auto* c = cx.controller())
            c->setEnumCapability(LiveViewZoomArea, index);
        readZoomCapabilities(cx);
        cx.onMain(handBack);
    });
}

} // namespace solvane::liveview
