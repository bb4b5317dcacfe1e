#include "simulator/core/CameraCore.h"

#include <algorithm>

#include "simulator/core/LiveViewHeader.h"
#include "simulator/core/PictureMaker.h"
#include "simulator/core/PtpCodes.h"

namespace sim {

namespace {

constexpr std::uint32_t kPropSaveMedia = 0xD10B, kPropLiveViewStatus = 0xD1A2, kPropLiveViewState = 0xD1B8,
                        kPropLiveViewImageStatus = 0xD1BB, kPropDateTime = 0x5011;
constexpr std::uint32_t kAfCapture = 0xFFFFFFFE;
// The vendor event list must fit the host's 4,100-byte buffer.
constexpr std::size_t kMaxEventBytes = 4100;
// A host that never collects events must not make the camera grow without end:
// beyond this many the oldest ones are dropped.
constexpr std::size_t kMaxQueuedEvents = 4096;

std::string fileName(const char* prefix, std::uint32_t number, const char* extension)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s_%04u.%s", prefix, number % 10000, extension);
    return name;
}

Reply answer(std::uint16_t code, std::vector<std::uint32_t> parameters = {})
{
    Reply r;
    r.code = code;
    r.parameters = std::move(parameters);
    return r;
}

} // namespace

CameraCore::CameraCore(CameraModel model) : model_(std::move(model)), properties_(model_.properties)
{
    // The card starts with a JPEG and its RAW companion, and a movie.
    addPictures(++pictureNumber_, true, false);
    addMovie(++pictureNumber_);
}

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
    dispatch(Command{code::kCloseSession, 0, {}}, nullptr);
}

void CameraCore::answerBusy(int n)
{
    std::lock_guard lock(mutex_);
    busyOperations_ = n;
}

bool CameraCore::supports(std::uint16_t op) const
{
    return std::find(model_.operations.begin(), model_.operations.end(), op) != model_.operations.end();
}

void CameraCore::raise(std::uint16_t eventCode, std::vector<std::uint32_t> parameters)
{
    PendingEvent e{eventCode, std::move(parameters)};
    if (eventCode < 0x8000) {
        if (pushed_.size() == kMaxQueuedEvents)
            pushed_.pop_front();
        pushed_.push_back(e);
    }
    if (polled_.size() == kMaxQueuedEvents)
        polled_.erase(polled_.begin());
    polled_.push_back(std::move(e));
}

void CameraCore::changeProperty(std::uint32_t propCode, std::int64_t value)
{
    if (properties_.integer(propCode) == value || properties_.set(propCode, value, false) != code::kOk)
        return;
    raise(code::kDevicePropChanged, {propCode});
}

Reply CameraCore::handle(const Command& c, const std::vector<std::uint8_t>* dataOut)
{
    std::lock_guard lock(mutex_);
    if (!supports(c.code))
        return answer(code::kOperationNotSupported);
    if (c.code != code::kGetDeviceInfo && c.code != code::kOpenSession) {
        if (!sessionOpen_)
            return answer(code::kSessionNotOpen);
        if (busyOperations_ > 0 && c.code != code::kCloseSession) {
            --busyOperations_;
            return answer(code::kDeviceBusy);
        }
    }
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
    auto param = [&c](std::size_t i) { return i < c.parameters.size() ? c.parameters[i] : 0u; };
    switch (c.code) {
    case code::kGetDeviceInfo:
        return data(dataset::deviceInfo(model_, properties_.standardCodes()));
    case code::kOpenSession:
        if (param(0) == 0)
            return answer(code::kInvalidParameter);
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
        return answer(code::kOk);
    case code::kGetStorageIDs:
    case code::kGetVendorStorageIDs:
        return data(dataset::u32List({model_.storage.id}));
    case code::kGetStorageInfo: {
        if (param(0) != model_.storage.id)
            return answer(code::kInvalidStorageId);
        const std::uint64_t used = objects_.bytesOn(model_.storage.id);
        const std::uint64_t left = model_.storage.capacity > used ? model_.storage.capacity - used : 0;
        return data(dataset::storageInfo(model_.storage, used, static_cast<std::uint32_t>(std::min<std::uint64_t>(
                                                                   left / 1000000, 0xFFFFFFFF))));
    }
    case code::kGetNumObjects:
    case code::kGetObjectHandles: {
        if (param(0) != 0xFFFFFFFF && param(0) != model_.storage.id)
            return answer(code::kInvalidStorageId);
        // Everything lies in the root; no other parent holds objects.
        std::vector<std::uint32_t> handles;
        if (param(2) == 0 || param(2) == 0xFFFFFFFF)
            handles = objects_.handles(param(0), static_cast<std::uint16_t>(param(1)));
        if (c.code == code::kGetNumObjects)
            return answer(code::kOk, {static_cast<std::uint32_t>(handles.size())});
        return data(dataset::u32List(handles));
    }
    case code::kGetObjectInfo: {
        const CameraObject* o = objects_.find(param(0));
        return o ? data(dataset::objectInfo(*o)) : answer(code::kInvalidObjectHandle);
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
        return o ? data(dataset::u64Value(o->data.size())) : answer(code::kInvalidObjectHandle);
    }
    case code::kDeleteObject: {
        const CameraObject* o = objects_.find(param(0));
        if (!o || o->storageId == 0)
            return answer(code::kInvalidObjectHandle);
        objects_.remove(param(0));
        raise(code::kObjectRemoved, {param(0)});
        return answer(code::kOk);
    }
    case code::kDelImagesInSdram:
    case code::kCancelImagesInSdram:
        return deleteFromSdram(param(0));
    case code::kGetDevicePropDesc:
        return propertyDesc(param(0) & 0xFFFF, false);
    case code::kGetDevicePropDescEx:
        return propertyDesc(param(0), true);
    case code::kGetDevicePropValue:
        return propertyValue(param(0) & 0xFFFF);
    case code::kGetDevicePropValueEx:
        return propertyValue(param(0));
    case code::kSetDevicePropValue:
        return setProperty(param(0) & 0xFFFF, dataOut);
    case code::kSetDevicePropValueEx:
        return setProperty(param(0), dataOut);
    case code::kGetVendorCodes: {
        const auto it = model_.vendorCodes.find(param(0));
        return data(dataset::u32List(it == model_.vendorCodes.end() ? std::vector<std::uint32_t>{} : it->second));
    }
    case code::kGetEventEx: {
        // As many whole events as fit the host's buffer; the rest waits for the next poll.
        std::size_t bytes = 2, count = 0;
        while (count < polled_.size() && bytes + 4 + 4 * polled_[count].parameters.size() <= kMaxEventBytes)
            bytes += 4 + 4 * polled_[count++].parameters.size();
        std::vector<PendingEvent> batch(polled_.begin(), polled_.begin() + static_cast<std::ptrdiff_t>(count));
        polled_.erase(polled_.begin(), polled_.begin() + static_cast<std::ptrdiff_t>(count));
        return data(dataset::eventList(batch));
    }
    case code::kDeviceReady:
        if (busyPolls_ > 0) {
            --busyPolls_;
            return answer(code::kDeviceBusy);
        }
        if (liveViewReadyPolls_ > 0) {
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
        busyPolls_ = std::max(busyPolls_, model_.busyPollsAfterFocus);
        return answer(code::kOk);
    case code::kAfDriveCancel:
        busyPolls_ = 0;
        return answer(code::kOk);
    case code::kStartLiveView:
        if (!liveView_) {
            liveView_ = true;
            liveViewReadyPolls_ = model_.liveView.readyPolls;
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
        if (recording_)
            return answer(code::kDeviceBusy);
        recording_ = true;
        raise(code::kStartMovieRecord, {0});
        return answer(code::kOk, {0});
    case code::kEndMovieRec: {
        if (!recording_)
            return answer(code::kAccessDenied);
        recording_ = false;
        const std::uint32_t n = ++pictureNumber_;
        addMovie(n);
        raise(code::kMovieRecordComplete, {0, 0});
        raise(code::kObjectAdded, {ObjectStore::handle(ObjectStore::kCardMovie, n)});
        return answer(code::kOk);
    }
    case code::kChangeCameraMode:
    case code::kChangeApplicationMode:
    case code::kMfDrive:
    case code::kChangeAfArea:
    case code::kTerminateCapture:
    case code::kMirrorUpCancel:
    case code::kSaveCameraSetting:
    case code::kStartTracking:
    case code::kEndTracking:
    case code::kChangeAELock:
        return answer(code::kOk);
    default:
        return answer(code::kOperationNotSupported);
    }
}

Reply CameraCore::objectData(const Command& c, bool partial)
{
    auto param = [&c](std::size_t i) { return i < c.parameters.size() ? c.parameters[i] : 0u; };
    CameraObject* o = objects_.find(param(0));
    if (!o)
        return answer(code::kInvalidObjectHandle);
    const std::size_t total = o->data.size();
    if (!partial)
        return data(o->data);
    std::size_t offset = param(1);
    std::size_t length = param(2);
    if (c.code == code::kGetPartialObjectHighSpeed) {
        // The fast read continues where the previous one ended.
        offset = o->readOffset;
        length = param(1);
    }
    if (offset > total)
        return answer(code::kInvalidParameter);
    length = std::min(length, total - offset);
    std::vector<std::uint8_t> bytes(o->data.begin() + static_cast<std::ptrdiff_t>(offset),
                                    o->data.begin() + static_cast<std::ptrdiff_t>(offset + length));
    if (c.code == code::kGetPartialObjectHighSpeed) {
        o->readOffset = static_cast<std::uint32_t>(offset + length);
        return data(std::move(bytes), {static_cast<std::uint32_t>(length), o->readOffset,
                                       static_cast<std::uint32_t>(total - o->readOffset)});
    }
    return data(std::move(bytes), {static_cast<std::uint32_t>(length)});
}

Reply CameraCore::propertyDesc(std::uint32_t propCode, bool extended)
{
    const PropertyModel* p = properties_.find(propCode);
    if (!p)
        return answer(code::kDevicePropNotSupported);
    // The standard form has no room for a 32-bit code: the codec refuses it and the camera does too.
    std::vector<std::uint8_t> desc = dataset::propDesc(*p, extended);
    return desc.empty() ? answer(code::kDevicePropNotSupported) : data(std::move(desc));
}

Reply CameraCore::propertyValue(std::uint32_t propCode)
{
    const PropertyModel* p = properties_.find(propCode);
    return p ? data(dataset::propValue(*p)) : answer(code::kDevicePropNotSupported);
}

Reply CameraCore::setProperty(std::uint32_t propCode, const std::vector<std::uint8_t>* dataOut)
{
    const PropertyModel* p = properties_.find(propCode);
    if (!p)
        return answer(code::kDevicePropNotSupported);
    if (!dataOut)
        return answer(code::kInvalidDevicePropFormat);
    const std::optional<PropValue> value = dataset::parseValue(p->dataType, *dataOut);
    if (!value)
        return answer(code::kInvalidDevicePropFormat);
    const bool changed = p->current != *value;
    const std::uint16_t result = properties_.set(propCode, *value);
    if (result == code::kOk && changed)
        raise(code::kDevicePropChanged, {propCode});
    return answer(result);
}

Reply CameraCore::capture(std::uint32_t mode, bool standard)
{
    if (busyPolls_ > 0 || recording_)
        return answer(code::kDeviceBusy);
    const std::int64_t media = properties_.integer(kPropSaveMedia);
    // The standard capture always stores on the card; the vendor one follows the save media.
    const bool onCard = standard || media == 1 || media == 2;
    const bool inSdram = !standard && (media == 0 || media == 2);
    const std::uint32_t n = ++pictureNumber_;
    addPictures(n, onCard, inSdram);
    if (inSdram) {
        raise(code::kObjectAddedInSdram, {ObjectStore::handle(ObjectStore::kSdramJpeg, n)});
        raise(code::kObjectAddedInSdram, {ObjectStore::handle(ObjectStore::kSdramRaw, n)});
    }
    if (onCard) {
        raise(code::kObjectAdded, {ObjectStore::handle(ObjectStore::kCardJpeg, n)});
        raise(code::kObjectAdded, {ObjectStore::handle(ObjectStore::kCardRaw, n)});
    }
    raise(code::kCaptureComplete);
    busyPolls_ = model_.busyPollsAfterCapture + (mode == kAfCapture ? model_.busyPollsAfterFocus : 0);
    return answer(code::kOk);
}

void CameraCore::addPictures(std::uint32_t n, bool onCard, bool inSdram)
{
    const PictureSizes& size = model_.pictures;
    CameraObject jpeg;
    jpeg.format = code::kFormatJpeg;
    jpeg.filename = fileName("HLV", n, "JPG");
    jpeg.captureDate = std::get<std::string>(properties_.find(kPropDateTime)->current);
    jpeg.data = PictureMaker::jpeg(size.imageWidth, size.imageHeight, n);
    jpeg.thumbnail = PictureMaker::thumbnail(n);
    jpeg.width = static_cast<std::uint32_t>(size.imageWidth);
    jpeg.height = static_cast<std::uint32_t>(size.imageHeight);
    jpeg.sequence = n;
    CameraObject raw = jpeg;
    raw.format = code::kFormatUndefined;
    raw.filename = fileName("HLV", n, "HRW");
    raw.data = PictureMaker::raw(size.rawWidth, size.rawHeight, n);
    auto place = [this, n](CameraObject o, std::uint32_t base, std::uint32_t storage) {
        o.handle = ObjectStore::handle(base, n);
        o.storageId = storage;
        objects_.add(std::move(o));
    };
    if (inSdram) {
        place(jpeg, ObjectStore::kSdramJpeg, 0);
        place(raw, ObjectStore::kSdramRaw, 0);
    }
    if (onCard) {
        place(std::move(jpeg), ObjectStore::kCardJpeg, model_.storage.id);
        place(std::move(raw), ObjectStore::kCardRaw, model_.storage.id);
    }
}

void CameraCore::addMovie(std::uint32_t n)
{
    CameraObject m;
    m.handle = ObjectStore::handle(ObjectStore::kCardMovie, n);
    m.storageId = model_.storage.id;
    m.format = code::kFormatMovie;
    m.filename = fileName("HLV", n, "MOV");
    m.captureDate = std::get<std::string>(properties_.find(kPropDateTime)->current);
    m.data = PictureMaker::movie(320, 240, model_.pictures.movieFrames, n);
    m.thumbnail = PictureMaker::thumbnail(n);
    m.width = 320;
    m.height = 240;
    m.sequence = n;
    objects_.add(std::move(m));
}

Reply CameraCore::deleteFromSdram(std::uint32_t handle)
{
    if (handle == 0) {
        for (std::uint32_t base : {ObjectStore::kSdramJpeg, ObjectStore::kSdramRaw})
            for (std::uint32_t n = 1; n <= pictureNumber_; ++n)
                objects_.remove(ObjectStore::handle(base, n));
        return answer(code::kOk);
    }
    const CameraObject* o = objects_.find(handle);
    if (!o || o->storageId != 0)
        return answer(code::kInvalidObjectHandle);
    objects_.remove(handle);
    return answer(code::kOk);
}

Reply CameraCore::liveViewFrame(bool sizeOnly)
{
    if (!liveView_)
        return answer(code::kAccessDenied);
    if (liveViewReadyPolls_ > 0)
        return answer(code::kDeviceBusy);
    if (nextFrame_.empty()) {
        const LiveViewModel& lv = model_.liveView;
        const std::vector<std::uint8_t> jpeg = PictureMaker::jpeg(lv.width, lv.height, ++frameNumber_, 75);
        LiveViewFrameState state;
        state.jpegWidth = static_cast<std::uint16_t>(lv.width);
        state.jpegHeight = static_cast<std::uint16_t>(lv.height);
        state.jpegLength = static_cast<std::uint32_t>(jpeg.size());
        state.movieRecording = recording_ ? 1 : 0;
        state.rollInteger = static_cast<std::uint16_t>(frameNumber_ % 5);
        nextFrame_ = makeLiveViewHeader(lv.headerSize, state);
        nextFrame_.insert(nextFrame_.end(), jpeg.begin(), jpeg.end());
    }
    if (sizeOnly)
        return data(dataset::u32Value(static_cast<std::uint32_t>(nextFrame_.size())));
    Reply r = data(std::move(nextFrame_));
    nextFrame_.clear();
    return r;
}

} // namespace sim
