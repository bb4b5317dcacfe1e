#include "app/camera/RoadItem.h"

namespace solvane::camera {

Step stepThen(std::int32_t setting, std::function<void()> work, std::function<void()> done)
{
    return {setting, [work = std::move(work), done = std::move(done)](CameraWriter&) {
        work();
        return done;
    }};
}

} // namespace solvane::camera
