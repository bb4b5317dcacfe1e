#include "CameraTasks.h"
#include "AppSettings.h"

#include "platform/runloop/RunLoop.h"
#include "platform/runloop/WorkQueue.h"

namespace solvane::liveview {

void CameraContext::onMain(std::function<void()> then) const
{
    platform::RunLoop::main().post([alive = alive, then = std::move(then)] {
        if (!alive.expired())
            then();
    });
}

void CameraTasks::run(std::function<void(const CameraContext&)> work) const
{
    platform::WorkQueue::global().async([context = context_, work = std::move(work)] {
        if (!context.alive.expired())
            work(context);
    });
}

void readZoomCapabilities(const CameraContext& cx)
{
    auto* c = cx.controller();
    if (!cx.camera() || !c)
        return;
    auto zoom = std::make_shared<bridge::TitleList>();
    const auto zoomIndex = c->getEnumCapability(bridge::setting::LiveViewZoomArea, zoom.get());
    if (auto d = cx.camera()) {
        d->liveViewZoomArray = zoom;
        d->liveViewZoomCurrentIndex = zoomIndex;
    }
    auto sizes = std::make_shared<bridge::TitleList>();
    const auto sizeIndex = c->getEnumCapability(bridge::setting::LiveViewImageSize, sizes.get());
    if (auto d = cx.camera()) {
        d->liveViewImageSizeArray = sizes;
        d->liveViewImageSizeCurrentIndex = sizeIndex;
    }
}

void writeZoomIndex(const CameraContext& cx, int index)
{
    if (auto* c = cx.controller())
        c->setEnumCapability(bridge::setting::LiveViewZoomArea, index);
    readZoomCapabilities(cx);
}

} // namespace solvane::liveview
