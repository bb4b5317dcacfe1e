#include "app/menu/CameraRoad.h"

namespace solvane::menu {

CameraRoad::CameraRoad(MenuCamera& camera, settingpane::UndoLists* undo,
    std::shared_ptr<settingpane::WriteRoadHost> host, const std::string& cameraName)
    : camera_(camera)
    , road_(std::make_unique<settingpane::WriteRoad>(&camera_, undo, std::move(host), cameraName))
{
}

void CameraRoad::submit(settingpane::SettingWrite write) { road_->submit(std::move(write)); }

namespace {

// A step in a write's place: applied like a settings file's write (no undo
// entry, nothing read back after it).
settingpane::SettingWrite stepWrite(std::int32_t setting)
{
    settingpane::SettingWrite w;
    w.setting = setting;
    w.kind = settingpane::ValueKind::unsignedInt;
    w.mode = settingpane::WriteMode::apply;
    w.reRead = settingpane::ReReadWhen::afterAcceptedWrite;
    return w;
}

} // namespace

void CameraRoad::submitStep(std::int32_t setting, QueueStep step)
{
    // Written on the queue before the road hands the write back to the main
    // thread, read there after: the road's hand-over orders the two.
    auto result = std::make_shared<std::function<void()>>();
    settingpane::SettingWrite w = stepWrite(setting);
    w.write = [&camera = camera_, step = std::move(step), result](settingpane::SettingWriter&) {
        *result = step(camera);
        return true;
    };
    w.refresh = [result] {
        if (*result)
            (*result)();
    };
    road_->submit(std::move(w));
}

void CameraRoad::submitWork(std::int32_t setting, std::function<void()> work)
{
    settingpane::SettingWrite w = stepWrite(setting);
    w.write = [work = std::move(work)](settingpane::SettingWriter&) {
        work();
        return true;
    };
    w.postUpdate = false;
    road_->submit(std::move(w));
}

namespace {

bool submitTo(CameraRoad* road, std::int32_t setting, std::function<void()> work)
{
    if (!road)
        return false;
    road->submitWork(setting, std::move(work));
    return true;
}

} // namespace

bool ConnectedCameraRoad::submitWork(std::int32_t setting, std::function<void()> work)
{
    return submitTo(current_ ? current_() : nullptr, setting, std::move(work));
}

bool ConnectedCameraRoad::submitWorkFor(
    const bridge::DeviceDetails& camera, std::int32_t setting, std::function<void()> work)
{
    return submitTo(of_ ? of_(camera) : nullptr, setting, std::move(work));
}

} // namespace solvane::menu
