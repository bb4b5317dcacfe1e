/*
 * Runs camera jobs away from the calling thread and brings their results back. A job started by
 * run() receives a CameraContext and changes the model through onModel, which posts to the main
 * loop. The zoom functions read the camera first and publish afterwards.
 */
#include "CameraTasks.h"

#include "platform/runloop/RunLoop.h"

namespace solvane::liveview {

void CameraContext::onMain(std::function<void()> then) const { toMain(std::move(then)); }

void CameraContext::onModel(std::function<void(bridge::DeviceDetails&)> change) const
{
    // Not tied to the screen: a change the camera made outlives its closing.
    platform::RunLoop::main().post([camera = camera, change = std::move(change)] {
        // The model is looked up when the change runs, so a change is dropped if the camera has
        // gone by then.
        if (auto d = camera())
            change(d->edit());
    });
}

void CameraTasks::run(std::function<void(const CameraContext&)> work) const
{
    life_.onBackground([context = context_, work = std::move(work)] { work(context); });
}

namespace {
constexpr std::int32_t kCapLiveViewZoom = 17, kCapLiveViewImageSize = 18;
} // namespace

void readZoomCapabilities(const CameraContext& cx)
{
    auto* c = cx.controller();
    if (!cx.camera() || !c)
        return;
    auto zoom = std::make_shared<bridge::TitleList>();
    const auto zoomIndex = c->getEnumCapability(kCapLiveViewZoom, zoom.get());
    auto sizes = std::make_shared<bridge::TitleList>();
    const auto sizeIndex = c->getEnumCapability(kCapLiveViewImageSize, sizes.get());
    // All four fields change in one posted step, so main-loop code never meets new titles with an
    // old index.
    cx.onModel([zoom, zoomIndex, sizes, sizeIndex](bridge::DeviceDetails& d) {
        d.liveViewZoomArray = zoom;
        d.liveViewZoomCurrentIndex = zoomIndex;
        d.liveViewImageSizeArray = sizes;
        d.liveViewImageSizeCurrentIndex = sizeIndex;
    });
}

void writeZoomIndex(const CameraContext& cx, int index)
{
    if (auto* c = cx.controller())
        c->setEnumCapability(kCapLiveViewZoom, index);
    // Reading back publishes the index the camera reports, which may differ from the one
    // requested.
    readZoomCapabilities(cx);
}

} // namespace solvane::liveview
