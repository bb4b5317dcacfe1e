#include "app/camera/RoadItem.h"

namespace solvane::camera {

Step stepThen(std::int32_t setting, std::function<void()> work, std::function<void()> done)
{
    return {setting, [work = std::move(work), done = std::move(done)](CameraWriter&) {
        work();
        return done;
    }};
}

const bridge::DeviceDetails* cameraOf(const RoadItem& item)
{
    if (const auto* w = std::get_if<SettingWrite>(&item))
        return w->camera;
    if (const auto* work = std::get_if<Work>(&item))
        return work->camera;
    return nullptr;
}

SettingWrite callAsWrite(std::int32_t setting, std::function<bool(CameraWriter&)> call)
{
    SettingWrite w;
    w.setting = setting;
    w.mode = WriteMode::apply;
    w.postUpdate = false;
    w.write = std::move(call);
    return w;
}

} // namespace solvane::camera
