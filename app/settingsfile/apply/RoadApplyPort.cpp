#include "app/settingsfile/apply/RoadApplyPort.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/panes/settingpane/KeyedReads.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/camera/CameraWriter.h"
#include "app/model/AppSettings.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <thread>

namespace solvane::settingsfile {
namespace {

camera::ValueKind roadKind(WriteKind k)
{
    switch (k) {
    case WriteKind::boolean:
        return camera::ValueKind::boolean;
    case WriteKind::unsignedInt:
        return camera::ValueKind::unsignedInt;
    default:
        return camera::ValueKind::enumIndex;
    }
}

bridge::RangeMember rangeField(std::int32_t setting)
{
    if (setting == bridge::setting::PixelShiftShootingInterval)
        return bridge::fields::pixelShiftShootingInterval;
    const bridge::SettingRow* row = bridge::findSetting(setting);
    return row ? row->range : nullptr;
}

} // namespace

RoadApplyPort::RoadApplyPort(ApplyHost& app, camera::CameraLink& camera, ApplyOwner& owner, RoadApplySetup setup)
    : app_(app), camera_(camera), owner_(owner), s_(std::move(setup))
{
}

void RoadApplyPort::onMainAndWait(const std::function<void()>& task)
{
    if (stopped())
        return;
    if (platform::RunLoop::isMainThread())
        return task();
    // The task refers to the caller's frame: once the wait is given up it
    // must not run, and a task already running is waited for.
    struct Handoff {
        std::mutex mutex;
        bool abandoned = false;
        std::promise<void> done;
    };
    auto handoff = std::make_shared<Handoff>();
    auto future = handoff->done.get_future();
    platform::RunLoop::main().post([&task, handoff, stop = s_.stopped] {
        std::lock_guard lock(handoff->mutex);
        if (!handoff->abandoned && !stop->load())
            task();
        handoff->done.set_value();
    });
    if (future.wait_for(s_.mainWait) == std::future_status::ready)
        return;
    std::lock_guard lock(handoff->mutex);
    handoff->abandoned = true;
    log("settings file: the main thread did not answer in time");
}

std::shared_ptr<const bridge::DeviceDetails> RoadApplyPort::model()
{
    std::shared_ptr<const bridge::DeviceDetails> copy;
    onMainAndWait([&] {
        if (auto d = app_.connected())
            copy = std::make_shared<bridge::DeviceDetails>(*d);
    });
    return copy;
}

bool RoadApplyPort::isMovieMode() { return !stopped() && s_.controller && s_.controller->movieMode(); }

bool RoadApplyPort::isPhotoMode() { return !stopped() && s_.controller && !s_.controller->movieMode(); }

bool RoadApplyPort::waitFor(std::future<void>& done, const std::string& what)
{
    if (done.wait_for(s_.mainWait) == std::future_status::ready)
        return true;
    log("settings file: " + what + " was not answered in time");
    return false;
}


void RoadApplyPort::write(const CameraWrite& w)
{
    if (!s_.controller)
        return;
    if (w.kind == WriteKind::range) {
        // The work may outlive this call when the road is slow: it holds
        // what it needs by value.
        const auto field = w.readBack ? rangeField(w.setting) : nullptr;
        auto range = std::make_shared<bridge::HvTROVRange>();
        // The record's value, not a step index: read back in the write's turn,
        // landed in the model after it.
        auto sw = camera::callAndReadBack(
            w.setting,
            [stop = s_.stopped, w](camera::CameraWriter& camera) {
                return !stop->load() && camera::writeRangeValue(camera, w.setting, w.value);
            },
            [stop = s_.stopped, w, read = field != nullptr, range](camera::CameraWriter& camera) {
                if (read && !stop->load())
                    *range = camera.getRangeCapability(w.setting);
            });
        submitAndWait(std::move(sw), "setting " + std::to_string(w.setting));
        if (field)
            editModel([field, range](bridge::DeviceDetails& d) { field(d) = *range; });
        return;
    }
    camera::SettingWrite sw;
    sw.setting = w.setting;
    sw.kind = roadKind(w.kind);
    sw.value = static_cast<std::int64_t>(w.value);
    sw.mode = camera::WriteMode::apply;
    sw.postUpdate = false;
    const bridge::SettingRow* row = bridge::findSetting(w.setting);
    if (w.readBack && row && (row->value || row->list))
        sw.reads = {settingpane::modelRead(w.setting)};
    submitAndWait(std::move(sw), "setting " + std::to_string(w.setting));
}

bool RoadApplyPort::submitAndWait(camera::SettingWrite sw, const std::string& what)
{
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    sw.refresh = [done] { done->set_value(); };
    bool queued = false;
    onMainAndWait([&] { queued = camera_.submit(std::move(sw)); });
    if (queued)
        waitFor(future, what);
    return queued;
}

void RoadApplyPort::writeCall(std::int32_t setting, std::function<bool(camera::CameraWriter&)> call)
{
    // A write beyond the value kinds: the camera call is the write, in its
    // turn on the road; without a road nothing is written.
    auto sw = camera::callAsWrite(
        setting, [stop = s_.stopped, call](camera::CameraWriter& camera) { return !stop->load() && call(camera); });
    submitAndWait(std::move(sw), "setting " + std::to_string(setting));
}

void RoadApplyPort::writeSkinToneDataSet(const bridge::HVSkinToneBalanceDataSet& set)
{
    if (!s_.controller)
        return;
    writeCall(bridge::setting::SkinToneBalanceDataSet,
        [set](camera::CameraWriter& camera) { return camera::writeSkinTone(camera, set); });
}

void RoadApplyPort::onMainUntilDone(const std::function<void(std::function<void()> done)>& task)
{
    auto finished = std::make_shared<std::promise<void>>();
    auto future = finished->get_future();
    auto told = std::make_shared<std::atomic<bool>>(false);
    std::function<void()> done = [finished, told] {
        if (!told->exchange(true))
            finished->set_value();
    };
    onMainAndWait([&] { task(done); });
    // On the main thread itself the refreshes come after this returns.
    if (platform::RunLoop::isMainThread() || stopped())
        return;
    waitFor(future, "the model's refresh");
}

void RoadApplyPort::reload(const std::vector<std::int32_t>& settings)
{
    if (!s_.controller || settings.empty())
        return;
    // The settings whose value and list the table names, and the shutter
    // speed, are read on the road alone, a read in a write's turn that
    // writes nothing and tells the screen nothing; the others by the camera
    // sync's own refresh.
    camera::SettingWrite sw;
    sw.setting = settings.front();
    sw.mode = camera::WriteMode::apply;
    sw.postUpdate = false;
    sw.write = [](camera::CameraWriter&) { return true; };
    std::vector<std::int32_t> synced;
    for (const std::int32_t n : settings) {
        const bridge::SettingRow* row = bridge::findSetting(n);
        if (n == bridge::setting::ShutterSpeed)
            // Its list is keyed: the index has its own field, the list is rebuilt after.
            sw.reads.push_back({n, camera::ValueKind::enumIndex, bridge::fields::shutterSettingCurrentIndex, nullptr});
        else if (row && (row->value || row->list || row->range))
            sw.reads.push_back(settingpane::modelRead(n));
        else
            synced.push_back(n);
    }
    // The skin tone balance brings the data set of its mode with it, the
    // shutter speed its keyed list and where "Bulb" and "Time" stand.
    sw.readAfter = [reads = sw.reads](camera::CameraWriter& c, const std::vector<camera::ReadValue>& values)
        -> std::function<void(bridge::DeviceDetails&)> {
        std::vector<std::function<void(bridge::DeviceDetails&)>> lands;
        for (std::size_t i = 0; i < reads.size() && i < values.size(); ++i) {
            if (reads[i].setting == bridge::setting::SkinToneBalance && values[i].value > 0) {
                const auto set = c.getSkinToneBalanceDataSet(static_cast<std::uint32_t>(values[i].value));
                lands.push_back([set](bridge::DeviceDetails& d) { d.colour().skinToneBalanceDataSet = set; });
            }
            if (reads[i].setting == bridge::setting::ShutterSpeed)
                lands.push_back(settingpane::shutterListReadAfter(c, {values[i]}));
        }
        if (lands.empty())
            return {};
        return [lands](bridge::DeviceDetails& d) {
            for (const auto& land : lands)
                land(d);
        };
    };
    if (!sw.reads.empty())
        submitAndWait(std::move(sw), "the read of setting " + std::to_string(settings.front()));
    if (synced.empty())
        return;
    onMainUntilDone([&](std::function<void()> done) {
        const auto d = app_.connected();
        if (!d)
            return done();
        // The refreshes are applied in order: the last one's end is the end of all.
        for (std::size_t i = 0; i < synced.size(); ++i)
            app_.refreshOne(d, static_cast<std::uint32_t>(s_.controller->mapCapValue(synced[i])),
                i + 1 == synced.size() ? done : std::function<void()> {});
    });
}

void RoadApplyPort::reloadAll()
{
    onMainUntilDone([&](std::function<void()> done) {
        if (const auto d = app_.connected())
            app_.refreshAll(d, done);
        else
            done();
    });
}

void RoadApplyPort::readOperations()
{
    if (!s_.controller || stopped())
        return;
    // On the road, so that it follows the write that changed them; it posts
    // nothing: the screen learns of the pass from its end.
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    bool queued = false;
    camera::ReadOperations item {[done](bool) { done->set_value(); }};
    onMainAndWait([&] { queued = camera_.submit(std::move(item)); });
    if (queued)
        waitFor(future, "setting " + std::to_string(bridge::setting::LockCamera));
}

void RoadApplyPort::editModel(const std::function<void(bridge::DeviceDetails&)>& change)
{
    onMainAndWait([&] {
        if (const auto d = app_.connected())
            change(d->edit());
    });
}

void RoadApplyPort::editRestore(const std::function<void(settings::RestoreModal&)>& change)
{
    onMainAndWait([&] {
        if (settings::RestoreModal* r = app_.restore())
            change(*r);
    });
}

void RoadApplyPort::saveRestore()
{
    onMainAndWait([&] { app_.saveRestore(); });
}

void RoadApplyPort::setSaveFolder(const std::string& folder)
{
    if (!s_.controller)
        return;
    onMainAndWait([&] { s_.controller->setTransferLocation(folder); });
    editRestore([&](settings::RestoreModal& r) { r.saveFolderPath = folder; });
    resendSavePaths();
}

void RoadApplyPort::resendSavePaths()
{
    if (!s_.controller)
        return;
    bool movies = false;
    std::string folder;
    onMainAndWait([&] {
        settings::RestoreModal* r = app_.restore();
        movies = r && r->isVideoSettingVideoDataPCtransfer;
        folder = s_.controller->transferLocation().value_or("");
    });
    writeCall(bridge::setting::SaveMedia,
        [folder, movies](camera::CameraWriter& camera) { return camera::writeSaveFolder(camera, folder, movies); });
}

void RoadApplyPort::saveMediaChanged()
{
    onMainUntilDone([&](std::function<void()> done) { app_.saveMediaChanged(done); });
}

void RoadApplyPort::pause(std::chrono::microseconds d)
{
    // In slices, so that an owner going away is not kept waiting.
    const auto end = std::chrono::steady_clock::now() + d;
    while (!stopped() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            end - std::chrono::steady_clock::now(), std::chrono::milliseconds(50)));
}

void RoadApplyPort::blockControls(bool blocked)
{
    platform::RunLoop::main().post([&owner = owner_, blocked, stop = s_.stopped] {
        if (!stop->load())
            owner.blockControls(blocked);
    });
}

void RoadApplyPort::warnInvalidSetting()
{
    platform::RunLoop::main().post([&owner = owner_, stop = s_.stopped] {
        if (!stop->load())
            owner.warnInvalidSetting();
    });
}

void RoadApplyPort::postUpdateUI()
{
    platform::RunLoop::main().post([stop = s_.stopped] {
        if (!stop->load())
            platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    });
}

void RoadApplyPort::log(const std::string& line) { applog::warning(line); }

} // namespace solvane::settingsfile
