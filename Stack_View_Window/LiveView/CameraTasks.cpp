#include "CameraTasks.h"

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

} // namespace solvane::liveview
