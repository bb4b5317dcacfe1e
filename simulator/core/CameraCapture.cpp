// The camera's pictures and movies: single shots, bursts and series, bulb,
// movie recording, and the card slots they go to.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>

#include "simulator/core/CameraCore.h"
#include "simulator/core/CameraCoreInternal.h"
#include "simulator/core/PictureMaker.h"
#include "simulator/core/PtpCodes.h"

namespace sim {

using namespace core;

namespace {

std::string fileName(const char* prefix, std::uint32_t number, const char* extension)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s_%04u.%s", prefix, number % 10000, extension);
    return name;
}

} // namespace

const StorageModel* CameraCore::slot(std::uint32_t storageId) const
{
    for (const StorageModel& s : model_.storages)
        if (s.id == storageId)
            return &s;
    return nullptr;
}

const StorageModel& CameraCore::activeSlot() const
{
    // Slot 2 takes the pictures only when the camera is set to it and has it.
    if (properties_.integer(kPropActiveSlot) == 2 && model_.storages.size() > 1)
        return model_.storages[1];
    return model_.storages.front();
}

std::uint64_t CameraCore::freeBytes(const StorageModel& s) const
{
    const std::uint64_t used = objects_.bytesOn(s.id);
    return s.capacity > used ? s.capacity - used : 0;
}

std::uint32_t CameraCore::movieSecondsLeft() const
{
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(freeBytes(activeSlot()) / kMovieBytesPerSecond, 0xFFFFFF));
}

Reply CameraCore::capture(std::uint32_t mode, bool standard)
{
    if (busyPolls_ > 0 || exposureEnd_ || seriesRunning_ || recording_ || bulbOpen_)
        return answer(code::kDeviceBusy);
    const bool manual = properties_.integer(kPropExposureProgram) == 1;
    if (manual && properties_.integer(kPropShutterSpeed) == kBulb) {
        // Bulb: the shutter stays open until the host ends the exposure.
        bulbOpen_ = true;
        bulbStandard_ = standard;
        return answer(code::kOk);
    }
    int shots = 1;
    bool series = false;
    if (properties_.find(kPropPixelShiftMode) && properties_.integer(kPropPixelShiftMode) != 0) {
        // The number-of-shots value is the count itself; any other takes the least.
        const std::int64_t n = properties_.integer(kPropPixelShiftShots);
        shots = n == 8 || n == 16 || n == 32 ? static_cast<int>(n) : 4;
        series = true;
    } else if (properties_.find(kPropStillCaptureMode) && properties_.integer(kPropStillCaptureMode) != 1) {
        shots = static_cast<int>(std::clamp<std::int64_t>(properties_.integer(kPropBurstNumber), 1, kMaxShots));
    }
    Reply r = takeSeries(shots, standard, 0);
    if (r.code != code::kOk)
        return r;
    if (series && !standard) {
        // The camera works through the series on its own and reports its
        // end (the status back to 0, then the completion) unasked.
        startSeries(kPropPixelShiftStatus, 1, shots);
        return r;
    }
    if (series)
        changeProperty(kPropPixelShiftStatus, 1); // back to 0 when the camera is ready again
    busyPolls_ = model_.busyPollsAfterCapture + (mode == kAfCapture ? model_.busyPollsAfterFocus : 0);
    if (exposureTimeScale_ > 0) {
        if (const double seconds = exposureSeconds(); seconds > 0)
            exposureEnd_ = std::chrono::steady_clock::now() +
                           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(seconds * exposureTimeScale_));
    } else {
        busyPolls_ += exposurePolls();
    }
    if ((busyPolls_ == 0 && !exposureEnd_) || standard)
        becameReady();
    return r;
}

Reply CameraCore::takeSeries(int shots, bool standard, std::uint16_t completeEvent)
{
    // The save media: 0 the card, 1 the computer (camera memory), 2 both.
    // The standard capture always stores on the card; the vendor one follows the save media.
    const std::int64_t media = properties_.integer(kPropSaveMedia);
    const bool onCard = standard || media == 0 || media == 2;
    const bool inSdram = !standard && (media == 1 || media == 2);
    if (onCard) {
        // A full card takes nothing: the pictures of the series must all fit.
        const std::uint64_t needed = bytesPerShot(model_.pictures) * static_cast<std::uint64_t>(shots);
        if (freeBytes(activeSlot()) < needed) {
            // Set to overflow (1), the camera goes on in the other slot when that has room.
            const bool overflow = properties_.integer(kPropSlot2SaveMode) == 1 && model_.storages.size() > 1;
            const std::int64_t other = activeSlot().id == model_.storages[0].id ? 2 : 1;
            if (!overflow || freeBytes(model_.storages[static_cast<std::size_t>(other - 1)]) < needed)
                return answer(code::kStoreFull);
            changeProperty(kPropActiveSlot, other);
        }
    }
    for (int i = 0; i < shots; ++i) {
        const std::uint32_t n = ++pictureNumber_;
        addPictures(n, onCard, inSdram);
        bracketFrameTaken();
        const auto [jpeg, raw] = recordedFiles();
        for (const auto& [wanted, where, base, event] :
             {std::tuple{jpeg && inSdram, inSdram, ObjectStore::sdramBase(false, jpeg && raw), code::kObjectAddedInSdram},
              std::tuple{raw && inSdram, inSdram, ObjectStore::sdramBase(true, jpeg && raw), code::kObjectAddedInSdram},
              std::tuple{jpeg && onCard, onCard, ObjectStore::kCardJpeg, code::kObjectAdded},
              std::tuple{raw && onCard, onCard, ObjectStore::kCardRaw, code::kObjectAdded}})
            if (wanted && where)
                raise(event, {ObjectStore::handle(base, n)});
    }
    if (completeEvent != 0)
        heldCompletions_.push_back(completeEvent);
    // A capture recorded in the camera's memory for the host ends with the
    // vendor completion, not the standard one; the host tells the two apart.
    heldCompletions_.push_back(inSdram ? code::kCaptureCompleteInSdram : code::kCaptureComplete);
    return answer(code::kOk);
}

void CameraCore::startSeries(std::uint32_t statusProperty, std::int64_t running, int shots)
{
    changeProperty(statusProperty, running);
    seriesStatus_ = statusProperty;
    seriesSeen_ = properties_.find(statusProperty) == nullptr;
    seriesOperations_ = std::max(1, model_.busyPollsAfterCapture) * shots;
    seriesRunning_ = true;
}

void CameraCore::noteRead(std::uint32_t propCode)
{
    if (seriesRunning_ && propCode == seriesStatus_)
        seriesSeen_ = true;
}

void CameraCore::advanceSeries(bool eventPoll)
{
    if (!seriesRunning_)
        return;
    --seriesOperations_;
    // The end is handed over with an event poll: the host has finished with
    // the events it fetched before (its reads of the status among them).
    const bool seen = seriesSeen_ && eventPoll;
    if (seriesOperations_ > 0 || (!seen && seriesOperations_ > -kSeriesPatience))
        return;
    endSeries();
}

void CameraCore::endSeries()
{
    if (!seriesRunning_)
        return;
    seriesRunning_ = false;
    changeProperty(seriesStatus_, 0);
    becameReady();
}

void CameraCore::becameReady()
{
    for (const std::uint16_t c : heldCompletions_)
        raise(c);
    heldCompletions_.clear();
}

Reply CameraCore::endBulb()
{
    if (!bulbOpen_)
        return answer(code::kOk);
    bulbOpen_ = false;
    const Reply r = takeSeries(1, bulbStandard_, 0);
    busyPolls_ = model_.busyPollsAfterCapture;
    if (busyPolls_ == 0 || bulbStandard_)
        becameReady();
    return r;
}

Reply CameraCore::openCapture()
{
    if (busyPolls_ > 0 || exposureEnd_ || seriesRunning_ || recording_ || bulbOpen_)
        return answer(code::kDeviceBusy);
    // The focus-shift series: every shot at its own focus step, as many as the
    // camera is set to, then the open capture's completion and the capture's.
    const int n = static_cast<int>(std::min<std::uint32_t>(model_.focusShiftShots, kMaxShots));
    Reply r = takeSeries(n, false, code::kOpenCaptureComplete);
    if (r.code == code::kOk)
        startSeries(kPropSpecialShootingMode, kFocusShiftRunning, n);
    return r;
}

Reply CameraCore::startMovie()
{
    if (recording_ || bulbOpen_)
        return answer(code::kDeviceBusy);
    // The first response parameter tells the host whether recording began.
    if (properties_.find(kPropLiveViewSelector) && properties_.integer(kPropLiveViewSelector) != 1)
        return answer(code::kOk, {kMovieRefusedMode});
    if (movieSecondsLeft() == 0)
        return answer(code::kOk, {kMovieRefusedCard});
    recording_ = true;
    recordingSince_ = LiveViewSource::Clock::now();
    raise(code::kStartMovieRecord, {0});
    return answer(code::kOk, {kMovieAccepted});
}

Reply CameraCore::endMovie()
{
    if (!recording_)
        return answer(code::kAccessDenied);
    recording_ = false;
    const std::uint32_t n = ++pictureNumber_;
    addMovie(n);
    // The movie is announced before the end of the recording: the host holds
    // objects added during a recording until that end arrives.
    raise(code::kObjectAdded, {ObjectStore::handle(ObjectStore::kCardMovie, n)});
    raise(code::kMovieRecordComplete, {0, 0});
    return answer(code::kOk);
}

Reply CameraCore::storageInfo(std::uint32_t storageId)
{
    const StorageModel* s = slot(storageId);
    if (!s)
        return answer(code::kInvalidStorageId);
    const std::uint64_t left = freeBytes(*s);
    const std::uint64_t shots = left / bytesPerShot(model_.pictures);
    return data(dataset::storageInfo(*s, objects_.bytesOn(s->id),
                                     static_cast<std::uint32_t>(std::min<std::uint64_t>(shots, 0xFFFFFFFF))));
}

double CameraCore::exposureSeconds() const
{
    // Only a time exposure (manual, longer than a second) keeps the camera busy.
    if (properties_.integer(kPropExposureProgram) != 1)
        return 0;
    const std::int64_t speed = properties_.integer(kPropShutterSpeed);
    const std::int64_t numerator = (speed >> 16) & 0xFFFF, denominator = speed & 0xFFFF;
    if (speed == kBulb || denominator == 0 || numerator <= denominator)
        return 0;
    return double(numerator) / double(denominator);
}

int CameraCore::exposurePolls() const
{
    // About its length at the host's 100 ms polling, at most half a minute's worth.
    return static_cast<int>(std::min(exposureSeconds() * 10, 300.0));
}

void CameraCore::fillCard(std::uint32_t count)
{
    std::lock_guard lock(mutex_);
    const StorageModel& card = model_.storages.front();
    // One small picture shared by all, so that a card of thousands costs little.
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(PictureMaker::jpeg(160, 120, 1));
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t n = ++pictureNumber_;
        CameraObject o;
        o.handle = ObjectStore::handle(ObjectStore::kCardJpeg, n);
        o.storageId = card.id;
        o.format = code::kFormatJpeg;
        o.filename = fileName("HLV", n, "JPG");
        o.captureDate = captureDate();
        o.bytes = bytes;
        o.thumbnail = PictureMaker::thumbnail(n);
        o.width = 160;
        o.height = 120;
        o.sequence = n;
        objects_.add(std::move(o));
    }
}

std::pair<bool, bool> CameraCore::recordedFiles() const
{
    // The image quality: up to 6 a JPEG (or TIFF) alone, 7 the RAW alone, 8 to 13 both.
    if (!properties_.find(kPropImageQuality))
        return {true, true};
    const std::int64_t quality = properties_.integer(kPropImageQuality);
    return {quality != 7, quality >= 7};
}

std::string CameraCore::captureDate() const
{
    const PropertyModel* clock = properties_.find(kPropDateTime);
    if (clock && std::holds_alternative<std::string>(clock->current))
        return std::get<std::string>(clock->current);
    return "20260101T000000";
}

void CameraCore::addPictures(std::uint32_t n, bool onCard, bool inSdram)
{
    const PictureSizes& size = model_.pictures;
    const auto [wantJpeg, wantRaw] = recordedFiles();
    CameraObject jpeg;
    jpeg.format = code::kFormatJpeg;
    jpeg.filename = fileName("HLV", n, "JPG");
    jpeg.captureDate = captureDate();
    jpeg.bytes =
        std::make_shared<const std::vector<std::uint8_t>>(PictureMaker::jpeg(size.imageWidth, size.imageHeight, n));
    jpeg.thumbnail = PictureMaker::thumbnail(n);
    jpeg.width = static_cast<std::uint32_t>(size.imageWidth);
    jpeg.height = static_cast<std::uint32_t>(size.imageHeight);
    jpeg.sequence = n;
    CameraObject raw = jpeg;
    raw.format = code::kFormatUndefined;
    raw.filename = fileName("HLV", n, "HRW");
    raw.bytes = std::make_shared<const std::vector<std::uint8_t>>(PictureMaker::raw(size.rawWidth, size.rawHeight, n));
    auto place = [this, n](CameraObject o, std::uint32_t base, std::uint32_t storage) {
        o.handle = ObjectStore::handle(base, n);
        o.storageId = storage;
        objects_.add(std::move(o));
    };
    for (const auto& [wanted, object, base, storage] :
         {std::tuple{wantJpeg && inSdram, &jpeg, ObjectStore::sdramBase(false, wantJpeg && wantRaw), std::uint32_t{0}},
          std::tuple{wantRaw && inSdram, &raw, ObjectStore::sdramBase(true, wantJpeg && wantRaw), std::uint32_t{0}},
          std::tuple{wantJpeg && onCard, &jpeg, ObjectStore::kCardJpeg, activeSlot().id},
          std::tuple{wantRaw && onCard, &raw, ObjectStore::kCardRaw, activeSlot().id}})
        if (wanted)
            place(*object, base, storage);
}

void CameraCore::addMovie(std::uint32_t n)
{
    CameraObject m;
    m.handle = ObjectStore::handle(ObjectStore::kCardMovie, n);
    m.storageId = activeSlot().id;
    m.format = code::kFormatMovie;
    m.filename = fileName("HLV", n, "MOV");
    m.captureDate = captureDate();
    std::vector<std::uint8_t> movie = PictureMaker::movie(320, 240, model_.pictures.movieFrames, n);
    if (movieBytes_ > movie.size() + 16) {
        // A "free" atom with a 64-bit size fills the movie up to the size asked for.
        const std::uint64_t filler = movieBytes_ - movie.size();
        const std::uint8_t head[16] = {0, 0, 0, 1, 'f', 'r', 'e', 'e', std::uint8_t(filler >> 56),
                                       std::uint8_t(filler >> 48), std::uint8_t(filler >> 40),
                                       std::uint8_t(filler >> 32), std::uint8_t(filler >> 24),
                                       std::uint8_t(filler >> 16), std::uint8_t(filler >> 8), std::uint8_t(filler)};
        movie.insert(movie.end(), std::begin(head), std::end(head));
        m.zeros = movieBytes_ - movie.size();
    }
    m.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(movie));
    m.thumbnail = PictureMaker::thumbnail(n);
    m.width = 320;
    m.height = 240;
    m.sequence = n;
    objects_.add(std::move(m));
}

Reply CameraCore::deleteFromSdram(std::uint32_t handle)
{
    if (handle == 0) {
        for (std::uint32_t base : {ObjectStore::sdramBase(false, false), ObjectStore::sdramBase(true, false),
                                   ObjectStore::sdramBase(false, true), ObjectStore::sdramBase(true, true)})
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

} // namespace sim
