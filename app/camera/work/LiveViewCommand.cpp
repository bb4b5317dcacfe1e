/*
 * Carries out one live-view command by visiting the variant: the branch for the held type makes
 * its camera calls in order, then reports through that command's callback if it has one.
 * Everything runs synchronously on the calling thread. Without a camera the calls are skipped but
 * callbacks still run, so a waiting screen gets its answer.
 */
#include "app/camera/work/LiveViewCommand.h"

#include <type_traits>

namespace solvane::camera {
namespace {

// Whether the live view's selector says movie; -1 (unread) says still.
constexpr std::int32_t kMovieSelector = 1;

} // namespace

void runLiveViewCommand(LiveViewCommand& command, LiveViewCalls* camera)
{
    std::visit(
        [camera](auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, StartLiveView>) {
                LiveViewRead read;
                if (camera) {
                    if (c.restart)
                        camera->stopLiveView();
                    camera->startLiveView();
                    if (c.readZoomLists)
                        read.zoomLists = camera->liveViewZoomLists();
                    // False also when the status was not asked for; the start's own answer is
                    // dropped.
                    read.on = c.readStatus && camera->getLiveStatus();
                }
                if (c.done)
                    c.done(read);
            } else if constexpr (std::is_same_v<C, StopLiveView>) {
                LiveViewRead read;
                if (camera) {
                    camera->stopLiveView();
                    read.on = c.readStatus && camera->getLiveStatus();
                }
                if (c.done)
                    c.done(read);
            } else if constexpr (std::is_same_v<C, StopMovieRecording>) {
                if (camera)
                    camera->StopRecording();
            } else if constexpr (std::is_same_v<C, MovieRecording>) {
                // True only with a camera, so the calls below need no null check; an unread
                // selector (-1) gives false.
                const bool movie = camera && camera->liveViewSelector() == kMovieSelector;
                if (movie && c.record)
                    *c.record ? void(camera->StartRecording()) : void(camera->StopRecording());
                if (c.done)
                    c.done(movie);
            } else if constexpr (std::is_same_v<C, CameraSteps>) {
                if (c.run)
                    c.run(camera);
            } else {
                // Last alternative, LiveViewShot: `prepare` runs even without a camera, and an
                // empty result ends the command without calling `refused`.
                const auto request = c.prepare ? c.prepare() : std::nullopt;
                if (!request)
                    return;
                if (camera && camera->startShooting(request->info, request->asynchronous))
                    return;
                if (c.refused)
                    c.refused();
            }
        },
        command);
}

} // namespace solvane::camera
