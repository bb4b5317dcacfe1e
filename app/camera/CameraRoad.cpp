#include "app/camera/CameraRoad.h"

#include "app/camera/CameraWriter.h"

#include "app/model/DeviceDetails.h"
#include "app/shared/Constants.h"

#include "platform/runloop/RunLoop.h"
#include "platform/runloop/WorkQueue.h"

#include <atomic>
#include <chrono>
#include <future>
#include <map>

namespace solvane::camera {

struct CameraRoad::State {
    State(CameraWriter* writer, UndoLists* undo, std::shared_ptr<RoadHost> host, const std::string& label)
        : writer(writer)
        , undo(undo)
        , host(std::move(host))
        , queue(label)
    {
    }
    CameraWriter* const writer;
    UndoLists* const undo;
    const std::shared_ptr<RoadHost> host;
    // Each queued item holds the state, so the queue outlives the road
    // object until its last item is handed back.
    platform::WorkQueue queue;
    // Main thread: per setting, items queued whose values are not applied yet.
    std::map<std::int32_t, int> unapplied;
    // Queue only: per setting, what the latest write read back; absent when
    // it read nothing or a step or work of the setting ran after it.
    std::map<std::int32_t, std::int32_t> lastRead;
    // An item is on the camera now (set on the queue, read by a wait).
    std::atomic<bool> inFlight {false};
};

namespace {

// Marks the road's item as on the camera while it runs.
struct OnCamera {
    explicit OnCamera(std::atomic<bool>& flag)
        : flag(flag)
    {
        flag = true;
    }
    ~OnCamera() { flag = false; }
    std::atomic<bool>& flag;
};

ReadValue readValue(CameraWriter& camera, const ModelRead& r);

// The written setting's own read, wherever it stands among the reads; the
// first read when none is the setting's.
const ModelRead* ownRead(const SettingWrite& w)
{
    for (const ModelRead& r : w.reads)
        if (r.setting == w.setting)
            return &r;
    return w.reads.empty() ? nullptr : &w.reads.front();
}

bool writeValue(CameraWriter& camera, const SettingWrite& w, bool behind)
{
    if (w.write)
        return w.write(camera);
    const ModelRead* own = ownRead(w);
    const std::int64_t value = w.writesCameraValue && behind && own ? readValue(camera, *own).value : w.value;
    return camera::writeValue(camera, w.setting, w.kind, value);
}

ReadValue readValue(CameraWriter& camera, const ModelRead& r)
{
    switch (r.kind) {
    case ValueKind::boolean:
        return {camera.getBoolCapability(r.setting), nullptr, std::nullopt};
    case ValueKind::unsignedInt:
        return {camera.getUnsignedIntCapability(r.setting), nullptr, std::nullopt};
    case ValueKind::enumIndex: {
        std::vector<std::string> texts;
        const std::int32_t index = camera.getEnumCapability(r.setting, &texts);
        return {index, std::make_shared<bridge::TitleList>(std::move(texts)), std::nullopt};
    }
    case ValueKind::rangeIndex: {
        const bridge::HvTROVRange range = camera.getRangeCapability(r.setting);
        return {range.ulValueIndex, nullptr, range};
    }
    }
    return {-1, nullptr, std::nullopt};
}

void applyValues(
    bridge::DeviceDetails& model, const std::vector<ModelRead>& reads, const std::vector<ReadValue>& values)
{
    auto& m = model.edit();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (reads[i].value)
            reads[i].value(m) = values[i].value;
        if (reads[i].list)
            reads[i].list(m) = values[i].list;
        if (reads[i].range && values[i].range)
            reads[i].range(m) = *values[i].range;
    }
}

} // namespace

CameraRoad::CameraRoad(
    CameraWriter* writer, UndoLists* undo, std::shared_ptr<RoadHost> host, const std::string& cameraName)
    : state_(std::make_shared<State>(writer, undo, std::move(host), "write " + cameraName))
{
}

CameraRoad::~CameraRoad() = default;

void CameraRoad::waitForQueued(const std::shared_ptr<State>& road)
{
    if (!road || road->queue.isCurrent())
        return;
    auto ran = std::make_shared<std::promise<void>>();
    std::future<void> done = ran->get_future();
    if (!road->queue.async([ran] { ran->set_value(); }))
        return;
    // The main loop turns only while an item is on the camera: at the
    // program's end what else waits there may no longer find its parts.
    const bool main = platform::RunLoop::isMainThread();
    for (;;) {
        const bool turn = main && road->inFlight;
        if (done.wait_for(std::chrono::milliseconds(turn ? 0 : 1)) == std::future_status::ready)
            return;
        if (turn)
            platform::RunLoop::main().runOnce(std::chrono::microseconds(100), false);
    }
}

void CameraRoad::submit(RoadItem item)
{
    if (auto* w = std::get_if<SettingWrite>(&item))
        submitWrite(std::move(*w));
    else if (auto* s = std::get_if<Step>(&item))
        submitCall(s->setting, std::move(s->run), true);
    else if (auto* work = std::get_if<Work>(&item))
        submitCall(work->setting,
            [run = std::move(work->run)](CameraWriter&) -> std::function<void()> {
                run();
                return {};
            },
            false);
    else
        submitNamed(std::move(item));
}

void CameraRoad::submitNamed(RoadItem item)
{
    // Its camera calls in its turn; without a writer it is answered "no
    // camera" as well, and a hand-back behind the queue runs all the same.
    const std::int32_t setting = settingOf(item);
    auto named = std::make_shared<RoadItem>(std::move(item));
    auto run = [named](CameraWriter& camera) { return runNamed(*named, &camera); };
    submitCall(setting, std::move(run), false, [named] { return runNamed(*named, nullptr); });
}

void CameraRoad::submitWrite(SettingWrite write)
{
    const auto model = state_->host->model();
    const ModelRead* own = ownRead(write);
    const std::int32_t modelBefore = write.undoValue ? *write.undoValue
        : model && own && own->value                 ? own->value(*model)
        : model && own && own->range                 ? (own->range(*model)).ulValueIndex
                                                     : 0;
    // With an earlier item of this setting still on its way, the model holds
    // a value older than the camera's: the undo entry takes that write's read.
    const bool earlierOnWay = state_->unapplied[write.setting]++ > 0;
    const bool modelBehind = earlierOnWay && !write.undoValue;

    auto w = std::make_shared<const SettingWrite>(std::move(write));
    std::weak_ptr<bridge::DeviceDetails> target = model;
    state_->queue.async([s = state_, w, modelBefore, modelBehind, earlierOnWay, target] {
        const OnCamera onCamera(s->inFlight);
        RoadHost& host = *s->host;
        CameraWriter* const writer = s->writer;
        const bool registers = w->mode == WriteMode::userChange && s->undo;
        std::int32_t previous = modelBefore;
        if (const auto it = s->lastRead.find(w->setting); modelBehind && it != s->lastRead.end())
            previous = it->second;
        if (registers) {
            s->undo->clearRedoStack();
            if (!w->undoOnlyWhenAccepted)
                s->undo->registerUndoRedo(w->setting, previous, w->undoNotification);
        }
        if (w->usageEvent && w->countsBeforeWrite)
            host.countUsage(*w->usageEvent);
        const bool accepted = writer && writeValue(*writer, *w, earlierOnWay);
        if (registers && w->undoOnlyWhenAccepted && accepted)
            s->undo->registerUndoRedo(w->setting, previous, w->undoNotification);
        std::vector<ReadValue> values;
        std::function<void(bridge::DeviceDetails&)> more;
        if (writer && (accepted || w->reRead == ReReadWhen::always)) {
            for (const ModelRead& r : w->reads) {
                values.push_back(readValue(*writer, r));
                s->lastRead[r.setting] = values.back().value;
            }
            if (w->readAfter)
                more = w->readAfter(*writer, values);
        } else {
            s->lastRead.erase(w->setting);
        }
        if (w->usageEvent && !w->countsBeforeWrite)
            host.countUsage(*w->usageEvent);

        host.onMain([s, w, target, values = std::move(values), more = std::move(more)] {
            if (--s->unapplied[w->setting] == 0)
                s->unapplied.erase(w->setting);
            const auto model = target.lock();
            if (model && s->host->model() == model) {
                applyValues(*model, w->reads, values);
                if (more)
                    more(*model);
            }
            if (w->refresh)
                w->refresh();
            if (w->postUpdate)
                s->host->post(Constants::updateUINotif);
        });
    });
}

void CameraRoad::submitCall(std::int32_t setting, std::function<std::function<void()>(CameraWriter&)> run, bool post,
    std::function<std::function<void()>()> withoutWriter)
{
    // A step or a piece of work is counted as on its way like a write: a
    // write-back of its setting behind it takes the camera's value in its
    // turn. It reads nothing back for the road, so once it ran a write of the
    // setting behind it takes the model's value for its undo entry, not what
    // an older write read back (an undo has put the camera elsewhere since).
    // Its callable goes with the hand-back, on the main thread.
    ++state_->unapplied[setting];
    auto call = std::make_shared<const std::function<std::function<void()>(CameraWriter&)>>(std::move(run));
    state_->queue.async([s = state_, setting, call, post, withoutWriter = std::move(withoutWriter)] {
        const OnCamera onCamera(s->inFlight);
        // Written on the queue, read after the hand-over on the main thread.
        std::function<void()> result;
        if (s->writer)
            result = (*call)(*s->writer);
        else if (withoutWriter)
            result = withoutWriter();
        s->lastRead.erase(setting);
        s->host->onMain([s, setting, call, post, result = std::move(result)] {
            if (--s->unapplied[setting] == 0)
                s->unapplied.erase(setting);
            if (result)
                result();
            if (post)
                s->host->post(Constants::updateUINotif);
        });
    });
}

} // namespace solvane::camera
