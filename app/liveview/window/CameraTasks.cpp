#include "app/liveview/window/CameraTasks.h"
#include "app/bridge/DeviceDetails.h"
#include "app/bridge/SettingNumbers.h"
#include "app/bridge/model/LiveViewDetails.h"

#include "platform/runloop/RunLoop.h"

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

void CameraTasks::run(std::function<void(const CameraContext&)> work) const
{
    life_.onBackground([context = context_.withModelNow(), work = std::move(work)] { work(context); });
}

void CameraTasks::runOnRoad(std::int32_t setting, std::function<void(const CameraContext&)> work) const
{
    bridge::AppController* c = context_.controller ? context_.controller() : nullptr;
    if (c
        && link_.submit(camera::Work {setting, [alive = life_.watch(), context = context_.withModelNow(), work] {
               if (alive())
                   work(context);
           }}))
        return;
    run(std::move(work));
}

void CameraTasks::runInOrder(std::function<void(const CameraContext&)> work) const
{
    bridge::AppController* c = context_.controller ? context_.controller() : nullptr;
    if (c && link_.submit(camera::Work {camera::kNoSetting, [context = context_.withModelNow(), work] {
            work(context);
        }}))
        return;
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
