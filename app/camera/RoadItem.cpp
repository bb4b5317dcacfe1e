#include "app/camera/RoadItem.h"

#include "app/camera/CameraWriter.h"

#include "app/model/SettingNumbers.h"

#include "platform/runloop/RunLoop.h"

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
    if (const auto* unlock = std::get_if<Unlock>(&item))
        return unlock->camera;
    return nullptr;
}

std::int32_t settingOf(const RoadItem& item)
{
    struct Label {
        std::int32_t operator()(const SettingWrite& w) const { return w.setting; }
        std::int32_t operator()(const Step& s) const { return s.setting; }
        std::int32_t operator()(const Work& w) const { return w.setting; }
        std::int32_t operator()(const FocusDrive& d) const { return d.setting; }
        std::int32_t operator()(const PowerZoom&) const { return kNoSetting; }
        std::int32_t operator()(const Unlock&) const { return bridge::setting::LockCamera; }
        std::int32_t operator()(const ReadOperations&) const { return bridge::setting::LockCamera; }
        std::int32_t operator()(const AfterQueued&) const { return kNoSetting; }
    };
    return std::visit(Label {}, item);
}

namespace {

FocusDriven drive(CameraWriter& camera, const FocusDrive& d)
{
    FocusDriven out;
    switch (d.kind) {
    case FocusDrive::Kind::startAF:
        out.af = startAF(camera);
        break;
    case FocusDrive::Kind::endTracking:
        out.accepted = endTracking(camera);
        break;
    case FocusDrive::Kind::manual:
        out.driveStep = driveFocus(camera, d.step, d.direction);
        break;
    case FocusDrive::Kind::touch:
        out.touch = sendTouch(camera, d.plan, d.point, d.pointWritten);
        out.af = out.touch.af;
        break;
    }
    return out;
}

std::optional<bool> unlock(CameraWriter* camera, const Unlock& u)
{
    if (!camera)
        return std::nullopt;
    const bool unlocked = u.locked && camera->setBoolCapability(bridge::setting::LockCamera, false);
    if (u.letGo && (!u.locked || unlocked)) {
        if (u.beforeLetGo)
            u.beforeLetGo();
        camera->disConnectDevice();
    }
    return unlocked;
}

// Each answer to its own done, which may be empty.
template <class Answer, class Done> std::function<void()> handBack(Done done, Answer answer)
{
    if (!done)
        return {};
    return [done = std::move(done), answer = std::move(answer)] { done(answer); };
}

} // namespace

std::function<void()> runNamed(RoadItem& item, CameraWriter* camera)
{
    if (auto* d = std::get_if<FocusDrive>(&item)) {
        // With no camera a touch's pauses start all the same.
        if (!camera && d->kind == FocusDrive::Kind::touch && d->pointWritten)
            d->pointWritten();
        return handBack(std::move(d->done), camera ? std::optional(drive(*camera, *d)) : std::nullopt);
    }
    if (auto* z = std::get_if<PowerZoom>(&item))
        return handBack(std::move(z->done), camera ? std::optional(sendPowerZoom(*camera, z->drive)) : std::nullopt);
    if (auto* u = std::get_if<Unlock>(&item))
        return handBack(std::move(u->done), unlock(camera, *u));
    if (auto* r = std::get_if<ReadOperations>(&item)) {
        if (camera)
            camera->readOperations();
        return handBack(std::move(r->done), camera != nullptr);
    }
    if (auto* a = std::get_if<AfterQueued>(&item))
        return std::move(a->done);
    return {};
}

void answerNoCamera(RoadItem item)
{
    if (auto* a = std::get_if<AfterQueued>(&item)) {
        if (a->done)
            a->done();
        return;
    }
    if (auto back = runNamed(item, nullptr))
        platform::RunLoop::main().post(std::move(back));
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

SettingWrite callAndReadBack(
    std::int32_t setting, std::function<bool(CameraWriter&)> call, std::function<void(CameraWriter&)> readBack)
{
    SettingWrite w = callAsWrite(setting, std::move(call));
    w.reRead = ReReadWhen::always;
    w.readAfter = [readBack = std::move(readBack)](CameraWriter& camera, const std::vector<ReadValue>&) {
        readBack(camera);
        return std::function<void(bridge::DeviceDetails&)> {};
    };
    return w;
}

SettingWrite plainWrite(std::int32_t setting, ValueKind kind, std::int64_t value)
{
    SettingWrite w;
    w.setting = setting;
    w.kind = kind;
    w.value = value;
    w.mode = WriteMode::apply;
    w.postUpdate = false;
    return w;
}

bool writeValue(CameraWriter& camera, std::int32_t setting, ValueKind kind, std::int64_t value)
{
    switch (kind) {
    case ValueKind::boolean:
        return camera.setBoolCapability(setting, value != 0);
    case ValueKind::unsignedInt:
        return camera.setUnsignedIntCapability(setting, static_cast<std::uint32_t>(value));
    case ValueKind::enumIndex:
        return camera.setEnumCapability(setting, static_cast<std::int32_t>(value));
    case ValueKind::rangeIndex:
        return camera.setRangeCapability(setting, static_cast<double>(value));
    }
    return false;
}

bool writeRangeValue(CameraWriter& camera, std::int32_t setting, double value)
{
    return camera.setRangeCapability(setting, value);
}

bool writeSaveFolder(CameraWriter& camera, const std::string& folder, bool movies)
{
    return camera.SetSavePath(folder, folder, movies);
}

bool writeSkinTone(CameraWriter& camera, const bridge::HVSkinToneBalanceDataSet& set)
{
    return camera.setSkinToneBalanceDataSet(set);
}

bool writeStringStep(CameraWriter& camera, std::int32_t setting, double steps, std::uint32_t direction)
{
    return camera.setStringStepCapability(setting, steps, direction);
}

} // namespace solvane::camera
