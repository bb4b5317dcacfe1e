/*
 * Hands camera work to the right queue and brings results back to the main thread. General work
 * goes through run, to the controller's command queue or, without a controller, to the background;
 * setting writes go through writeOnRoad, which submits them to the camera link with their refresh.
 * Both check the life watch as the callback starts, so work still queued when that life ends does
 * nothing. Model changes are posted by onModel without that check.
 */
#include "app/liveview/window/CameraTasks.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/shared/AppLog.h"

#include "platform/runloop/RunLoop.h"

namespace solvane::liveview {

void CameraContext::onMain(std::function<void()> then) const { toMain(std::move(then)); }

void CameraContext::onModel(std::function<void(bridge::DeviceDetails&)> change) const
{
    // Not tied to the screen: a change the camera made outlives its closing.
    platform::RunLoop::main().post([model = std::weak_ptr(camera()), change = std::move(change)] {
        // Empty when no camera was connected at the call or its model is gone since; the change is
        // then dropped, not applied to a newer camera.
        if (auto d = model.lock())
            change(d->edit());
    });
}

// Fixes the camera getter to the model of this moment, so queued work keeps to the camera it was
// started for even if another connects before it runs. The copy also keeps that model alive.
CameraContext CameraContext::withModelNow() const
{
    CameraContext now = *this;
    now.camera = [model = camera()] { return model; };
    return now;
}

void CameraTasks::run(std::function<void(const CameraContext&)> work) const
{
    auto guarded = [alive = life_.watch(), context = context_.withModelNow(), work = std::move(work)] {
        if (alive())
            work(context);
    };
    if (camera::LiveViewCamera* c = context_.controller())
        c->onCommandQueue(std::move(guarded));
    else
        life_.onBackground(std::move(guarded));
}

// Without a controller nothing is submitted, and neither the write nor its refresh runs.
bool CameraTasks::writeOnRoad(camera::SettingWrite write) const
{
    if (!context_.controller())
        return false;
    auto alive = life_.watch();
    // A callable set by the caller wins over the setting, kind and value fields.
    auto call = write.write ? std::move(write.write)
                            : [setting = write.setting, kind = write.kind, value = write.value](camera::CameraWriter& camera) {
                                  return camera::writeValue(camera, setting, kind, value);
                              };
    write.write = [alive, call = std::move(call)](camera::CameraWriter& camera) { return alive() && call(camera); };
    if (write.refresh)
        write.refresh = [alive, refresh = std::move(write.refresh)] {
            if (alive())
                refresh();
        };
    return link_.submit(std::move(write));
}

void CameraTasks::writeCall(
    std::int32_t setting, camera::ValueKind kind, std::int64_t value, std::function<void(bool)> answer) const
{
    // Written in the write's turn, read on the main thread after it.
    auto accepted = std::make_shared<bool>(false);
    auto write = camera::callAsWrite(setting, [setting, kind, value, accepted](camera::CameraWriter& w) {
        return *accepted = camera::writeValue(w, setting, kind, value);
    });
    // The answer is copied, not moved, because the refusal path below still needs it.
    write.refresh = [answer, accepted] { answer(*accepted); };
    if (!writeOnRoad(std::move(write)))
        onMain([answer = std::move(answer)] { answer(false); });
}

void CameraTasks::afterQueued(std::function<void()> then) const
{
    link_.submit(camera::AfterQueued {[toMain = context_.toMain, then = std::move(then)] { toMain(then); }});
}

void readZoomCapabilities(const CameraContext& cx)
{
    auto* c = cx.controller();
    if (!cx.camera() || !c)
        return;
    // The lists are read on the calling thread; the posted change stores each list together with
    // its index.
    cx.onModel([lists = c->liveViewZoomLists()](bridge::DeviceDetails& d) {
        d.liveView().liveViewZoomArray = lists.zoom;
        d.liveView().liveViewZoomCurrentIndex = lists.zoomIndex;
        d.liveView().liveViewImageSizeArray = lists.sizes;
        d.liveView().liveViewImageSizeCurrentIndex = lists.sizeIndex;
    });
}

namespace {
// The zoom write's two parts, as a user at a terminal sees them start.
constexpr std::string_view kCameraPart = "This is run on the background queue";
constexpr std::string_view kMainPart = "This is run on the main queue, after the previous code in outer block";
} // namespace

// `then` must hold a callable, and it does not run when there is no controller or the life ends
// first.
void writeZoomIndex(const CameraTasks& tasks, int index, std::function<void()> then)
{
    using bridge::setting::LiveViewZoomArea;
    auto handBack = [then = std::move(then)] {
        applog::print(kMainPart);
        then();
    };
    // The index's write, its camera part starting with its line, then the
    // road's reads of both lists.
    auto write = camera::plainWrite(LiveViewZoomArea, camera::ValueKind::enumIndex, index);
    write.write = [index](camera::CameraWriter& camera) {
        applog::print(kCameraPart);
        return camera::writeValue(camera, LiveViewZoomArea, camera::ValueKind::enumIndex, index);
    };
    write.reads = {
        {LiveViewZoomArea, camera::ValueKind::enumIndex, bridge::fields::liveViewZoomCurrentIndex,
            bridge::fields::liveViewZoomArray},
        {bridge::setting::LiveViewImageSize, camera::ValueKind::enumIndex, bridge::fields::liveViewImageSizeCurrentIndex,
            bridge::fields::liveViewImageSizeArray},
    };
    write.refresh = std::move(handBack);
    tasks.writeOnRoad(std::move(write));
}

} // namespace solvane::liveview
