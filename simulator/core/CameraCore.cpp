/*
 * Answers the commands of a simulated PTP camera and keeps the state behind the answers. handle()
 * takes the lock, refuses what the model, the session or an injected fault does not allow, moves a
 * running series along and passes the command to dispatch(), which answers it or calls a helper.
 * Changes of state are announced through raise(), which fills one queue for pushed events and one
 * for polled events. Much of the camera's time is counted in the host's ready polls instead of
 * seconds, so a wait ends only when the host keeps asking. The helpers that take no lock
 * themselves count on their caller holding it.
 */
#include "simulator/core/CameraCore.h"

#include <algorithm>
#include <iterator>

#include "simulator/core/CameraCoreInternal.h"
#include "simulator/core/LiveViewHeader.h"
#include "simulator/core/PtpCodes.h"

namespace sim {

using namespace core;

namespace {

// The vendor event list must fit the host's 4,100-byte buffer.
constexpr std::size_t kMaxEventBytes = 4100;
// A host that never collects events must not make the camera grow without end:
// beyond this many the oldest ones are dropped.
constexpr std::size_t kMaxQueuedEvents = 4096;

} // namespace
CameraCore::CameraCore(CameraModel model)
    : model_(std::move(model)), properties_(model_.properties),
      liveSource_(model_.liveView.width, model_.liveView.height, model_.liveView.framesPerSecond)
{
    // Settings that depend on others are brought in line before any command arrives. What changes
    // here is already queued as an event when the first host connects.
    followExposureMode();
    restartBracket();
    // The card starts with a JPEG and its RAW companion, and a movie.
    addPictures(++pictureNumber_, true, false);
    // The second increment gives the movie its own number, after the picture's. Neither call
    // raises an event; the host finds these objects by listing them.
    addMovie(++pictureNumber_);
}

// Hands out the oldest pushed event, or nothing when none waits. The same event also stays in the
// polled queue until an event poll fetches it, so the two ways of reading do not take events from
// each other.
std::optional<PendingEvent> CameraCore::nextEvent()
{
    std::lock_guard lock(mutex_);
    if (pushed_.empty())
        return std::nullopt;
    PendingEvent e = std::move(pushed_.front());
    pushed_.pop_front();
    return e;
}

void CameraCore::endSession()
{
    std::lock_guard lock(mutex_);
    // Goes to dispatch() directly: the lock is already held here, and the session closes even when
    // the model does not list the operation or is answering busy.
    dispatch(Command{code::kCloseSession, 0, {}}, nullptr);
}

// The next n operations are refused as busy, counted down in handle(). Device info, opening and
// closing a session are never refused this way and use up none of the count.
void CameraCore::answerBusy(int n)
{
    std::lock_guard lock(mutex_);
    busyOperations_ = n;
}

// Every fault is overwritten, so a field left at its default switches off a fault set earlier,
// including a count given through answerBusy().
void CameraCore::injectFaults(const FaultOptions& faults)
{
    std::lock_guard lock(mutex_);
    busyOperations_ = faults.busyOperations;
    propertyBusy_ = faults.propertyBusy;
    floodPerPoll_ = faults.eventFlood;
    liveViewDropAfter_ = faults.liveViewDropAfterFrames;
    cancelBusy_ = faults.cancelBusy;
    cancelLoss_ = faults.cancelLoss;
    spotWBRefusals_ = faults.spotWBRefusals;
}

// Counts for movies recorded from now on; the one made in the constructor keeps its size.
// addMovie() pads only when the size asked for exceeds the generated movie by more than 16 bytes.
void CameraCore::setMovieBytes(std::uint64_t bytes)
{
    std::lock_guard lock(mutex_);
    movieBytes_ = bytes;
}

void CameraCore::setExposureTimeScale(double scale)
{
    std::lock_guard lock(mutex_);
    // Zero, reached by any scale that is not positive, makes capture() count a long exposure in
    // ready polls. A positive scale makes it last in real time: with 0.1 an exposure of 30 seconds
    // takes 3.
    exposureTimeScale_ = scale > 0 ? scale : 0;
}

void CameraCore::setLiveViewRate(int framesPerSecond)
{
    std::lock_guard lock(mutex_);
    liveSource_.setRate(framesPerSecond);
}

bool CameraCore::isRecording()
{
    std::lock_guard lock(mutex_);
    return recording_;
}

// The locking form of movieSecondsLeft(), which the command helpers call directly because they
// already run under the lock.
std::uint32_t CameraCore::movieTimeLeft()
{
    std::lock_guard lock(mutex_);
    return movieSecondsLeft();
}

// The flicker-reduction speed is a fine shutter speed in tenths of its
// denominator (1250 is 1/125.0); a new speed of 1/n starts it at n, and Bulb
// gives it the camera's bulb code as the shutter speed has it.
void CameraCore::followShutterSpeed(std::uint32_t from)
{
    const PropertyModel* fine = properties_.find(kPropFlickerShutter);
    const std::int64_t speed = properties_.integer(from);
    // The speed is read as a numerator in the high 16 bits and a denominator in the low 16.
    // 0x000100FA is 1/250 and gives 2500; a speed such as 10/13 has no match and leaves the fine
    // speed as it was.
    if (!fine || (speed >> 16 != 1 && speed != kBulb))
        return;
    const PropValue value = speed == kBulb ? kBulb : std::int64_t{10 * (speed & 0xFFFF)};
    if (fine->current != value && properties_.set(kPropFlickerShutter, value, false) == code::kOk)
        raise(code::kDevicePropChanged, {kPropFlickerShutter});
}

// The values the camera works out from a setting follow it at once.
void CameraCore::followSetting(std::uint32_t from)
{
    const std::int64_t setting = properties_.integer(from);
    for (const PropertyModel& derived : model_.properties) {
        if (derived.follows != from)
            continue;
        // A setting that the map does not list leaves the derived property alone. The derived
        // change does not run this function again, so a property that follows a derived one is not
        // updated through it.
        for (const auto& [value, result] : derived.followMap) {
            if (value != setting || properties_.integer(derived.code) == result)
                continue;
            if (properties_.set(derived.code, PropValue {result}, false) == code::kOk)
                raise(code::kDevicePropChanged, {derived.code});
        }
    }
}

void CameraCore::followExposureMode()
{
    // Manual sets both, aperture priority the aperture, shutter priority the
    // shutter speed; the program and scene modes choose both themselves.
    const PropertyModel* mode = properties_.find(kPropExposureProgram);
    // A model without the exposure program keeps the settable flags it was given.
    if (!mode)
        return;
    const std::int64_t m = properties_.integer(kPropExposureProgram);
    const bool shutter = m == 1 || m == 4, aperture = m == 1 || m == 3;
    for (const auto& [prop, settable] : {std::pair{kPropShutterSpeed, shutter}, std::pair{kPropExposureTime, shutter},
                                        std::pair{kPropFNumber, aperture}}) {
        const PropertyModel* p = properties_.find(prop);
        // The event goes out although the value is the same, because what changed is whether the
        // host may set it. Comparing first keeps a switch between two modes with equal rights
        // silent.
        if (p && p->settable != settable) {
            properties_.setSettable(prop, settable);
            raise(code::kDevicePropChanged, {prop});
        }
    }
}

// The frames of an exposure-bracketing burst by its type, in the order of
// the type's values (2 below, 2 above, 3 below, 3 above, 3, 5, 7, 9, none).
int CameraCore::bracketShots() const
{
    constexpr int kShots[] = {2, 2, 3, 3, 3, 5, 7, 9, 0};
    const std::int64_t type = properties_.integer(kPropBracketingType);
    // The type is the index: type 4 gives 3 frames and type 6 gives 7. A type outside the table
    // counts as none, 0 frames.
    return type >= 0 && type < std::int64_t(std::size(kShots)) ? kShots[type] : 0;
}

// While bracketing is on, the bracketing count tells the frames of the burst
// still to come, the next one included: the whole burst before its first
// frame, 1 before its last.
void CameraCore::restartBracket()
{
    // Type none has 0 frames, raised to 1 so that the count always includes the next frame.
    if (properties_.find(kPropBracketingCount) && properties_.integer(kPropEnableBracketing) == 1)
        changeProperty(kPropBracketingCount, std::max(1, bracketShots()));
}

// Called by takeSeries() once for each picture. With a burst of 3 the count goes 3, 2, 1 and then
// back to 3, so the next burst starts without a command from the host.
void CameraCore::bracketFrameTaken()
{
    if (!properties_.find(kPropBracketingCount) || properties_.integer(kPropEnableBracketing) != 1)
        return;
    const std::int64_t left = properties_.integer(kPropBracketingCount);
    if (left > 1)
        changeProperty(kPropBracketingCount, left - 1);
    else
        restartBracket();
}

// The fine speed exists only while the high-speed flicker reduction of the
// side shown (stills, or movies) is on; otherwise the camera tells 0, no
// speed (the host reads it as "1/0.0"), and keeps the one it follows.
bool CameraCore::statesFineSpeed() const
{
    const bool movie = properties_.integer(kPropLiveViewSelector) == 1;
    const std::uint32_t reduction = movie ? kPropMovieFlickerReduction : kPropStillFlickerReduction;
    // A model without the reduction property of the side shown is treated as having it switched
    // off.
    return properties_.find(reduction) && properties_.integer(reduction) != 0;
}

// Works on a copy, so the stored fine speed survives while 0 is told. Descriptions and plain
// values both pass through here and therefore agree.
PropertyModel CameraCore::shown(const PropertyModel& p) const
{
    PropertyModel told = p;
    if (p.code == kPropFlickerShutter && !statesFineSpeed())
        told.current = std::int64_t {0};
    return told;
}

bool CameraCore::supports(std::uint16_t op) const
{
    return std::find(model_.operations.begin(), model_.operations.end(), op) != model_.operations.end();
}

// An event code below 0x8000 enters both queues; vendor codes, which have the top bit set, can
// only be polled. A full queue loses its oldest event before the new one goes in, so neither grows
// past the limit.
void CameraCore::raise(std::uint16_t eventCode, std::vector<std::uint32_t> parameters)
{
    PendingEvent e{eventCode, std::move(parameters)};
    if (eventCode < 0x8000) {
        if (pushed_.size() == kMaxQueuedEvents)
            pushed_.pop_front();
        pushed_.push_back(e);
    }
    if (polled_.size() == kMaxQueuedEvents)
        polled_.pop_front();
    // The move comes last because the pushed queue needs its own copy first.
    polled_.push_back(std::move(e));
}

// The first parameter locks (1, or 2 from models without the extended lock)
// or unlocks (0); the second names the lock type: 0 the plain lock, 2 the lock
// kept with its white balance, 1 the white balance lock alone.
Reply CameraCore::changeAeLock(std::uint32_t lock, std::uint32_t type)
{
    if (lock > 2 || type > 2)
        return answer(code::kInvalidParameter);
    const bool locked = lock != 0;
    // Lock 1 with type 0 sets only the first property, with type 1 only the second, and with type
    // 2 both. Unlocking clears both, whatever the type.
    changeProperty(kPropAeLock, locked && type != 1 ? 1 : 0);
    changeProperty(kPropAeLockEx, locked && type != 0 ? 1 : 0);
    return answer(code::kOk);
}

// The route for changes the camera makes itself. An equal or refused value raises nothing, so
// callers may repeat a call freely. Properties that follow this one are not updated here;
// setProperty() does that for the host's writes.
void CameraCore::changeProperty(std::uint32_t propCode, std::int64_t value)
{
    if (properties_.integer(propCode) == value || properties_.set(propCode, value, false) != code::kOk)
        return;
    raise(code::kDevicePropChanged, {propCode});
}

Reply CameraCore::handle(const Command& c, const std::vector<std::uint8_t>* dataOut)
{
    std::lock_guard lock(mutex_);
    // Checked before the session, so an operation the model lacks gets the same answer whether or
    // not a session is open.
    if (!supports(c.code))
        return answer(code::kOperationNotSupported);
    if (c.code != code::kGetDeviceInfo && c.code != code::kOpenSession) {
        if (!sessionOpen_)
            return answer(code::kSessionNotOpen);
        // A refused operation returns before the series is advanced, so it neither counts towards
        // the series nor changes anything but this counter. Closing is exempt, so a session can
        // always be ended.
        if (busyOperations_ > 0 && c.code != code::kCloseSession) {
            --busyOperations_;
            return answer(code::kDeviceBusy);
        }
    }
    // The series moves on before the command runs. When an event poll ends it, endSeries() queues
    // the status change and the completions first, and the same poll already delivers them.
    if (sessionOpen_)
        advanceSeries(c.code == code::kGetEventEx);
    return dispatch(c, dataOut);
}

Reply CameraCore::data(std::vector<std::uint8_t> bytes, std::vector<std::uint32_t> parameters)
{
    Reply r = answer(code::kOk, std::move(parameters));
    r.hasData = true;
    r.data = std::move(bytes);
    return r;
}

Reply CameraCore::dispatch(const Command& c, const std::vector<std::uint8_t>* dataOut)
{
    // A parameter the host left out reads as 0.
    auto param = [&c](std::size_t i) { return i < c.parameters.size() ? c.parameters[i] : 0u; };
    switch (c.code) {
    case code::kGetDeviceInfo:
        return data(dataset::deviceInfo(model_, properties_.standardCodes()));
    case code::kOpenSession:
        if (param(0) == 0)
            return answer(code::kInvalidParameter);
        // The running session is kept, and its number is returned so that the host can tell which
        // one it met.
        if (sessionOpen_)
            return answer(code::kSessionAlreadyOpen, {sessionId_});
        sessionOpen_ = true;
        sessionId_ = param(0);
        return answer(code::kOk);
    case code::kCloseSession:
        sessionOpen_ = false;
        liveView_ = false;
        recording_ = false;
        busyPolls_ = 0;
        exposureEnd_.reset();
        seriesRunning_ = false;
        // Completions still held back are dropped, not raised, so the next session does not
        // receive the end of a capture it never started. Events already queued stay.
        heldCompletions_.clear();
        return answer(code::kOk);
    case code::kGetStorageIDs:
    case code::kGetVendorStorageIDs: {
        std::vector<std::uint32_t> ids;
        for (const StorageModel& s : model_.storages)
            ids.push_back(s.id);
        return data(dataset::u32List(ids));
    }
    case code::kGetStorageInfo:
        return storageInfo(param(0));
    case code::kGetNumObjects:
    case code::kGetObjectHandles: {
        // 0xFFFFFFFF asks for all storages at once, so only other values are checked against the
        // slots.
        if (param(0) != 0xFFFFFFFF && !slot(param(0)))
            return answer(code::kInvalidStorageId);
        // Everything lies in the root; no other parent holds objects.
        std::vector<std::uint32_t> handles;
        // Asking for the children of any other parent gives an empty list or a count of 0, not an
        // error.
        if (param(2) == 0 || param(2) == 0xFFFFFFFF)
            handles = objects_.handles(param(0), static_cast<std::uint16_t>(param(1)));
        if (c.code == code::kGetNumObjects)
            return answer(code::kOk, {static_cast<std::uint32_t>(handles.size())});
        return data(dataset::u32List(handles));
    }
    case code::kGetObjectInfo: {
        const CameraObject* o = objects_.find(param(0));
        if (!o)
            return answer(code::kInvalidObjectHandle);
        Reply info = data(dataset::objectInfo(*o));
        // The second half of an injected cancel fault: the object is described once more and then
        // disappears, so fetching its data afterwards fails. The reply is built first because the
        // removal ends the object it is read from.
        if (leavesAfterInfo_ == param(0)) {
            objects_.remove(param(0));
            leavesAfterInfo_ = 0;
        }
        return info;
    }
    case code::kGetObject:
    case code::kGetPartialObject:
    case code::kGetPartialObjectHighSpeed:
        return objectData(c, c.code != code::kGetObject);
    case code::kGetThumb: {
        const CameraObject* o = objects_.find(param(0));
        if (!o)
            return answer(code::kInvalidObjectHandle);
        return o->thumbnail.empty() ? answer(code::kNoThumbnailPresent) : data(o->thumbnail);
    }
    case code::kGetObjectSize: {
        const CameraObject* o = objects_.find(param(0));
        return o ? data(dataset::u64Value(o->size())) : answer(code::kInvalidObjectHandle);
    }
    case code::kDeleteObject: {
        const CameraObject* o = objects_.find(param(0));
        // Storage 0 marks objects in the camera's memory. They are refused here and removed
        // through deleteFromSdram(), which raises no removal event.
        if (!o || o->storageId == 0)
            return answer(code::kInvalidObjectHandle);
        objects_.remove(param(0));
        raise(code::kObjectRemoved, {param(0)});
        return answer(code::kOk);
    }
    case code::kDelImagesInSdram:
    case code::kCancelImagesInSdram:
        // The injected fault answers busy and may still lose the object: at once, or after its
        // information has been read one more time. A host that retries the cancel then meets a
        // handle that no longer exists.
        if (cancelBusy_ > 0) {
            --cancelBusy_;
            if (cancelLoss_ == FaultOptions::CancelLoss::Information)
                objects_.remove(param(0));
            else if (cancelLoss_ == FaultOptions::CancelLoss::Data)
                leavesAfterInfo_ = param(0);
            return answer(code::kDeviceBusy);
        }
        return deleteFromSdram(param(0));
    case code::kGetDevicePropDesc:
        // The standard operations carry a 16-bit property code, so the upper half of the parameter
        // is ignored; the extended ones use all 32 bits.
        return propertyDesc(param(0) & 0xFFFF, false);
    case code::kGetDevicePropDescEx:
        return propertyDesc(param(0), true);
    case code::kGetDevicePropValue:
        return propertyValue(param(0) & 0xFFFF);
    case code::kGetDevicePropValueEx:
        return propertyValue(param(0));
    case code::kSetDevicePropValue:
    case code::kSetDevicePropValueEx:
        // Counts writes only, and refuses before the data is looked at, so a malformed value also
        // gets the busy answer while the count lasts.
        if (propertyBusy_ > 0) {
            --propertyBusy_;
            return answer(code::kDeviceBusy);
        }
        return setProperty(c.code == code::kSetDevicePropValue ? param(0) & 0xFFFF : param(0), dataOut);
    case code::kGetVendorCodes: {
        const auto it = model_.vendorCodes.find(param(0));
        // An unknown selector gives an empty list instead of an error.
        return data(dataset::u32List(it == model_.vendorCodes.end() ? std::vector<std::uint32_t>{} : it->second));
    }
    case code::kGetEventEx: {
        // The flood is queued behind the waiting events and before the batch is cut, so it takes
        // part in the size limit below and can push the oldest events out of a full queue.
        for (int i = 0; i < floodPerPoll_; ++i)
            raise(code::kDevicePropChanged, {static_cast<std::uint32_t>(0x5001)});
        // As many whole events as fit the host's buffer; the rest waits for the next poll.
        std::size_t bytes = 2, count = 0;
        // Each event takes 4 bytes and 4 more for each parameter. With one parameter apiece, 512
        // events make 2 + 512 * 8 = 4098 bytes, and one more would pass 4100.
        while (count < polled_.size() && bytes + 4 + 4 * polled_[count].parameters.size() <= kMaxEventBytes)
            bytes += 4 + 4 * polled_[count++].parameters.size();
        std::vector<PendingEvent> batch(polled_.begin(), polled_.begin() + static_cast<std::ptrdiff_t>(count));
        polled_.erase(polled_.begin(), polled_.begin() + static_cast<std::ptrdiff_t>(count));
        return data(dataset::eventList(batch));
    }
    // Each poll moves at most one wait along, in a fixed order: series, bulb, timed exposure, busy
    // count, live-view start. Only when none of them is left does the host hear that the camera is
    // ready.
    case code::kDeviceReady:
        if (seriesRunning_)
            return answer(code::kDeviceBusy);
        if (bulbOpen_)
            return answer(code::kReleaseInProgress);
        if (exposureEnd_) {
            if (std::chrono::steady_clock::now() < *exposureEnd_)
                return answer(code::kDeviceBusy);
            exposureEnd_.reset();
            // With busy polls still to come, the completions wait for those; otherwise this is the
            // last chance to raise them.
            if (busyPolls_ == 0)
                becameReady();
        }
        if (busyPolls_ > 0) {
            // The poll that reaches 0 still answers busy, so a count of 2 gives busy, busy, then
            // OK. The completions are queued by then, before the host hears that the camera is
            // ready.
            if (--busyPolls_ == 0) {
                if (properties_.integer(kPropPixelShiftStatus) != 0)
                    changeProperty(kPropPixelShiftStatus, 0);
                becameReady();
            }
            return answer(code::kDeviceBusy);
        }
        if (liveViewReadyPolls_ > 0) {
            // Only ready polls run this count down; requests for a frame are refused as busy
            // without changing it.
            if (--liveViewReadyPolls_ == 0)
                changeProperty(kPropLiveViewImageStatus, 1);
            return answer(code::kDeviceBusy);
        }
        return answer(code::kOk);
    case code::kInitCaptureMedia:
        return capture(param(0), false);
    case code::kInitiateCapture:
        return capture(0xFFFFFFFF, true);
    case code::kAfDrive:
        // The larger count wins, so focusing during a wait does not shorten it.
        busyPolls_ = std::max(busyPolls_, model_.busyPollsAfterFocus);
        return answer(code::kOk);
    case code::kAfDriveCancel:
        busyPolls_ = 0;
        // The count was cleared by hand and will not run down to 0 in a ready poll, so completions
        // held back by a capture are raised here.
        becameReady();
        return answer(code::kOk);
    case code::kStartLiveView:
        // Starting again while live view runs is answered OK but neither restarts the frames nor
        // repeats the events.
        if (!liveView_) {
            liveView_ = true;
            liveViewServed_ = 0;
            liveSource_.start(LiveViewSource::Clock::now());
            liveViewReadyPolls_ = model_.liveView.readyPolls;
            // Without a start-up delay the image is ready at once; otherwise the ready poll that
            // ends the delay sets this status.
            if (liveViewReadyPolls_ == 0)
                changeProperty(kPropLiveViewImageStatus, 1);
            changeProperty(kPropLiveViewStatus, 1);
            changeProperty(kPropLiveViewState, 1);
            raise(code::kLiveViewStateChanged, {1});
        }
        return answer(code::kOk);
    case code::kEndLiveView:
        if (liveView_) {
            liveView_ = false;
            liveViewReadyPolls_ = 0;
            nextFrame_.clear();
            changeProperty(kPropLiveViewImageStatus, 0);
            changeProperty(kPropLiveViewStatus, 0);
            changeProperty(kPropLiveViewState, 0);
            raise(code::kLiveViewStateChanged, {0});
        }
        return answer(code::kOk);
    case code::kGetLiveViewImage:
    case code::kGetLiveViewImageEx:
        return liveViewFrame(false);
    case code::kGetLiveViewCompressedSize:
        return liveViewFrame(true);
    case code::kStartMovieRecInCard:
        return startMovie();
    case code::kEndMovieRec:
        return endMovie();
    case code::kTerminateCapture:
        return endBulb();
    case code::kInitiateOpenCaptureV:
        return openCapture();
    case code::kTerminateOpenCaptureV:
        // Does nothing when no series is running, and the answer is OK all the same.
        endSeries(); // the pictures taken so far stay
        return answer(code::kOk);
    case code::kGetOpenCaptureInfo: {
        // Version, the special shooting asked for, its shots and seconds: the
        // camera keeps settings for focus shift only.
        const auto type = static_cast<std::uint16_t>(param(0));
        const std::uint32_t shots = type == kFocusShiftRunning ? model_.focusShiftShots : 0;
        std::vector<std::uint8_t> info(12, 0);
        info[0] = 1;
        info[2] = static_cast<std::uint8_t>(type);
        info[3] = static_cast<std::uint8_t>(type >> 8);
        // The count is stored with its lowest byte first: 300 shots become 44, 1, 0, 0. The last
        // four bytes, the seconds, stay 0.
        for (int i = 0; i < 4; ++i)
            info[4 + i] = static_cast<std::uint8_t>(shots >> (8 * i));
        return data(std::move(info));
    }
    case code::kChangeAfArea:
    case code::kStartTracking: {
        // The AF frame moves to the point, held inside the live-view area.
        const LiveViewFrameState whole;
        // The largest coordinate is one less than the width or height. From now on
        // placeLiveViewFrames() uses this point in place of the AF point setting.
        afPoint_ = std::pair {static_cast<std::uint16_t>(std::min<std::uint32_t>(param(0), whole.totalWidth - 1u)),
            static_cast<std::uint16_t>(std::min<std::uint32_t>(param(1), whole.totalHeight - 1u))};
        if (c.code == code::kStartTracking)
            tracking_ = 1;
        return answer(code::kOk);
    }
    case code::kEndTracking:
        tracking_ = 0;
        return answer(code::kOk);
    // These are acknowledged without changing any state, so a host that sends them as part of a
    // longer sequence can go on.
    case code::kChangeCameraMode:
    case code::kChangeApplicationMode:
    case code::kMfDrive:
    case code::kPowerZoomDrive: // the lens's motor is not simulated
    case code::kMirrorUpCancel:
    case code::kTestFlash:
    case code::kChangeMonitorOff:
    case code::kSaveCameraSetting:
    case code::kChangeSpotWbArea:
        return answer(code::kOk);
    case code::kMeasureSpotWb:
        // A refusal needs the spot mode to be on, so a measurement outside it does not use up an
        // injected failure. The failed state shows in the live-view header until another spot
        // command clears it.
        if (spotWBOn_ && spotWBRefusals_ > 0) {
            --spotWBRefusals_;
            spotWBState_ = kSpotWBMeasuringFailed;
            return answer(code::kGeneralError);
        }
        spotWBState_ = 0;
        return answer(code::kOk);
    case code::kStartSpotWb: // a measurement that is taken is not simulated
    case code::kEndSpotWb:
        spotWBOn_ = c.code == code::kStartSpotWb;
        spotWBState_ = 0;
        return answer(code::kOk);
    case code::kEndSpotWbResultDisp:
        spotWBState_ = 0;
        return answer(code::kOk);
    case code::kChangeAELock:
        return changeAeLock(param(0), param(1));
    default:
        // An operation the switch does not know may belong to one of the model's data sets; when
        // none claims it, the answer is the same as for one the model lacks.
        if (std::optional<Reply> r = dataSet(c, dataOut))
            return std::move(*r);
        return answer(code::kOperationNotSupported);
    }
}

Reply CameraCore::objectData(const Command& c, bool partial)
{
    auto param = [&c](std::size_t i) { return i < c.parameters.size() ? c.parameters[i] : 0u; };
    CameraObject* o = objects_.find(param(0));
    if (!o)
        return answer(code::kInvalidObjectHandle);
    const std::uint64_t total = o->size();
    if (!partial) {
        Reply r = answer(code::kOk);
        r.hasData = true;
        // Plain objects hand over the bytes they already hold. Only a padded movie, whose zeros
        // are kept as a mere count, has to be written out.
        if (o->zeros == 0)
            r.object = o->bytes;
        else
            r.data = o->range(0, total); // asked for whole, a made object is made whole
        return r;
    }
    std::uint64_t offset = param(1);
    std::uint64_t length = param(2);
    if (c.code == code::kGetPartialObjectHighSpeed) {
        // The fast read continues where the previous one ended.
        offset = o->readOffset;
        length = param(1);
    }
    // An offset equal to the size is allowed and reads nothing. The test must precede the
    // subtraction below, which is unsigned and would wrap around.
    if (offset > total)
        return answer(code::kInvalidParameter);
    length = std::min(length, total - offset);
    std::vector<std::uint8_t> bytes = o->range(offset, length);
    if (c.code == code::kGetPartialObjectHighSpeed) {
        o->readOffset = static_cast<std::uint32_t>(offset + length);
        return data(std::move(bytes), {static_cast<std::uint32_t>(length), o->readOffset,
                                       static_cast<std::uint32_t>(total - o->readOffset)});
    }
    return data(std::move(bytes), {static_cast<std::uint32_t>(length)});
}

Reply CameraCore::propertyDesc(std::uint32_t propCode, bool extended)
{
    // Reading the status property of a running series is what shows that the host has seen it
    // running; the series may then end with a later event poll.
    noteRead(propCode);
    const PropertyModel* p = properties_.find(propCode);
    if (!p)
        return answer(code::kDevicePropNotSupported);
    // The standard form has no room for a 32-bit code: the codec refuses it and the camera does too.
    std::vector<std::uint8_t> desc = dataset::propDesc(shown(*p), extended);
    return desc.empty() ? answer(code::kDevicePropNotSupported) : data(std::move(desc));
}

Reply CameraCore::propertyValue(std::uint32_t propCode)
{
    noteRead(propCode);
    const PropertyModel* p = properties_.find(propCode);
    return p ? data(dataset::propValue(shown(*p))) : answer(code::kDevicePropNotSupported);
}

Reply CameraCore::setProperty(std::uint32_t propCode, const std::vector<std::uint8_t>* dataOut)
{
    const PropertyModel* p = properties_.find(propCode);
    if (!p)
        return answer(code::kDevicePropNotSupported);
    if (!dataOut)
        return answer(code::kInvalidDevicePropFormat);
    // The switch between movie and stills stays put while a movie records.
    if (recording_ && propCode == kPropLiveViewSelector)
        return answer(code::kDeviceBusy);
    const std::optional<PropValue> value = dataset::parseValue(p->dataType, *dataOut);
    if (!value)
        return answer(code::kInvalidDevicePropFormat);
    // Must be worked out before the set, which changes the value being compared.
    const bool changed = p->current != *value;
    const std::uint16_t result = properties_.set(propCode, *value);
    // Writing the value already held succeeds silently. After a real change the property's own
    // event goes first, then those of the settings that depend on it, so the host learns the cause
    // before the effects.
    if (result == code::kOk && changed) {
        raise(code::kDevicePropChanged, {propCode});
        if (propCode == kPropExposureProgram)
            followExposureMode();
        if (propCode == kPropShutterSpeed || propCode == kPropExposureTime)
            followShutterSpeed(propCode);
        if (propCode == kPropEnableBracketing || propCode == kPropBracketingType)
            restartBracket();
        followSetting(propCode);
    }
    return answer(result);
}

// Empty until a command has moved the AF frame; the point chosen through the AF point setting is
// not reported here.
std::optional<std::pair<std::uint16_t, std::uint16_t>> CameraCore::afPoint()
{
    std::lock_guard lock(mutex_);
    return afPoint_;
}

void CameraCore::setLiveViewScene(const LiveViewScene& scene)
{
    std::lock_guard lock(mutex_);
    scene_ = scene;
    nextFrame_.clear();
}

void CameraCore::placeLiveViewFrames(LiveViewFrameState& state) const
{
    if (afPoint_) {
        state.afCentreX = afPoint_->first;
        state.afCentreY = afPoint_->second;
    } else {
        // The AF point setting picks one of nine places on a 3 x 3 grid.
        const std::int64_t point = std::clamp<std::int64_t>(properties_.integer(kPropAfAreaPoint), 0, 8);
        // The remainder is the column and the quotient the row. Columns lie at 1/6, 3/6 and 5/6 of
        // the width, so point 4 is the exact middle and point 8 the lower right.
        state.afCentreX = static_cast<std::uint16_t>(state.totalWidth * (1 + 2 * (point % 3)) / 6);
        state.afCentreY = static_cast<std::uint16_t>(state.totalHeight * (1 + 2 * (point / 3)) / 6);
    }
    state.trackingStatus = tracking_;
    state.spotWbState = spotWBState_;
    // A zoom area is the width shown (0: the whole area), centred on the AF
    // point and kept inside the area; the height keeps the area's shape.
    const std::int64_t zoom = properties_.find(kPropLiveViewZoomArea) ? properties_.integer(kPropLiveViewZoomArea) : 0;
    // A width of 0 or one not smaller than the area leaves the display fields as they are. The
    // upper limit also keeps the bounds of the clamp below in order.
    if (zoom > 0 && zoom < state.totalWidth) {
        state.displayWidth = static_cast<std::uint16_t>(zoom);
        state.displayHeight = static_cast<std::uint16_t>(zoom * state.totalHeight / state.totalWidth);
        // The centre stays at least half a view from each edge: with a view 1000 wide, an AF point
        // at 100 is shown centred on 500.
        const auto centre = [](int at, int half, int total) { return static_cast<std::uint16_t>(std::clamp(at, half, total - half)); };
        state.displayCentreX = centre(state.afCentreX, state.displayWidth / 2, state.totalWidth);
        state.displayCentreY = centre(state.afCentreY, state.displayHeight / 2, state.totalHeight);
    }
    state.rotation = scene_.rotation;
    state.recognition = scene_.recognition;
    state.faceIndex = scene_.selected;
    // The same limit of 127 bounds the loop below, so the count always matches the list; a
    // negative number of faces gives none.
    state.faceCount = static_cast<std::uint8_t>(std::clamp(scene_.faces, 0, 127));
    // The AF frame first, then a row of faces across the middle.
    const std::uint16_t afWidth = state.totalWidth / 10, afHeight = state.totalHeight / 10;
    for (int i = 0; i < scene_.faces && i < 127; ++i) {
        if (i == 0) {
            state.faces.push_back({afWidth, afHeight, state.afCentreX, state.afCentreY});
            continue;
        }
        // Twelve faces to a row: face 1 stands at 300, 300 and face 13 starts the second row at
        // 300, 660. Low rows are held 200 above the bottom edge, half a face's height.
        const int column = (i - 1) % 12, row = (i - 1) / 12;
        state.faces.push_back({400, 400, static_cast<std::uint16_t>(300 + column * 480),
            static_cast<std::uint16_t>(std::min(300 + row * 360, state.totalHeight - 200))});
    }
}

Reply CameraCore::liveViewFrame(bool sizeOnly)
{
    // The size the host allocates its frame buffer for: the largest frame the
    // camera can send, known whether or not live view runs.
    if (sizeOnly)
        return data(dataset::u32Value(
            static_cast<std::uint32_t>(model_.liveView.headerSize + liveSource_.largestJpeg())));
    if (!liveView_)
        return answer(code::kAccessDenied);
    if (liveViewReadyPolls_ > 0)
        return answer(code::kDeviceBusy);
    if (nextFrame_.empty()) {
        // The newest frame the camera has made; asking faster than its rate gives the same one again.
        const LiveViewModel& lv = model_.liveView;
        frameNumber_ = liveSource_.frameNumber(LiveViewSource::Clock::now());
        const std::vector<std::uint8_t>& jpeg = liveSource_.jpeg(frameNumber_);
        LiveViewFrameState state;
        state.jpegWidth = static_cast<std::uint16_t>(lv.width);
        state.jpegHeight = static_cast<std::uint16_t>(lv.height);
        state.jpegLength = static_cast<std::uint32_t>(jpeg.size());
        // Any busy count shows as a moving focus drive, whether focusing or a capture set it.
        state.afDriveStatus = busyPolls_ > 0 ? 1 : 0;
        state.focused = busyPolls_ > 0 ? 0 : 1;
        placeLiveViewFrames(state);
        state.movieRecording = recording_ ? 1 : 0;
        state.movieRemainSeconds = movieSecondsLeft();
        if (recording_)
            state.movieElapsedSeconds = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                                                       LiveViewSource::Clock::now() - recordingSince_)
                                                                       .count());
        // In movie mode the microphone hears a slow swell: levels rise and fall
        // frame by frame, the right channel a little behind, each peak above its level.
        if (properties_.integer(kPropLiveViewSelector) == 1) {
            // A triangle over 20 frames, from 0 up to 10 and back. Frame 7 gives 7 on the left and
            // 10 on the right, with peaks of 9 and 12.
            const auto swell = [](std::uint64_t n) { return static_cast<std::uint8_t>(n % 20 < 10 ? n % 20 : 20 - n % 20); };
            state.micLeft = swell(frameNumber_);
            state.micRight = swell(frameNumber_ + 3);
            state.micPeakLeft = static_cast<std::uint8_t>(std::min(12, state.micLeft + 2));
            state.micPeakRight = static_cast<std::uint8_t>(std::min(12, state.micRight + 2));
        }
        // The level: a set angle, or a slow sway when the camera has none set.
        const std::int64_t roll = properties_.find(kPropAngleLevel) ? properties_.integer(kPropAngleLevel) : 0;
        // A roll of 0 counts as none set, so the frame number then moves it through 0 to 4. Full
        // turns are removed: 370 is shown as 10.
        state.rollInteger = static_cast<std::uint16_t>(roll != 0 ? roll % 360 : frameNumber_ % 5);
        state.pitchInteger = static_cast<std::uint16_t>(properties_.integer(kPropAngleLevelPitch) % 360);
        state.yawInteger = static_cast<std::uint16_t>(properties_.integer(kPropAngleLevelYaw) % 360);
        // Has to follow the angles above, because it replaces all three with the mark for an
        // unknown level.
        if (scene_.levelUnknown) {
            state.rollInteger = state.pitchInteger = state.yawInteger = 0xFFFF;
            state.rollDecimal = state.pitchDecimal = state.yawDecimal = 0xFFFF;
        }
        nextFrame_ = makeLiveViewHeader(lv.headerSize, state);
        nextFrame_.insert(nextFrame_.end(), jpeg.begin(), jpeg.end());
    }
    Reply r = data(std::move(nextFrame_));
    nextFrame_.clear();
    // Frames are counted only while a drop is set. With 3, three frames pass and the fourth reply,
    // still carrying its frame, asks for the disconnect. Starting live view anew restarts the
    // count.
    if (liveViewDropAfter_ > 0 && ++liveViewServed_ > liveViewDropAfter_) {
        liveViewDropAfter_ = 0; // once
        r.disconnect = true;
    }
    return r;
}

std::optional<Reply> CameraCore::dataSet(const Command& c, const std::vector<std::uint8_t>* dataOut)
{
    if (c.code == code::kDeleteCustomLookPrf) {
        // Entries are matched by the first parameter of their key. Without a parameter nothing is
        // removed, and the answer is still OK.
        std::erase_if(dataSets_, [&c](const auto& entry) {
            return !entry.first.second.empty() && !c.parameters.empty() && entry.first.second[0] == c.parameters[0];
        });
        return answer(code::kOk);
    }
    for (std::size_t i = 0; i < model_.dataSets.size(); ++i) {
        const DataSetModel& set = model_.dataSets[i];
        const bool read = set.getOperation == c.code, write = set.setOperation == c.code;
        if (!read && !write)
            continue;
        // Only the leading parameters that identify a record form the key. A command with fewer
        // gives a shorter key, which names a record of its own.
        std::vector<std::uint32_t> key(c.parameters.begin(),
                                       c.parameters.begin() + std::min<std::ptrdiff_t>(set.keyParameters,
                                                                                      static_cast<std::ptrdiff_t>(c.parameters.size())));
        if (write) {
            // Shorter data than the set's size is accepted and later read back at its own length.
            if (!dataOut || dataOut->empty() || dataOut->size() > set.size)
                return answer(code::kInvalidParameter);
            // The index of the set is part of the key, so two sets written with the same
            // parameters do not share a record.
            dataSets_[{i, std::move(key)}] = *dataOut;
            return answer(code::kOk);
        }
        const auto stored = dataSets_.find({i, key});
        if (set.name == "skinToneBalance") {
            // A mode's record as the camera reads it: one entry (two bytes,
            // the mode, brightness and hue) after the count; a mode never
            // set has no shift.
            const std::uint32_t mode = key.empty() ? 0 : key[0];
            // A stored record of a single byte counts as never set, as both shifts are needed.
            const bool kept = stored != dataSets_.end() && stored->second.size() >= 2;
            return data({1, 0, 0, 0, static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(mode >> 8),
                kept ? stored->second[0] : std::uint8_t(0), kept ? stored->second[1] : std::uint8_t(0)});
        }
        if (stored != dataSets_.end())
            return data(stored->second);
        // Never written: the camera's own content, different for every key.
        std::vector<std::uint8_t> bytes(set.size);
        // The content depends only on the set and the key, so repeated reads agree. The first set
        // with key 3 starts from 1 * 31 + 3 = 34 and reads 34, 41, 48 and so on.
        std::uint32_t seed = static_cast<std::uint32_t>(i + 1);
        for (std::uint32_t k : key)
            seed = seed * 31 + k;
        for (std::size_t b = 0; b < bytes.size(); ++b)
            bytes[b] = static_cast<std::uint8_t>(seed + b * 7);
        return data(std::move(bytes));
    }
    return std::nullopt;
}

} // namespace sim
