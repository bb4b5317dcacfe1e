#include "CameraRoad.h"

#include "AppLog.h"

namespace solvane::menu {

void CameraRoad::Writer::push(std::optional<std::function<void(MenuCamera&)>> step)
{
    std::lock_guard lock(mutex_);
    steps_.push_back(std::move(step));
}

std::optional<std::function<void(MenuCamera&)>> CameraRoad::Writer::next()
{
    std::lock_guard lock(mutex_);
    if (steps_.empty()) {
        applog::error("camera road: a write arrived that was not submitted here");
        return std::nullopt;
    }
    auto step = std::move(steps_.front());
    steps_.pop_front();
    return step;
}

bool CameraRoad::Writer::setBoolCapability(std::int32_t n, bool v)
{
    if (auto step = next()) {
        (*step)(camera_);
        return true;
    }
    return camera_.setBoolCapability(n, v);
}

bool CameraRoad::Writer::setUnsignedIntCapability(std::int32_t n, std::uint32_t v)
{
    if (auto step = next()) {
        (*step)(camera_);
        return true;
    }
    return camera_.setUnsignedIntCapability(n, v);
}

bool CameraRoad::Writer::setEnumCapability(std::int32_t n, std::int32_t i)
{
    if (auto step = next()) {
        (*step)(camera_);
        return true;
    }
    return camera_.setEnumCapability(n, i);
}

bool CameraRoad::Writer::setRangeCapability(std::int32_t n, double v)
{
    if (auto step = next()) {
        (*step)(camera_);
        return true;
    }
    return camera_.setRangeCapability(n, v);
}

CameraRoad::CameraRoad(MenuCamera& camera, settingpane::WriteRoadHost host, const std::string& cameraName)
    : writer_(std::make_shared<Writer>(camera))
{
    host.writer = writer_.get();
    road_ = std::make_unique<settingpane::WriteRoad>(std::move(host), cameraName);
}

void CameraRoad::submit(settingpane::SettingWrite write)
{
    writer_->push(std::nullopt);
    write.refresh = [writer = writer_, refresh = std::move(write.refresh)] {
        if (refresh)
            refresh();
    };
    road_->submit(std::move(write));
}

void CameraRoad::submitStep(std::int32_t setting, QueueStep step)
{
    // Written on the queue before the road hands the write back to the main
    // thread, read there after: the road's hand-over orders the two.
    auto result = std::make_shared<std::function<void()>>();
    writer_->push([step = std::move(step), result](MenuCamera& camera) { *result = step(camera); });
    settingpane::SettingWrite w;
    w.setting = setting;
    w.kind = settingpane::ValueKind::unsignedInt;
    w.mode = settingpane::WriteMode::apply;
    w.reRead = settingpane::ReReadWhen::afterAcceptedWrite;
    w.refresh = [writer = writer_, result] {
        if (*result)
            (*result)();
    };
    road_->submit(std::move(w));
}

} // namespace solvane::menu
